// Large blocks for the game's grids, mapped straight from the system so
// they can sit on huge pages and come back zeroed without a memset.
#include <sys/mman.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = 4096;

size_t Rounded(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// The block sits at the end of its mapping (its start kept on a 64-byte
// line), so a read or write well past its end faults at once instead of
// landing in the padding.
size_t Offset(size_t bytes) { return (Rounded(bytes) - bytes) & ~size_t{63}; }

char* MapBlock(size_t bytes, BlockPages pages) {
  const size_t mapped = Rounded(bytes);
  void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  // Only a hint: the block works all the same whatever the system does
  // with it. Where huge pages are on for every mapping, ordinary pages
  // must be asked for.
  madvise(mapping, mapped, pages == BlockPages::Huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
  return static_cast<char*>(mapping);
}

// Blocks mapped ahead of time, their pages touched on a helper thread. The
// first touch of fresh memory is what costs (the system finds and clears
// each page then); done while the window opens and the title shows, it is
// out of the player's way. The pages stay zero, so a block handed out from
// here is the same as a fresh one.
struct PreparedBlock {
  size_t bytes;
  char* mapping;
  bool ready;  // every page touched
  bool taken;  // handed out
};

std::mutex preparedLock;
std::condition_variable preparedReady;
std::vector<PreparedBlock> prepared;

// Touches the blocks' pages in the order they were asked for, the one
// needed first first. Runs on its own thread, detached: it owns nothing and
// ends once every block is ready.
void TouchPages(std::vector<PreparedBlock> blocks) {
  for (size_t index = 0; index < blocks.size(); ++index) {
    volatile char* pages = blocks[index].mapping;
    for (size_t at = 0; at < Rounded(blocks[index].bytes); at += kPage) pages[at] = 0;
    std::lock_guard<std::mutex> hold(preparedLock);
    prepared[index].ready = true;
    preparedReady.notify_all();
  }
}

}  // namespace

void PrepareZeroedBlocks(std::initializer_list<size_t> sizes) {
  std::lock_guard<std::mutex> hold(preparedLock);
  if (!prepared.empty()) return;
  for (size_t bytes : sizes) {
    if (bytes == 0) continue;
    char* mapping = MapBlock(bytes, BlockPages::Huge);
    if (mapping != nullptr) prepared.push_back({bytes, mapping, false, false});
  }
  if (prepared.empty()) return;
  try {
    std::thread(TouchPages, prepared).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the pages are touched when the game first uses
    // them, as without preparing.
    for (PreparedBlock& block : prepared) block.ready = true;
  }
}

void* AllocateZeroedBlock(size_t bytes, BlockPages pages) {
  if (bytes == 0) return nullptr;
  if (pages == BlockPages::Huge) {
    std::unique_lock<std::mutex> hold(preparedLock);
    for (PreparedBlock& block : prepared) {
      if (block.taken || block.bytes != bytes) continue;
      // The helper may still be at this block; it is handed out whole.
      preparedReady.wait(hold, [&block] { return block.ready; });
      block.taken = true;
      return block.mapping + Offset(bytes);
    }
  }
  char* mapping = MapBlock(bytes, pages);
  return mapping != nullptr ? mapping + Offset(bytes) : nullptr;
}

void ReleaseZeroedBlock(void* block, size_t bytes) {
  if (block != nullptr) munmap(static_cast<char*>(block) - Offset(bytes), Rounded(bytes));
}
