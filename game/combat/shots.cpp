// A shot's path holds one point per whole pixel of its longer axis, both ends
// included, in order of that axis; the dot walks it from the shooter's end.
#include "game/combat/shots.h"

#include <cstdint>

#include "game/state/game_state.h"
#include "game/state/wrapping.h"
#include "platform/platform.h"

namespace {

constexpr int32_t PathRows = 820;
// A coordinate this high or more marks an empty row.
constexpr int32_t NoPoint = 900;
// Each shot clears this many rows: a walk forward from the last point finds
// an empty row after it.
constexpr int32_t ClearedRows = 803;
constexpr int32_t ClearedColumns = 4;
// The longest path the buffer holds. The screens' shots have at most 259
// points; a longer segment keeps the points from its lower end and stops
// there, so nothing is ever written or read outside the buffer.
constexpr int32_t MaxPathPoints = 800;
constexpr int32_t ColumnX = 1;
constexpr int32_t ColumnY = 2;
constexpr int32_t StepsPerPresent = 5;

int64_t Distance(int32_t a, int32_t b) {
  const int64_t d = static_cast<int64_t>(a) - b;
  return d < 0 ? -d : d;
}

bool RowHoldsPoint(int32_t row) {
  if (row < 0 || row >= PathRows) return false;
  return PathBuffer[row][ColumnX] < NoPoint && PathBuffer[row][ColumnY] < NoPoint;
}

// The row the dot starts on: the shooter's own point, at the far end of a
// path walked backward.
int32_t ShooterRow() {
  int32_t found = 1;
  if (ShotReversed == 1) {
    for (int32_t row = 0; row < MaxPathPoints; ++row) {
      if (PathBuffer[row][ColumnX] < NoPoint) found = row;
    }
  } else {
    for (int32_t row = MaxPathPoints - 1; row >= 0; --row) {
      if (PathBuffer[row][ColumnX] < NoPoint) found = row;
    }
  }
  return found;
}

void AnimateShot(int32_t picture) {
  ShotFlipCounter = 1;
  BuildShotPath();
  ShotPointIndex = ShooterRow();
  for (;;) {
    const int32_t next = ShotReversed == 1 ? WrapSub(ShotPointIndex, 1) : WrapAdd(ShotPointIndex, 1);
    if (RowHoldsPoint(next)) {
      DrawImageAt(picture, PathBuffer[next][ColumnX], PathBuffer[next][ColumnY], 0);
      ShotPointIndex = next;
    }
    // The count stops at the lowest number instead of wrapping round to the
    // highest: a shot of one step or fewer takes its one step and ends.
    if (ShotFrames > INT32_MIN) ShotFrames -= 1;
    if (ShotFrames < 1) return;
    if (ShotFlipCounter == 1) FlipBuffers(-1);
    ShotFlipCounter -= 1;
    if (ShotFlipCounter == 0) ShotFlipCounter = StepsPerPresent;
  }
}

}  // namespace

void BuildShotPath() {
  for (int32_t row = 0; row < ClearedRows; ++row) {
    for (int32_t column = 0; column < ClearedColumns; ++column) PathBuffer[row][column] = NoPoint;
  }
  if (ShotStartX == ShotEndX && ShotStartY == ShotEndY) return;
  ShotReversed = 0;
  ShotPointIndex = 0;
  const bool yMajor = Distance(ShotStartY, ShotEndY) > Distance(ShotStartX, ShotEndX);
  const int32_t startMajor = yMajor ? ShotStartY : ShotStartX;
  const int32_t endMajor = yMajor ? ShotEndY : ShotEndX;
  if (startMajor > endMajor) {
    const int32_t x = ShotStartX;
    const int32_t y = ShotStartY;
    ShotStartX = ShotEndX;
    ShotStartY = ShotEndY;
    ShotEndX = x;
    ShotEndY = y;
    ShotReversed = 1;
  }
  // 64-bit arithmetic: end points far apart must not overflow the offsets.
  const int64_t a = yMajor ? ShotStartY : ShotStartX;
  const int64_t b = yMajor ? ShotEndY : ShotEndX;
  const int64_t s = yMajor ? ShotStartX : ShotStartY;
  const int64_t t = yMajor ? ShotEndX : ShotEndY;
  for (int64_t m = a; m <= b && ShotPointIndex < MaxPathPoints; ++m) {
    // Truncated toward zero, so a fractional offset is cut back toward the
    // start: a segment gives the same points in either direction.
    const int64_t minor = s + ((m - a) * (t - s)) / (b - a);
    PathBuffer[ShotPointIndex][ColumnX] = static_cast<int32_t>(yMajor ? minor : m);
    PathBuffer[ShotPointIndex][ColumnY] = static_cast<int32_t>(yMajor ? m : minor);
    ShotPointIndex += 1;
  }
}

void AnimateShotGreen() { AnimateShot(GreenDotPicture); }
void AnimateShotRed() { AnimateShot(RedDotPicture); }
void AnimateShotBlue() { AnimateShot(BlueDotPicture); }
void AnimateShotYellow() { AnimateShot(YellowDotPicture); }
