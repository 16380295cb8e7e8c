// The S and L commands in the turn loop: what a load keeps from the running
// game, and how the two blocks meet within one frame and during a fight.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/savegame/savegame.h"
#include "savegame/save_files.h"
#include "support/game_fixture.h"
#include "support/panel_texts.h"

namespace {

using namespace savetest;

class SaveCommandsTest : public SaveFolderTest {
 protected:
  bool SaveExists() const { return std::filesystem::exists(SavePath()); }
};

// A case that starts again finds none of its last round's files.
TEST_F(SaveCommandsTest, SetUpAgainStartsFromAnEmptyFolder) {
  script::HitKey(KeyS);
  SaveGame();
  ASSERT_EQ(MessageLine1, "GAME SAVED");
  std::filesystem::create_directory(scratch_.path() + "/left");
  SetUp();
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.path()));
  script::HitKey(KeyL);
  LoadGame();
  EXPECT_EQ(MessageLine1, "GAME NOT LOADED");
  EXPECT_EQ(MessageLine2, "no saved game found");
}

// Values the file does not carry, each with the value the running game gives
// it before the load.
struct KeptValue {
  const char* name;
  int32_t* variable;
  int32_t running;
};

TEST_F(SaveCommandsTest, LoadKeepsWhatTheFileDoesNotCarry) {
  script::HitKey(KeyS);
  SaveGame();  // a file with no mission open, no special weapons
  ASSERT_EQ(MessageLine1, "GAME SAVED");

  const KeptValue kept[] = {
      {"SpecialWeapons", &SpecialWeapons, 4},
      {"MissionSystem", &MissionSystem, 9},
      {"MissionFee", &MissionFee, 15'000},
      {"Plunder", &Plunder, 3'000},
      {"HunterAlert", &HunterAlert, 2},
      {"HunterCount", &HunterCount, 3},
      {"ShopMenu", &ShopMenu, 1},
      {"HyperjumpTarget", &HyperjumpTarget, 12},
      {"JustArrived", &JustArrived, 1},
      {"AllyRoll", &AllyRoll, 77},
      {"NeutralRoll", &NeutralRoll, 88},
      {"EnemyRoll", &EnemyRoll, 99},
      {"NeutralHostile", &NeutralHostile, 1},
      {"StepPromptToggle", &StepPromptToggle, 1},
      {"TotalCredits", &TotalCredits, 555},
      {"LaserTimer", &LaserTimer, 6},
      {"EnemyFireTimer[2]", &EnemyFireTimer[2], 17},
      {"EnemyX[4]", &EnemyX[4], 640},
      {"RansomCost", &RansomCost, 1234},
      {"SectorGrid field 14", &SectorGrid[30][29][14], 14},
      {"SectorGrid x 126", &SectorGrid[126][30][BaseKind], 3},
      {"SectorGrid y 35", &SectorGrid[60][35][PirateCount], 4},
      {"store 49 field 50", &SystemGridStore[49][30][29][50], -50},
      {"store 51", &SystemGridStore[51][30][29][BaseKind], 4},
      {"store 99", &SystemGridStore[99][125][34][HyperjumpLink], 31},
  };
  for (const KeptValue& value : kept) *value.variable = value.running;
  MissionSector = 500;  // a mission accepted after the save
  BankedCredits -= 4 * SpecialWeaponPrice;
  MessageLine2 = "leftover";

  script::HitKey(KeyL);
  LoadGame();
  EXPECT_EQ(MessageLine1, "GAME LOADED");
  EXPECT_EQ(MessageLine2, "");
  for (const KeptValue& value : kept) EXPECT_EQ(*value.variable, value.running) << value.name;
  // The file's mission (none) and the bank from before the purchase come back.
  EXPECT_EQ(MissionSector, 0);
  EXPECT_EQ(BankedCredits, StartingBank);
}

TEST_F(SaveCommandsTest, SaveAndLoadInOneFrameOnlySaves) {
  // An older save of another state: a load would bring it back.
  script::HitKey(KeyS);
  SaveGame();
  ShipCredits = 4'321;
  Here()[TradedFlag] = 1;

  // S several times and L in the same frame: one save, the L hit is dropped.
  script::HitKey(KeyS, 3);
  script::HitKey(KeyL, 2);
  RunFrames(1);
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  EXPECT_EQ(ShipCredits, 4'321);
  EXPECT_EQ(Here()[TradedFlag], 1);
  const std::vector<uint8_t> bytes = ReadBytes(SavePath());
  EXPECT_EQ(IntAt(bytes, SingleIndex(kShipCredits)), 4'321);
  EXPECT_EQ(script::PresentCount(), 1);

  // Nothing is left pending for the next frame.
  EXPECT_EQ(TakeKeyHits(KeyS), 0);
  EXPECT_EQ(TakeKeyHits(KeyL), 0);
}

TEST_F(SaveCommandsTest, KeysPendingBeforeTheCommandAreDropped) {
  for (int32_t key : {KeyS, KeyL}) {
    script::HitKey(KeyS);
    SaveGame();  // there is a file for L to load
    script::HitKey(key);
    script::HitKey(KeyEscape);
    script::HitKey('T');
    key == KeyS ? SaveGame() : LoadGame();
    EXPECT_EQ(TakeKeyHits(KeyEscape), 0) << key;
    EXPECT_EQ(TakeKeyHits('T'), 0) << key;
  }
}

TEST_F(SaveCommandsTest, InAFightTheHitIsSpentWithoutEffect) {
  for (int32_t key : {KeyS, KeyL}) {
    SCOPED_TRACE(key == KeyS ? "S" : "L");
    // A save to load from, then a changed running game.
    std::filesystem::remove(SavePath());
    CombatMode = CombatNone;
    if (key == KeyL) {
      script::HitKey(KeyS);
      SaveGame();
    }
    ShipCredits = 777;
    MessageLine1 = "IN THE FIGHT";
    MessageLine2 = "still";

    CombatMode = CombatShipToShip;
    script::HitKey(key);
    script::HitKey(KeyEscape);
    key == KeyS ? SaveGame() : LoadGame();
    EXPECT_EQ(MessageLine1, "IN THE FIGHT");
    EXPECT_EQ(MessageLine2, "still");
    EXPECT_EQ(ShipCredits, 777);
    EXPECT_EQ(SaveExists(), key == KeyL);
    // No ClearKeyState on this path: other keys stay pending.
    EXPECT_EQ(TakeKeyHits(KeyEscape), 1);

    // The spent hit does not act once the fight is over.
    CombatMode = CombatNone;
    key == KeyS ? SaveGame() : LoadGame();
    EXPECT_EQ(MessageLine1, "IN THE FIGHT");
    EXPECT_EQ(ShipCredits, 777);
    EXPECT_EQ(SaveExists(), key == KeyL);
  }
}

TEST_F(SaveCommandsTest, EscapePodSavesAndLoads) {
  ShipStats[1] = EscapePod;
  for (int32_t slot = 2; slot <= 5; ++slot) ShipStats[slot] = 0;
  script::HitKey(KeyS);
  SaveGame();
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  ShipStats[1] = 3;
  script::HitKey(KeyL);
  LoadGame();
  EXPECT_EQ(MessageLine1, "GAME LOADED");
  EXPECT_EQ(ShipClass, EscapePod);
}

// The load runs before the countdown's expiry in the frame: a game saved with
// the countdown run out gets its ships rolled afresh in the very frame it is
// loaded, while that frame's display still shows the game from before.
TEST_F(SaveCommandsTest, ALoadedCountdownBelowOneIsRerolledInTheFrameOfTheLoad) {
  TurnCountdown = 0;
  script::HitKey(KeyS);
  SaveGame();
  TurnCountdown = 30;
  script::ClearRandomLog();
  script::HitKey(KeyL);
  RunFrames(1);
  EXPECT_EQ(MessageLine1, "GAME LOADED");
  EXPECT_TRUE(Drew("TURN COUNTDOWN 30", 10, 535));
  EXPECT_EQ(TurnCountdown, 50);
  // Every ship count of the system, drawn in the load's frame.
  const auto& log = script::RandomLog();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const script::RandomDraw& d) { return d.bound2 == 18; }),
            3030);
}

// Save and load stand between the fly-combat command and the map download
// and jump: hit with either of those in one frame, the load acts and its
// clear drops the other key.
TEST_F(SaveCommandsTest, ALoadHitWithAMapOrAJumpKeyWinsTheFrame) {
  script::HitKey(KeyS);
  SaveGame();  // system 1, bank untouched, nothing charted
  struct Case {
    const char* name;
    int32_t key;
  };
  for (const Case& c : {Case{"map", 'P'}, Case{"jump", 'J'}}) {
    SCOPED_TRACE(c.name);
    Here()[HyperjumpLink] = 7;
    Here()[Mapped] = 0;
    BankedCredits = StartingBank;
    script::HitKey(c.key);
    script::HitKey(KeyL);
    RunFrames(1);
    EXPECT_EQ(MessageLine1, "GAME LOADED");
    EXPECT_EQ(CurrentSystem, 1);
    EXPECT_EQ(BankedCredits, StartingBank);
    EXPECT_EQ(Here()[Mapped], 0);
    EXPECT_EQ(TakeKeyHits(c.key), 0);
  }
}

// The fly-combat command stands before the save: K and S hit in one frame
// fight, and the clear at the end of the fight drops the save.
TEST_F(SaveCommandsTest, AFightFlownInTheFrameDropsTheSave) {
  script::HitKey('K');
  script::HitKey(KeyS);
  RunFrames(1);
  EXPECT_EQ(MessageLine1, "YOU FLY SHIP to SHIP COMBAT");
  EXPECT_FALSE(SaveExists());
  EXPECT_EQ(TakeKeyHits(KeyS), 0);
}

// A price list drawn from the second message line down shares that line with
// it. A save or a load that goes through leaves the line empty and the list
// open, drawn under it, as the game's own texts are. A failure's reason has
// to be read: the list closes and the reason stands alone on its line, in
// the frame of the key and after it.
TEST_F(SaveCommandsTest, AFailureClosesThePriceListASuccessLeavesItOpen) {
  struct Case {
    const char* name;
    int32_t listKey;
    const char* topRow;
    int32_t fileKey;
    bool fails;
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {"Y, S fails", 'Y', "Ship Upgrade cost 10000 Press'1'", KeyS, true, "GAME NOT SAVED",
       "save.tmp is not a file"},
      {"Y, L fails", 'Y', "Ship Upgrade cost 10000 Press'1'", KeyL, true, "GAME NOT LOADED",
       "save.dat is damaged: too short"},
      {"Y, S saves", 'Y', "Ship Upgrade cost 10000 Press'1'", KeyS, false, "GAME SAVED", ""},
      {"Y, L loads", 'Y', "Ship Upgrade cost 10000 Press'1'", KeyL, false, "GAME LOADED", ""},
      {"W, S fails", 'W', "EMP BOMB cost 5000 Press'6'", KeyS, true, "GAME NOT SAVED",
       "save.tmp is not a file"},
      {"W, L fails", 'W', "EMP BOMB cost 5000 Press'6'", KeyL, true, "GAME NOT LOADED",
       "save.dat is damaged: too short"},
      {"W, S saves", 'W', "EMP BOMB cost 5000 Press'6'", KeyS, false, "GAME SAVED", ""},
      {"W, L loads", 'W', "EMP BOMB cost 5000 Press'6'", KeyL, false, "GAME LOADED", ""},
  };
  const std::string tempPath = scratch_.path() + "/save.tmp";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // A planet sells from both lists.
    Here()[BaseKind] = Planet;
    Here()[BaseStrength] = 2;
    if (c.fileKey == KeyL) {
      script::HitKey(KeyS);
      SaveGame();  // saved at the planet, so a load puts the ship back there
      ASSERT_EQ(MessageLine1, "GAME SAVED");
      if (c.fails) std::filesystem::resize_file(SavePath(), 12'595'403);
    } else if (c.fails) {
      ASSERT_TRUE(std::filesystem::create_directory(tempPath));
    }
    script::HitKey(c.listKey);
    RunFrames(1);
    const PanelText top = {c.topRow, 275, 443};
    ASSERT_FALSE(PanelTexts().empty());
    ASSERT_EQ(PanelTexts().front(), top);

    script::HitKey(c.fileKey);
    const std::vector<PanelText> lines = {{c.line1, 275, 423}, {c.line2, 275, 443}};
    for (const char* frame : {"the frame of the key", "the frame after"}) {
      SCOPED_TRACE(frame);
      RunFrames(1);
      const std::vector<PanelText> texts = PanelTexts();
      if (c.fails) {
        EXPECT_EQ(texts, lines);
      } else if (texts.size() != 7u) {
        ADD_FAILURE() << "five rows and two lines expected, drawn: " << ::testing::PrintToString(texts);
      } else {
        EXPECT_EQ(texts.front(), top);
        EXPECT_EQ(std::vector<PanelText>(texts.end() - 2, texts.end()), lines);
      }
    }
  }
}

}  // namespace
