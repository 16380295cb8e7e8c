// Every reason S and L can put on the second message line fits it: the line
// starts at x 275 and the bridge picture at x 665, 48 characters of 8
// pixels. The failures are built as the file layer builds them, for every
// step a save or a load can fail at, every errno of the system and one it
// does not know, and every failure that is no errno.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "game/savegame/save_file.h"
#include "platform/file_layer.h"
#include "platform/platform.h"

namespace {

namespace pi = platform_internal;

constexpr size_t kMostCharacters = 48;

constexpr FileAction kActions[] = {
    FileAction::Open,   FileAction::Read,       FileAction::Write,  FileAction::SyncData, FileAction::Close,
    FileAction::Rename, FileAction::SyncFolder, FileAction::Remove, FileAction::Lock,
};

// The errnos of Linux run from 1 to 133; 4000 is one no system gives.
std::vector<int> EveryErrno() {
  std::vector<int> errors;
  for (int error = 1; error <= 133; ++error) errors.push_back(error);
  errors.push_back(4000);
  return errors;
}

// The failures the file layer words itself, each with the code it carries.
struct OwnCause {
  FileFault fault;
  const char* cause;
};
constexpr OwnCause kOwnCauses[] = {
    {FileFault::NotAFile, "not a file"},           {FileFault::BrokenLink, "a link to nothing"},
    {FileFault::EndsEarly, "the file ends early"}, {FileFault::Busy, "another program holds it"},
    {FileFault::Other, "it leads to save.tmp"},    {FileFault::Other, "the file is closed"},
    {FileFault::Other, "open for reading only"},   {FileFault::Other, "open for writing only"},
};

// Every failure of `file` the layer can build: by errno and by its own words.
std::vector<FileFailure> EveryFailureOf(const std::string& gamePath) {
  std::vector<FileFailure> failures;
  for (FileAction action : kActions) {
    for (int error : EveryErrno()) failures.push_back(pi::ErrnoFailure(action, gamePath, error));
    for (const OwnCause& own : kOwnCauses) {
      failures.push_back(pi::MakeFailure(action, gamePath, own.fault, own.cause));
    }
  }
  return failures;
}

// The reasons that are empty or too long, each with the failure behind it.
std::vector<std::string> Unfit(const std::vector<FileFailure>& failures,
                               std::string (*why)(const FileFailure&)) {
  std::vector<std::string> unfit;
  for (const FileFailure& failure : failures) {
    const std::string reason = why(failure);
    if (reason.empty() || reason.size() > kMostCharacters) {
      unfit.push_back(failure.Text() + " -> \"" + reason + "\" (" + std::to_string(reason.size()) + ")");
    }
  }
  return unfit;
}

TEST(FailureReasons, EverySaveReasonFitsBeforeTheBridge) {
  std::vector<FileFailure> failures;
  for (const char* path : {".\\save.dat", ".\\save.tmp"}) {
    for (const FileFailure& failure : EveryFailureOf(path)) {
      // A name that is gone when it is removed has gone as asked: never a
      // failure (the save clears its temporary name so).
      if (failure.action == FileAction::Remove && failure.fault == FileFault::Missing) continue;
      failures.push_back(failure);
    }
  }
  ASSERT_GT(failures.size(), 2000u);
  EXPECT_EQ(Unfit(failures, WhyNotSaved), std::vector<std::string>{});
}

TEST(FailureReasons, EveryLoadReasonFitsBeforeTheBridge) {
  EXPECT_EQ(Unfit(EveryFailureOf(".\\save.dat"), WhyNotLoaded), std::vector<std::string>{});
}

// Failures the machine can give, word for word, where the system's own
// words would not fit and the game says them shorter, and where the game
// says the whole reason in its own sentence. The two longest meet the
// limit of 48 and do not pass it.
TEST(FailureReasons, ShortenedCausesAndTheGamesOwnSentencesReadWordForWord) {
  struct Case {
    std::string (*why)(const FileFailure&);  // WhyNotSaved for S, WhyNotLoaded for L
    FileAction action;
    const char* path;
    int error;
    const char* reason;
  };
  const Case cases[] = {
      // A folder on the way reached through links that go round.
      {WhyNotSaved, FileAction::Rename, ".\\save.tmp", ELOOP,
       "cannot rename save.tmp: too many symbolic links"},
      // A network or user-space file system whose server has gone.
      {WhyNotSaved, FileAction::Rename, ".\\save.tmp", ENOTCONN,
       "cannot rename save.tmp: endpoint not connected"},
      {WhyNotLoaded, FileAction::Read, ".\\save.dat", ENOTCONN,
       "cannot read save.dat: endpoint not connected"},
      // A network file system without a lock service.
      {WhyNotSaved, FileAction::Lock, ".\\save.dat", ENOLCK, "cannot lock save.dat: no locks available"},
      // The load never waits to open: another program's lease on the file.
      {WhyNotLoaded, FileAction::Open, ".\\save.dat", EAGAIN,
       "cannot read save.dat: temporarily unavailable"},
      // The game's folder gone, before the save and after its rename.
      {WhyNotSaved, FileAction::Open, ".\\save.tmp", ENOENT,
       "cannot write save.tmp: no such file or directory"},
      {WhyNotSaved, FileAction::Rename, ".\\save.tmp", ENOENT, "save.tmp vanished before its rename"},
      {WhyNotSaved, FileAction::SyncFolder, ".\\save.dat", ENOENT,
       "new save.dat unsynced: no such file or directory"},
      {WhyNotLoaded, FileAction::Open, ".\\save.dat", ENOENT, "no saved game found"},
  };
  for (const Case& c : cases) {
    const FileFailure failure = pi::ErrnoFailure(c.action, c.path, c.error);
    SCOPED_TRACE(failure.Text());
    EXPECT_EQ(c.why(failure), c.reason);
  }
}

}  // namespace
