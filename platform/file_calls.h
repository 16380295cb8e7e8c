// The system calls under the file layer. The game's files go through these
// and nothing else, so a test can put its own in place: to watch the order
// of writes, syncs and renames, or to make one of them fail as a dying disk
// would.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform_internal {

struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int descriptor, void* bytes, size_t count);
  ssize_t (*write)(int descriptor, const void* bytes, size_t count);
  int (*fsync)(int descriptor);
  int (*close)(int descriptor);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*flock)(int descriptor, int operation);
};

// The calls of this machine.
const FileCalls& SystemFileCalls();
// The calls in use; the system's until a test installs others.
const FileCalls& CurrentFileCalls();
void UseFileCalls(const FileCalls& calls);

}  // namespace platform_internal
