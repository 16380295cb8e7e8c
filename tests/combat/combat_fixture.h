// A new game set up for fights: dots of one pixel in four plain colours, so
// a shot's trail on the canvas is exactly its path, and helpers to run a
// frame with scripted draws and to see which shot a frame asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "support/game_fixture.h"

constexpr int32_t KeyC = 'C';
constexpr int32_t KeyA = 'A';
constexpr int32_t KeyF = 'F';
constexpr int32_t KeyR = 'R';
constexpr int32_t KeyT = 'T';

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;

// The shot a frame asked for: the dot's colour, the shooter's point, the
// target's point and the number of steps.
struct ShotSeen {
  uint32_t colour;
  int32_t fromX, fromY, toX, toY, steps;
  bool operator==(const ShotSeen&) const = default;
};
inline void PrintTo(const ShotSeen& shot, std::ostream* out) {
  *out << std::hex << "colour " << shot.colour << std::dec << ", (" << shot.fromX << "," << shot.fromY
       << ") -> (" << shot.toX << "," << shot.toY << "), " << shot.steps << " steps";
}

class CombatTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RedDotPicture = Dot(kRed);
    GreenDotPicture = Dot(kGreen);
    BlueDotPicture = Dot(kBlue);
    YellowDotPicture = Dot(kYellow);
  }

  static int32_t Dot(uint32_t argb) { return CreateImage(1, 1, &argb); }

  static uint32_t ColourOf(int32_t picture) {
    if (picture == RedDotPicture) return kRed;
    if (picture == GreenDotPicture) return kGreen;
    if (picture == BlueDotPicture) return kBlue;
    if (picture == YellowDotPicture) return kYellow;
    return 0;
  }

  // Runs one frame whose draws after the frame's own ally roll are `draws`;
  // the ally roll is scripted in front.
  void RunFrameWithDraws(int32_t allyRoll, std::vector<int32_t> draws = {}) {
    draws.insert(draws.begin(), allyRoll);
    script::QueueRandom(draws);
    script::ClearRandomLog();
    RunFrames(1);
    EXPECT_EQ(script::QueuedRandomLeft(), 0u) << "the frame drew fewer values than scripted";
  }

  // Runs one frame as RunFrameWithDraws does, but only up to its first
  // present, and says which shot that present showed; nothing when the
  // frame played no shot. The frame is left unfinished.
  std::optional<ShotSeen> ShotOfFrame(int32_t allyRoll, std::vector<int32_t> draws = {}) {
    draws.insert(draws.begin(), allyRoll);
    script::QueueRandom(draws);
    script::SetPresentCap(script::PresentCount());
    try {
      RunFrames(1);
    } catch (const script::PresentCapReached&) {
      script::SetPresentCap(1000000);
      // The path was laid out from its lower end: the shooter is the far
      // end of a path walked backward.
      const bool back = ShotReversed == 1;
      ShotSeen seen{0,
                    back ? ShotEndX : ShotStartX,
                    back ? ShotEndY : ShotStartY,
                    back ? ShotStartX : ShotEndX,
                    back ? ShotStartY : ShotEndY,
                    ShotFrames + 1};
      for (const script::DrawCall& call : script::DrawCalls()) {
        if (call.kind == script::DrawCall::Image && ColourOf(call.picture) != 0)
          seen.colour = ColourOf(call.picture);
      }
      // Without a dot, the present was the frame's own, at its end.
      if (seen.colour == 0) return std::nullopt;
      return seen;
    }
    ADD_FAILURE() << "the frame presented nothing";
    return std::nullopt;
  }

  // The draws of the last frame after its ally roll, as {low, high} bounds.
  static std::vector<std::vector<int32_t>> DrawBounds() {
    std::vector<std::vector<int32_t>> bounds;
    const std::vector<script::RandomDraw>& log = script::RandomLog();
    for (size_t i = 1; i < log.size(); ++i) bounds.push_back({log[i].bound1, log[i].bound2});
    return bounds;
  }

  static bool KeyPending(int32_t key) { return TakeKeyHits(key) > 0; }

  // True when the last presented frame drew `picture` at (x, y).
  static bool Pictured(int32_t picture, int32_t x, int32_t y) {
    for (const script::DrawCall& call : script::PresentedDrawCalls()) {
      if (call.kind == script::DrawCall::Image && call.picture == picture && call.x == x && call.y == y)
        return true;
    }
    return false;
  }
};
