// The buffered binary stream over one file, and the opening of a game path
// as one. Reads and writes go through the file calls in use
// (file_calls.h), so a test can watch them or make them fail.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/file_calls.h"
#include "platform/file_layer.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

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

// Why a game path could not be opened for reading. A name that is a link
// leading nowhere is told as such, as the save tells it, not as a file that
// is missing: its links go round (too many of them on the way) or the one
// under the name names nothing.
FileFailure OpenFailure(const std::string& gamePath, int error) {
  struct stat status;
  if (error == ELOOP || ((error == ENOENT || error == ENOTDIR) &&
                         lstat(ResolveGamePath(gamePath).c_str(), &status) == 0 && S_ISLNK(status.st_mode))) {
    return pi::LinkToNothing(gamePath);
  }
  return pi::ErrnoFailure(FileAction::Open, gamePath, error);
}

}  // namespace

// ---- TStream ---------------------------------------------------------------------------

TStream::TStream(int descriptor, std::string path, bool writing)
    : descriptor_(descriptor), path_(std::move(path)), writing_(writing) {}

TStream::~TStream() {
  if (descriptor_ >= 0) Close();
}

void TStream::Fail(FileAction action, FileFault fault, const std::string& cause) {
  if (Failed()) return;
  failure_ = FileFailure{fault, action, path_, cause};
  pi::SetLastFileFailure(failure_);
}

void TStream::FailWithErrno(FileAction action, int error) {
  const FileFailure failure = pi::ErrnoFailure(action, path_, error);
  Fail(action, failure.fault, failure.cause);
}

bool TStream::Readable() {
  if (descriptor_ < 0) {
    Fail(FileAction::Read, FileFault::Other, "the file is closed");
    return false;
  }
  if (writing_) {
    Fail(FileAction::Read, FileFault::Other, "open for writing only");
    return false;
  }
  return true;
}

bool TStream::Writable() {
  if (descriptor_ < 0) {
    Fail(FileAction::Write, FileFault::Other, "the file is closed");
    return false;
  }
  if (!writing_) {
    Fail(FileAction::Write, FileFault::Other, "open for reading only");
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
      FailWithErrno(FileAction::Read, errno);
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
      FailWithErrno(FileAction::Write, put < 0 ? errno : EIO);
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
        Fail(FileAction::Read, FileFault::EndsEarly, "the file ends early");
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
    if (got < 0) FailWithErrno(FileAction::Read, errno);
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
    if (!pi::SyncDescriptor(descriptor_, error)) FailWithErrno(FileAction::SyncData, error);
  }
  if (pi::CurrentFileCalls().close(descriptor_) != 0 && errno != EINTR)
    FailWithErrno(FileAction::Close, errno);
  descriptor_ = -1;
  return !Failed();
}

// ---- Opening files -------------------------------------------------------------------

// Opens a game path for reading without ever waiting: a named pipe or a
// device would hold the open (or the first read) for ever. Only a regular
// file is kept open; the descriptor is back in blocking mode.
int pi::OpenRegularFile(const std::string& gamePath, FileFailure& why) {
  const int descriptor =
      CurrentFileCalls().open(ResolveGamePath(gamePath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (descriptor < 0) {
    why = OpenFailure(gamePath, errno);
    return -1;
  }
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    CurrentFileCalls().close(descriptor);
    why = pi::MakeFailure(FileAction::Open, gamePath, FileFault::NotAFile, pi::kNotAFile);
    return -1;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

std::unique_ptr<TStream> OpenStream(const std::string& gamePath, bool writing) {
  FileFailure why;
  int descriptor = -1;
  if (writing) {
    // Not waiting matters here too: a named pipe nobody reads would hold
    // the open for ever.
    descriptor = pi::CurrentFileCalls().open(ResolveGamePath(gamePath).c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      why = pi::ErrnoFailure(FileAction::Open, gamePath, errno);
    } else {
      struct stat status;
      if (fstat(descriptor, &status) != 0 || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        pi::CurrentFileCalls().close(descriptor);
        descriptor = -1;
        why = pi::MakeFailure(FileAction::Open, gamePath, FileFault::NotAFile, pi::kNotAFile);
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
