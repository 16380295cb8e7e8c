/*
 * Sets up the game world each test starts from and gives helpers that read what was drawn. SetUp
 * installs the script layer, points the game at the build folder, resets state, and builds the
 * grids and arcade scene only while they are still null. It then fills in tuning column 5, the
 * bank, the ship stats and the player's place; Here reads the cell at that same offset.
 * ScratchFolder gives a test a temporary folder that is removed when it goes.
 */
#include "support/game_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "game/arcade/arcade.h"
#include "game/state/galaxy.h"
#include "game/startup/startup.h"
#include "game/state/tuning.h"
#include "game/turn/turn.h"

void GameTest::SetUp() {
  script::Install();
  SetProgramFolder(STARPARDON_BUILD_DIR);
  ResetGameState();
  if (SectorGrid == nullptr) {
    ASSERT_TRUE(CreateGrids());
  }
  if (ArcadeField == nullptr) {
    ASSERT_TRUE(CreateArcadeScene());
  }
  SetAllTuningValues(5);
  BankedCredits = StartingBank;
  ShipStats[1] = 2;
  ShipStats[2] = 2;
  ShipStats[3] = 2;
  ShipStats[4] = 1;
  ShipStats[5] = 1;
  PlayerX = PositionX + 30;
  PlayerY = PositionY + 29;
}

// Tests point the game at scratch folders; this puts it back for the next test.
void GameTest::TearDown() { SetProgramFolder(STARPARDON_BUILD_DIR); }

void GameTest::LoadPictures() {
  LoadCockpitPictures();
  LoadStatusPictures();
}

void GameTest::GenerateGalaxy(int32_t seed) {
  SetRandomSeed(seed);
  // Logging is off while generating, so the draws of a whole galaxy do not fill the log.
  script::SetRandomLogging(false);
  GenerateSystems();
  script::SetRandomLogging(true);
}

void GameTest::RunFrames(int32_t count) {
  for (int32_t i = 0; i < count; ++i) RunFrame();
}

std::vector<script::DrawCall> GameTest::PresentedTexts() const {
  std::vector<script::DrawCall> texts;
  for (const script::DrawCall& call : script::PresentedDrawCalls()) {
    if (call.kind == script::DrawCall::Text) texts.push_back(call);
  }
  return texts;
}

bool GameTest::Drew(const std::string& text, int32_t x, int32_t y) const {
  for (const script::DrawCall& call : script::PresentedDrawCalls()) {
    if (call.kind == script::DrawCall::Text && call.text == text && call.x == x && call.y == y) return true;
  }
  return false;
}

int32_t* GameTest::Here() const { return SectorGrid[PositionX + 30][PositionY + 29]; }

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "starpardon-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (made != nullptr) path_ = made;
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  // A test may have taken write rights away; give them back so it can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}
