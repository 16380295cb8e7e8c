// A recorded run of the whole game (clock, title frames and the keys of each
// frame) played through the script platform and checked against the state
// it left when it was recorded. Any change to the order of the blocks, to a
// random draw, or to a rule on the way shows up here; a change that is meant
// records the run again (see kPinnedState).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/arcade/arcade.h"
#include "game/startup/startup.h"
#include "game/state/game_state.h"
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

// Plays a recorded run from the title screen until its Escape; false when
// the game did not end by Escape.
template <size_t N>
bool PlayRecordedRun(const RecordedKey (&run)[N]) {
  script::Install();
  script::SetRandomLogging(false);
  SetProgramFolder(STARPARDON_BUILD_DIR);
  ResetGameState();
  script::SetClock(kClock);
  script::SetPointer(512, 384);

  LoadCockpitPictures();
  if (!CreateArcadeScene()) return false;
  script::ScheduleKey(kTitleFrames, KeyEnter);
  RunTitleScreen();
  if (!StartNewGame()) return false;
  for (const RecordedKey& hit : run) script::ScheduleKey(hit.present, hit.key);

  try {
    MainLoop();
  } catch (const script::ProgramEnded& ended) {
    return ended.exitCode == 0;
  }
  return false;
}

std::string Describe() {
  return "position (" + std::to_string(PositionX) + "," + std::to_string(PositionY) + "), ship credits " +
         std::to_string(ShipCredits) + ", banked " + std::to_string(BankedCredits) + ", messages \"" +
         MessageLine1 + "\" / \"" + MessageLine2 + "\"";
}

TEST(ReplayTest, RecordedRunEndsInThePinnedState) {
  ASSERT_TRUE(PlayRecordedRun(kRun));
  EXPECT_EQ(script::PresentCount(), kRun[std::size(kRun) - 1].present);
  EXPECT_EQ(HashOfGame(), kPinnedState) << Describe();
}

// Up and right into a sector of pirates with a police ship, attack them and
// step the fight with the space bar until it is won, then bank and fly on.
// Shots present frames of their own, so a press made during one waits for
// the next frame's step.
constexpr RecordedKey kFightRun[] = {
    {5, KeyUp},      {7, KeyRight},   {12, 'C'},       {13, KeySpace},  {63, KeySpace},   {113, KeySpace},
    {163, KeySpace}, {213, KeySpace}, {263, KeySpace}, {313, KeySpace}, {363, KeySpace},  {413, KeySpace},
    {464, 'B'},      {466, KeyLeft},  {468, KeyLeft},  {470, KeyDown},  {480, KeyEscape},
};
constexpr uint64_t kPinnedFightState = 16526394859201628709ull;

TEST(ReplayTest, RecordedFightsEndInThePinnedState) {
  ASSERT_TRUE(PlayRecordedRun(kFightRun));
  EXPECT_EQ(HashOfGame(), kPinnedFightState) << Describe();
}

}  // namespace
