#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "support/block_ends.h"

namespace {

// Only one preparation per run, as main() makes it: this test owns it.
TEST(PlatformMemory, PreparedBlocksAreHandedOutZeroedOnceEachAndLikeFreshOnes) {
  constexpr size_t kFirst = (size_t{3} << 20) + 4000;  // not a whole number of pages
  constexpr size_t kSecond = size_t{5} << 20;
  // Sizes no block can have are left out, not wrapped round to a few pages
  // that the helper would touch far past.
  PrepareZeroedBlocks({kFirst, SIZE_MAX, kSecond, SIZE_MAX - 4095});

  auto everyByteZero = [](const void* block, size_t bytes) {
    const auto* at = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < bytes; ++i) {
      if (at[i] != 0) return false;
    }
    return true;
  };
  // Asked for in another order than prepared, and a size never prepared.
  void* second = AllocateZeroedBlock(kSecond);
  void* other = AllocateZeroedBlock(kFirst + 64);
  void* first = AllocateZeroedBlock(kFirst);
  void* firstAgain = AllocateZeroedBlock(kFirst);
  for (void* block : {second, other, first, firstAgain}) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
  }
  EXPECT_NE(first, firstAgain);
  EXPECT_EQ(AllocateZeroedBlock(SIZE_MAX), nullptr);
  EXPECT_EQ(AllocateZeroedBlock(SIZE_MAX - 4095), nullptr);
  EXPECT_TRUE(everyByteZero(first, kFirst));
  EXPECT_TRUE(everyByteZero(second, kSecond));
  EXPECT_TRUE(everyByteZero(firstAgain, kFirst));
  // Each is the caller's whole, up to its last byte.
  std::memset(first, 0x5A, kFirst);
  std::memset(firstAgain, 0xA5, kFirst);
  EXPECT_EQ(static_cast<unsigned char*>(first)[kFirst - 1], 0x5A);
  ReleaseZeroedBlock(first, kFirst);
  ReleaseZeroedBlock(firstAgain, kFirst);
  ReleaseZeroedBlock(second, kSecond);
  ReleaseZeroedBlock(other, kFirst + 64);
  // A second preparation is not made: the blocks of a run are prepared once.
  PrepareZeroedBlocks({kFirst});
  void* fresh = AllocateZeroedBlock(kFirst);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(everyByteZero(fresh, kFirst));
  ReleaseZeroedBlock(fresh, kFirst);
}

// The resident size of the mappings over [block, block + bytes), from the
// system's own account of this process; -1 when it cannot be read.
int64_t ResidentKilobytes(const void* block, size_t bytes) {
  std::ifstream maps("/proc/self/smaps");
  const auto from = reinterpret_cast<uintptr_t>(block);
  const uintptr_t to = from + bytes;
  std::string line;
  bool inside = false;
  int64_t resident = -1;
  while (std::getline(maps, line)) {
    uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> start >> dash >> end && dash == '-') {
      inside = start < to && end > from;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      resident = std::max<int64_t>(resident, 0) + std::stoll(line.substr(4));
    }
  }
  return resident;
}

// A save being loaded (12,595,404 bytes) must cost no more than its own
// pages: rounded up to whole huge pages it would take 14 MiB, and the load
// would set the game's peak memory 2 MiB higher.
TEST(PlatformMemory, ABlockTakesNoMoreThanItsOwnPages) {
  constexpr size_t kSaveBytes = 12'595'404;
  void* block = AllocateZeroedBlock(kSaveBytes);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0x3C, kSaveBytes);
  const int64_t resident = ResidentKilobytes(block, kSaveBytes);
  if (resident < 0) GTEST_SKIP() << "this system does not show a process its mappings";
  EXPECT_LE(resident, static_cast<int64_t>(kSaveBytes / 4096 + 1) * 4);
  EXPECT_GE(resident, static_cast<int64_t>(kSaveBytes / 4096) * 4);
  ReleaseZeroedBlock(block, kSaveBytes);
}

// Sizes whose rounding up to whole pages or huge pages would wrap around.
TEST(PlatformMemory, ASizeNearTheTopOfTheAddressSpaceIsRefused) {
  constexpr size_t kHugePage = size_t{2} << 20;
  for (size_t bytes :
       {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 4095, SIZE_MAX - 4096, SIZE_MAX - kHugePage + 1,
        SIZE_MAX - kHugePage, SIZE_MAX - 2 * kHugePage, SIZE_MAX - 2 * kHugePage - 1, size_t{1} << 63}) {
    EXPECT_EQ(AllocateZeroedBlock(bytes), nullptr) << bytes;
    ReleaseZeroedBlock(nullptr, bytes);
  }
}

