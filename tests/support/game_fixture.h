// A new game under the script backend, for tests that drive real frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game_state.h"
#include "platform/platform.h"
#include "platform/script_backend.h"

// Every test starts from the state of a new game: start values, grids
// and the arcade field created and empty, ShipStats 2,2,2,1,1, every tuning value from column 5
// of the table, BankedCredits = StartingBank, the script backend installed
// with the program folder at the build folder (where the real pictures and
// tuning file lie). Nothing is generated: a test fills the cells it needs,
// or calls GenerateGalaxy.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads all 41 pictures of the build folder.
  void LoadPictures();
  // Seeds the generator and generates every system.
  void GenerateGalaxy(int32_t seed);
  // Runs whole turn-loop frames (without the Escape test).
  void RunFrames(int32_t count = 1);
  // The texts drawn in the last presented frame, with their positions.
  std::vector<script::DrawCall> PresentedTexts() const;
  // True when the last presented frame drew `text` at (x, y).
  bool Drew(const std::string& text, int32_t x, int32_t y) const;
  // The player's cell of the live grid at the current position.
  int32_t* Here() const;
};

// A scratch folder under the system's temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
