// Large blocks for the game's grids, mapped straight from the system so
// they can sit on huge pages and come back zeroed without a memset.
#include <sys/mman.h>

#include "platform/platform.h"

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t Rounded(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// The block sits at the end of its mapping (its start kept on a 64-byte
// line), so a read or write well past its end faults at once instead of
// landing in the padding.
size_t Offset(size_t bytes) { return (Rounded(bytes) - bytes) & ~size_t{63}; }

}  // namespace

void* AllocateZeroedBlock(size_t bytes) {
  if (bytes == 0) return nullptr;
  const size_t mapped = Rounded(bytes);
  void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  // Only a hint: where huge pages are off the block works all the same.
  madvise(mapping, mapped, MADV_HUGEPAGE);
  return static_cast<char*>(mapping) + Offset(bytes);
}

void ReleaseZeroedBlock(void* block, size_t bytes) {
  if (block != nullptr) munmap(static_cast<char*>(block) - Offset(bytes), Rounded(bytes));
}
