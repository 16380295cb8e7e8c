// A recorded run of the whole game (clock, title frames and the keys of each
// frame) played through the script platform and checked against the state
// it left when it was recorded. Any change to the order of the blocks, to a
// random draw, or to a rule on the way shows up here; a change that is meant
// records the run again (see kPinnedState).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/arcade/arcade.h"
#include "game/state/game_state.h"
#include "game/startup/startup.h"
#include "game/turn/turn.h"
#include "platform/platform.h"
#include "platform/script_backend.h"

namespace {

struct RecordedKey {
  int32_t present;  // the key is hit once this many frames were presented
  int32_t key;
};

constexpr int32_t kClock = 987654;
constexpr int32_t kTitleFrames = 3;

// A short trip: buy a weapon, look at both price lists, fly east and south,
// trade, bank, take a mission, buy the map, search for a wreck, then leave.
constexpr RecordedKey kRun[] = {
    {5, '6'},       {7, 'Y'},    {9, 'W'},      {11, KeyRight}, {13, KeyRight}, {15, KeyRight},
    {17, 'T'},      {19, 'B'},   {21, KeyDown}, {23, KeyDown},  {25, 'M'},      {27, KeyRight},
    {29, KeyRight}, {31, KeyUp}, {33, 'T'},     {35, 'P'},      {37, 'I'},      {39, KeyLeft},
    {41, KeyLeft},  {43, '1'},   {45, '2'},     {47, 'B'},      {49, KeyDown},  {51, KeyEscape},
};

// FNV-1a over everything a run can change that the game keeps.
class StateHash {
 public:
  void Add(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
      hash_ = (hash_ ^ ((bits >> (8 * i)) & 0xFFu)) * 0x100000001B3ull;
    }
  }
  void Add(const std::string& text) {
    Add(static_cast<int32_t>(text.size()));
    for (char c : text) Add(static_cast<int32_t>(static_cast<unsigned char>(c)));
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

uint64_t HashOfGame() {
  StateHash hash;
  for (int32_t grid = 0; grid <= 50; ++grid) {
    GridCells* cells = grid == 0 ? SectorGrid : SystemGridStore[grid];
    for (int32_t x = 0; x <= PlayAreaMaxX; ++x) {
      for (int32_t y = 0; y <= PlayAreaMaxY; ++y) {
        for (int32_t field = 0; field <= 13; ++field) hash.Add(cells[x][y][field]);
      }
    }
  }
  for (int32_t slot : ShipStats) hash.Add(slot);
  for (int32_t value : {ShipCredits, BankedCredits, PositionX, PositionY, MissionSector, CurrentSystem,
                        PlayerX, PlayerY, ShownSectorNumber, TurnCountdown, SpecialWeapons, MissionSystem,
                        MissionFee, HunterAlert, JustArrived, ShopMenu, CombatMode, Plunder}) {
    hash.Add(value);
  }
  hash.Add(MessageLine1);
  hash.Add(MessageLine2);
  return hash.value();
}

// Recorded with the game as it stands; record again (print the value the test
// reports) only when a change of the game's behaviour is meant.
constexpr uint64_t kPinnedState = 3433615547266052460ull;

TEST(ReplayTest, RecordedRunEndsInThePinnedState) {
  script::Install();
  script::SetRandomLogging(false);
  SetProgramFolder(STARPARDON_BUILD_DIR);
  ResetGameState();
  script::SetClock(kClock);
  script::SetPointer(512, 384);

  LoadCockpitPictures();
  ASSERT_TRUE(CreateArcadeScene());
  script::ScheduleKey(kTitleFrames, KeyEnter);
  RunTitleScreen();
  ASSERT_TRUE(StartNewGame());
  for (const RecordedKey& hit : kRun) script::ScheduleKey(hit.present, hit.key);

  int32_t exitCode = -1;
  try {
    MainLoop();
  } catch (const script::ProgramEnded& ended) {
    exitCode = ended.exitCode;
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(script::PresentCount(), kRun[std::size(kRun) - 1].present);
  EXPECT_EQ(HashOfGame(), kPinnedState)
      << "position (" << PositionX << "," << PositionY << "), ship credits " << ShipCredits << ", banked "
      << BankedCredits << ", messages \"" << MessageLine1 << "\" / \"" << MessageLine2 << "\"";
}

}  // namespace
