// Compares a screenshot of the real window with what the game must show
// there: a text in the game's own font, or a picture file.
//
//   screen_check SHOT.png text "Press Enter" X Y
//   screen_check SHOT.png picture FILE.png X Y
//
// The expected text is made here from the font's own rows, bit by bit, and
// not with the game's text routine: compared with its own drawing, a
// routine that drew every letter mirrored or a pixel off would pass.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

#include "platform/font8x16.inc"

struct Rgba {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
  const uint8_t* at(int32_t x, int32_t y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool ReadPng(const std::string& path, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int32_t>(image.width);
  out.height = static_cast<int32_t>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
}

bool IsWhite(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

// Whether the font lights this pixel of a character's 8 x 16 cell: row 0
// at the top, the leftmost column in the high bit. Characters outside
// 32..127 have no glyph and leave their cell as it was.
bool FontLit(unsigned char letter, int32_t column, int32_t row) {
  if (letter < 32 || letter > 127) return false;
  return ((Font8x16[letter - 32][row] >> (7 - column)) & 1) != 0;
}

// Every pixel the font lights must be white, and the pixels between the
// strokes dark but for 1 in 50. The texts these tests read lie on black (a
// whole run of them meets not one light pixel there); the allowance is for a
// stray bright pixel beneath, a star's or a shot's. A text mirrored, upside
// down, in the other case, made of the neighbouring characters or one pixel
// off lights 3.5 to 14 in 100 of those pixels in the texts these tests read,
// so it fails on both counts.
int CheckText(const Rgba& shot, const std::string& text, int32_t x, int32_t y) {
  int32_t glyph = 0, glyphSeen = 0, background = 0, backgroundSeen = 0;
  for (int32_t row = 0; row < 16; ++row) {
    for (int32_t dx = 0; dx < 8 * static_cast<int32_t>(text.size()); ++dx) {
      if (x + dx < 0 || x + dx >= shot.width || y + row < 0 || y + row >= shot.height) continue;
      const bool lit = FontLit(static_cast<unsigned char>(text[dx / 8]), dx % 8, row);
      const bool white = IsWhite(shot.at(x + dx, y + row));
      if (lit) {
        ++glyph;
        glyphSeen += white;
      } else {
        ++background;
        backgroundSeen += !white;
      }
    }
  }
  std::printf("text \"%s\": %d/%d glyph pixels white, %d/%d background pixels dark\n", text.c_str(),
              glyphSeen, glyph, backgroundSeen, background);
  return glyph > 0 && glyphSeen == glyph && (background - backgroundSeen) * 50 <= background ? 0 : 1;
}

int CheckPicture(const Rgba& shot, const std::string& file, int32_t x, int32_t y) {
  Rgba picture;
  if (!ReadPng(file, picture)) {
    std::printf("cannot read %s\n", file.c_str());
    return 2;
  }
  int32_t opaque = 0, matching = 0;
  for (int32_t py = 0; py < picture.height; ++py) {
    for (int32_t px = 0; px < picture.width; ++px) {
      const uint8_t* p = picture.at(px, py);
      if (p[3] < 128 || (p[0] == 0 && p[1] == 0 && p[2] == 0)) continue;
      int32_t sx = x + px, sy = y + py;
      if (sx >= shot.width || sy >= shot.height) continue;
      ++opaque;
      const uint8_t* s = shot.at(sx, sy);
      if (std::abs(s[0] - p[0]) < 24 && std::abs(s[1] - p[1]) < 24 && std::abs(s[2] - p[2]) < 24) ++matching;
    }
  }
  std::printf("picture %s: %d of %d opaque pixels match\n", file.c_str(), matching, opaque);
  // Texts and bars are drawn over the picture; most of it must still show.
  return opaque > 0 && matching * 10 >= opaque * 6 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: screen_check SHOT.png text|picture WHAT X Y\n");
    return 2;
  }
  Rgba shot;
  if (!ReadPng(argv[1], shot)) {
    std::fprintf(stderr, "cannot read screenshot %s\n", argv[1]);
    return 2;
  }
  std::string mode = argv[2];
  int32_t x = std::atoi(argv[4]), y = std::atoi(argv[5]);
  if (mode == "text") return CheckText(shot, argv[3], x, y);
  if (mode == "picture") return CheckPicture(shot, argv[3], x, y);
  return 2;
}
