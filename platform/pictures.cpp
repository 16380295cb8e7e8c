// Pictures: PNG files decoded with libpng, or pixels handed in by the
// program, kept by handle for the whole run.
#include <endian.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/backend.h"
#include "platform/file_layer.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

// Bigger pictures than this are refused rather than risking a huge
// allocation from a damaged header; the game's largest is the screen.
constexpr uint32_t MaxSide = 16384;
constexpr uint64_t MaxPixels = uint64_t{1} << 24;

std::vector<pi::Picture> pictures;

constexpr uint32_t Drawn = 0xFF000000;

// Finds the runs of a picture whose pixels are already in their stored
// form, and keeps it.
int32_t AddPicture(int32_t width, int32_t height, std::unique_ptr<uint32_t[]> pixels) {
  pi::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels = std::move(pixels);
  picture.rowStart.reserve(static_cast<size_t>(height) + 1);
  for (int32_t row = 0; row < height; ++row) {
    picture.rowStart.push_back(static_cast<uint32_t>(picture.runs.size()));
    const uint32_t* source = picture.pixels.get() + static_cast<size_t>(row) * width;
    int32_t column = 0;
    while (column < width) {
      const bool drawn = source[column] != 0;
      int32_t end = column;
      while (end < width && (source[end] != 0) == drawn) ++end;
      if (drawn) picture.runs.emplace_back(column, end - column);
      column = end;
    }
  }
  picture.rowStart.push_back(static_cast<uint32_t>(picture.runs.size()));
  pictures.push_back(std::move(picture));
  return static_cast<int32_t>(pictures.size());
}

// The stored form of a 0xAARRGGBB pixel: alpha 128 and up is drawn, fully
// opaque; anything less is skipped.
inline uint32_t StoredPixel(uint32_t argb) { return argb >= 0x80000000u ? (argb | Drawn) : 0; }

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
  // Blue, green, red, alpha in memory: one little-endian 0xAARRGGBB word.
  png_set_bgr(reader->png);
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

void pi::ForgetPicturesFrom(int32_t firstHandle) {
  if (firstHandle >= 1 && static_cast<size_t>(firstHandle) <= pictures.size()) {
    pictures.resize(static_cast<size_t>(firstHandle) - 1);
  }
}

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
  if (descriptor < 0) {
    // A folder or a link to nothing under the picture's name reads as it
    // does for every other file the game opens.
    if (why.SaidOfTheFile()) {
      pi::SetLastError(why.Text());
      return 0;
    }
    return fail(why.cause);
  }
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
  // libpng writes every byte of every row, so the buffer starts unfilled and
  // becomes the picture's own pixels in place.
  const size_t count = static_cast<size_t>(width) * height;
  std::unique_ptr<uint32_t[]> pixels = std::make_unique_for_overwrite<uint32_t[]>(count);
  std::vector<png_bytep> rows(height);
  for (uint32_t row = 0; row < height; ++row) {
    rows[row] = reinterpret_cast<png_bytep>(pixels.get() + static_cast<size_t>(row) * width);
  }
  if (!ReadPngRows(&reader, rows.data())) return damaged();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t pixel = le32toh(pixels[i]);
    // A picture without alpha marks what is not to be drawn with pure black.
    pixels[i] = hasAlpha ? StoredPixel(pixel) : ((pixel & 0xFFFFFF) == 0 ? 0 : pixel | Drawn);
  }
  return AddPicture(static_cast<int32_t>(width), static_cast<int32_t>(height), std::move(pixels));
}

int32_t CreateImage(int32_t width, int32_t height, const uint32_t* argbPixels) {
  if (argbPixels == nullptr || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > MaxSide ||
      static_cast<uint32_t>(height) > MaxSide || static_cast<uint64_t>(width) * height > MaxPixels) {
    pi::SetLastError("cannot create a picture of " + IntToString(width) + " x " + IntToString(height) +
                     " pixels");
    return 0;
  }
  const size_t count = static_cast<size_t>(width) * height;
  std::unique_ptr<uint32_t[]> pixels = std::make_unique_for_overwrite<uint32_t[]>(count);
  for (size_t i = 0; i < count; ++i) pixels[i] = StoredPixel(argbPixels[i]);
  return AddPicture(width, height, std::move(pixels));
}

int32_t ImageWidth(int32_t picture) {
  const pi::Picture* image = pi::FindPicture(picture);
  return image != nullptr ? image->width : 0;
}

int32_t ImageHeight(int32_t picture) {
  const pi::Picture* image = pi::FindPicture(picture);
  return image != nullptr ? image->height : 0;
}
