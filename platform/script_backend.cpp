// The platform without a window: the game runs frame by frame inside a
// test, its input scripted, its output captured.
#include "platform/script_backend.h"

#include <algorithm>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

// Presents allowed before Present throws; Reset restores this value and SetPresentCap overrides
// it.
constexpr int32_t DefaultPresentCap = 100000;
// Far more than any frame of the game asks for input.
constexpr int32_t InputTakesWithoutPresentCap = 100000;

// One KeepHittingKey request; left counts the hits not delivered yet.
struct KeptHitting {
  int32_t key;
  int32_t left;
};

// A ScheduleKey request: times hits of key become pending once presentCount reaches presents.
struct ScheduledKey {
  int32_t presents;
  int32_t key;
  int32_t times;
};

class ScriptMachine final : public pi::Backend {
 public:
  bool OpenGraphics(int32_t, int32_t, int32_t, int32_t, int32_t) override { return true; }

  // The cap is checked before counting, so the present that throws is not recorded. The finished
  // frame's captured calls move to presentedCalls, and the frame being built starts empty.
  void Present(int32_t sync) override {
    if (presentCount >= presentCap) throw script::PresentCapReached{};
    ++presentCount;
    inputTakesSincePresent = 0;
    if (sync == 0) ++presentsWithoutWait;
    presentedCalls.swap(drawCalls);
    drawCalls.clear();
  }

  // Present zeroes the counter, so only a loop that takes input 100000 times without presenting
  // reaches the throw.
  void TakeInInput() override {
    if (++inputTakesSincePresent > InputTakesWithoutPresentCap) throw script::InputWithoutPresent{};
    for (KeptHitting& entry : keptHitting) {
      // A hit is added only while none of that key is pending, so the next arrives after the game
      // has taken the last.
      if (entry.left > 0 && pi::PendingKeyHits(entry.key) == 0) {
        pi::AddKeyHits(entry.key, 1);
        --entry.left;
      }
    }
    if (schedule.empty()) return;
    // For example, ScheduleKey(2, KeyEnter) fires on the first input take after the second
    // present; with presents 0 it fires on the first take of all.
    auto due = [this](const ScheduledKey& entry) { return entry.presents <= presentCount; };
    for (const ScheduledKey& entry : schedule) {
      if (due(entry)) pi::AddKeyHits(entry.key, entry.times);
    }
    // Each due entry is delivered once and then erased; entries due in the same frame add their
    // hits together.
    std::erase_if(schedule, due);
  }

  int32_t PointerX() override { return pointerX; }
  int32_t PointerY() override { return pointerY; }
  int32_t MilliClock() override { return clock; }

  [[noreturn]] void EndProgram(int32_t exitCode) override { throw script::ProgramEnded{exitCode}; }

  bool ScriptedRandom(int32_t bound1, int32_t bound2, int32_t& value) override {
    // Returning false lets RandomInt advance the real generator once the queue is spent.
    if (nextQueued == queued.size()) return false;
    const int32_t scripted = queued[nextQueued++];
    // A drained queue is emptied, so QueueRandom appends to an empty vector rather than behind
    // spent values.
    if (nextQueued == queued.size()) {
      queued.clear();
      nextQueued = 0;
    }
    // The value is already consumed when the bounds check throws.
    if (scripted < std::min(bound1, bound2) || scripted > std::max(bound1, bound2)) {
      throw std::logic_error("RandomInt(" + IntToString(bound1) + ", " + IntToString(bound2) +
                             ") was handed the scripted value " + IntToString(scripted) +
                             ", which lies outside its bounds");
    }
    value = scripted;
    return true;
  }

  void LogRandom(int32_t bound1, int32_t bound2, int32_t result) override {
    randomLog.push_back({bound1, bound2, result});
  }

