// Game paths and the buffered binary stream over one file. A failure is
// reported as a value, never raised: the save and load commands decide what
// the player is told.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/backend.h"
#include "platform/file_calls.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

std::string programFolder = ".";
FileFailure lastFileFailure;

int OpenCall(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

constexpr pi::FileCalls kSystemCalls = {OpenCall, ::read, ::write, ::fsync, ::close, ::rename};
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

// Syncs the folder holding `path`, so that a rename into it is on the disk.
bool SyncFolderOf(const std::string& path, int& error) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int descriptor = pi::CurrentFileCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (descriptor < 0) {
    error = errno;
    return false;
  }
  const bool synced = SyncDescriptor(descriptor, error);
  pi::CurrentFileCalls().close(descriptor);
  return synced;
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

bool RenameGameFile(const std::string& fromGamePath, const std::string& toGamePath) {
  const std::string from = ResolveGamePath(fromGamePath);
  const std::string to = ResolveGamePath(toGamePath);
  // Only files change names. A folder, a pipe or a device under the
  // target's name is the player's, not an old file, and is not replaced;
  // one under the source's name (a device that swallowed every write) must
  // not take the target's place as if it held the data.
  struct stat status;
  if (stat(to.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    pi::SetLastFileFailure(MakeFailure("rename", toGamePath, FileFault::NotAFile, kNotAFile));
    return false;
  }
  if (stat(from.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    pi::SetLastFileFailure(MakeFailure("rename", fromGamePath, FileFault::NotAFile, kNotAFile));
    return false;
  }
  if (pi::CurrentFileCalls().rename(from.c_str(), to.c_str()) != 0) {
    pi::SetLastFileFailure(ErrnoFailure("rename", fromGamePath, errno));
    return false;
  }
  // The rename is done and cannot be taken back: the failure says so by
  // its action, and names the file whose new name may not last.
  int error = 0;
  if (!SyncFolderOf(to, error)) {
    pi::SetLastFileFailure(ErrnoFailure(FileSyncAction, toGamePath, error));
    return false;
  }
  return true;
}

bool RemoveGameFile(const std::string& gamePath) {
  if (unlink(ResolveGamePath(gamePath).c_str()) == 0) return true;
  pi::SetLastFileFailure(ErrnoFailure("remove", gamePath, errno));
  return false;
}

int64_t GameFileSize(const std::string& gamePath) {
  struct stat status;
  if (stat(ResolveGamePath(gamePath).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<int64_t>(status.st_size);
}
