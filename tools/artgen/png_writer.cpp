/*
 * Converts a float canvas to packed 8-bit RGB rows, applying the game's black-is-transparent rule,
 * then streams the rows through libpng into the file. Returns false if the file cannot be opened,
 * libpng fails, or closing fails.
 */
#include "artgen/png_writer.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace art {

namespace {

// Clamps to [0,1] and rounds to nearest: 0.5 gives 128.
uint8_t ToByte(float v) {
  if (v <= 0.0f) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const Canvas& cv) {
  std::vector<uint8_t> rows(static_cast<size_t>(cv.w) * cv.h * 3);
  for (int y = 0; y < cv.h; ++y) {
    for (int x = 0; x < cv.w; ++x) {
      size_t i = static_cast<size_t>(y) * cv.w + x;
      uint8_t r = ToByte(cv.c[i].r);
      uint8_t g = ToByte(cv.c[i].g);
      uint8_t b = ToByte(cv.c[i].b);
      // Keyed pixels below 0.3 coverage become the transparent (0,0,0). Any other pixel of exact
      // black is lifted, so a solid pixel never reads as a hole.
      bool clear = cv.keyed && cv.a[i] < 0.3f;
      if (clear) {
        r = g = b = 0;
      } else if (r == 0 && g == 0 && b == 0) {
        r = g = b = 1;  // dark but solid
      }
      rows[i * 3] = r;
      rows[i * 3 + 1] = g;
      rows[i * 3 + 2] = b;
    }
  }
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by longjmp back to this setjmp, which lands in this same cleanup.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  // Fast settings: the pictures are written at every build, and the few
  // extra kilobytes of a tighter squeeze buy nothing.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(cv.w), static_cast<png_uint_32>(cv.h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < cv.h; ++y) png_write_row(png, &rows[static_cast<size_t>(y) * cv.w * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The close result counts, since buffered bytes are only flushed there.
  return std::fclose(file) == 0;
}

}  // namespace art
