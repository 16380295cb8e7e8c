// Frames keep a fixed beat rather than a fixed sleep, so the time a frame
// takes to build comes out of its wait and the rate holds at 60 a second.
#include "platform/pacer.h"

namespace {

constexpr uint64_t FrameRate = 60;
// Scheduling slack: a wait shorter than this would only be overslept.
constexpr uint64_t SlackMs = 2;

}  // namespace

pacer::Pace pacer::AfterPresent(uint64_t now, uint64_t frequency, uint64_t nextBeat) {
  const uint64_t period = frequency / FrameRate;
  const uint64_t margin = frequency * SlackMs / 1000;
  if (nextBeat == 0 || now > nextBeat + period) {
    // First frame, or far behind (a long command): start the beat afresh
    // rather than rush through the frames it missed.
    return {0, now + period};
  }
  uint32_t waitMs = 0;
  if (now + margin < nextBeat) waitMs = static_cast<uint32_t>((nextBeat - now) * 1000 / frequency);
  return {waitMs, nextBeat + period};
}
