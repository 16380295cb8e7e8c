// Inside the platform layer: what a backend (the SDL window or the script)
// supplies, and the state every backend shares: the canvas, the key
// counters, the pictures and the draw-call capture. Nothing outside
// platform/ includes this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/script_backend.h"

namespace platform_internal {

// The parts of the machine that differ between a real window and a test.
// Drawing, pictures, files and the generator are common code; a backend
// only presents the canvas and feeds input, time and (for tests) chance.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool OpenGraphics(int32_t width, int32_t height, int32_t depth, int32_t rate, int32_t flags) = 0;
  // Shows the canvas (the script backend counts the present and keeps the
  // frame's draw calls instead).
  virtual void Present(int32_t sync) = 0;
  // Moves the pending input events into the key counters and the pointer.
  virtual void TakeInInput() = 0;
  // The same, where a backend may skip a look made too soon after the last
  // one: this one never skips.
  virtual void TakeInEveryInput() { TakeInInput(); }
  virtual int32_t PointerX() = 0;
  virtual int32_t PointerY() = 0;
  virtual int32_t MilliClock() = 0;
  [[noreturn]] virtual void EndProgram(int32_t exitCode) = 0;
  // A value handed out instead of the generator's; false when there is none.
  virtual bool ScriptedRandom(int32_t /*bound1*/, int32_t /*bound2*/, int32_t& /*value*/) { return false; }
  virtual void LogRandom(int32_t /*bound1*/, int32_t /*bound2*/, int32_t /*result*/) {}
  // Whether RandomInt should report its draws through LogRandom at all.
  bool logsRandom = false;
};

// The backend in use; the script backend until a real one is installed.
Backend& CurrentBackend();
void UseBackend(Backend* backend);
// The script backend (without resetting it).
Backend& ScriptBackend();

// ---- Shared state -------------------------------------------------------------

// The frame being built, 0x00RRGGBB, row by row.
uint32_t* Canvas();
void ClearCanvas();

// Where draw calls are recorded, or nullptr when nobody listens.
extern std::vector<script::DrawCall>* DrawCapture;

// Adds hits to a key (ignores keys outside 0..255 and counts below 1).
void AddKeyHits(int32_t key, int32_t times);
void ForgetKeyHits();
// Hits of a key not yet taken (0 for keys outside 0..255), without taking
// in input or taking them.
int32_t PendingKeyHits(int32_t key);

// Generator back to its start state.
void ResetRandom();

void SetLastError(std::string text);

// One picture, held once, in the form the canvas draws from.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  // Row by row, 0xFFRRGGBB where the pixel is drawn and 0 where it is
  // skipped: whether a pixel shows is settled once, at load.
  std::unique_ptr<uint32_t[]> pixels;
  // Runs of drawn pixels: for row r, the runs runs[rowStart[r] ..
  // rowStart[r + 1]) as (first column, length).
  std::vector<uint32_t> rowStart;
  std::vector<std::pair<int32_t, int32_t>> runs;
};

// Drops the pictures from `firstHandle` on, as if they had never been
// loaded (fuzzers load millions of pictures; the game never drops one).
void ForgetPicturesFrom(int32_t firstHandle);

// The picture of a handle, or nullptr for 0 or an unknown handle.
const Picture* FindPicture(int32_t handle);

}  // namespace platform_internal
