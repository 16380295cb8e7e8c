// One call of the file layer failing, with each errno a player's disk can
// give: the save, the load and the start-up's read of the tuning values each
// refuse with the reason or go on as if nothing had happened.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/savegame/save_file.h"
#include "game/savegame/savegame.h"
#include "game/startup/startup.h"
#include "game/state/tuning.h"
#include "savegame/save_fault_support.h"
#include "savegame/save_files.h"
#include "support/game_fixture.h"

namespace {

using namespace savetest;
namespace fs = std::filesystem;

// The errnos a player's disk can give, in the order of the table's columns,
// with the words the player reads for each.
struct Errno {
  const char* name;
  int error;
  const char* cause;
};
constexpr Errno kErrnos[] = {
    {"EIO", EIO, "input/output error"},          {"ENOSPC", ENOSPC, "no space left on device"},
    {"EDQUOT", EDQUOT, "disk quota exceeded"},   {"EACCES", EACCES, "permission denied"},
    {"EROFS", EROFS, "read-only file system"},   {"EINVAL", EINVAL, "invalid argument"},
    {"EINTR", EINTR, "interrupted system call"}, {"ELOOP", ELOOP, "too many symbolic links"},
};
constexpr size_t kErrnoCount = std::size(kErrnos);

// What an operation does when one of its file calls fails with one errno,
// as the letters of the table write it.
enum Then : char {
  Refused = 'R',   // the reason is told; the old save, the running game, the start-up as they were
  Done = 'D',      // the failure costs nothing: saved, loaded, read
  Replaced = 'N',  // the save is told it failed, yet save.dat already holds the new save
  Linked = 'L',    // refused as the file's links would be: "save.dat is a link to nothing"
};

enum Operation { Save, Load, Tuning };

// One call an operation makes, failed with each errno in turn. Each refusal
// reads `reason` followed by the cause.
struct CallRow {
  Operation operation;
  const char* call;  // as the journal names it
  int turn;          // which call of that name fails
  const char* reason;
  const char* then;  // a letter of Then for each errno, in kErrnos' order
};

// Only the calls each operation makes: the load and the tuning read open,
// read and close; the save locks the folder, clears the temporary name,
// writes a new file, syncs it, renames it over the old one and syncs the
// folder. Columns: EIO ENOSPC EDQUOT EACCES EROFS
// EINVAL EINTR ELOOP.
const CallRow kCallRows[] = {
    // The folder the new save is made in, opened to be locked and later
    // synced: a folder that cannot be opened cannot be locked. An
    // interrupted open is not tried again: the save is refused and S can be
    // pressed again.
    {Save, "open <folder>", 1, "cannot lock save.dat: ", "RRRRRRRR"},
    // An interrupted lock is asked again.
    {Save, "flock <folder>", 1, "cannot lock save.dat: ", "RRRRRRDR"},
    // Whatever stands under the temporary name must go first. With nothing
    // there, a clearing that fails costs nothing: the new file is made
    // where nothing stands.
    {Save, "unlink save.tmp", 1, "", "DDDDDDDD"},
    {Save, "open save.tmp", 1, "cannot write save.tmp: ", "RRRRRRRR"},
    // Half-way through the file. An interrupted write is made again.
    {Save, "write save.tmp", 2, "cannot write save.tmp: ", "RRRRRRDR"},
    // EINVAL: the file system has no sync for this file, so there is nothing
    // more to make durable. EROFS is a file system that fell back to
    // read-only after an error, whose data may never reach the disk. An
    // interrupted sync is not tried again: the save is refused.
    {Save, "fsync save.tmp", 1, "cannot write save.tmp: ", "RRRRRDRR"},
    // An interrupted close is taken as done, not made again: the descriptor
    // is gone whatever close says, and the data were synced before it.
    {Save, "close save.tmp", 1, "cannot write save.tmp: ", "RRRRRRDR"},
    // An interrupted rename is not tried again: the save is refused.
    {Save, "rename save.tmp save.dat", 1, "cannot rename save.tmp: ", "RRRRRRRR"},
    // After the rename nothing can bring the old save back; both files
    // were synced, so a power cut leaves one of them. EINVAL: a file system
    // that cannot sync a folder, where there is nothing more to do.
    {Save, "fsync <folder>", 1, "new save.dat unsynced: ", "NNNNNDNN"},
    // The folder's sync has answered; its close carries nothing to the disk
    // and is not asked.
    {Save, "close <folder>", 1, "", "DDDDDDDD"},

    // An interrupted open is not tried again: the load is refused and L can
    // be pressed again. An open that meets too many links has met links
    // that go round.
    {Load, "open save.dat", 1, "cannot read save.dat: ", "RRRRRRRL"},
    // An interrupted read is made again.
    {Load, "read save.dat", 1, "cannot read save.dat: ", "RRRRRRDR"},
    // Every byte is in before the close, which cannot lose any of them on a
    // file only read: its answer is not asked.
    {Load, "close save.dat", 1, "", "DDDDDDDD"},

    // An interrupted open is not tried again: the start is refused.
    {Tuning, "open values.dat", 1, "cannot open gameart/values.dat: ", "RRRRRRRL"},
    // An interrupted read is made again.
    {Tuning, "read values.dat", 1, "cannot read gameart/values.dat: ", "RRRRRRDR"},
    // The tuning read answers with every failure of its stream, the close's
    // too, although each line was read: a start refused is the cautious
    // side. An interrupted close is taken as done, as for the save.
    {Tuning, "close values.dat", 1, "cannot close gameart/values.dat: ", "RRRRRRDR"},
};

// One call failed once with one errno, and what the player then reads.
struct Failing {
  const char* call;
  int turn;
  int error;
  Then then;
  std::string reason;  // "" where the failure costs nothing
};

class FileCallFaultsTest : public SaveFaultsTest {
 protected:
  void SetUp() override {
    SaveFaultsTest::SetUp();
    // A save of the running game: what every save that goes through must
    // write, and the file every load reads, into a game played on since.
    {
      journal::Installed unsynced(scratch_.path());
      script::HitKey(KeyS);
      SaveGame();
    }
    ASSERT_EQ(MessageLine1, "GAME SAVED");
    file_ = ReadBytes(SavePath());
    ASSERT_EQ(static_cast<int64_t>(file_.size()), kFileBytes);
    saved_.Take();
    LeavePlayedTraces();
    played_.Take();
    ASSERT_FALSE(saved_.Unchanged());
    std::string whyNot;
    ASSERT_TRUE(LoadSaveBytes(file_.data(), file_.size(), whyNot)) << whyNot;
    std::filesystem::create_directory(tuning_.path() + "/gameart");
    // Every line ends in 3: the starting bank is 30000, the trade profit 600.
    std::string lines;
    for (int32_t line = 0; line < 16; ++line) lines += "a value 3\n";
    std::ofstream(tuning_.path() + "/gameart/values.dat", std::ios::binary) << lines;
  }

