// Pictures: PNG files decoded with libpng, or pixels handed in by the
// program, kept by handle for the whole run.
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/backend.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

// Bigger pictures than this are refused rather than risking a huge
// allocation from a damaged header; the game's largest is the screen.
constexpr uint32_t MaxSide = 16384;
constexpr uint64_t MaxPixels = uint64_t{1} << 24;

std::vector<pi::Picture> pictures;

// Pixels of alpha 128 and up are drawn (opaque); the rest are skipped.
bool IsDrawn(uint32_t argb) { return (argb >> 24) >= 128; }

// Turns 0xAARRGGBB pixels (effective alpha) into a stored picture.
int32_t AddPicture(int32_t width, int32_t height, std::vector<uint32_t> argb) {
  pi::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.argb = std::move(argb);
  picture.rgb.resize(picture.argb.size());
  picture.mask.resize(picture.argb.size());
  picture.rowStart.reserve(static_cast<size_t>(height) + 1);
  for (int32_t row = 0; row < height; ++row) {
    picture.rowStart.push_back(static_cast<uint32_t>(picture.runs.size()));
    const uint32_t* source = picture.argb.data() + static_cast<size_t>(row) * width;
    uint32_t* target = picture.rgb.data() + static_cast<size_t>(row) * width;
    uint32_t* mask = picture.mask.data() + static_cast<size_t>(row) * width;
    int32_t column = 0;
    while (column < width) {
      const bool drawn = IsDrawn(source[column]);
      int32_t end = column;
      while (end < width && IsDrawn(source[end]) == drawn) {
        target[end] = drawn ? source[end] & 0xFFFFFF : 0;
        mask[end] = drawn ? 0xFFFFFFFF : 0;
        ++end;
      }
      if (drawn) picture.runs.emplace_back(column, end - column);
      column = end;
    }
  }
  picture.rowStart.push_back(static_cast<uint32_t>(picture.runs.size()));
  pictures.push_back(std::move(picture));
  return static_cast<int32_t>(pictures.size());
}

// ---- libpng ---------------------------------------------------------------------
//
// libpng reports a damaged file by longjmp. The two functions that call it
// hold no object with a destructor, so the jump skips nothing that must be
// undone; the buffers live in the caller.

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[200] = "";
  ~PngReader() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  }
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
  std::snprintf(reader->message, sizeof reader->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Reads the header and asks for 8-bit RGBA rows whatever the file holds.
bool ReadPngHeader(PngReader* reader, std::FILE* file, uint32_t* width, uint32_t* height, bool* hasAlpha) {
  if (setjmp(png_jmpbuf(reader->png))) return false;
  png_init_io(reader->png, file);
  png_set_sig_bytes(reader->png, 8);
  png_set_user_limits(reader->png, MaxSide, MaxSide);
  png_read_info(reader->png, reader->info);
  *width = png_get_image_width(reader->png, reader->info);
  *height = png_get_image_height(reader->png, reader->info);
  const int colorType = png_get_color_type(reader->png, reader->info);
  const int bitDepth = png_get_bit_depth(reader->png, reader->info);
  bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(reader->png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(reader->png);
  if (png_get_valid(reader->png, reader->info, PNG_INFO_tRNS)) {
    png_set_tRNS_to_alpha(reader->png);
    alpha = true;
  }
  if (bitDepth == 16) png_set_strip_16(reader->png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(reader->png);
  if (!alpha) png_set_filler(reader->png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(reader->png);
  png_read_update_info(reader->png, reader->info);
  if (png_get_rowbytes(reader->png, reader->info) != static_cast<size_t>(*width) * 4) {
    std::snprintf(reader->message, sizeof reader->message, "unexpected pixel layout");
    return false;
  }
  *hasAlpha = alpha;
  return true;
}

bool ReadPngRows(PngReader* reader, png_bytep* rows) {
  if (setjmp(png_jmpbuf(reader->png))) return false;
  png_read_image(reader->png, rows);
  return true;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

const pi::Picture* pi::FindPicture(int32_t handle) {
  if (handle < 1 || static_cast<size_t>(handle) > pictures.size()) return nullptr;
  return &pictures[static_cast<size_t>(handle) - 1];
}

int32_t LoadImageFromPath(const std::string& gamePath, int32_t /*flags*/) {
  auto fail = [&gamePath](const std::string& reason) {
    pi::SetLastError("cannot read picture " + pi::ShownName(gamePath) + ": " + reason);
    return 0;
  };
  FileFailure why;
  const int descriptor = pi::OpenRegularFile(gamePath, why);
  if (descriptor < 0) return fail(why.cause);
  std::unique_ptr<std::FILE, FileCloser> file(fdopen(descriptor, "rb"));
  if (!file) {
    const int error = errno;
    close(descriptor);
    return fail(pi::ErrnoText(error));
  }
  unsigned char signature[8];
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    return fail("not a PNG file");
  }
  PngReader reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnPngError, OnPngWarning);
  if (reader.png != nullptr) reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) return fail("out of memory");
  uint32_t width = 0;
  uint32_t height = 0;
  bool hasAlpha = false;
  // A file cut short is the common damage; say so plainly.
  auto damaged = [&] {
    return fail(std::feof(file.get()) ? std::string("the file ends early")
                                      : "damaged PNG data (" + std::string(reader.message) + ")");
  };
  if (!ReadPngHeader(&reader, file.get(), &width, &height, &hasAlpha)) return damaged();
  if (width == 0 || height == 0 || static_cast<uint64_t>(width) * height > MaxPixels) {
    return fail("picture too large");
  }
  std::vector<png_byte> bytes(static_cast<size_t>(width) * height * 4);
  std::vector<png_bytep> rows(height);
  for (uint32_t row = 0; row < height; ++row) rows[row] = bytes.data() + static_cast<size_t>(row) * width * 4;
  if (!ReadPngRows(&reader, rows.data())) return damaged();
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < argb.size(); ++i) {
    const png_byte* p = bytes.data() + i * 4;
    const uint32_t rgb = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    // A picture without alpha marks what is not to be drawn with pure black.
    const uint32_t alpha = hasAlpha ? p[3] : (rgb == 0 ? 0 : 255);
    argb[i] = alpha << 24 | rgb;
  }
  return AddPicture(static_cast<int32_t>(width), static_cast<int32_t>(height), std::move(argb));
}

int32_t CreateImage(int32_t width, int32_t height, const uint32_t* argbPixels) {
  if (argbPixels == nullptr || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > MaxSide ||
      static_cast<uint32_t>(height) > MaxSide || static_cast<uint64_t>(width) * height > MaxPixels) {
    pi::SetLastError("cannot create a picture of " + IntToString(width) + " x " + IntToString(height) +
                     " pixels");
    return 0;
  }
  return AddPicture(width, height,
                    std::vector<uint32_t>(argbPixels, argbPixels + static_cast<size_t>(width) * height));
}

int32_t ImageWidth(int32_t picture) {
  const pi::Picture* image = pi::FindPicture(picture);
  return image != nullptr ? image->width : 0;
}

int32_t ImageHeight(int32_t picture) {
  const pi::Picture* image = pi::FindPicture(picture);
  return image != nullptr ? image->height : 0;
}
