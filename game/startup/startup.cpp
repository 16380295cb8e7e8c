#include "game/startup/startup.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/arcade/arcade.h"
#include "game/state/galaxy.h"
#include "game/state/game_state.h"
#include "game/state/tuning.h"
#include "game/turn/turn.h"
#include "platform/platform.h"

namespace {

struct PictureRow {
  const char* path;
  int32_t* handle;
};

// The pictures in load order: the weapon panel, cockpit and arcade ones come
// before the title screen, the status display and combat ones after it.
const PictureRow kCockpitPictures[] = {
    {".\\QuennoxArt\\pit2.png", &WeaponPanelPicture}, {".\\QuennoxArt\\rocket.png", &RocketPicture},
    {".\\QuennoxArt\\pit1.png", &CockpitPicture},     {".\\QuennoxArt\\star1.png", &StarPicture[1]},
    {".\\QuennoxArt\\star2.png", &StarPicture[2]},    {".\\QuennoxArt\\star3.png", &StarPicture[3]},
    {".\\QuennoxArt\\star4.png", &StarPicture[4]},    {".\\QuennoxArt\\star5.png", &StarPicture[5]},
    {".\\QuennoxArt\\alien1.png", &AlienPicture[1]},  {".\\QuennoxArt\\alien2.png", &AlienPicture[2]},
    {".\\QuennoxArt\\alien3.png", &AlienPicture[3]},  {".\\QuennoxArt\\alien4.png", &AlienPicture[4]},
    {".\\QuennoxArt\\laser1.png", &LaserPicture},     {".\\QuennoxArt\\hit.png", &HitPicture},
    {".\\QuennoxArt\\swords.png", &SwordsPicture},
};

const PictureRow kStatusPictures[] = {
    {".\\gameart\\reddot.png", &RedDotPicture},        {".\\gameart\\greendot.png", &GreenDotPicture},
    {".\\gameart\\bluedot.png", &BlueDotPicture},      {".\\gameart\\yellowdot.png", &YellowDotPicture},
    {".\\gameart\\YOU.png", &PlayerShipPicture},       {".\\gameart\\N.png", &FriendlyNeutralPicture},
    {".\\gameart\\N2.png", &HostileNeutralPicture},    {".\\gameart\\X.png", &AllyPiratePicture},
    {".\\gameart\\X2.png", &EnemyPiratePicture},       {".\\gameart\\P.png", &PolicePicture},
    {".\\gameart\\bridge.png", &BridgePicture},        {".\\gameart\\1.png", &LevelPicture[1]},
    {".\\gameart\\2.png", &LevelPicture[2]},           {".\\gameart\\3.png", &LevelPicture[3]},
    {".\\gameart\\4.png", &LevelPicture[4]},           {".\\gameart\\5.png", &LevelPicture[5]},
    {".\\gameart\\6.png", &LevelPicture[6]},           {".\\gameart\\smart.png", &SmartWeaponPicture},
    {".\\gameart\\stars.png", &OuterSpacePicture},     {".\\gameart\\planet.png", &PlanetPicture},
    {".\\gameart\\moon.png", &MoonBasePicture},        {".\\gameart\\ast.png", &AsteroidColonyPicture},
    {".\\gameart\\station.png", &StationPicture},      {".\\gameart\\bounty1.png", &BoardingHuntersPicture},
    {".\\gameart\\bounty2.png", &TradeHuntersPicture}, {".\\gameart\\ship.png", &WreckPicture},
};

// A picture that cannot be had is not worth stopping the game for: its
// handle stays 0, drawing it draws nothing, and the player learns which
// file to restore.
template <size_t N>
void LoadPictures(const PictureRow (&rows)[N]) {
  for (const PictureRow& row : rows) {
    *row.handle = LoadImageFromPath(row.path, -1);
    if (*row.handle == 0) std::fprintf(stderr, "starpardon: %s\n", PlatformLastError().c_str());
  }
}

// Entered once per run: a second call would find the game already going.
int32_t ProgramEntryDone = 0;
int32_t GameMainDone = 0;

std::string startFailure;

// The start fails with this reason: said on standard error at once, and
// kept for the screen, which puts its own heading above it.
bool Refuse(std::string reason) {
  std::fprintf(stderr, "starpardon: cannot start: %s\n", reason.c_str());
  startFailure = std::move(reason);
  return false;
}

// The failure screen's lines: the reason broken between words to fit the
// screen, under a heading and over the way out.
constexpr int32_t FailureLeft = 50;
constexpr int32_t FailureTop = 30;
constexpr int32_t FailureLineHeight = 20;
constexpr size_t FailureLineLength = (ScreenWidth - 2 * FailureLeft) / 8;
constexpr const char* FailureHeading = "Star Pardon cannot start:";
constexpr const char* FailureWayOut = "Press Enter or Escape to leave.";

std::vector<std::string> WrappedLines(std::string_view text) {
  std::vector<std::string> lines;
  while (text.size() > FailureLineLength) {
    size_t cut = text.rfind(' ', FailureLineLength);
    if (cut == std::string_view::npos || cut == 0) cut = FailureLineLength;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  lines.emplace_back(text);
  return lines;
}

}  // namespace

void PrepareGalaxyMemory() { PrepareZeroedBlocks({SectorGridBytes, GridStoreBytes}); }

void LoadCockpitPictures() { LoadPictures(kCockpitPictures); }
void LoadStatusPictures() { LoadPictures(kStatusPictures); }

void DrawTitleFrame() {
  Cls();
  TitleFrameCounter = TitleFrameCounter + 1;
  if (TitleFrameCounter > 1000) TitleFrameCounter = 1;
  RandomInt(MousePosX(), MousePosY());
  RandomInt(0, TitleFrameCounter);
  DrawString("Press Enter", 50, 30);
}

void RunTitleScreen() {
  RandomInt(MousePosX(), MousePosY());
  while (TakeKeyHits(KeyEscape) == 0) {
    DrawTitleFrame();
    if (TakeKeyHits(KeyEnter) > 0) TitleStartFlag = 10;
    if (TitleStartFlag > 0) return;
    FlipBuffers(-1);
  }
}

bool NewGameSequence() {
  for (auto& row : PathBuffer) {
    for (int32_t& value : row) value = 0;
  }
  BankedCredits = StartingBank;
  if (!CreateGrids()) return false;
  for (int32_t& slot : ShipStats) slot = 0;
  SetRandomSeed(MilliClock());
  ShipClass = 2;
  WeaponsLevel = 2;
  DefencesLevel = 2;
  CrewLevel = 1;
  CargoLevel = 1;
  CombatMode = CombatNone;
  return true;
}

bool StartNewGame() {
  startFailure.clear();
  LayOutArcadeScene();
  LoadStatusPictures();
  // Every price and chance at 0 is no game to play: without its tuning file
  // the game stops here and says which file it missed.
  const FileFailure tuning = ReadValuesFile();
  if (tuning.fault != FileFault::None) return Refuse("no usable tuning file: " + tuning.Text());
  if (!NewGameSequence()) return Refuse("not enough memory for the galaxy (about 122 MB)");
  GenerateSystems();
  return true;
}

const std::string& StartFailure() { return startFailure; }

void ShowStartFailure(const std::string& reason) {
  // Keys hit while start-up ran were meant for the title, not for this.
  ClearKeyState();
  const std::vector<std::string> lines = WrappedLines(reason);
  for (;;) {
    Cls();
    int32_t y = FailureTop;
    DrawString(FailureHeading, FailureLeft, y);
    for (const std::string& line : lines) DrawString(line, FailureLeft, y += FailureLineHeight);
    DrawString(FailureWayOut, FailureLeft, y + 2 * FailureLineHeight);
    FlipBuffers(-1);
    const int32_t enter = TakeKeyHits(KeyEnter);
    if (enter + TakeKeyHits(KeyEscape) > 0) EndProgram(1);
  }
}

int32_t ProgramEntry() {
  if (ProgramEntryDone != 0) return 0;
  ProgramEntryDone = 1;
  GameMain();
  return 0;
}

void OpenTheGame() {
  if (!OpenGraphics(ScreenWidth, ScreenHeight, 32, 60, 0)) {
    std::fprintf(stderr, "starpardon: cannot open the display: %s\n", PlatformLastError().c_str());
    EndProgram(1);
  }
  Cls();
  LoadCockpitPictures();
  if (!CreateArcadeScene()) {
    Refuse("not enough memory for the arcade field");
    ShowStartFailure(startFailure);
  }
}

void DropKeysBeforePlay() {
  // A key pending from the title would act in the first frame of play, where
  // nobody sees it coming: S there would replace the saved game with this
  // new one. Escape is the exception: hit with Enter, or while the galaxy
  // was made, it still ends the program before any game frame.
  ClearKeyStateBut(KeyEscape);
}

void StartUp() {
  OpenTheGame();
  RunTitleScreen();
  if (!StartNewGame()) ShowStartFailure(startFailure);
  DropKeysBeforePlay();
}

void GameMain() {
  if (GameMainDone != 0) return;
  GameMainDone = 1;
  StartUp();
  MainLoop();
}
