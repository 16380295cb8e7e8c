// Game paths, the file calls in use, and failures: how the file layer names
// a file and words what went wrong with it. A failure is reported as a
// value, never raised: the save and load commands decide what the player is
// told.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/backend.h"
#include "platform/file_calls.h"
#include "platform/file_layer.h"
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

// The verb each action reads with in "cannot <verb> <file>: <cause>", in
// the order of FileAction. A sync of a file's data completes its write, and
// a failed one reads as the write.
struct ActionVerb {
  FileAction action;
  const char* verb;
};
constexpr ActionVerb kActionVerbs[] = {
    {FileAction::Open, "open"},       {FileAction::Read, "read"},     {FileAction::Write, "write"},
    {FileAction::SyncData, "write"},  {FileAction::Close, "close"},   {FileAction::Rename, "rename"},
    {FileAction::SyncFolder, "sync"}, {FileAction::Remove, "remove"}, {FileAction::Lock, "lock"},
};
constexpr bool VerbsFollowTheActions() {
  for (size_t i = 0; i < std::size(kActionVerbs); ++i) {
    if (static_cast<size_t>(kActionVerbs[i].action) != i) return false;
  }
  return static_cast<size_t>(FileAction::Lock) + 1 == std::size(kActionVerbs);
}
static_assert(VerbsFollowTheActions());

// A cause stands after a reason's prefix of up to 24 characters
// ("cannot rename save.tmp: "), and the two must fit the 48 of a message
// line. The system's words for a missing file are one more, and stay as
// every player knows them: the prefixes that meet them are shorter (a
// remove that finds nothing has done its work, and a rename that finds
// nothing is told in words of its own).
constexpr size_t kMostCauseCharacters = 24;

// Fewer words for the system's texts that are longer, for the errnos a file
// call can give; any other long one is told by its number.
struct ShortCause {
  int error;
  const char* text;
};
constexpr ShortCause kShortCauses[] = {
    {ENXIO, "no such device/address"},      {EAGAIN, "temporarily unavailable"},
    {EXDEV, "cross-device link"},           {ENFILE, "system file table full"},
    {ENOTTY, "inappropriate ioctl"},        {ERANGE, "result out of range"},
    {EDEADLK, "deadlock avoided"},          {ELOOP, "too many symbolic links"},
    {EOVERFLOW, "value too large"},         {EBADFD, "descriptor in bad state"},
    {EILSEQ, "illegal byte sequence"},      {ENOBUFS, "no buffer space"},
    {ENOTCONN, "endpoint not connected"},   {ESHUTDOWN, "endpoint shut down"},
    {ENOKEY, "required key unavailable"},   {EKEYREJECTED, "key rejected"},
    {EHWPOISON, "memory hardware error"},   {ECOMM, "communication error"},
    {EINPROGRESS, "operation in progress"},
};
constexpr bool ShortCausesFit() {
  for (const ShortCause& shorter : kShortCauses) {
    if (std::char_traits<char>::length(shorter.text) > kMostCauseCharacters) return false;
  }
  return true;
}
static_assert(ShortCausesFit());

}  // namespace

const pi::FileCalls& pi::SystemFileCalls() { return kSystemCalls; }
const pi::FileCalls& pi::CurrentFileCalls() { return currentCalls; }
void pi::UseFileCalls(const FileCalls& calls) { currentCalls = calls; }

// ---- Paths -----------------------------------------------------------------------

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

int64_t GameFileSize(const std::string& gamePath) {
  struct stat status;
  if (stat(ResolveGamePath(gamePath).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<int64_t>(status.st_size);
}

// ---- Failures --------------------------------------------------------------------

std::string pi::ErrnoText(int error) {
  // The system's words, never its "Unknown error N" for a number it has
  // none for: that one reads as every other number told without words.
  const char* words = strerrordesc_np(error);
  if (words == nullptr) return "system error " + std::to_string(error);
  std::string text = words;
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  if (text.size() <= kMostCauseCharacters || error == ENOENT) return text;
  for (const ShortCause& shorter : kShortCauses) {
    if (shorter.error == error) return shorter.text;
  }
  return "system error " + std::to_string(error);
}

FileFault pi::FaultOf(int error) {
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

FileFailure pi::MakeFailure(FileAction action, const std::string& gamePath, FileFault fault,
                            std::string cause) {
  return FileFailure{fault, action, ShownName(gamePath), std::move(cause)};
}

FileFailure pi::LinkToNothing(const std::string& gamePath) {
  return MakeFailure(FileAction::Open, gamePath, FileFault::BrokenLink, kLinkToNothing);
}

FileFailure pi::ErrnoFailure(FileAction action, const std::string& gamePath, int error) {
  const FileFault fault = FaultOf(error);
  return MakeFailure(action, gamePath, fault, fault == FileFault::NotAFile ? kNotAFile : ErrnoText(error));
}

// A sync the file system cannot do (a device, a pipe, a file system without
// one: EINVAL) is no failure, as there is nothing more to make durable.
// EROFS is not that: a file system that hit an error and fell back to
// read-only answers a sync with it, and what was written may never reach
// the disk.
bool pi::SyncDescriptor(int descriptor, int& error) {
  if (CurrentFileCalls().fsync(descriptor) == 0) return true;
  error = errno;
  return error == EINVAL;
}

std::string FileFailure::Text() const {
  if (fault == FileFault::NotAFile) return file + " is " + pi::kNotAFile;
  if (fault == FileFault::BrokenLink) return file + " is " + pi::kLinkToNothing;
  return std::string("cannot ") + kActionVerbs[static_cast<size_t>(action)].verb + " " + file + ": " + cause;
}

const FileFailure& LastFileFailure() { return lastFileFailure; }

void pi::SetLastFileFailure(FileFailure failure) {
  SetLastError(failure.Text());
  lastFileFailure = std::move(failure);
}