// Blocks with room after their last byte and blocks of whole pages.
struct BlockEnd {
  size_t bytes;
  size_t pages;        // the block's size rounded up to whole pages
  const char* report;  // what the address sanitizer says of a touch at its end
};
constexpr BlockEnd kBlockEnds[] = {
    {1, 4096, "AddressSanitizer: use-after-poison"},
    {(size_t{3} << 20) + 4000, (size_t{3} << 20) + 4096, "AddressSanitizer: use-after-poison"},
    {3 * 4096, 3 * 4096, "AddressSanitizer: SEGV"},
    {size_t{2} << 20, size_t{2} << 20, "AddressSanitizer: SEGV"},
};

// The byte after a block's last one stops the program in the sanitizer
// build, whether it lies on the block's last page (poisoned) or on the page
// after it (locked); that page faults in every build, whatever the system
// maps later.
TEST(PlatformMemory, ATouchPastABlocksEndStopsTheProgram) {
  DieInFreshProcesses();
  for (const BlockEnd& end : kBlockEnds) {
    SCOPED_TRACE(end.bytes);
    auto* block = static_cast<unsigned char*>(AllocateZeroedBlock(end.bytes));
    ASSERT_NE(block, nullptr);
    WriteByteAt(block + end.bytes - 1);
    if (kAddressSanitizer) {
      EXPECT_DEATH(WriteByteAt(block + end.bytes), end.report);
      EXPECT_DEATH(ReadByteAt(block + end.bytes), end.report);
    } else {
      EXPECT_EXIT(WriteByteAt(block + end.pages), testing::KilledBySignal(SIGSEGV), "");
    }
    ReleaseZeroedBlock(block, end.bytes);
  }
}

// What /proc/self/maps says of the process's mappings: all of them, and
// those over [from, to). Read into a fixed buffer, not the heap, so that the
// allocator cannot map memory of its own while the mappings are counted.
struct MappedBytes {
  size_t total = 0;
  size_t inside = 0;
  bool lockedAt = false;  // the page at `locked` is mapped with no access
};

bool ReadMappings(uintptr_t from, uintptr_t to, uintptr_t locked, MappedBytes& mapped) {
  static char text[4 << 20];
  const int file = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  size_t length = 0;
  ssize_t got = 0;
  while (length < sizeof text - 1 && (got = read(file, text + length, sizeof text - 1 - length)) > 0)
    length += got;
  close(file);
  if (got < 0 || length == sizeof text - 1) return false;
  text[length] = '\0';
  mapped = MappedBytes{};
  for (char* line = text; *line != '\0';) {
    char* at = line;
    const uintptr_t start = std::strtoull(at, &at, 16);
    const uintptr_t end = *at == '-' ? std::strtoull(at + 1, &at, 16) : 0;
    if (end <= start || *at != ' ') return false;
    mapped.total += end - start;
    if (start < to && end > from) mapped.inside += std::min(end, to) - std::max(start, from);
    if (start <= locked && locked < end) mapped.lockedAt = std::strncmp(at + 1, "---", 3) == 0;
    char* next = std::strchr(at, '\n');
    line = next == nullptr ? at + std::strlen(at) : next + 1;
  }
  return true;
}

// A block takes its pages and one locked page after them, no more (what was
// mapped to move its start onto a huge page goes back at once), and gives
// all of them back: the process's mappings are as they were before it, and
// nothing is left over its addresses. The next mapping there works without
// a complaint from the sanitizer, which would still report poison left on
// those addresses.
TEST(PlatformMemory, ABlockGivesBackEveryPageItTook) {
  constexpr size_t kGuard = 4096;
  struct Case {
    size_t bytes;
    size_t pages;  // rounded up to whole pages
  };
  for (const Case& block :
       {Case{12'595'404, 12'599'296}, Case{20'481, 24'576}, Case{size_t{2} << 20, size_t{2} << 20}}) {
    SCOPED_TRACE(block.bytes);
    MappedBytes before, held, after;
    if (!ReadMappings(0, 0, 0, before)) GTEST_SKIP() << "this system does not show a process its mappings";
    void* pointer = AllocateZeroedBlock(block.bytes);
    ASSERT_NE(pointer, nullptr);
    const auto from = reinterpret_cast<uintptr_t>(pointer);
    const uintptr_t to = from + block.pages + kGuard;
    ASSERT_TRUE(ReadMappings(from, to, from + block.pages, held));
    ReleaseZeroedBlock(pointer, block.bytes);
    ASSERT_TRUE(ReadMappings(from, to, to, after));
    EXPECT_EQ(held.inside, block.pages + kGuard);
    EXPECT_TRUE(held.lockedAt);
    // Differences, signed: the totals count the sanitizer's shadow too.
    EXPECT_EQ(static_cast<int64_t>(held.total - before.total), static_cast<int64_t>(block.pages + kGuard));
    EXPECT_EQ(after.inside, 0u);
    EXPECT_EQ(static_cast<int64_t>(after.total - before.total), 0);

    void* again = mmap(pointer, block.pages + kGuard, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    ASSERT_EQ(again, pointer);
    std::memset(again, 0x77, block.pages + kGuard);
    munmap(again, block.pages + kGuard);
  }
}

}  // namespace
