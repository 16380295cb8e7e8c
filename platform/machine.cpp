// The program's hold on the machine: which backend runs it, the key
// counters every backend fills, the pointer, the clock and the last error.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

pi::Backend* currentBackend = nullptr;
int32_t keyHits[KeyCount] = {};
std::string lastError;

}  // namespace

std::vector<script::DrawCall>* pi::DrawCapture = nullptr;

pi::Backend& pi::CurrentBackend() {
  if (currentBackend == nullptr) currentBackend = &ScriptBackend();
  return *currentBackend;
}

void pi::UseBackend(Backend* backend) { currentBackend = backend; }

void pi::SetLastError(std::string text) { lastError = std::move(text); }

const std::string& PlatformLastError() { return lastError; }

bool OpenGraphics(int32_t width, int32_t height, int32_t depth, int32_t rate, int32_t flags) {
  return pi::CurrentBackend().OpenGraphics(width, height, depth, rate, flags);
}

void EndProgram(int32_t exitCode) {
  pi::CurrentBackend().EndProgram(exitCode);
  // Every backend ends the program or throws; the compiler cannot see
  // through the virtual call.
  std::abort();
}

// ---- Keys ------------------------------------------------------------------------

void pi::AddKeyHits(int32_t key, int32_t times) {
  if (key < 0 || key >= KeyCount || times < 1) return;
  // A counter nobody reads for years still must not overflow.
  keyHits[key] = static_cast<int32_t>(std::min<int64_t>(int64_t{keyHits[key]} + times, INT32_MAX));
}

void pi::ForgetKeyHits() { std::memset(keyHits, 0, sizeof keyHits); }

int32_t pi::PendingKeyHits(int32_t key) { return key < 0 || key >= KeyCount ? 0 : keyHits[key]; }

int32_t TakeKeyHits(int32_t key) {
  pi::CurrentBackend().TakeInInput();
  if (key < 0 || key >= KeyCount) return 0;
  const int32_t hits = keyHits[key];
  keyHits[key] = 0;
  return hits;
}

void ClearKeyState() {
  pi::CurrentBackend().TakeInInput();
  pi::ForgetKeyHits();
}

void ClearKeyStateBut(int32_t kept) {
  pi::CurrentBackend().TakeInEveryInput();
  const int32_t hits = pi::PendingKeyHits(kept);
  pi::ForgetKeyHits();
  pi::AddKeyHits(kept, hits);
}

// The pointer is input too: asking for it takes in what is pending.
int32_t MousePosX() {
  pi::CurrentBackend().TakeInInput();
  return pi::CurrentBackend().PointerX();
}

int32_t MousePosY() {
  pi::CurrentBackend().TakeInInput();
  return pi::CurrentBackend().PointerY();
}

int32_t MilliClock() { return pi::CurrentBackend().MilliClock(); }
