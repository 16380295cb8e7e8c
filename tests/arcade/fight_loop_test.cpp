/*
 * Checks FlyCombatLoop as a whole. An Escape already waiting at entry runs away without a pass;
 * otherwise each pass clears the screen, draws the star field, the enemies, the laser flash and
 * the cockpit, and presents the frame, until a pass leaves no enemy alive or no defences, or an
 * Escape hit during one pass is taken before the next. In a pass Space fires once, with eight
 * rolls, then the enemies take a turn of drift and fire rolls; an arrow then steers once, with
 * another enemy turn. Keys scheduled for pass n arrive while it runs and act in pass n + 1.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>

#include "arcade/arcade_fixture.h"

namespace {

using FightLoopTest = ArcadeTest;

// Rolls for one key that acts: drift keeps every slot still, no fire.
void QueueQuietEnemies() { script::QueueRandom({6, 6, 6, 6, 27}); }

// Bank before, ransom owed and the bank expected after running away.
struct RansomCase {
  int32_t bank, ransom, bankAfter;
};

// Each case is shown by what it sets up, not by its raw bytes.
void PrintTo(const RansomCase& c, std::ostream* out) {
  *out << "bank " << c.bank << " ransom " << c.ransom << " leaves " << c.bankAfter;
}

class RunAwayTest : public ArcadeTest, public ::testing::WithParamInterface<RansomCase> {};

// The bank pays the ransom but never goes below 0: 1500 owing 2000 ends at 0, as does 2000. Ship
// credits, plunder and hunter alert are cleared, and with no pass nothing is drawn or presented.
TEST_P(RunAwayTest, EscapeAtEntryRunsAwayBeforeAnyPass) {
  const RansomCase& c = GetParam();
  BankedCredits = c.bank;
  RansomCost = c.ransom;
  ShipCredits = 700;
  Plunder = 6000;
  HunterAlert = 2;
  ShopMenu = ShopMenuUpgrades;
  script::HitKey(KeyEscape);
  script::HitKey(KeySpace);
  FlyCombatLoop();
  EXPECT_EQ(script::PresentCount(), 0);
  EXPECT_TRUE(script::DrawCalls().empty());
  EXPECT_EQ(BankedCredits, c.bankAfter);
  EXPECT_EQ(ShipCredits, 0);
  EXPECT_EQ(Plunder, 0);
  EXPECT_EQ(HunterAlert, 0);
  EXPECT_EQ(ShopMenu, ShopMenuNone);
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(MessageLine1, "YOU HAVE RUN AWAY ship credits lost and");
  EXPECT_EQ(MessageLine2, "Credits paid To Enemy For freedom");
  EXPECT_EQ(LaserTimer, 0) << "the shot pending with Escape is never fired";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunAwayTest,
                         ::testing::Values(RansomCase{20000, 2000, 18000}, RansomCase{1500, 2000, 0},
                                           RansomCase{2000, 2000, 0}, RansomCase{0, 0, 0},
                                           RansomCase{3000, 0, 3000}));

// Present counts add up over both calls: each ending condition alone still presents one pass
// before the loop returns.
TEST_F(FightLoopTest, NoEnemiesOrNoDefencesEndAfterOnePresentedPass) {
  for (int32_t slot = 1; slot <= 4; ++slot) EnemyAlive[slot] = 0;
  FlyCombatLoop();
  EXPECT_EQ(script::PresentCount(), 1);
  EnemyAlive[2] = 1;
  DefencesLevel = 0;
  FlyCombatLoop();
  EXPECT_EQ(script::PresentCount(), 2);
}

// Five passes, the Escape arriving during the fifth. The only roll is the landing shot's miss;
// with no key hit no enemy turn is taken, so there are no drift or fire rolls.
TEST_F(FightLoopTest, EveryPassIsClearedDrawnAndPresentedUntilEscape) {
  CockpitPicture = 61;
  EnemyFireTimer[2] = 3;  // lands in the second pass, with no key hit
  script::QueueRandom({2});
  script::ScheduleKey(5, KeyEscape);
  FlyCombatLoop();
  EXPECT_EQ(script::PresentCount(), 5);
  EXPECT_EQ(EnemyFireTimer[2], 0);
  ASSERT_EQ(script::RandomLog().size(), 1u) << "the shot landed; nothing else moved";
  const auto& last = script::PresentedDrawCalls();
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.front().kind, script::DrawCall::Clear);
  const auto pictures = CallsOf(script::DrawCall::Image, last);
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(pictures.front().picture, 61);
  for (int32_t slot = 1; slot <= 4; ++slot) EXPECT_EQ(EnemyX[slot], 100 * slot) << "no key, no drift";
}

// Three Space hits and two Right hits each act once in the first pass: the shot takes the near
// enemy's shield to 85, and the Right step moves it 10 left to 490. The second pass takes no key
// and rolls nothing, yet the laser picture still shows in its frame.
TEST_F(FightLoopTest, SpaceAndAnArrowActOnceEachInOnePass) {
  LaserPicture = 77;
  PlaceEnemy(1, 500, 200, RangeNear);
  script::HitKey(KeySpace, 3);
  script::HitKey(KeyRight, 2);
  script::QueueRandom({15, 9, 9, 9, 9, 9, 9, 9});
  QueueQuietEnemies();
  QueueQuietEnemies();
  script::ScheduleKey(2, KeyEscape);
  FlyCombatLoop();
  EXPECT_EQ(script::PresentCount(), 2) << "a second pass, in which no key acts";
  EXPECT_EQ(EnemyShield[1], 85) << "the shot hit where the enemy was before the slide";
  EXPECT_EQ(EnemyX[1], 490);
  EXPECT_EQ(script::RandomLog().size(), 8u + 5u + 5u) << "one shot, one steering step, two enemy turns";
  EXPECT_EQ(LaserTimer, 18);
  const auto flashes = CallsOf(script::DrawCall::Image, script::PresentedDrawCalls());
  ASSERT_FALSE(flashes.empty());
  EXPECT_EQ(flashes.front().picture, 77);
}

struct FlashCase {
  int32_t secondShot;  // the pass a second shot is fired in, 0 for none
  int32_t framesWithFlash;
};

void PrintTo(const FlashCase& c, std::ostream* out) {
  if (c.secondShot == 0) {
    *out << "one shot";
  } else {
    *out << "second shot in pass " << c.secondShot;
  }
  *out << " flashes on " << c.framesWithFlash << " frames";
}

class LaserFlashTest : public ArcadeTest, public ::testing::WithParamInterface<FlashCase> {};

// Each iteration runs the loop again with a cap of one more presented frame and counts the laser
// picture in the frame last presented. The second Space, scheduled for pass 5, acts in pass 6: the
// first shot's flash fills passes 1 to 5 and the new one its own 19, for 24.
TEST_P(LaserFlashTest, AShotFlashesOnNineteenFramesFromItsOwn) {
  LaserPicture = 77;
  script::HitKey(KeySpace);
  script::QueueRandom({9, 9, 9, 9, 9, 9, 9, 9, 6, 6, 6, 6, 27});
  if (GetParam().secondShot != 0) {
    script::ScheduleKey(GetParam().secondShot - 1, KeySpace);
    script::QueueRandom({9, 9, 9, 9, 9, 9, 9, 9, 6, 6, 6, 6, 27});
  }
  int32_t flashes = 0;
  for (int32_t pass = 1; pass <= 30; ++pass) {
    script::SetPresentCap(pass);
    script::ScheduleKey(pass, KeyEscape);
    FlyCombatLoop();
    for (const script::DrawCall& call : CallsOf(script::DrawCall::Image, script::PresentedDrawCalls())) {
      flashes += call.picture == 77;
    }
  }
  EXPECT_EQ(flashes, GetParam().framesWithFlash);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaserFlashTest, ::testing::Values(FlashCase{0, 19}, FlashCase{6, 24}));

// Slot 1's fire starts in the enemy turn after the shot and is counted down once, to 149, before
// the steering step's turn starts slot 2 at 150, so the countdown falls between the two turns of a
// pass.
TEST_F(FightLoopTest, AFireRollAfterTheShotIsCountedDownInTheSamePass) {
  script::HitKey(KeySpace);
  script::HitKey(KeyDown);
  script::QueueRandom({9, 9, 9, 9, 9, 9, 9, 9});
  script::QueueRandom({6, 6, 6, 6, 1});  // slot 1 opens fire after the shot
  script::QueueRandom({6, 6, 6, 6, 2});  // slot 2 after the steering step
  script::ScheduleKey(1, KeyEscape);
  FlyCombatLoop();
  EXPECT_EQ(EnemyFireTimer[1], 149);
  EXPECT_EQ(EnemyFireTimer[2], 150);
}

// The shot breaks the unshielded hull of 5 and destroys the last enemy; the fight ends after this
// pass without running away, so bank, credits and plunder stay as they were.
TEST_F(FightLoopTest, TheLastEnemyDestroyedEndsTheFightBeforeAPendingEscape) {
  for (int32_t slot = 2; slot <= 4; ++slot) EnemyAlive[slot] = 0;
  PlaceEnemy(1, 500, 200, RangeNear);
  EnemyShield[1] = 0;
  EnemyHull[1] = 5;
  ShipCredits = 300;
  Plunder = 2000;
  const int32_t bank = BankedCredits;
  script::HitKey(KeySpace);
  script::QueueRandom({9, 9, 9, 9, 9, 9, 9, 9});
  QueueQuietEnemies();
  script::ScheduleKey(1, KeyEscape);  // hit while the pass runs
  FlyCombatLoop();
  EXPECT_EQ(script::PresentCount(), 1);
  EXPECT_EQ(EnemyAlive[1], 0);
  EXPECT_TRUE(CallsOf(script::DrawCall::ImageScaled, script::PresentedDrawCalls()).empty())
      << "the destroyed enemy is gone from the fight's last frame";
  EXPECT_EQ(BankedCredits, bank);
  EXPECT_EQ(ShipCredits, 300);
  EXPECT_EQ(Plunder, 2000);
  EXPECT_EQ(TakeKeyHits(KeyEscape), 1) << "the Escape hit is left for the command to clear";
}

// The timer of 2 lands in the first pass and the roll of 1 takes the last level, ending the fight
// with the bank untouched.
TEST_F(FightLoopTest, TheLastDefenceLostEndsTheFightBeforeAPendingEscape) {
  DefencesLevel = 1;
  EnemyFireTimer[3] = 2;
  script::QueueRandom({1});
  script::ScheduleKey(1, KeyEscape);
  const int32_t bank = BankedCredits;
  FlyCombatLoop();
  EXPECT_EQ(script::PresentCount(), 1);
  EXPECT_EQ(DefencesLevel, 0);
  EXPECT_EQ(BankedCredits, bank);
  EXPECT_TRUE(CallsOf(script::DrawCall::Text, script::PresentedDrawCalls()).empty())
      << "the frame the ship is lost in shows no cockpit texts";
}

TEST_F(FightLoopTest, TheFourthSlotCountsLikeTheOthers) {
  // Alone alive and never hit: the fight goes on, at one defence, until
  // Escape.
  for (int32_t slot = 1; slot <= 3; ++slot) EnemyAlive[slot] = 0;
  DefencesLevel = 1;
  script::ScheduleKey(3, KeyEscape);
  FlyCombatLoop();
  EXPECT_EQ(script::PresentCount(), 3);

  // Destroyed, it still has its last shot land.
  SetUp();
  // SetUp resets the fixture mid-test; with slot 4 destroyed, slots 1 to 3 stay alive, and its
  // timer of 2 lands with a roll of 1, taking 3 to 2.
  EnemyAlive[4] = 0;
  EnemyFireTimer[4] = 2;
  DefencesLevel = 3;
  script::QueueRandom({1});
  script::ScheduleKey(1, KeyEscape);
  FlyCombatLoop();
  EXPECT_EQ(script::RandomLog().size(), 1u);
  EXPECT_EQ(DefencesLevel, 2);
}

// Right takes 10 off every enemy's x, Left adds 10, Up takes 10 off y and Down adds 10, each held
// at the limits. Slot 1 goes 960, 950, 960 and 730, 720, 730; slot 2 goes 0, held at 0, then 10 on
// each axis, so its final 10, 10 would be 0 if Left came before Right.
TEST_F(FightLoopTest, ArrowsOfOnePassActRightLeftUpDown) {
  PlaceEnemy(1, 960, 730, RangeFar);
  PlaceEnemy(2, 0, 0, RangeFar);
  for (int32_t key : {KeyRight, KeyLeft, KeyUp, KeyDown}) {
    script::HitKey(key);
    QueueQuietEnemies();
  }
  script::ScheduleKey(1, KeyEscape);
  FlyCombatLoop();
  // At a limit the order shows: a step away, then back to it.
  EXPECT_EQ(EnemyX[1], 960);
  EXPECT_EQ(EnemyY[1], 730);
  EXPECT_EQ(EnemyX[2], 10);
  EXPECT_EQ(EnemyY[2], 10);

  // The side steps come before the up and down ones: the drift after the
  // first step (slot 1 drifts right) meets the limit only if it came first.
  SetUp();
  PlaceEnemy(1, 960, 400, RangeFar);
  script::HitKey(KeyUp);
  script::HitKey(KeyRight);
  script::QueueRandom({1, 6, 6, 6, 27});
  QueueQuietEnemies();
  script::ScheduleKey(1, KeyEscape);
  FlyCombatLoop();
  EXPECT_EQ(EnemyX[1], 960);
  EXPECT_EQ(EnemyY[1], 390);

  struct Case {
    int32_t key, dx, dy;
  };
  // Each key alone on a slot away from the limits shows the sign of its step.
  for (const Case& c :
       {Case{KeyRight, -10, 0}, Case{KeyLeft, 10, 0}, Case{KeyUp, 0, -10}, Case{KeyDown, 0, 10}}) {
    SCOPED_TRACE(c.key);
    SetUp();
    PlaceEnemy(3, 500, 400, RangeFar);
    script::HitKey(c.key);
    QueueQuietEnemies();
    script::ScheduleKey(1, KeyEscape);
    FlyCombatLoop();
    EXPECT_EQ(EnemyX[3], 500 + c.dx);
    EXPECT_EQ(EnemyY[3], 400 + c.dy);
  }
}

// Cell kind 3 is drawn with StarPicture[1], so that image call belongs to the field; every scaled
// picture is an enemy.
TEST_F(FightLoopTest, EnemiesAreDrawnOverTheField) {
  StarPicture[1] = 201;
  ArcadeField[0][5][5] = 3;
  PlaceEnemy(1, 500, 200, RangeNear);
  script::ScheduleKey(1, KeyEscape);
  FlyCombatLoop();
  const auto& calls = script::PresentedDrawCalls();
  size_t star = calls.size(), enemy = calls.size();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == script::DrawCall::Image && calls[i].picture == 201 && star == calls.size()) star = i;
    if (calls[i].kind == script::DrawCall::ImageScaled && enemy == calls.size()) enemy = i;
  }
  ASSERT_LT(star, calls.size());
  ASSERT_LT(enemy, calls.size());
  EXPECT_LT(star, enemy);
}

// One whole pass, call by call: the clear, then the star field, the enemies,
// the laser flash and the cockpit, each layer over the one before and
// nothing out of place between them.
TEST_F(FightLoopTest, APassDrawsItsLayersInOrderAtTheirPlaces) {
  StarPicture[1] = 201;
  for (int32_t slot = 1; slot <= 4; ++slot) AlienPicture[slot] = 40 + slot;
  SwordsPicture = 99;
  LaserPicture = 77;
  CockpitPicture = 61;
  HitPicture = 62;
  // Three field cells: kinds 1 and 2 are drawn as '.' and '+' text, kind 3 as the star picture;
  // here cell [i][j] shows at (10 i, 10 j), and cells come out in order of i.
  ArcadeField[0][2][3] = 1;
  ArcadeField[0][4][5] = 3;
  ArcadeField[0][6][1] = 2;
  PlaceEnemy(1, 100, 100, RangeNear);
  EnemyHull[1] = 90;
  EnemyShield[1] = 0;
  PlaceEnemy(2, 300, 200, RangeMiddle);
  EnemyHull[2] = 0;
  EnemyShield[2] = 55;
  PlaceEnemy(3, 500, 400, RangeFar);
  PlaceEnemy(4, 700, 500, RangeNear);
  EnemyAlive[4] = 0;
  EnemyFireTimer[4] = 2;  // destroyed, its last shot lands in this pass
  // A laser timer of 5 still shows the flash picture at the origin in this pass.
  LaserTimer = 5;
  WeaponsLevel = 3;
  // Level 4 gives the medium defence name; the hit picture 62 follows the cockpit for slot 4's
  // landing shot, and the miss keeps the level at 4.
  DefencesLevel = 4;
  script::QueueRandom({2});  // the landing shot misses
  script::ScheduleKey(1, KeyEscape);
  FlyCombatLoop();
  ASSERT_EQ(script::PresentCount(), 1);

  using K = script::DrawCall::Kind;
  struct Call {
    const char* layer;
    K kind;
    int32_t picture, x, y, w, h;
    const char* text;
  };
  // Slot 3 at far range has a picture but no labels, and destroyed slot 4 has only its swords.
  constexpr Call kFrame[] = {
      {"clear", K::Clear, 0, 0, 0, 0, 0, ""},
      {"field", K::Text, 0, 20, 30, 0, 0, "."},
      {"field", K::Image, 201, 40, 50, 0, 0, ""},
      {"field", K::Text, 0, 60, 10, 0, 0, "+"},
      {"enemies", K::ImageScaled, 41, 100, 100, 50, 30, ""},
      {"enemies", K::ImageScaled, 42, 300, 200, 35, 20, ""},
      {"enemies", K::ImageScaled, 43, 500, 400, 25, 15, ""},
      {"enemies", K::Text, 0, 100, 130, 0, 0, "h90"},
      {"enemies", K::Text, 0, 300, 230, 0, 0, "h0"},
      {"enemies", K::Text, 0, 100, 142, 0, 0, "s0"},
      {"enemies", K::Text, 0, 300, 242, 0, 0, "s55"},
      {"enemies", K::Image, 99, 700, 500, 0, 0, ""},
      {"laser", K::Image, 77, 0, 0, 0, 0, ""},
      {"cockpit", K::Image, 61, 0, 0, 0, 0, ""},
      {"cockpit", K::Image, 62, 0, 0, 0, 0, ""},
      {"cockpit", K::Text, 0, 10, 625, 0, 0, "Light Weapons (3)"},
      {"cockpit", K::Text, 0, 10, 600, 0, 0, "Medium Armor/Medium Shield (4)"},
      {"cockpit", K::Text, 0, 30, 670, 0, 0, "Cursor Keys To Move and SPACE to Fire"},
      {"cockpit", K::Text, 0, 30, 685, 0, 0, "Dont Fire if ships are out of Range"},
      {"cockpit", K::Text, 0, 30, 700, 0, 0, "'s' below ships are shields, 'h' is hull"},
      {"cockpit", K::Text, 0, 30, 715, 0, 0,
       "The better the weapon you Have, the more Damage is possible          Smart Missiles are not Possible "
       "at "
       "close Range"},
      {"cockpit", K::Text, 0, 30, 730, 0, 0,
       "PRESS 'ESCAPE' TO RUN AWAY - BUT IT WILL COST YOU.                   Only 5 Ships can Direct battle "
       "at "
       "close Range"},
  };
  const auto& calls = script::PresentedDrawCalls();
  ASSERT_EQ(calls.size(), std::size(kFrame));
  for (size_t n = 0; n < calls.size(); ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n << " of the " << kFrame[n].layer);
    EXPECT_EQ(calls[n].kind, kFrame[n].kind);
    EXPECT_EQ(calls[n].picture, kFrame[n].picture);
    EXPECT_EQ(calls[n].x, kFrame[n].x);
    EXPECT_EQ(calls[n].y, kFrame[n].y);
    EXPECT_EQ(calls[n].w, kFrame[n].w);
    EXPECT_EQ(calls[n].h, kFrame[n].h);
    EXPECT_EQ(calls[n].text, kFrame[n].text);
  }
}

// A player hammering a key gets one act a pass: every hit that comes in while
// the key is taken is drained with it, and none is left for the next pass.
TEST_F(FightLoopTest, HitsThatKeepComingActOnceAndAreAllTaken) {
  struct Case {
    int32_t key;
    size_t rolls;  // what one act draws: the shot's eight, then the enemies' five
  };
  // Space's act draws the shot's eight rolls and one enemy turn; an arrow's draws only the turn.
  for (const Case& c :
       {Case{KeySpace, 13}, Case{KeyRight, 5}, Case{KeyLeft, 5}, Case{KeyUp, 5}, Case{KeyDown, 5}}) {
    SCOPED_TRACE(c.key);
    SetUp();
    if (c.key == KeySpace) script::QueueRandom({9, 9, 9, 9, 9, 9, 9, 9});
    QueueQuietEnemies();
    script::KeepHittingKey(c.key, 3);
    script::ScheduleKey(1, KeyEscape);
    FlyCombatLoop();
    EXPECT_EQ(script::PresentCount(), 1);
    // No hit is left untaken and the queued rolls are used up exactly, so no second act happened
    // in the pass.
    EXPECT_EQ(script::UntakenHits(c.key), 0);
    EXPECT_EQ(script::RandomLog().size(), c.rolls);
    EXPECT_EQ(script::QueuedRandomLeft(), 0u);
  }
}

}  // namespace