  // Compared a piece at a time: a 12.6 MB copy for each of dozens of saves
  // would cost more than the saves.
  bool SaveHolds(const std::vector<uint8_t>& bytes) const {
    std::ifstream in(SavePath(), std::ios::binary | std::ios::ate);
    if (!in || static_cast<size_t>(in.tellg()) != bytes.size()) return false;
    in.seekg(0);
    static std::vector<char> piece(1 << 20);
    for (size_t at = 0; at < bytes.size(); at += piece.size()) {
      const size_t take = std::min(piece.size(), bytes.size() - at);
      if (!in.read(piece.data(), static_cast<std::streamsize>(take))) return false;
      if (std::memcmp(piece.data(), bytes.data() + at, take) != 0) return false;
    }
    return true;
  }

  // The message lines start at x 275, the bridge picture at x 665: a reason
  // longer than 48 characters would run over the picture.
  static void ExpectClearOfTheBridge() {
    EXPECT_LE(275 + 8 * static_cast<int64_t>(MessageLine2.size()), 665) << MessageLine2;
  }

  void ExpectSave(const Failing& failing) {
    const std::vector<uint8_t> old(100, 0x5A);
    WriteBytes(SavePath(), old);
    {
      journal::Installed installed(scratch_.path(), failing.call, failing.error, failing.turn);
      PressSave();
      EXPECT_EQ(journal::failed, 1);
    }
    EXPECT_EQ(MessageLine1, failing.then == Done ? "GAME SAVED" : "GAME NOT SAVED");
    EXPECT_EQ(MessageLine2, failing.reason);
    ExpectClearOfTheBridge();
    EXPECT_TRUE(SaveHolds(failing.then == Refused ? old : file_));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
  }

