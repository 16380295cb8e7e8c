// Missions: an errand to a sector number of the system where it was taken,
// paid to the ship on arrival. One at a time, and none can be given up.
#include <iterator>
#include <string>

#include "game/economy/economy.h"
#include "game/economy/economy_support.h"
#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyMission = 'M';

constexpr int32_t MissionFeeMin = 1000;
constexpr int32_t MissionFeeMax = 20000;
// Every number from 1 to 999 exists in every system, so every mission can
// be completed.
constexpr int32_t MissionSectorMin = 1;
constexpr int32_t MissionSectorMax = 999;

// The kind only colours the briefing: fee, target and payment are the same.
constexpr const char* kMissionKinds[] = {
    "Transport Medical Supplies to ",
    "Passenger voyage to ",
    "Cargo Transport to ",
    "Patrol at ",
    "Map location ",
    "Food Transport to ",
    "Materials Transport to ",
    "Water Transport to ",
    "Gold Transport to ",
};
constexpr int32_t MissionKindCount = static_cast<int32_t>(std::size(kMissionKinds));

}  // namespace

// Only numbers are compared, so a target such as 300 pays in both cells that
// bear it. An escape pod is not paid; the mission waits for a real ship.
void MissionPayment() {
  if (PlayerCell()[SectorNumber] != MissionSector) return;
  if (CurrentSystem != MissionSystem) return;
  if (ShipClass <= EscapePod) return;
  if (MissionSector <= 0) return;
  ShipCredits = WrapAdd(ShipCredits, MissionFee);
  MissionFee = 0;
  MissionSector = 0;
  MessageLine1 = "MISSION PAYMENT RECIEVED";
  MessageLine2 = "";
}

// Planets, mining colonies and moon bases hand out missions; stations and
// docked craft do not.
void AcceptMission() {
  if (TakeKeyHits(KeyMission) == 0) return;
  if (CombatMode != CombatNone) return;
  const int32_t kind = PlayerCell()[BaseKind];
  if (kind <= SpaceStation) return;
  if (kind >= DockedSpacecraft) return;
  if (ShipClass <= EscapePod) return;
  if (MissionSector != 0) return;
  DrainKey(KeyMission);
  MissionFee = RandomInt(MissionFeeMin, MissionFeeMax);
  MessageLine1 = "MISSION BRIEFING fee " + IntToString(MissionFee);
  ScratchValue = RandomInt(1, MissionKindCount);
  MissionSector = RandomInt(MissionSectorMin, MissionSectorMax);
  MissionSystem = CurrentSystem;
  MessageLine2 = kMissionKinds[ScratchValue - 1] + IntToString(MissionSector);
  ClearKeyState();
}

void MissionLine() {
  DrawString("Mission to System=" + IntToString(MissionSystem) + " Sector " + IntToString(MissionSector), 10,
             580);
}
