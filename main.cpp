#include <filesystem>

#include "game/startup/startup.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"

int main(int, char**) {
  // The game's relative paths name files beside the program, wherever it
  // is started from.
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  SetProgramFolder(error ? std::string(".") : self.parent_path().string());
  sdl::Install();
  return ProgramEntry();
}
