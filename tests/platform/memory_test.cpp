#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

}  // namespace
