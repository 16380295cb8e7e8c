// Game paths and the buffered binary stream over one file. A failure is
// reported as a value, never raised: the save and load commands decide what
// the player is told.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/file_calls.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

std::string programFolder = ".";
FileFailure lastFileFailure;

int OpenCall(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

constexpr pi::FileCalls kSystemCalls = {OpenCall, ::read,   ::write,  ::fsync,
                                        ::close,  ::rename, ::unlink, ::flock};
pi::FileCalls currentCalls = kSystemCalls;

// The path with the game's separators turned into ours and its leading
// ".\" dropped: "gameart/values.dat".
std::string NormalPath(const std::string& gamePath) {
  std::string path = gamePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  while (path.size() >= 2 && path[0] == '.' && path[1] == '/') path.erase(0, 2);
  return path;
}

constexpr bool LittleEndianHost = std::endian::native == std::endian::little;

void EncodeInts(const int32_t* values, unsigned char* bytes, size_t count) {
  if constexpr (LittleEndianHost) {
    std::memcpy(bytes, values, count * 4);
  } else {
    for (size_t i = 0; i < count; ++i, bytes += 4) {
      const uint32_t word = static_cast<uint32_t>(values[i]);
      bytes[0] = static_cast<unsigned char>(word);
      bytes[1] = static_cast<unsigned char>(word >> 8);
      bytes[2] = static_cast<unsigned char>(word >> 16);
      bytes[3] = static_cast<unsigned char>(word >> 24);
    }
  }
}

constexpr const char* kNotAFile = "not a file";

// The code for an errno of the system.
FileFault FaultOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileFault::Missing;
    case EISDIR:
    case ENXIO:  // a named pipe nobody reads
    case ENODEV:
      return FileFault::NotAFile;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileFault::NoAccess;
    case ENOSPC:
    case EDQUOT:
      return FileFault::DiskFull;
    default:
      return FileFault::Other;
  }
}

FileFailure MakeFailure(const char* action, const std::string& gamePath, FileFault fault, std::string cause) {
  return FileFailure{fault, action, pi::ShownName(gamePath), std::move(cause)};
}

FileFailure ErrnoFailure(const char* action, const std::string& gamePath, int error) {
  const FileFault fault = FaultOf(error);
  return MakeFailure(action, gamePath, fault,
                     fault == FileFault::NotAFile ? kNotAFile : pi::ErrnoText(error));
}

