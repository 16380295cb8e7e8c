// artgen: draws every picture of Star Pardon and writes them as PNG files
// into <build-folder>/gameart/ and <build-folder>/QuennoxArt/, where the
// game looks for them beside the program.
//
// Everything here is drawn from code: a float canvas with coverage, a few
// anti-aliased shapes (circles, ellipses, polygons, thick lines), additive
// glows, value noise with fixed seeds and a tiny 5 x 7 label font. The output
// is the same, byte for byte, on every run.
//
// The game's picture rule: pixels of exactly (0,0,0) are transparent, so a
// picture keeps pure black only where whatever lies below must show through
// and lifts every other dark pixel to at least (1,1,1).

#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "artgen/pictures.h"
#include "artgen/png_writer.h"

namespace {

using namespace art;

struct Picture {
  std::string_view folder;
  std::string_view file;
  Canvas (*draw)();
};

constexpr std::array<Picture, 41> kPictures = {{
    {"QuennoxArt", "pit2.png", WeaponPanel},
    {"QuennoxArt", "rocket.png", Rocket},
    {"QuennoxArt", "pit1.png", Cockpit},
    {"QuennoxArt", "star1.png", Star1},
    {"QuennoxArt", "star2.png", Star2},
    {"QuennoxArt", "star3.png", Star3},
    {"QuennoxArt", "star4.png", Star4},
    {"QuennoxArt", "star5.png", Star5},
    {"QuennoxArt", "alien1.png", Alien1},
    {"QuennoxArt", "alien2.png", Alien2},
    {"QuennoxArt", "alien3.png", Alien3},
    {"QuennoxArt", "alien4.png", Alien4},
    {"QuennoxArt", "laser1.png", Laser},
    {"QuennoxArt", "hit.png", Hit},
    {"QuennoxArt", "swords.png", Swords},
    {"gameart", "reddot.png", RedDot},
    {"gameart", "greendot.png", GreenDot},
    {"gameart", "bluedot.png", BlueDot},
    {"gameart", "yellowdot.png", YellowDot},
    {"gameart", "YOU.png", You},
    {"gameart", "N.png", FriendlyNeutral},
    {"gameart", "N2.png", HostileNeutral},
    {"gameart", "X.png", AllyPirate},
    {"gameart", "X2.png", EnemyPirate},
    {"gameart", "P.png", Police},
    {"gameart", "bridge.png", Bridge},
    {"gameart", "1.png", Level1},
    {"gameart", "2.png", Level2},
    {"gameart", "3.png", Level3},
    {"gameart", "4.png", Level4},
    {"gameart", "5.png", Level5},
    {"gameart", "6.png", Level6},
    {"gameart", "smart.png", SmartWeapon},
    {"gameart", "stars.png", OuterSpace},
    {"gameart", "planet.png", Planet},
    {"gameart", "moon.png", MoonBase},
    {"gameart", "ast.png", AsteroidColony},
    {"gameart", "station.png", Station},
    {"gameart", "bounty1.png", BoardingHunters},
    {"gameart", "bounty2.png", TradeHunters},
    {"gameart", "ship.png", Wreck},
}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen <build-folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::error_code ec;
  for (std::string_view folder : {"gameart", "QuennoxArt"}) {
    std::filesystem::create_directories(root / folder, ec);
    if (ec) {
      std::fprintf(stderr, "artgen: cannot create %s: %s\n", (root / folder).string().c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  for (const Picture& p : kPictures) {
    const std::filesystem::path path = root / p.folder / p.file;
    if (!WritePng(path, p.draw())) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
