// Large blocks for the game's grids, mapped straight from the system so
// they can sit on huge pages and come back zeroed without a memset.
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = 4096;
// Past this the rounding below would wrap around and map a few pages for a
// block the size of the address space. No such block can be had anyway.
constexpr size_t kLargestBlock = SIZE_MAX - 2 * kHugePage;

size_t RoundedUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// A block starts on a huge page, and the whole huge pages it fills are asked
// for as huge pages; its last part, short of a huge page, lies on ordinary
// pages. So the block takes its own size and no more: a save being loaded
// (12.6 MB) takes 12 MiB and four pages, not the seven huge pages (14 MiB)
// that would set the game's peak memory 2 MiB higher.
//
// The sanitizers do not watch memory mapped by hand, so the block guards
// its own end. The rest of its last page after its last byte is poisoned,
// so that the address sanitizer reports the first byte read or written past
// the end; and one page that nobody may touch follows the last page, so that
// a block of whole pages, which has nothing to poison, faults there in every
// build, whatever else the system maps after it later.
char* MapBlock(size_t bytes) {
  if (bytes == 0 || bytes > kLargestBlock) return nullptr;
  // Room to move the start up onto a huge page, by a page less than a huge
  // page at most, and to keep a page after the block's last for the guard.
  // What is not needed goes back at once.
  const size_t pages = RoundedUp(bytes, kPage);
  const size_t mapped = pages + kHugePage;
  void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  const auto first = reinterpret_cast<uintptr_t>(mapping);
  const uintptr_t start = RoundedUp(first, kHugePage);
  const uintptr_t end = start + pages;
  const uintptr_t guardEnd = end + kPage;
  if (start > first) munmap(mapping, start - first);
  if (first + mapped > guardEnd) munmap(reinterpret_cast<void*>(guardEnd), first + mapped - guardEnd);
  char* block = reinterpret_cast<char*>(start);
  if (mprotect(reinterpret_cast<void*>(end), kPage, PROT_NONE) != 0) {
    munmap(block, guardEnd - start);
    return nullptr;
  }
  ASAN_POISON_MEMORY_REGION(block + bytes, pages - bytes);
  // Only hints: where the system has no huge pages the block works all the
  // same, and where it gives them to every mapping the last part must
  // refuse them.
  const size_t whole = bytes / kHugePage * kHugePage;
#ifdef MADV_HUGEPAGE
  if (whole > 0) madvise(block, whole, MADV_HUGEPAGE);
#endif
#ifdef MADV_NOHUGEPAGE
  if (pages > whole) madvise(block + whole, pages - whole, MADV_NOHUGEPAGE);
#endif
  return block;
}

// Gives a block back whole, its guard page with it. The poison comes off
// first: the sanitizer keeps it for the address, not for the mapping, and
// would report the next mapping the system puts there.
void UnmapBlock(char* block, size_t bytes) {
  const size_t pages = RoundedUp(bytes, kPage);
  ASAN_UNPOISON_MEMORY_REGION(block + bytes, pages - bytes);
  munmap(block, pages + kPage);
}

// Blocks mapped ahead of time, their pages touched on a helper thread. The
// first touch of fresh memory is what costs (the system finds and clears
// each page then); done while the window opens and the title shows, it is
// out of the player's way. The pages stay zero, so a block handed out from
// here is the same as a fresh one.
struct PreparedBlock {
  size_t bytes;
  char* block;
  bool ready;  // every page touched
  bool taken;  // handed out
};

// The helper can still be touching pages when the program ends (a display
// that will not open ends it at once), so what it shares is never
// destroyed: exit() would free it under the helper's last writes.
std::mutex& preparedLock = *new std::mutex;
std::condition_variable& preparedReady = *new std::condition_variable;
std::vector<PreparedBlock>& prepared = *new std::vector<PreparedBlock>;

// Touches the blocks' pages in the order they were asked for, the one
// needed first first. Runs on its own thread, detached: it owns nothing and
// ends once every block is ready.
void TouchPages(std::vector<PreparedBlock> blocks) {
  for (size_t index = 0; index < blocks.size(); ++index) {
    volatile char* pages = blocks[index].block;
    for (size_t at = 0; at < blocks[index].bytes; at += kPage) pages[at] = 0;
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
    char* block = MapBlock(bytes);
    if (block != nullptr) prepared.push_back({bytes, block, false, false});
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

void* AllocateZeroedBlock(size_t bytes) {
  if (bytes == 0) return nullptr;
  {
    std::unique_lock<std::mutex> hold(preparedLock);
    for (PreparedBlock& block : prepared) {
      if (block.taken || block.bytes != bytes) continue;
      // The helper may still be at this block; it is handed out whole.
      preparedReady.wait(hold, [&block] { return block.ready; });
      block.taken = true;
      return block.block;
    }
  }
  return MapBlock(bytes);
}

void ReleaseZeroedBlock(void* block, size_t bytes) {
  if (block != nullptr && bytes != 0 && bytes <= kLargestBlock) UnmapBlock(static_cast<char*>(block), bytes);
}
