// Game paths and the buffered binary stream over one file. A failure is
// reported, never raised: the save and load commands decide what the player
// is told.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

std::string programFolder = ".";

// The path with the game's separators turned into ours and its leading
// ".\" dropped: "gameart/values.dat".
std::string NormalPath(const std::string& gamePath) {
  std::string path = gamePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  while (path.size() >= 2 && path[0] == '.' && path[1] == '/') path.erase(0, 2);
  return path;
}

constexpr bool LittleEndianHost = std::endian::native == std::endian::little;

void DecodeInts(const unsigned char* bytes, int32_t* values, size_t count) {
  if constexpr (LittleEndianHost) {
    std::memcpy(values, bytes, count * 4);
  } else {
    for (size_t i = 0; i < count; ++i, bytes += 4) {
      const uint32_t word =
          uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
      values[i] = static_cast<int32_t>(word);
    }
  }
}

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

}  // namespace

// ---- Paths and errors --------------------------------------------------------------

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

// ---- TStream ---------------------------------------------------------------------------

TStream::TStream(std::FILE* file, std::string path, bool writing)
    : file_(file), path_(std::move(path)), writing_(writing) {}

TStream::~TStream() {
  if (file_ != nullptr) Close();
}

void TStream::Fail(const char* action, const std::string& reason) {
  if (failed_) return;
  failed_ = true;
  error_ = std::string("cannot ") + action + " " + path_ + ": " + reason;
  pi::SetLastError(error_);
}

bool TStream::Readable() {
  if (file_ == nullptr) {
    Fail("read", "the file is closed");
    return false;
  }
  if (writing_) {
    Fail("read", "the file is open for writing");
    return false;
  }
  return true;
}

bool TStream::Writable() {
  if (file_ == nullptr) {
    Fail("write", "the file is closed");
    return false;
  }
  if (!writing_) {
    Fail("write", "the file is open for reading");
    return false;
  }
  return !failed_;
}

bool TStream::FillBuffer() {
  if (bufferPos_ > 0) {
    std::memmove(buffer_, buffer_ + bufferPos_, bufferEnd_ - bufferPos_);
    bufferEnd_ -= bufferPos_;
    bufferPos_ = 0;
  }
  if (bufferEnd_ == sizeof buffer_) return true;
  const size_t got = std::fread(buffer_ + bufferEnd_, 1, sizeof buffer_ - bufferEnd_, file_);
  if (got == 0 && std::ferror(file_)) Fail("read", pi::ErrnoText(errno));
  bufferEnd_ += got;
  return got > 0;
}

bool TStream::Ensure(size_t count) {
  while (bufferEnd_ - bufferPos_ < count) {
    if (!FillBuffer()) return false;
  }
  return true;
}

bool TStream::FlushBuffer() {
  if (bufferEnd_ == 0) return !failed_;
  const size_t put = std::fwrite(buffer_, 1, bufferEnd_, file_);
  if (put != bufferEnd_) Fail("write", pi::ErrnoText(errno));
  bufferEnd_ = 0;
  return !failed_;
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
        Fail("read", "the file ends early");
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

bool TStream::WriteInt(int32_t value) { return WriteInts(&value, 1); }

bool TStream::WriteInts(const int32_t* values, size_t count) {
  if (!Writable()) return false;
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
  if (file_ == nullptr) return !failed_;
  if (writing_) {
    FlushBuffer();
    if (std::fflush(file_) != 0) Fail("write", pi::ErrnoText(errno));
    // No fsync: it is a 20 ms wait on the disk per save, and a save is
    // written beside the old one and renamed over it, an order the file
    // system keeps (ext4 flushes a file replaced by rename), so a power cut
    // leaves the old save or the new one, never a torn one.
  }
  if (std::fclose(file_) != 0) Fail("close", pi::ErrnoText(errno));
  file_ = nullptr;
  return !failed_;
}

// ---- Opening and handling files -------------------------------------------------------

std::unique_ptr<TStream> OpenStream(const std::string& gamePath, bool writing) {
  std::FILE* file = std::fopen(ResolveGamePath(gamePath).c_str(), writing ? "wb" : "rb");
  if (file == nullptr) {
    pi::SetLastError("cannot open " + pi::ShownName(gamePath) + ": " + pi::ErrnoText(errno));
    return nullptr;
  }
  return std::unique_ptr<TStream>(new TStream(file, pi::ShownName(gamePath), writing));
}

std::unique_ptr<TStream> OpenFileForRead(const std::string& gamePath) { return OpenStream(gamePath, false); }

std::unique_ptr<TStream> OpenFileForWrite(const std::string& gamePath) { return OpenStream(gamePath, true); }

bool RenameGameFile(const std::string& fromGamePath, const std::string& toGamePath) {
  if (std::rename(ResolveGamePath(fromGamePath).c_str(), ResolveGamePath(toGamePath).c_str()) == 0)
    return true;
  pi::SetLastError("cannot rename " + pi::ShownName(fromGamePath) + " to " + pi::ShownName(toGamePath) +
                   ": " + pi::ErrnoText(errno));
  return false;
}

bool RemoveGameFile(const std::string& gamePath) {
  if (std::remove(ResolveGamePath(gamePath).c_str()) == 0) return true;
  pi::SetLastError("cannot remove " + pi::ShownName(gamePath) + ": " + pi::ErrnoText(errno));
  return false;
}

int64_t GameFileSize(const std::string& gamePath) {
  struct stat status;
  if (stat(ResolveGamePath(gamePath).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<int64_t>(status.st_size);
}
