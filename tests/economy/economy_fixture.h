// A new game parked at a base, with helpers to script one frame's draws.
#pragma once

#include <cstdint>
#include <vector>

#include "support/game_fixture.h"

class EconomyTest : public GameTest {
 protected:
  // Any key that no block reads: if it is still pending after a frame, no
  // block of that frame cleared the key state.
  static constexpr int32_t UnreadKey = 'Q';

  // Moves the ship to (PositionX + 30, PositionY + 29) and gives that cell a
  // base, with the sector number generation would give it.
  void ParkAt(int32_t positionX, int32_t positionY, int32_t kind, int32_t strength) {
    PositionX = positionX;
    PositionY = positionY;
    PlayerX = PositionX + 30;
    PlayerY = PositionY + 29;
    int32_t* cell = Here();
    cell[BaseKind] = kind;
    cell[BaseStrength] = strength;
    cell[SectorNumber] = (PlayerX - PlayAreaMinX) + 100 * (PlayerY - PlayAreaMinY);
  }
  void ParkHere(int32_t kind, int32_t strength) { ParkAt(PositionX, PositionY, kind, strength); }

  // Runs one frame in which the commands draw `draws`, in order; the frame's
  // own ally roll, the first draw of every frame, is scripted in front.
  void RunFrameWithDraws(std::vector<int32_t> draws = {}) {
    draws.insert(draws.begin(), 1);
    script::QueueRandom(draws);
    script::ClearRandomLog();
    RunFrames(1);
    EXPECT_EQ(script::QueuedRandomLeft(), 0u) << "the frame drew fewer values than scripted";
  }

  // The draws of the last frame after its ally roll, as {low, high} bounds.
  std::vector<std::vector<int32_t>> CommandDrawBounds() const {
    std::vector<std::vector<int32_t>> bounds;
    const std::vector<script::RandomDraw>& log = script::RandomLog();
    for (size_t i = 1; i < log.size(); ++i) bounds.push_back({log[i].bound1, log[i].bound2});
    return bounds;
  }

  // A fight under way whose screen changes nothing until the space bar is
  // hit: the crew and the hunters both stand.
  static void StartQuietFight() {
    CombatMode = CombatHuntersTrade;
    HunterCount = 3;
  }

  static bool KeyStillPending(int32_t key) { return TakeKeyHits(key) > 0; }
};
