// The fixed texts, places and pictures of the status display. A value picks
// its row only when it matches it exactly; a value no row matches shows
// nothing at that place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "game/state/game_state.h"

namespace hud {

// ---- The ship ----------------------------------------------------------------

// Both names are followed by the class number and ")".
struct ClassNames {
  std::string_view longName;   // at (10,10)
  std::string_view shortName;  // at (673,131), under the bridge picture
};
constexpr int32_t FirstClass = EscapePod;
constexpr ClassNames kShipClasses[] = {
    {"Escape Pod (", "EscapePod("},         {"Scout Ship (", "ScoutShip("},
    {"Fighter Spacecraft (", "Fighter("},   {"Trader Spacecraft (", "Trader("},
    {"Merchant Spacecraft (", "Merchant("}, {"BattleCruiser (", "Cruiser("},
};
static_assert(std::size(kShipClasses) == BattleCruiser - EscapePod + 1, "one name per ship class");

// The four levels, in the order they are drawn: the bar first, then the text.
// Segment k of a bar (k = 1..TopLevel) is LevelPicture[k], shown while the level is
// k or more.
struct LevelLine {
  const int32_t* level;
  int32_t barY;
  int32_t textY;                     // the text stands at x 10
  bool showsNumber;                  // weapons and defences name their level and close with ")"
  std::string_view texts[TopLevel];  // levels 1..TopLevel
};
constexpr int32_t BarX = 670;
constexpr int32_t BarSegmentStep = 20;
constexpr int32_t BarSegments = TopLevel;
constexpr LevelLine kLevelLines[] = {
    {&WeaponsLevel,
     275,
     25,
     true,
     {"Mk1 Laser (", "Burst Laser (", "Light Weapons (", "Medium Weapons (", "Heavy Weapons (",
      "Massive Weapons Power ("}},
    {&DefencesLevel,
     226,
     40,
     true,
     {"Thin Hull Armor Only (", "Only Tiny Force Shield (", "Light Armor/Small Shield (",
      "Medium Armor/Medium Shield (", "Heavy Armor/Medium SHield (", "Heavy Armor/Heavy Shield ("}},
    {&CrewLevel,
     177,
     55,
     false,
     {"Crew Level 1", "Crew Level 2", "Crew Level 3", "Crew Level 4", "Crew Level 5", "Crew Level 6"}},
    {&CargoLevel,
     324,
     70,
     false,
     {"Cargo Bay size 1", "Cargo Bay size 2", "Cargo Bay size 3", "Cargo Bay size 4", "Cargo Bay size 5",
      "Cargo Bay size 6"}},
};

// ---- Counts and credits ------------------------------------------------------

struct CountLine {
  std::string_view label;  // followed by the value
  const int32_t* value;
  int32_t y;  // at x 10
};
constexpr CountLine kCountLines[] = {
    {"Total Special Weapons = ", &SpecialWeapons, 210},
    {"Total Credits = ", &TotalCredits, 240},
    {"Banked Credits = ", &BankedCredits, 255},
    {"Credits on Ship = ", &ShipCredits, 270},
};

// ---- Commands, countdown and help ------------------------------------------

struct TextLine {
  std::string_view text;
  int32_t y;
};

// Each line is a label padded to 18 characters and the key in quotes. Two
// labels shorten "special weapon" to fit those 18 characters; the panel
// has always shown them so.
constexpr TextLine kCommandList[] = {
    {"BANK SHIP CREDITs 'B'", 295}, {"ATTACK SPACECRAFT 'C'", 310}, {"ATTACK BASE       'A'", 325},
    {"RUN FROM COMBAT   'R'", 340}, {"SPEC/WEAPON FIRE  'F'", 355}, {"TRADE WITH BASE   'T'", 370},
    {"UPGRADE SHIP      'Y'", 385}, {"SPEC/WEAPON PRICE 'W'", 400}, {"ACCEPT A MISSION  'M'", 415},
    {"JUMP INTO WORMHOLE'J'", 430}, {"BUY WORMHOLEs MAPs'P'", 445}, {"INVESTIGATE WRECK 'I'", 460},
    {"LOAD SAVED GAME   'L'", 475}, {"SAVE GAME         'S'", 490}, {"YOU FLY COMBAT    'K'", 515},
};
static_assert(std::ranges::all_of(kCommandList,
                                  [](const TextLine& line) {
                                    return line.text.size() == 21 && line.text[18] == '\'' &&
                                           line.text[20] == '\'';
                                  }),
              "a command line is an 18-character label and a quoted key");
constexpr int32_t CommandListX = 10;

constexpr std::string_view kTurnCountdown = "TURN COUNTDOWN ";  // followed by the count
constexpr int32_t TurnCountdownX = 10;
constexpr int32_t TurnCountdownY = 535;

constexpr TextLine kHelpLines[] = {
    {"Your Objective is to gain 10 Million credits to buy your Pardon", 600},
    {"Key input is instant, so be sure you want the command", 615},
    {"If you cant start combat, keep pressing 'C' brcause some neutrals are choosing not to", 630},
    {"You can always press 'K' to Ship to Ship Combat, and give them no choice", 645},
    {"When you move from sector to sector, you may be attacked, so keep crew to repel boarding parties", 660},
    {"The better your ship, cargo bays, crew etc the better your chances in all sorts of things", 675},
    {"The game is all turn-based and only uses the keyboard", 690},
};
constexpr int32_t HelpX = 10;

// ---- Title block -------------------------------------------------------------

constexpr TextLine kTitleBlock[] = {
    {"             Tarvolin41", 10},
    {"                    By", 25},
    {"      The Star Pardon team", 40},
    {"  Trade, fight, win your pardon", 55},
};
constexpr int32_t TitleX = 670;

struct Rule {
  int32_t x1, y1, x2, y2;
};
constexpr Rule kTitleRules[] = {{665, 9, 1023, 9}, {665, 23, 1023, 23}, {665, 69, 1023, 69}};

// ---- Weapon panel --------------------------------------------------------------

constexpr int32_t WeaponPanelX = 810;
constexpr int32_t WeaponPanelY = 73;
// One rocket per special weapon, down the panel; there is room for 21.
constexpr int32_t RocketX = 810;
constexpr int32_t RocketTopY = 300;
constexpr int32_t RocketStep = 20;
constexpr int32_t RocketSlots = 21;

// ---- Sector view and video sensor -----------------------------------------

constexpr std::string_view kSectorLabel = "Sector [";
constexpr int32_t SectorLabelX = 10;
constexpr int32_t SectorLabelY = 105;
constexpr std::string_view kSystemLabel = "In System ";
constexpr int32_t SystemLabelX = 30;
constexpr int32_t SystemLabelY = 120;

struct BaseRow {
  std::string_view text;   // at (10,90)
  bool showsStrength;      // followed by the base strength and ")"
  const int32_t* picture;  // at (670,450); none for a docked spacecraft
};
constexpr BaseRow kBaseKinds[] = {
    {"OuterSpace", false, &OuterSpacePicture},
    {"SpaceStation (", true, &StationPicture},
    {"Planet (", true, &PlanetPicture},
    {"Asteroid Mining Colony (", true, &AsteroidColonyPicture},
    {"Secret MoonBase (", true, &MoonBasePicture},
    {"Docked with A Spacecraft", false, nullptr},
};
constexpr int32_t BaseTextX = 10;
constexpr int32_t BaseTextY = 90;

constexpr std::string_view kVideoSensor = "VIDEO SENSOR";
constexpr int32_t VideoSensorTextX = 670;
constexpr int32_t VideoSensorTextY = 435;
constexpr int32_t VideoSensorX = 670;
constexpr int32_t VideoSensorY = 450;

// ---- Sensors -------------------------------------------------------------------

constexpr std::string_view kSensors = "SENSORS";
constexpr int32_t SensorsX = 10;
constexpr int32_t SensorsY = 144;

struct SensorLine {
  int32_t field;              // the count of the player's cell
  int32_t y;                  // at x 20
  std::string_view texts[6];  // counts 0..5
};
constexpr int32_t SensorLineX = 20;
constexpr SensorLine kSensorLines[] = {
    {PirateCount,
     160,
     {"No Pirates around", "One Pirate Here", "Two Pirates Here", "Three Pirates Here", "Four Pirates Here",
      "Five Pirates Here"}},
    {PoliceCount,
     175,
     {"No Law around", "One Police here", "Two Police Here", "Three Police Here", "Four Police Here",
      "Five Police Here"}},
    {NeutralCount,
     190,
     {"No Neutral around", "One Neutral here", "Two Neutral Here", "Three Neutral Here", "Four Neutral Here",
      "Five Neutral Here"}},
};

}  // namespace hud
