// The picture loader against any bytes as a PNG file. A picture it gives
// must have pixels and be drawable anywhere, plain and scaled; it is
// dropped again so a long run does not fill the memory with pictures.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/backend.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Put(fuzz::folder + "/gameart/fuzz.png", data, size);
  const int32_t picture = LoadImageFromPath(".\\gameart\\fuzz.png");
  if (picture == 0) {
    if (PlatformLastError().empty()) fuzz::Broken("a refused picture without a reason");
    return 0;
  }
  const int32_t width = ImageWidth(picture);
  const int32_t height = ImageHeight(picture);
  if (width < 1 || height < 1) fuzz::Broken("a picture without pixels");
  DrawImageAt(picture, -width / 2, -height / 2);
  DrawImageAt(picture, ScreenWidth - width / 2, ScreenHeight - height / 2);
  DrawImageScaled(picture, 10, 10, 37, 23);
  DrawImageScaled(picture, -5, 700, width * 2 % 3000 + 1, 90);
  platform_internal::ForgetPicturesFrom(picture);
  return 0;
}
