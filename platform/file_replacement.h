// A file written anew in full under a temporary name and only then put in
// place of the old one, in one step, so that a failure half-way leaves the
// old file as it was. The save uses it; kept apart from platform.h, which
// most of the game includes, as only the save needs it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

// Made by ReplaceGameFile, for the save.
//
// Where the game path is a link (a player keeping the file elsewhere), the
// new file goes where the links finally lead, with the temporary file beside
// it, and the links stay as they were. The folder the temporary file lies in
// is locked from the temporary file's making to the folder's sync, so copies
// of the game sharing a folder replace their files one after the other and
// never take each other's temporary file. Whatever stood under the
// temporary name is removed, never opened or written through.
class FileReplacement {
 public:
  // Not committed: the temporary file is removed. The lock is let go.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  TStream& Stream() { return *stream_; }
  // Syncs and closes the new file, renames it over the old one and syncs
  // the folder. False on failure (LastFileFailure says why); a failure with
  // the action FileAction::SyncFolder came after the rename, so the file
  // already is the new one.
  bool Commit();

 private:
  friend std::unique_ptr<FileReplacement> ReplaceGameFile(const std::string&, const std::string&);
  FileReplacement(std::string targetPath, std::string targetName, std::string tempPath, std::string tempName);

  std::string targetPath_;
  std::string targetName_;  // as messages name it: "save.dat"
  std::string tempPath_;
  std::string tempName_;  // "save.tmp"
  int folder_ = -1;       // open while the lock is held
  bool tempMade_ = false;
  bool renamed_ = false;
  std::unique_ptr<TStream> stream_;
};

// A copy of the game that finds the folder locked waits this long for the
// other's save before it gives up.
constexpr int32_t FileLockPatienceMs = 2000;

// Begins replacing the file at gamePath; the temporary file takes the file
// name of tempGamePath. nullptr when no new file can be begun
// (LastFileFailure says why): links that lead nowhere or through the
// temporary name, a folder or device where the file should be, a folder
// under the temporary name, a folder that is missing, cannot be searched
// or cannot be written (said as the temporary file that cannot be
// written), a folder that may be written but not read, so cannot be opened
// for its lock (said as the lock), or one another copy keeps locked past
// FileLockPatienceMs.
std::unique_ptr<FileReplacement> ReplaceGameFile(const std::string& gamePath,
                                                 const std::string& tempGamePath);
