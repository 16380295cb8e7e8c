// Compares a screenshot of the real window with what the game must show
// there: a text in the game's own font, or a picture file.
//
//   screen_check SHOT.png text "Press Enter" X Y
//   screen_check SHOT.png picture FILE.png X Y
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/script_backend.h"

namespace {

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

int CheckText(const Rgba& shot, const std::string& text, int32_t x, int32_t y) {
  script::Install();
  Cls();
  DrawString(text, x, y);
  int32_t glyph = 0, glyphSeen = 0, background = 0, backgroundSeen = 0;
  for (int32_t py = y; py < y + 16 && py < shot.height; ++py) {
    for (int32_t px = x; px < x + 8 * static_cast<int32_t>(text.size()) && px < shot.width; ++px) {
      bool lit = script::Pixel(px, py) != 0;
      bool white = IsWhite(shot.at(px, py));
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
  return glyph > 0 && glyphSeen == glyph && backgroundSeen * 10 >= background * 9 ? 0 : 1;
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
