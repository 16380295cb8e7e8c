// Touches just past the end of a block, for the tests that expect the
// touch to be caught.
#pragma once

#include <gtest/gtest.h>

// Only the address sanitizer sees a touch that lands inside a block's last
// page after its last byte; a build without it cannot be asked to.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// One byte written or read where the compiler cannot leave it out.
inline void WriteByteAt(void* at) { *static_cast<volatile unsigned char*>(at) = 1; }
inline void ReadByteAt(const void* at) { (void)*static_cast<const volatile unsigned char*>(at); }

// A death test's child runs the test again in a fresh process: a fork of
// this one could inherit the memory helper thread's lock held, and blocks
// prepared by an earlier test.
inline void DieInFreshProcesses() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