// A sync the file system cannot do (a device, a pipe, a file system without
// one: EINVAL) is no failure, as there is nothing more to make durable.
// EROFS is not that: a file system that hit an error and fell back to
// read-only answers a sync with it, and what was written may never reach
// the disk.
bool SyncDescriptor(int descriptor, int& error) {
  if (pi::CurrentFileCalls().fsync(descriptor) == 0) return true;
  error = errno;
  return error == EINVAL;
}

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
bool FinalTarget(const std::string& gamePath, std::string& target, std::vector<FileIdentity>& passed,
                 FileFailure& why) {
  target = ResolveGamePath(gamePath);
  for (int links = 0;; ++links) {
    struct stat status;
    if (lstat(target.c_str(), &status) != 0) {
      const int error = errno;
      if (error == ELOOP || ((error == ENOENT || error == ENOTDIR) && links > 0)) {
        why = MakeFailure("open", gamePath, FileFault::BrokenLink, "the link names nothing");
        return false;
      }
      if (error == ENOENT) return true;  // no file yet: it is made here
      why = ErrnoFailure("open", gamePath, error);
      return false;
    }
    passed.push_back({status.st_dev, status.st_ino});
    if (S_ISREG(status.st_mode)) return true;
    if (!S_ISLNK(status.st_mode)) {
      why = MakeFailure("open", gamePath, FileFault::NotAFile, kNotAFile);
      return false;
    }
    if (links == kMostLinks) {
      why = MakeFailure("open", gamePath, FileFault::BrokenLink, "the links go round");
      return false;
    }
    std::string named(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
    const ssize_t length = readlink(target.c_str(), named.data(), named.size());
    if (length < 0) {
      why = ErrnoFailure("open", gamePath, errno);
      return false;
    }
    if (static_cast<size_t>(length) == named.size() || length == 0) {
      // Changed while it was read, or empty: no name to follow.
      why = MakeFailure("open", gamePath, FileFault::BrokenLink, "the link names nothing");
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
      why = ErrnoFailure("lock", gamePath, error);
      return false;
    }
    if (MonotonicMs() - start >= FileLockPatienceMs) {
      why = MakeFailure("lock", gamePath, FileFault::Busy, "another program holds it");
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
    why = MakeFailure("open", gamePath, FileFault::NotAFile, kNotAFile);
  } else {
    why = ErrnoFailure("remove", gamePath, error);
  }
  return false;
}

}  // namespace

const pi::FileCalls& pi::SystemFileCalls() { return kSystemCalls; }
const pi::FileCalls& pi::CurrentFileCalls() { return currentCalls; }
void pi::UseFileCalls(const FileCalls& calls) { currentCalls = calls; }

// ---- Paths and failures ------------------------------------------------------------

void SetProgramFolder(const std::string& folder) { programFolder = folder; }

const std::string& ProgramFolder() { return programFolder; }

std::string ResolveGamePath(const std::string& gamePath) {
  std::string path = NormalPath(gamePath);
  // The game only writes relative paths; an absolute one (a test's device
  // file, say) is taken as it stands.
  if (!path.empty() && path[0] == '/') return path;
  if (programFolder.empty()) return path;
  if (programFolder.back() == '/') return programFolder + path;
  return programFolder + "/" + path;
}

std::string pi::ShownName(const std::string& gamePath) { return NormalPath(gamePath); }

std::string pi::ErrnoText(int error) {
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

std::string FileFailure::Text() const {
  if (fault == FileFault::NotAFile) return file + " is " + kNotAFile;
  if (fault == FileFault::BrokenLink) return file + " is a link to nothing";
  return "cannot " + action + " " + file + ": " + cause;
}

const FileFailure& LastFileFailure() { return lastFileFailure; }

void pi::SetLastFileFailure(FileFailure failure) {
  pi::SetLastError(failure.Text());
  lastFileFailure = std::move(failure);
}

// Opens a game path for reading without ever waiting: a named pipe or a
// device would hold the open (or the first read) for ever. Only a regular
// file is kept open; the descriptor is back in blocking mode.
int pi::OpenRegularFile(const std::string& gamePath, FileFailure& why) {
  const int descriptor =
      CurrentFileCalls().open(ResolveGamePath(gamePath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (descriptor < 0) {
    why = ErrnoFailure("open", gamePath, errno);
    return -1;
  }
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    CurrentFileCalls().close(descriptor);
    why = MakeFailure("open", gamePath, FileFault::NotAFile, kNotAFile);
    return -1;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

// ---- TStream ---------------------------------------------------------------------------

TStream::TStream(int descriptor, std::string path, bool writing)
    : descriptor_(descriptor), path_(std::move(path)), writing_(writing) {}

TStream::~TStream() {
  if (descriptor_ >= 0) Close();
}

void TStream::Fail(const char* action, FileFault fault, const std::string& cause) {
  if (Failed()) return;
  failure_ = FileFailure{fault, action, path_, cause};
  pi::SetLastFileFailure(failure_);
}

void TStream::FailWithErrno(const char* action, int error) {
  const FileFailure failure = ErrnoFailure(action, path_, error);
  Fail(action, failure.fault, failure.cause);
}

bool TStream::Readable() {
  if (descriptor_ < 0) {
    Fail("read", FileFault::Other, "the file is closed");
    return false;
  }
  if (writing_) {
    Fail("read", FileFault::Other, "the file is open for writing");
    return false;
  }
  return true;
}

bool TStream::Writable() {
  if (descriptor_ < 0) {
    Fail("write", FileFault::Other, "the file is closed");
    return false;
  }
  if (!writing_) {
    Fail("write", FileFault::Other, "the file is open for reading");
    return false;
  }
  return !Failed();
}

bool TStream::FillBuffer() {
  if (bufferPos_ > 0) {
    std::memmove(buffer_, buffer_ + bufferPos_, bufferEnd_ - bufferPos_);
    bufferEnd_ -= bufferPos_;
    bufferPos_ = 0;
  }
  if (bufferEnd_ == sizeof buffer_) return true;
  for (;;) {
    const ssize_t got =
        pi::CurrentFileCalls().read(descriptor_, buffer_ + bufferEnd_, sizeof buffer_ - bufferEnd_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      FailWithErrno("read", errno);
      return false;
    }
    bufferEnd_ += static_cast<size_t>(got);
    return got > 0;
  }
}

bool TStream::Ensure(size_t count) {
  while (bufferEnd_ - bufferPos_ < count) {
    if (!FillBuffer()) return false;
  }
  return true;
}

bool TStream::PutBytes(const unsigned char* bytes, size_t count) {
  size_t done = 0;
  while (done < count && !Failed()) {
    const ssize_t put = pi::CurrentFileCalls().write(descriptor_, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that takes nothing and reports nothing would loop for ever.
      FailWithErrno("write", put < 0 ? errno : EIO);
      break;
    }
    done += static_cast<size_t>(put);
  }
  return !Failed();
}

bool TStream::FlushBuffer() {
  PutBytes(buffer_, bufferEnd_);
  bufferEnd_ = 0;
  return !Failed();
}

std::string TStream::ReadLine() {
  std::string line;
  if (!Readable()) return line;
  for (;;) {
    if (bufferPos_ == bufferEnd_ && !FillBuffer()) break;
    const unsigned char letter = buffer_[bufferPos_++];
    if (letter == '\n' || letter == 0) break;
    if (letter != '\r') line.push_back(static_cast<char>(letter));
  }
  return line;
}

bool TStream::ReadInt(int32_t& value) { return ReadInts(&value, 1); }

bool TStream::ReadInts(int32_t* values, size_t count) {
  if (!Readable()) return false;
  size_t done = 0;
  while (done < count) {
    const size_t whole = (bufferEnd_ - bufferPos_) / 4;
    if (whole == 0) {
      if (!Ensure(4)) {
        Fail("read", FileFault::EndsEarly, "the file ends early");
        return false;
      }
      continue;
    }
    const size_t take = std::min(whole, count - done);
    DecodeInts(buffer_ + bufferPos_, values + done, take);
    bufferPos_ += take * 4;
    done += take;
  }
  return true;
}

size_t TStream::ReadBytes(unsigned char* bytes, size_t count) {
  if (!Readable()) return 0;
  size_t done = std::min(count, bufferEnd_ - bufferPos_);
  std::memcpy(bytes, buffer_ + bufferPos_, done);
  bufferPos_ += done;
  while (done < count) {
    if (count - done < sizeof buffer_) {
      if (!FillBuffer()) break;
      const size_t take = std::min(count - done, bufferEnd_ - bufferPos_);
      std::memcpy(bytes + done, buffer_ + bufferPos_, take);
      bufferPos_ += take;
      done += take;
      continue;
    }
    const ssize_t got = pi::CurrentFileCalls().read(descriptor_, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailWithErrno("read", errno);
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

bool TStream::WriteInt(int32_t value) { return WriteInts(&value, 1); }

bool TStream::WriteInts(const int32_t* values, size_t count) {
  if (!Writable()) return false;
  // A run bigger than the buffer already lies in memory as the file wants
  // it: it goes out from there, without a copy through the buffer.
  if (LittleEndianHost && count * 4 >= sizeof buffer_) {
    return FlushBuffer() && PutBytes(reinterpret_cast<const unsigned char*>(values), count * 4);
  }
  size_t done = 0;
  while (done < count) {
    if (sizeof buffer_ - bufferEnd_ < 4 && !FlushBuffer()) return false;
    const size_t take = std::min((sizeof buffer_ - bufferEnd_) / 4, count - done);
    EncodeInts(values + done, buffer_ + bufferEnd_, take);
    bufferEnd_ += take * 4;
    done += take;
  }
  return true;
}

bool TStream::Close() {
  if (descriptor_ < 0) return !Failed();
  if (writing_ && FlushBuffer()) {
    // Without the sync a power cut soon after a save can leave the renamed
    // file empty on many file systems, and then both saves are lost.
    int error = 0;
    if (!SyncDescriptor(descriptor_, error)) FailWithErrno("write", error);
  }
  if (pi::CurrentFileCalls().close(descriptor_) != 0 && errno != EINTR) FailWithErrno("close", errno);
  descriptor_ = -1;
  return !Failed();
}

// ---- Opening and handling files -------------------------------------------------------

std::unique_ptr<TStream> OpenStream(const std::string& gamePath, bool writing) {
  FileFailure why;
  int descriptor = -1;
  if (writing) {
    // Not waiting matters here too: a named pipe nobody reads would hold
    // the open for ever.
    descriptor = pi::CurrentFileCalls().open(ResolveGamePath(gamePath).c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      why = ErrnoFailure("open", gamePath, errno);
    } else {
      struct stat status;
      if (fstat(descriptor, &status) != 0 || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        pi::CurrentFileCalls().close(descriptor);
        descriptor = -1;
        why = MakeFailure("open", gamePath, FileFault::NotAFile, kNotAFile);
      } else {
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
      }
    }
  } else {
    descriptor = pi::OpenRegularFile(gamePath, why);
  }
  if (descriptor < 0) {
    pi::SetLastFileFailure(std::move(why));
    return nullptr;
  }
  return std::unique_ptr<TStream>(new TStream(descriptor, pi::ShownName(gamePath), writing));
}

std::unique_ptr<TStream> OpenFileForRead(const std::string& gamePath) { return OpenStream(gamePath, false); }

std::unique_ptr<TStream> OpenFileForWrite(const std::string& gamePath) { return OpenStream(gamePath, true); }

// ---- Replacing a file ------------------------------------------------------------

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
  if (!FinalTarget(gamePath, target, passed, why)) {
    pi::SetLastFileFailure(std::move(why));
    return nullptr;
  }
  const std::string folder = FolderOf(target);
  const std::string tempName = NameIn(ResolveGamePath(tempGamePath));
  std::unique_ptr<FileReplacement> replacement(new FileReplacement(
      target, pi::ShownName(gamePath), folder + "/" + tempName, pi::ShownName(tempGamePath)));
  FileReplacement& r = *replacement;
  r.folder_ = pi::CurrentFileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (r.folder_ < 0) {
    pi::SetLastFileFailure(ErrnoFailure("open", tempGamePath, errno));
    return nullptr;
  }
  if (!LockFolder(r.folder_, gamePath, why)) {
    pi::SetLastFileFailure(std::move(why));
    return nullptr;
  }
  if (StandsForOneOf(r.tempPath_, passed)) {
    pi::SetLastFileFailure(MakeFailure("open", gamePath, FileFault::Other, "it leads to " + r.tempName_));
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
    pi::SetLastFileFailure(ErrnoFailure("open", tempGamePath, errno));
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
    pi::SetLastFileFailure(MakeFailure("rename", targetName_, FileFault::NotAFile, kNotAFile));
    return false;
  }
  if (pi::CurrentFileCalls().rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
    pi::SetLastFileFailure(ErrnoFailure("rename", tempName_, errno));
    return false;
  }
  renamed_ = true;
  // The rename is done and cannot be taken back: the failure says so by
  // its action, and names the file whose new name may not last.
  int error = 0;
  if (!SyncDescriptor(folder_, error)) {
    pi::SetLastFileFailure(ErrnoFailure(FileSyncAction, targetName_, error));
    return false;
  }
  return true;
}

int64_t GameFileSize(const std::string& gamePath) {
  struct stat status;
  if (stat(ResolveGamePath(gamePath).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<int64_t>(status.st_size);
}
