// The turn loop: MainLoop runs frames until Escape, RunFrame draws one.
//
// How a key press reaches a command. The backend counts hits per key: each
// press (a key going down; auto-repeat adds none) adds one, taken in from the
// window, or a test's script, whenever the game asks for input. MainLoop
// takes Escape's hits before each frame and ends the program on one. The
// frame then runs every block of kBlockTable in order. A key block asks for
// its own key only: TakeKeyHits hands over the hits counted so far and sets
// the count back to 0, so a hit waits until its block asks, and a block that
// then refuses (a fight is on, no base is here) has spent it all the same. A
// block that acts drains the hits that came in meanwhile (DrainKey). Most of
// them, and the hunters' arrival, then call ClearKeyState, which forgets
// every hit taken in so far, Escape's too: none of them acts later in the
// frame or in a later frame. The special-weapon buys (6 to 0), B, R, I and
// the arrows do not clear. Fly combat (K) runs frames of its own inside its
// block, with its own keys; the step-combat screens take Space in the combat
// dispatch, after the blocks.
#include "game/arcade/arcade.h"
#include "game/combat/combat.h"
#include "game/economy/economy.h"
#include "game/hyperjump/hyperjump.h"
#include "game/savegame/savegame.h"
#include "game/state/game_state.h"
#include "game/state/wrapping.h"
#include "game/state/message_panel.h"
#include "game/turn/turn.h"
#include "platform/platform.h"

namespace {

using Block = void (*)();

// Keys with more than one block share a routine that is told its key.
void BuySpecialWeapon6() { BuySpecialWeapon('6'); }
void BuySpecialWeapon7() { BuySpecialWeapon('7'); }
void BuySpecialWeapon8() { BuySpecialWeapon('8'); }
void BuySpecialWeapon9() { BuySpecialWeapon('9'); }
void BuySpecialWeapon0() { BuySpecialWeapon('0'); }
void MoveRight() { MoveSector(KeyRight); }
void MoveLeft() { MoveSector(KeyLeft); }
void MoveDown() { MoveSector(KeyDown); }
void MoveUp() { MoveSector(KeyUp); }

// The blocks of every frame, in the order they run. A block sees what the
// blocks before it changed in the same frame; the order is part of the game.
constexpr Block kBlockTable[] = {
    AttackShips,              // C
    FlyCombat,                // K
    SaveGame,                 // S
    LoadGame,                 // L
    BuyMaps,                  // P
    Hyperjump,                // J
    CountdownExpiry,          // every frame
    MissionPayment,           // every frame
    AcceptMission,            // M
    MissionLine,              // every frame
    FireSpecialWeapon,        // F
    ShowUpgradePrices,        // Y
    ShowSpecialWeaponPrices,  // W
    UpgradePriceList,         // every frame
    SpecialWeaponPriceList,   // every frame
    BuySpecialWeapon6,        // 6
    BuySpecialWeapon7,        // 7
    BuySpecialWeapon8,        // 8
    BuySpecialWeapon9,        // 9
    BuySpecialWeapon0,        // 0
    UpgradeShip,              // 1
    UpgradeWeapons,           // 2
    UpgradeDefences,          // 3
    UpgradeCrew,              // 4
    UpgradeCargo,             // 5
    TradeWithBase,            // T
    HuntersFound,             // every frame
    HuntersBoard,             // every frame
    AttackBase,               // A
    DepositCredits,           // B
    RunAway,                  // R
    InvestigateWreck,         // I
    MoveRight,                // Right
    MoveLeft,                 // Left
    MoveDown,                 // Down
    MoveUp,                   // Up
};

}  // namespace

void RunFrame() {
  TotalCredits = WrapAdd(BankedCredits, ShipCredits);
  Cls();
  DrawImageAt(BridgePicture, BridgePictureX, BridgePictureY, 0);
  // The bound is a 32-bit sum that wraps on a long-running machine; the wrap
  // is taken as the game always took it, a negative bound.
  const int32_t pointerY = MousePosY();
  AllyRoll = RandomInt(1, WrapAdd(WrapAdd(pointerY, 100), MilliClock()));
  if (ShipClass == EscapePod) CombatMode = CombatNone;
  DrawHud();
  DrawSectorChart();
  for (Block block : kBlockTable) block();
  DrawString(MessageLine1, MessagePanelX, MessageLine1Y);
  DrawString(MessageLine2, MessagePanelX, MessageLine2Y);
  CombatDispatch();
  FlipBuffers(-1);
}

void MainLoop() {
  for (;;) {
    if (TakeKeyHits(KeyEscape) > 0) EndProgram(0);
    RunFrame();
  }
}