  // Loaded pictures are left alone.
  void Reset() {
    pi::ForgetKeyHits();
    schedule.clear();
    keptHitting.clear();
    clock = 0;
    pointerX = 0;
    pointerY = 0;
    pi::ResetRandom();
    queued.clear();
    nextQueued = 0;
    randomLog.clear();
    logsRandom = true;
    drawCalls.clear();
    presentedCalls.clear();
    drawCapture = true;
    pi::ClearCanvas();
    presentCount = 0;
    presentsWithoutWait = 0;
    inputTakesSincePresent = 0;
    presentCap = DefaultPresentCap;
    pi::SetLastError("");
  }

  // Draw calls go to our list only while we are the backend and capture is on.
  void AttachCapture() {
    // Only the current backend captures, so Install calls UseBackend before this, and
    // SetDrawCapture calls it again.
    pi::DrawCapture = drawCapture && &pi::CurrentBackend() == this ? &drawCalls : nullptr;
  }

  std::vector<ScheduledKey> schedule;
  std::vector<KeptHitting> keptHitting;
  int32_t clock = 0;
  int32_t pointerX = 0;
  int32_t pointerY = 0;
  std::vector<int32_t> queued;
  size_t nextQueued = 0;
  std::vector<script::RandomDraw> randomLog;
  std::vector<script::DrawCall> drawCalls;
  std::vector<script::DrawCall> presentedCalls;
  bool drawCapture = true;
  int32_t presentCount = 0;
  int32_t presentsWithoutWait = 0;
  int32_t inputTakesSincePresent = 0;
  int32_t presentCap = DefaultPresentCap;
};

// The one instance behind ScriptBackend and every script function; its state carries from test to
// test until Install resets it.
ScriptMachine machine;

}  // namespace

pi::Backend& pi::ScriptBackend() { return machine; }

namespace script {

void Install() {
  pi::UseBackend(&machine);
  machine.Reset();
  machine.AttachCapture();
}

// The hits go straight into the pending counts, without the schedule or the present count.
void HitKey(int32_t key, int32_t times) { pi::AddKeyHits(key, times); }

void ScheduleKey(int32_t presents, int32_t key, int32_t times) {
  machine.schedule.push_back({presents, key, times});
}

void KeepHittingKey(int32_t key, int32_t times) {
  // Keys outside 0..255 and counts below 1 are dropped without a word.
  if (key < 0 || key >= KeyCount || times < 1) return;
  machine.keptHitting.push_back({key, times});
}

// Scheduled hits not yet due are not counted.
int32_t UntakenHits(int32_t key) {
  int32_t untaken = pi::PendingKeyHits(key);
  for (const KeptHitting& entry : machine.keptHitting) {
    if (entry.key == key) untaken += entry.left;
  }
  return untaken;
}

void SetClock(int32_t milliseconds) { machine.clock = milliseconds; }

void SetPointer(int32_t x, int32_t y) {
  machine.pointerX = x;
  machine.pointerY = y;
}

void QueueRandom(const std::vector<int32_t>& values) {
  machine.queued.insert(machine.queued.end(), values.begin(), values.end());
}

// nextQueued returns to 0 whenever the queue is emptied, so the difference is the number still to
// hand out.
size_t QueuedRandomLeft() { return machine.queued.size() - machine.nextQueued; }

const std::vector<RandomDraw>& RandomLog() { return machine.randomLog; }

void ClearRandomLog() { machine.randomLog.clear(); }

void SetRandomLogging(bool on) { machine.logsRandom = on; }

const std::vector<DrawCall>& DrawCalls() { return machine.drawCalls; }

const std::vector<DrawCall>& PresentedDrawCalls() { return machine.presentedCalls; }

void SetDrawCapture(bool on) {
  machine.drawCapture = on;
  machine.AttachCapture();
}

int32_t PresentCount() { return machine.presentCount; }

int32_t PresentsWithoutWait() { return machine.presentsWithoutWait; }

void SetPresentCap(int32_t maxPresents) { machine.presentCap = maxPresents; }

const uint32_t* Canvas() { return pi::Canvas(); }

uint32_t Pixel(int32_t x, int32_t y) {
  // Points off the frame read as 0 instead of reading outside the canvas.
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return 0;
  return pi::Canvas()[y * ScreenWidth + x];
}

}  // namespace script
