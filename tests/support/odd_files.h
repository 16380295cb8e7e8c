// Things that can stand where the game expects a file: a folder, a named
// pipe, a device. A test puts one in place and checks that the game refuses
// it at once instead of waiting on it for ever.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace oddfile {

enum class Kind { Folder, NamedPipe, Device };

struct Case {
  const char* name;
  Kind kind;
};

inline constexpr Case kCases[] = {
    {"a folder", Kind::Folder},
    {"a named pipe", Kind::NamedPipe},
    {"/dev/null", Kind::Device},
};

// Puts the odd thing at `path`, replacing whatever stood there.
inline bool Place(Kind kind, const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
  switch (kind) {
    case Kind::Folder:
      return std::filesystem::create_directory(path);
    case Kind::NamedPipe:
      return mkfifo(path.c_str(), 0644) == 0;
    case Kind::Device:
      return symlink("/dev/null", path.c_str()) == 0;
  }
  return false;
}

// A step that should take no time but might wait on a pipe for ever: if it
// is not done within the limit the alarm ends the test program, which fails
// the test.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds = 10) { alarm(seconds); }
  ~HangGuard() { alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace oddfile
