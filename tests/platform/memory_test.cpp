#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"

namespace {

// Only one preparation per run, as main() makes it: this test owns it.
TEST(PlatformMemory, PreparedBlocksAreHandedOutZeroedOnceEachAndLikeFreshOnes) {
  constexpr size_t kFirst = (size_t{3} << 20) + 4000;  // not a whole number of pages
  constexpr size_t kSecond = size_t{5} << 20;
  PrepareZeroedBlocks({kFirst, kSecond});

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

}  // namespace