  void ExpectLoad(const Failing& failing) {
    WriteBytes(SavePath(), file_);
    LeavePlayedTraces();
    {
      journal::Installed installed(scratch_.path(), failing.call, failing.error, failing.turn);
      PressLoad();
      EXPECT_EQ(journal::failed, 1);
    }
    EXPECT_EQ(MessageLine1, failing.then == Done ? "GAME LOADED" : "GAME NOT LOADED");
    EXPECT_EQ(MessageLine2, failing.reason);
    ExpectClearOfTheBridge();
    EXPECT_TRUE(failing.then == Done ? saved_.Unchanged() : played_.Unchanged());
    // The running game is the file's again, as the saves expect it.
    std::string whyNot;
    ASSERT_TRUE(LoadSaveBytes(file_.data(), file_.size(), whyNot)) << whyNot;
  }

  // The read itself, then the start-up that reads it. Only the part the
  // file layer words is pinned here; start-up says it its own way around.
  void ExpectTuning(const Failing& failing) {
    SetProgramFolder(tuning_.path());
    SetAllTuningValues(5);
    {
      journal::Installed installed(tuning_.path(), failing.call, failing.error, failing.turn);
      const FileFailure failure = ReadValuesFile();
      EXPECT_EQ(journal::failed, 1);
      if (failing.then == Done) {
        EXPECT_EQ(failure.fault, FileFault::None) << failure.Text();
      } else {
        EXPECT_EQ(failure.Text(), failing.reason);
      }
    }
    if (failing.then == Done) {
      EXPECT_EQ(StartingBank, 30000);
      EXPECT_EQ(TradeProfitRandomMax, 600);
    } else {
      journal::Installed installed(tuning_.path(), failing.call, failing.error, failing.turn);
      testing::internal::CaptureStderr();
      EXPECT_FALSE(StartNewGame());
      testing::internal::GetCapturedStderr();
      EXPECT_NE(StartFailure().find(failing.reason), std::string::npos) << StartFailure();
    }
    SetProgramFolder(scratch_.path());
  }

  void Expect(Operation operation, const Failing& failing) {
    switch (operation) {
      case Save:
        ExpectSave(failing);
        break;
      case Load:
        ExpectLoad(failing);
        break;
      case Tuning:
        ExpectTuning(failing);
        break;
    }
  }

  std::vector<uint8_t> file_;
  StateSnapshot saved_;   // the game as the file holds it
  StateSnapshot played_;  // the game played on: where every load starts
  ScratchFolder tuning_;
};

TEST_F(FileCallFaultsTest, EachCallThatFailsIsRefusedWithItsReasonOrCostsNothing) {
  for (const CallRow& row : kCallRows) {
    ASSERT_EQ(std::strlen(row.then), kErrnoCount) << row.call;
    for (size_t column = 0; column < kErrnoCount; ++column) {
      const Errno& fault = kErrnos[column];
      SCOPED_TRACE(std::string(row.call) + " fails with " + fault.name);
      const Then then = static_cast<Then>(row.then[column]);
      ASSERT_TRUE(then == Refused || then == Done || then == Replaced || then == Linked) << row.then;
      ASSERT_TRUE(then != Replaced || row.operation == Save) << row.then;
      ASSERT_TRUE(then != Linked || row.operation != Save) << row.then;
      const std::string linked = row.operation == Load ? "save.dat" : "gameart/values.dat";
      const std::string reason = then == Done     ? ""
                                 : then == Linked ? linked + " is a link to nothing"
                                                  : std::string(row.reason) + fault.cause;
      Expect(row.operation, {row.call, row.turn, fault.error, then, reason});
    }
  }
}

// A name that is gone when a call looks for it: the folder or the new file
// gone from under the lock, or no save.dat at all. Each reason is whole,
// as no prefix before "no such file or directory" fits them all.
TEST_F(FileCallFaultsTest, NamesThatAreGoneAreToldPlainly) {
  struct Row {
    Operation operation;
    const char* call;
    Then then;
    const char* reason;
  };
  const Row rows[] = {
      // No folder to lock is no place to make the new file in.
      {Save, "open <folder>", Refused, "cannot write save.tmp: no such file or directory"},
      {Save, "flock <folder>", Refused, "cannot lock save.dat: no such file or directory"},
      // Nothing under the temporary name: the clearing is done.
      {Save, "unlink save.tmp", Done, ""},
      {Save, "open save.tmp", Refused, "cannot write save.tmp: no such file or directory"},
      {Save, "rename save.tmp save.dat", Refused, "save.tmp vanished before its rename"},
      {Save, "fsync <folder>", Replaced, "new save.dat unsynced: no such file or directory"},
      {Load, "open save.dat", Refused, "no saved game found"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.call) + " fails with ENOENT");
    Expect(row.operation, {row.call, 1, ENOENT, row.then, row.reason});
  }
}

}  // namespace
