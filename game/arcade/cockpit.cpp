// The cockpit over the scene, and where the enemies' shots strike the ship.
#include <cstdint>
#include <iterator>
#include <string>

#include "game/arcade/fight.h"
#include "game/state/game_state.h"
#include "game/state/wrapping.h"
#include "platform/platform.h"

namespace {

// One shot in fifty that lands takes a defence level.
constexpr int32_t ShotDamageRange = 50;

// By level 1 to 6; index 0 names nothing.
constexpr const char* kWeaponNames[] = {
    nullptr,
    "Mk1 Laser (",
    "Burst Laser (",
    "Light Weapons (",
    "Medium Weapons (",
    "Heavy Weapons (",
    "Massive Weapons Power (",
};
constexpr const char* kDefenceNames[] = {
    nullptr,
    "Thin Hull Armor Only (",
    "Only Tiny Force Shield (",
    "Light Armor/Small Shield (",
    "Medium Armor/Medium Shield (",
    "Heavy Armor/Medium SHield (",
    "Heavy Armor/Heavy Shield (",
};
static_assert(std::size(kWeaponNames) == std::size(kDefenceNames));
constexpr int32_t LevelCount = static_cast<int32_t>(std::size(kWeaponNames));

constexpr int32_t NameX = 10;
constexpr int32_t WeaponNameY = 625;
constexpr int32_t DefenceNameY = 600;

struct HelpLine {
  int32_t y;
  const char* text;
};

constexpr int32_t HelpX = 30;
constexpr HelpLine kHelpLines[] = {
    {670, "Cursor Keys To Move and SPACE to Fire"},
    {685, "Dont Fire if ships are out of Range"},
    {700, "'s' below ships are shields, 'h' is hull"},
    {715,
     "The better the weapon you Have, the more Damage is possible          Smart Missiles are not Possible "
     "at close Range"},
    {730,
     "PRESS 'ESCAPE' TO RUN AWAY - BUT IT WILL COST YOU.                   Only 5 Ships can Direct battle at "
     "close Range"},
};

// "Name (level)" for a level the table knows; nothing for any other.
void DrawLevelName(const char* const (&names)[LevelCount], int32_t level, int32_t y) {
  if (level < 1 || level >= LevelCount) return;
  static std::string line;
  line.assign(names[level]);
  line += IntToString(level);
  line += ')';
  DrawString(line, NameX, y);
}

void DrawText(const char* text, int32_t x, int32_t y) {
  static std::string line;
  line.assign(text);
  DrawString(line, x, y);
}

bool ShotLands(int32_t slot) { return EnemyFireTimer[slot] == EnemyShotLands; }

}  // namespace

void DrawCockpitHud() {
  DrawImageAt(CockpitPicture, 0, 0, 0);
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    if (ShotLands(slot)) DrawImageAt(HitPicture, 0, 0, 0);
  }
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    if (!ShotLands(slot)) continue;
    ArcadeRoll = RandomInt(1, ShotDamageRange);
    if (ArcadeRoll == 1) DefencesLevel = WrapSub(DefencesLevel, 1);
    // The last level gone: the frame shows the hit but none of the texts,
    // and the loop ends the fight after presenting it.
    if (DefencesLevel < 1) {
      DefencesLevel = 0;
      return;
    }
  }
  DrawLevelName(kWeaponNames, WeaponsLevel, WeaponNameY);
  DrawLevelName(kDefenceNames, DefencesLevel, DefenceNameY);
  for (const HelpLine& help : kHelpLines) DrawText(help.text, HelpX, help.y);
}
