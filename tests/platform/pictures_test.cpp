/*
 * Writes tiny two-row PNG files of each colour type and bit depth into a scratch folder, loads
 * them through LoadImageFromPath, draws each over an opaque background picture and reads the
 * script backend's pixels back. A pixel that reads back as Background is one the loader made
 * transparent: in pictures without alpha that is exact black, and in pictures with alpha it is any
 * alpha below 128. A second test writes broken and missing files and checks that loading gives
 * handle 0 and that PlatformLastError names the file and the reason.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/script_backend.h"
#include "support/game_fixture.h"

namespace {

constexpr uint32_t Background = 0x123456;
// A transparent pixel leaves the background that was drawn first, so it reads back as Background.
constexpr uint32_t Transparent = Background;

// How a small test picture is written: libpng's colour type and depth, the
// packed row bytes, and for palette pictures the palette and its alphas.
struct PngCase {
  const char* name;
  int colorType;
  int bitDepth;
  int width;
  std::vector<png_byte> row;
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
  // When set, the picture is written with Adam7 interlacing.
  bool interlaced;
  // What each pixel draws as over the background.
  std::vector<uint32_t> drawn;
};

bool WritePng(const std::string& path, const PngCase& c) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any write error, so the struct and the file are released and the
  // case fails.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  // Two identical rows, so interlacing has more than one pass to fill.
  png_set_IHDR(png, info, static_cast<png_uint_32>(c.width), 2, c.bitDepth, c.colorType,
               c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!c.palette.empty()) png_set_PLTE(png, info, c.palette.data(), static_cast<int>(c.palette.size()));
  if (!c.paletteAlpha.empty()) {
    png_set_tRNS(png, info, c.paletteAlpha.data(), static_cast<int>(c.paletteAlpha.size()), nullptr);
  }
  png_write_info(png, info);
  // Both row pointers share one row buffer. png_write_image takes non-const row pointers, hence
  // the const_cast.
  png_bytep rows[2] = {const_cast<png_bytep>(c.row.data()), const_cast<png_bytep>(c.row.data())};
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A failed close, which can lose buffered bytes, counts as a failed write.
  return std::fclose(file) == 0;
}

class PlatformPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    script::Install();
    ASSERT_FALSE(scratch_.path().empty());
    std::filesystem::create_directories(scratch_.path() + "/gameart");
    SetProgramFolder(scratch_.path());
    // The fill is ScreenWidth by 4 pixels with alpha 0xFF, so it draws opaque and covers both rows
    // of every test picture.
    std::vector<uint32_t> fill(ScreenWidth * 4, 0xFF000000 | Background);
    background_ = CreateImage(ScreenWidth, 4, fill.data());
  }
  // Points the program folder back at the build folder, so later tests resolve paths there rather
  // than in this scratch folder.
  void TearDown() override { SetProgramFolder(STARPARDON_BUILD_DIR); }

  std::string Place(const std::string& name) const { return scratch_.path() + "/gameart/" + name; }

  ScratchFolder scratch_;
  int32_t background_ = 0;
};

TEST_F(PlatformPictures, EveryPngKindLoadsToTheSamePixels) {
  // Worked cases: in "palette-4bit" the byte 0x12 holds indices 1 and 2 and the next byte index 0,
  // giving 0x010203, 0xC86432 and a black pixel drawn transparent. In "gray-1bit" 0x40 holds the
  // bits 0, 1, 0. In "rgb-16bit" each channel keeps its high byte, so 0x12, 0xAB and 0xFF make
  // 0x12ABFF. "rgb-near-black" shows that only exact black turns transparent.
  const std::vector<PngCase> cases = {
      {"rgb", PNG_COLOR_TYPE_RGB, 8, 2, {0, 0, 0, 10, 20, 30}, {}, {}, false, {Transparent, 0x0A141E}},
      {"rgb-interlaced",
       PNG_COLOR_TYPE_RGB,
       8,
       2,
       {0, 0, 0, 10, 20, 30},
       {},
       {},
       true,
       {Transparent, 0x0A141E}},
      {"rgb-near-black", PNG_COLOR_TYPE_RGB, 8, 2, {0, 0, 1, 1, 0, 0}, {}, {}, false, {0x000001, 0x010000}},
      // With alpha, black is a colour and alpha 128 is the threshold.
      {"rgba",
       PNG_COLOR_TYPE_RGB_ALPHA,
       8,
       3,
       {0, 0, 0, 255, 10, 20, 30, 127, 40, 50, 60, 128},
       {},
       {},
       false,
       {0x000000, Transparent, 0x28323C}},
      {"palette",
       PNG_COLOR_TYPE_PALETTE,
       8,
       2,
       {0, 1},
       {{0, 0, 0}, {200, 100, 50}},
       {},
       false,
       {Transparent, 0xC86432}},
      {"palette-4bit",
       PNG_COLOR_TYPE_PALETTE,
       4,
       3,
       {0x12, 0x00},
       {{0, 0, 0}, {1, 2, 3}, {200, 100, 50}},
       {},
       false,
       {0x010203, 0xC86432, Transparent}},
      {"palette-alpha",
       PNG_COLOR_TYPE_PALETTE,
       8,
       2,
       {0, 1},
       {{0, 0, 0}, {200, 100, 50}},
       {255, 0},
       false,
       {0x000000, Transparent}},
      {"gray-1bit", PNG_COLOR_TYPE_GRAY, 1, 3, {0x40}, {}, {}, false, {Transparent, 0xFFFFFF, Transparent}},
      {"gray-8bit", PNG_COLOR_TYPE_GRAY, 8, 2, {0, 77}, {}, {}, false, {Transparent, 0x4D4D4D}},
      {"gray-alpha",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       2,
       {0, 255, 77, 0},
       {},
       {},
       false,
       {0x000000, Transparent}},
      {"rgb-16bit",
       PNG_COLOR_TYPE_RGB,
       16,
       2,
       {0, 0, 0, 0, 0, 0, 0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00},
       {},
       {},
       false,
       {Transparent, 0x12ABFF}},
      {"rgba-16bit",
       PNG_COLOR_TYPE_RGB_ALPHA,
       16,
       1,
       {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00, 0xFF, 0xFF},
       {},
       {},
       false,
       {0x12ABFF}},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WritePng(Place(std::string(c.name) + ".png"), c));
    // The game's own path form, with backslashes, relative to the program folder set in SetUp.
    const int32_t picture = LoadImageFromPath(".\\gameart\\" + std::string(c.name) + ".png");
    ASSERT_GT(picture, 0) << PlatformLastError();
    EXPECT_EQ(ImageWidth(picture), c.width);
    EXPECT_EQ(ImageHeight(picture), 2);
    // The background is drawn first and the picture on top at the same origin, so transparent
    // pixels read back as Background.
    DrawImageAt(background_, 0, 0);
    DrawImageAt(picture, 0, 0);
    for (size_t x = 0; x < c.drawn.size(); ++x) {
      EXPECT_EQ(script::Pixel(static_cast<int32_t>(x), 0), c.drawn[x]) << "pixel " << x;
      EXPECT_EQ(script::Pixel(static_cast<int32_t>(x), 1), c.drawn[x]) << "pixel " << x;
    }
  }
}

TEST_F(PlatformPictures, BadFilesGiveNoPictureAndSayWhy) {
  const PngCase good{"good", PNG_COLOR_TYPE_RGB, 8, 64, std::vector<png_byte>(64 * 3, 200), {}, {}, false,
                     {}};
  ASSERT_TRUE(WritePng(Place("good.png"), good));
  std::ifstream in(Place("good.png"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With more than 60 bytes, the cut at size - 20 is longer than the 40-byte header cut, so the
  // two cases differ.
  ASSERT_GT(bytes.size(), 60u);
  std::string flipped = bytes;
  // One byte in the middle is XORed with 0x5A, which damages the data but keeps the file's length.
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5A);

  struct Case {
    const char* name;
    std::string content;
    const char* reason;
  };
  const Case cases[] = {
      {"garbage.png", "this is no picture at all", "not a PNG file"},
      {"empty.png", "", "not a PNG file"},
      {"signature.png", bytes.substr(0, 8), "the file ends early"},
      {"header.png", bytes.substr(0, 40), "the file ends early"},
      {"truncated.png", bytes.substr(0, bytes.size() - 20), "the file ends early"},
      {"flipped.png", flipped, "damaged PNG data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(Place(c.name), std::ios::binary) << c.content;
    EXPECT_EQ(LoadImageFromPath(std::string(".\\gameart\\") + c.name), 0);
    // rfind at position 0 tests for a prefix, so the message may carry more detail after the
    // reason.
    EXPECT_EQ(
        PlatformLastError().rfind(std::string("cannot read picture gameart/") + c.name + ": " + c.reason, 0),
        0u)
        << PlatformLastError();
  }
  EXPECT_EQ(LoadImageFromPath(".\\gameart\\missing.png"), 0);
  EXPECT_EQ(PlatformLastError(), "cannot read picture gameart/missing.png: no such file or directory");
  // Handles 0 and -3 name no picture and report a size of 0. CreateImage with no width returns
  // that same 0 handle.
  EXPECT_EQ(ImageWidth(0), 0);
  EXPECT_EQ(ImageHeight(-3), 0);
  EXPECT_EQ(CreateImage(0, 5, nullptr), 0);
}

}  // namespace
