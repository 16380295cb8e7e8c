// The script backend: the platform without a window, for tests and replays.
// Key hits are scheduled by presented frame, the clock and the pointer are
// fixed, random values can be scripted, and every draw call is captured so a
// test can check what a frame showed.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace script {

struct DrawCall {
  enum Kind { Clear, Image, ImageScaled, Line, Text };
  Kind kind = Clear;
  int32_t picture = 0;  // Image, ImageScaled
  int32_t x = 0, y = 0;
  int32_t w = 0, h = 0;    // ImageScaled
  int32_t x2 = 0, y2 = 0;  // Line
  std::string text;        // Text
};

struct RandomDraw {
  int32_t bound1, bound2, result;
};

// Thrown by EndProgram under the script backend.
struct ProgramEnded {
  int32_t exitCode;
};
// Thrown by FlipBuffers when the present cap is reached, so that a blocking
// loop cannot hang a test.
struct PresentCapReached {};
// Thrown when the game takes in input 100000 times without presenting a
// frame: a loop that has stopped presenting would otherwise wait for ever for
// keys scheduled by presented frame.
struct InputWithoutPresent : std::logic_error {
  InputWithoutPresent()
      : std::logic_error("the game took in input 100000 times without presenting a frame") {}
};

// Makes the script backend the platform and resets it: no pending keys, no
// schedule, clock 0, pointer (0,0), generator at its start state, logs and
// captured draw calls empty, frame black, present counts 0, present cap
// 100000. Pictures loaded earlier stay loaded.
void Install();

// A hit pending now.
void HitKey(int32_t key, int32_t times = 1);
// Hits that become pending once `presents` frames have been presented
// (0: before the first present), when the game next takes in input.
void ScheduleKey(int32_t presents, int32_t key, int32_t times = 1);
// Hits that arrive one at a time while the game runs, as from a player who
// hits the key again the moment the game has taken the last hit: whenever
// the game takes in input and finds no hit of the key pending, the next of
// `times` hits arrives. A block that drains its key takes them all in the
// frame it acts; one that does not leaves hits for later frames. Opt-in:
// HitKey and ScheduleKey hand over all their hits at once.
void KeepHittingKey(int32_t key, int32_t times);
// Hits of the key the game has not taken yet: pending now or still to come
// from KeepHittingKey.
int32_t UntakenHits(int32_t key);

void SetClock(int32_t milliseconds);
void SetPointer(int32_t x, int32_t y);

// Scripted values, handed out in order by RandomInt before the real
// generator is asked again. Each must lie within the bounds of the call that
// takes it, or the call fails the test (it throws std::logic_error). A
// scripted value does not advance the real generator.
void QueueRandom(const std::vector<int32_t>& values);
size_t QueuedRandomLeft();
// Every RandomInt call since Install or ClearRandomLog, with its result.
const std::vector<RandomDraw>& RandomLog();
void ClearRandomLog();
// Logging 606,000 generation draws is costly; benchmarks turn it off.
void SetRandomLogging(bool on);

// Draw calls of the frame being built (since the last present).
const std::vector<DrawCall>& DrawCalls();
// Draw calls of the last presented frame.
const std::vector<DrawCall>& PresentedDrawCalls();
// Turns draw-call capture off (benchmarks); the canvas is still drawn.
void SetDrawCapture(bool on);

int32_t PresentCount();
// Of those, the presents that did not wait for the display (FlipBuffers(0)):
// on a real display such a present returns at once, and a loop paced by its
// presents runs as fast as the machine allows.
int32_t PresentsWithoutWait();
void SetPresentCap(int32_t maxPresents);

// The frame buffer, 0x00RRGGBB, ScreenWidth x ScreenHeight, row by row.
const uint32_t* Canvas();
uint32_t Pixel(int32_t x, int32_t y);

}  // namespace script
