// Replacing a file whole: the new file made beside the one its links
// finally lead to, written, synced, renamed over the old one and the folder
// synced, all under the folder's lock. Every step goes through the file calls
// in use (file_calls.h), so a test can watch their order or fail any one.
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/file_calls.h"
#include "platform/file_layer.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

// The folder part of a path and the name in it.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
std::string NameIn(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The kernel's own bound on links met in one path.
constexpr int kMostLinks = 40;

// Which file a name stands for, whatever the name.
struct FileIdentity {
  dev_t device;
  ino_t inode;
};

// Follows the links at `path` to the file they finally name, or to the place
// where a file of that name would be made when nothing stands at `path`
// itself. Only links are followed; the folders on the way are taken as they
// are. `passed` gets every link on the way and the file at its end. False,
// with why, where the links lead nowhere or to something that is no file.
bool FinalTarget(const std::string& gamePath, const std::string& tempGamePath, std::string& target,
                 std::vector<FileIdentity>& passed, FileFailure& why) {
  target = ResolveGamePath(gamePath);
  for (int links = 0;; ++links) {
    struct stat status;
    if (lstat(target.c_str(), &status) != 0) {
      const int error = errno;
      if (error == ELOOP || ((error == ENOENT || error == ENOTDIR) && links > 0)) {
        why = pi::LinkToNothing(gamePath);
        return false;
      }
      if (error == ENOENT) return true;  // no file yet: it is made here
      // A folder on the way that may not be searched may not take the new
      // file either: the player needs to know the save cannot be written
      // there, not that the old one is hidden.
      if (error == EACCES) {
        why = pi::ErrnoFailure(FileAction::Open, tempGamePath, error);
        return false;
      }
      why = pi::ErrnoFailure(FileAction::Open, gamePath, error);
      return false;
    }
    passed.push_back({status.st_dev, status.st_ino});
    if (S_ISREG(status.st_mode)) return true;
    if (!S_ISLNK(status.st_mode)) {
      why = pi::MakeFailure(FileAction::Open, gamePath, FileFault::NotAFile, pi::kNotAFile);
      return false;
    }
    if (links == kMostLinks) {
      why = pi::LinkToNothing(gamePath);
      return false;
    }
    std::string named(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
    const ssize_t length = readlink(target.c_str(), named.data(), named.size());
    if (length < 0) {
      why = pi::ErrnoFailure(FileAction::Open, gamePath, errno);
      return false;
    }
    if (static_cast<size_t>(length) == named.size() || length == 0) {
      // Changed while it was read, or empty: no name to follow.
      why = pi::LinkToNothing(gamePath);
      return false;
    }
    named.resize(static_cast<size_t>(length));
    target = named[0] == '/' ? named : FolderOf(target) + "/" + named;
  }
}

// True when the name stands for one of the files passed on the way to the
// save: a link the player made under the temporary name, or the save itself
// where the folder does not tell capitals from small letters. Clearing the
// name would then take away the player's own file.
bool StandsForOneOf(const std::string& path, const std::vector<FileIdentity>& passed) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return false;
  return std::any_of(passed.begin(), passed.end(), [&status](const FileIdentity& file) {
    return file.device == status.st_dev && file.inode == status.st_ino;
  });
}

int64_t MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Takes the folder's lock, waiting while another program holds it, up to
// FileLockPatienceMs. A save takes a few tens of milliseconds, so a copy
// that waits longer has met one that is stuck, and says so.
bool LockFolder(int folder, const std::string& gamePath, FileFailure& why) {
  const int64_t start = MonotonicMs();
  for (;;) {
    if (pi::CurrentFileCalls().flock(folder, LOCK_EX | LOCK_NB) == 0) return true;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      why = pi::ErrnoFailure(FileAction::Lock, gamePath, error);
      return false;
    }
    if (MonotonicMs() - start >= FileLockPatienceMs) {
      why = pi::MakeFailure(FileAction::Lock, gamePath, FileFault::Busy, "another program holds it");
      return false;
    }
    const timespec pause = {0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

// Clears the temporary name for a file of our own. A link there is removed,
// not followed: what it names is no business of the game's. A folder is the
// player's and stays.
bool ClearName(const std::string& path, const std::string& gamePath, FileFailure& why) {
  if (pi::CurrentFileCalls().unlink(path.c_str()) == 0) return true;
  const int error = errno;
  // A read-only disk refuses the unlink before it looks for the name: with
  // nothing there, making the file says what is wrong.
  if (error == ENOENT) return true;
  struct stat status;
  const bool standing = lstat(path.c_str(), &status) == 0;
  if (!standing && errno == ENOENT) return true;
  if (error == EISDIR || (standing && S_ISDIR(status.st_mode))) {
    why = pi::MakeFailure(FileAction::Open, gamePath, FileFault::NotAFile, pi::kNotAFile);
  } else {
    why = pi::ErrnoFailure(FileAction::Remove, gamePath, error);
  }
  return false;
}

// Why the folder the new file goes into could not be opened for its lock.
// One that is not there, or that may not be written into whatever its read
// right (another user's home folder, a read-only disk), cannot take the new
// file: that is what the player must hear. Only a folder that may be
// written into but not read (a drop folder) is refused by its lock.
FileFailure FolderRefused(const std::string& folder, const std::string& gamePath,
                          const std::string& tempGamePath, int error) {
  const FileFault fault = pi::FaultOf(error);
  if (fault == FileFault::Missing) return pi::ErrnoFailure(FileAction::Open, tempGamePath, error);
  if (fault == FileFault::NoAccess && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    const int writeError = errno;
    if (pi::FaultOf(writeError) == FileFault::NoAccess) {
      return pi::ErrnoFailure(FileAction::Open, tempGamePath, writeError);
    }
  }
  return pi::ErrnoFailure(FileAction::Lock, gamePath, error);
}

}  // namespace

FileReplacement::FileReplacement(std::string targetPath, std::string targetName, std::string tempPath,
                                 std::string tempName)
    : targetPath_(std::move(targetPath)),
      targetName_(std::move(targetName)),
      tempPath_(std::move(tempPath)),
      tempName_(std::move(tempName)) {}

FileReplacement::~FileReplacement() {
  stream_.reset();
  // Removed while the lock is still held: after it, the name may already
  // be another copy's.
  if (tempMade_ && !renamed_) pi::CurrentFileCalls().unlink(tempPath_.c_str());
  if (folder_ >= 0) pi::CurrentFileCalls().close(folder_);
}

std::unique_ptr<FileReplacement> ReplaceGameFile(const std::string& gamePath,
                                                 const std::string& tempGamePath) {
  FileFailure why;
  std::string target;
  std::vector<FileIdentity> passed;
  if (!FinalTarget(gamePath, tempGamePath, target, passed, why)) {
    pi::SetLastFileFailure(std::move(why));
    return nullptr;
  }
  const std::string folder = FolderOf(target);
  const std::string tempName = NameIn(ResolveGamePath(tempGamePath));
  std::unique_ptr<FileReplacement> replacement(new FileReplacement(
      target, pi::ShownName(gamePath), folder + "/" + tempName, pi::ShownName(tempGamePath)));
  FileReplacement& r = *replacement;
  // Opened for its lock, which only a descriptor that may read the folder
  // can take, and for its sync after the rename.
  r.folder_ = pi::CurrentFileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (r.folder_ < 0) {
    pi::SetLastFileFailure(FolderRefused(folder, gamePath, tempGamePath, errno));
    return nullptr;
  }
  if (!LockFolder(r.folder_, gamePath, why)) {
    pi::SetLastFileFailure(std::move(why));
    return nullptr;
  }
  if (StandsForOneOf(r.tempPath_, passed)) {
    pi::SetLastFileFailure(
        pi::MakeFailure(FileAction::Open, gamePath, FileFault::Other, "it leads to " + r.tempName_));
    return nullptr;
  }
  if (!ClearName(r.tempPath_, tempGamePath, why)) {
    pi::SetLastFileFailure(std::move(why));
    return nullptr;
  }
  // Made here and now, never through a link: no other file is ever written.
  const int descriptor = pi::CurrentFileCalls().open(
      r.tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    pi::SetLastFileFailure(pi::ErrnoFailure(FileAction::Open, tempGamePath, errno));
    return nullptr;
  }
  r.tempMade_ = true;
  r.stream_.reset(new TStream(descriptor, r.tempName_, true));
  return replacement;
}

bool FileReplacement::Commit() {
  if (!stream_->Close()) return false;
  // Only a file is replaced: a folder, a pipe or a device put under the
  // file's name since is the player's.
  struct stat status;
  if (stat(targetPath_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    pi::SetLastFileFailure(
        pi::MakeFailure(FileAction::Rename, targetName_, FileFault::NotAFile, pi::kNotAFile));
    return false;
  }
  if (pi::CurrentFileCalls().rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
    pi::SetLastFileFailure(pi::ErrnoFailure(FileAction::Rename, tempName_, errno));
    return false;
  }
  renamed_ = true;
  // The rename is done and cannot be taken back: the failure says so by
  // its action, and names the file whose new name may not last.
  int error = 0;
  if (!pi::SyncDescriptor(folder_, error)) {
    pi::SetLastFileFailure(pi::ErrnoFailure(FileAction::SyncFolder, targetName_, error));
    return false;
  }
  return true;
}
