// The pictures and the tuning file that the build lays beside the program:
// every file the game loads is there, decodes, and has the size the drawing
// code places it by.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/decoded_picture.h"

namespace {

// Every path below starts from the folder STARPARDON_BUILD_DIR names, so the tests look at the
// copies the build laid beside the program and not at any other copy of the art.
const std::filesystem::path kBuildDir = STARPARDON_BUILD_DIR;

// Solid pictures cover their whole box (pure black would punch holes in
// them); the others show what lies below through their pure-black pixels.
enum class Cover { Solid, SeeThrough };

// One row per picture: where it lies under the build folder, the width and height it must decode
// to, and whether it may contain pure-black pixels.
struct Expected {
  std::string_view folder;
  std::string_view file;
  int width;
  int height;
  Cover cover;
};

// The 41 must match the rows below; one row too many does not compile.
constexpr std::array<Expected, 41> kPictures = {{
    {"QuennoxArt", "pit2.png", 210, 650, Cover::Solid},
    {"QuennoxArt", "rocket.png", 64, 16, Cover::SeeThrough},
    {"QuennoxArt", "pit1.png", 1024, 768, Cover::SeeThrough},
    {"QuennoxArt", "star1.png", 3, 3, Cover::SeeThrough},
    {"QuennoxArt", "star2.png", 5, 5, Cover::SeeThrough},
    {"QuennoxArt", "star3.png", 7, 7, Cover::SeeThrough},
    {"QuennoxArt", "star4.png", 9, 9, Cover::SeeThrough},
    {"QuennoxArt", "star5.png", 15, 15, Cover::SeeThrough},
    {"QuennoxArt", "alien1.png", 50, 30, Cover::SeeThrough},
    {"QuennoxArt", "alien2.png", 50, 30, Cover::SeeThrough},
    {"QuennoxArt", "alien3.png", 50, 30, Cover::SeeThrough},
    {"QuennoxArt", "alien4.png", 50, 30, Cover::SeeThrough},
    {"QuennoxArt", "laser1.png", 1024, 768, Cover::SeeThrough},
    {"QuennoxArt", "hit.png", 1024, 768, Cover::SeeThrough},
    {"QuennoxArt", "swords.png", 22, 22, Cover::SeeThrough},
    {"gameart", "reddot.png", 5, 5, Cover::SeeThrough},
    {"gameart", "greendot.png", 5, 5, Cover::SeeThrough},
    {"gameart", "bluedot.png", 5, 5, Cover::SeeThrough},
    {"gameart", "yellowdot.png", 5, 5, Cover::SeeThrough},
    {"gameart", "YOU.png", 56, 24, Cover::SeeThrough},
    {"gameart", "N.png", 28, 22, Cover::SeeThrough},
    {"gameart", "N2.png", 24, 22, Cover::SeeThrough},
    {"gameart", "X.png", 28, 18, Cover::SeeThrough},
    {"gameart", "X2.png", 40, 28, Cover::SeeThrough},
    {"gameart", "P.png", 28, 22, Cover::SeeThrough},
    {"gameart", "bridge.png", 359, 693, Cover::Solid},
    {"gameart", "1.png", 18, 34, Cover::SeeThrough},
    {"gameart", "2.png", 18, 34, Cover::SeeThrough},
    {"gameart", "3.png", 18, 34, Cover::SeeThrough},
    {"gameart", "4.png", 18, 34, Cover::SeeThrough},
    {"gameart", "5.png", 18, 34, Cover::SeeThrough},
    {"gameart", "6.png", 18, 34, Cover::Solid},
    {"gameart", "smart.png", 128, 128, Cover::SeeThrough},
    {"gameart", "stars.png", 128, 128, Cover::Solid},
    {"gameart", "planet.png", 128, 128, Cover::Solid},
    {"gameart", "moon.png", 128, 128, Cover::Solid},
    {"gameart", "ast.png", 128, 128, Cover::Solid},
    {"gameart", "station.png", 128, 128, Cover::Solid},
    {"gameart", "bounty1.png", 384, 108, Cover::SeeThrough},
    {"gameart", "bounty2.png", 384, 108, Cover::SeeThrough},
    {"gameart", "ship.png", 128, 128, Cover::SeeThrough},
}};

TEST(ArtTest, EveryPictureIsBesideTheProgramWithItsSize) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(std::string(e.folder) + "/" + std::string(e.file));
    const std::filesystem::path path = kBuildDir / e.folder / e.file;
    // An ASSERT ends the whole test, so a missing or undecodable file stops the checks on every
    // later row; the size and cover checks only record a failure and go on.
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const DecodedPicture d = DecodePicture(path);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, e.width);
    EXPECT_EQ(d.height, e.height);
    // AnyClear is true as soon as one pixel is exactly (0,0,0): a SeeThrough picture needs at
    // least one such pixel and a Solid one none, so a Solid picture with a single pure-black pixel
    // fails here.
    EXPECT_EQ(d.AnyClear(), e.cover == Cover::SeeThrough);
  }
}

TEST(ArtTest, CockpitKeepsTheViewOpenAndTheReadoutsDark) {
  const DecodedPicture d = DecodePicture(kBuildDir / "QuennoxArt" / "pit1.png");
  ASSERT_TRUE(d.ok);
  // At does no bounds check, so the size is asserted before any fixed point below is read.
  ASSERT_EQ(d.width, 1024);
  ASSERT_EQ(d.height, 768);
  // Where the enemy craft fly: open.
  for (auto [x, y] : {std::array{300, 300}, {512, 120}, {720, 450}, {100, 300}}) {
    EXPECT_TRUE(d.Clear(x, y)) << x << "," << y;
  }
  // Behind the weapon, defence and help lines: solid and dark, so the
  // white text reads.
  for (auto [x, y] : {std::array{20, 605}, {100, 630}, {40, 675}, {900, 735}}) {
    ASSERT_FALSE(d.Clear(x, y)) << x << "," << y;
    const uint8_t* p = d.At(x, y);
    // The three channels add as int, so they cannot wrap: (39,39,39) sums to 117 and passes,
    // (40,40,40) sums to 120 and fails.
    EXPECT_LT(p[0] + p[1] + p[2], 120) << x << "," << y;
  }
}

TEST(ArtTest, TuningFileHasSixteenLinesEachEndingInADigit) {
  // Binary mode keeps every carriage return, so the check below can see it.
  std::ifstream in(kBuildDir / "gameart" / "values.dat", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits at each newline; a final newline adds no empty line because the loop stops once start
  // reaches the end, so "a", newline, "2" with or without a newline after it gives two lines,
  // while two newlines in a row give an empty line that the check below rejects.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 16u);
  for (const std::string& line : lines) {
    ASSERT_FALSE(line.empty());
    EXPECT_TRUE(line.back() >= '0' && line.back() <= '9') << line;
  }
}

}  // namespace
