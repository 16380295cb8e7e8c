// What the fuzz targets share: the script platform, a scratch folder in
// memory where each input is laid down as the file the game reads, and a
// check that stops the run where the game breaks a promise.
#pragma once

#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/script_backend.h"

namespace fuzz {

// Makes the scratch folder (in shared memory where the machine has it, as
// every input is written there) and points the game's paths at it.
inline std::string MakeScratchFolder() {
  const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "starpardon-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("starpardon fuzz: no scratch folder");
    std::abort();
  }
  std::filesystem::create_directory(pattern + "/gameart");
  SetProgramFolder(pattern);
  return pattern;
}

// The script platform, quiet, and with a present cap that ends a blocking
// loop of the game (a fight no key ends) soon.
inline void QuietPlatform() {
  script::Install();
  script::SetDrawCapture(false);
  script::SetRandomLogging(false);
  script::SetPresentCap(100);
}

// The scratch folder of the run, made by Start.
inline std::string folder;

// How every fuzz target starts: a quiet platform, a scratch folder.
inline void Start() {
  QuietPlatform();
  folder = MakeScratchFolder();
}

// Lays down `data` as the whole file at `path`.
inline void Put(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A promise broken: say which, and end the run so the input is kept.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "starpardon fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzz
