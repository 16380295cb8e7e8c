// A save that cannot be written, and copies of the game sharing a folder: the
// old save stays, the running game stays, the player is told why, the game
// goes on.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/savegame/savegame.h"
#include "platform/file_calls.h"
#include "savegame/save_fault_support.h"
#include "savegame/save_files.h"
#include "support/game_fixture.h"
#include "support/odd_files.h"

namespace {

using namespace savetest;
namespace fs = std::filesystem;

// The user a root test gives its rights up to.
constexpr uid_t kNobody = 65534;

// A child process of the test running `work`, with what it says coming back
// through a pipe. Its state is a copy of the test's, so it may give up rights
// or play on. Given a `go` pipe it begins only when the test closes that
// pipe's writing end, so that several begin at the same moment.
struct Child {
  pid_t pid;
  int says;
};
Child StartChild(const std::function<std::string()>& work, const int* go = nullptr) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, -1};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    // A child that never ends would hold the test for ever.
    alarm(60);
    char byte;
    if (go != nullptr && (close(go[1]) != 0 || read(go[0], &byte, 1) != 0)) _exit(3);
    std::string said;
    try {
      said = work();
    } catch (...) {
      _exit(2);
    }
    const ssize_t put = write(pipeEnds[1], said.data(), said.size());
    _exit(put == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  return {pid, pipeEnds[0]};
}
// What the child said, once it has ended well.
std::string Collect(const Child& child) {
  std::string said;
  char piece[256];
  for (ssize_t got; (got = read(child.says, piece, sizeof piece)) > 0;) said.append(piece, got);
  close(child.says);
  int status = 0;
  if (child.pid < 0 || waitpid(child.pid, &status, 0) != child.pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "the child failed: " + said;
  }
  return said;
}
std::string InChild(const std::function<std::string()>& work) { return Collect(StartChild(work)); }

// S in a copy of the game, and what the message lines then say.
std::string SaveAndSay() {
  script::HitKey(savetest::KeyS);
  SaveGame();
  return MessageLine1 + "|" + MessageLine2;
}

// Marks the game so that a file shows whose it is, at its first value and
// among its last.
void MarkTheGame(int32_t mark) {
  SectorGrid[0][0][0] = mark;
  BankedCredits = mark;
}

// The largest file this process may write, for as long as it stands; a
// write past it fails with EFBIG instead of raising a signal.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldAction_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldAction_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_;
  void (*oldAction_)(int);
};

// ---- Saving ------------------------------------------------------------------

TEST_F(SaveFaultsTest, SavePathThatIsAFolderIsNotSaved) {
  fs::create_directory(SavePath());
  PressSave();
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "save.dat is not a file");
  EXPECT_TRUE(fs::is_directory(SavePath()));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
}

TEST_F(SaveFaultsTest, MissingProgramFolderIsNotSaved) {
  SetProgramFolder(scratch_.path() + "/gone");
  PressSave();
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "cannot write save.tmp: no such file or directory");
  EXPECT_TRUE(FolderEntries().empty());
}

// A write that fails half-way, as a full disk fails it: past the size limit
// set here the kernel takes no more bytes of the file (EFBIG), a real
// failure of the real write.
TEST_F(SaveFaultsTest, WriteThatFailsHalfWayKeepsTheOldSave) {
  const std::vector<uint8_t> old(kFileBytes, 0x5A);
  WriteBytes(SavePath(), old);
  {
    FileSizeLimit limit(1 << 20);
    PressSave();
  }
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "cannot write save.tmp: file too large");
  EXPECT_TRUE(ReadBytes(SavePath()) == old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});

  // Once the disk has room again the next S saves.
  PressSave();
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  EXPECT_TRUE(ValuesOf(ReadBytes(SavePath())) == SavedValues());
}

// A folder the save cannot use, the game's own or the one a link under
// save.dat leads to, by its rights for a user who does not own it (another
// user's home folder is often 0711). One the user may not write into cannot
// take the new file, whatever its read right, and the player is told so. A
// drop folder, which may be written into but not read, cannot be opened for
// the lock that keeps two copies' saves apart, and the player is told that.
// Root writes into and reads any folder, so the save is made in a child
// process that gave root up first, and CI, which runs as root, runs this
// too; a test run by another user takes the rights as the folder's owner.
TEST_F(SaveFaultsTest, FolderWithoutTheRightsKeepsTheOldSave) {
  constexpr const char* kCannotWrite = "GAME NOT SAVED|cannot write save.tmp: permission denied";
  constexpr const char* kCannotLock = "GAME NOT SAVED|cannot lock save.dat: permission denied";
  struct Mode {
    unsigned mode;
    const char* said;
  };
  const Mode modes[] = {
      {0555, kCannotWrite},  // read, search
      {0511, kCannotWrite},  // search only
      {0711, kCannotWrite},  // search only, as a home folder
      {0500, kCannotWrite},  // nothing at all
      {0733, kCannotLock},   // write and search: a drop folder
      {0333, kCannotLock},   // the same
  };
  ScratchFolder elsewhere;
  const std::string linked = elsewhere.path() + "/kept.dat";
  const std::vector<uint8_t> old(100, 0x5A);
  const bool root = geteuid() == 0;
  const uid_t user = root ? kNobody : geteuid();
  for (const bool throughALink : {false, true}) {
    for (const Mode& m : modes) {
      SCOPED_TRACE(
          std::string(throughALink ? "save.dat links into a folder of mode " : "the game's folder, mode ") +
          std::to_string(m.mode / 64) + std::to_string(m.mode / 8 % 8) + std::to_string(m.mode % 8));
      const std::string& folder = throughALink ? elsewhere.path() : scratch_.path();
      WriteBytes(throughALink ? linked : SavePath(), old);
      if (throughALink) fs::create_symlink(linked, SavePath());
      // The game's folder, where only the link lies, is the user's own.
      ASSERT_EQ(chown(scratch_.path().c_str(), throughALink ? user : 0, static_cast<gid_t>(-1)), 0)
          << std::strerror(errno);
      // Root keeps the folder as another user's, and the user meets its
      // rights for others; anyone else meets them as its owner.
      const unsigned others = m.mode & 07;
      ASSERT_EQ(chmod(folder.c_str(), root ? m.mode : others << 6), 0) << std::strerror(errno);
      const std::string said = InChild([] {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
          return std::string("still root");
        return SaveAndSay();
      });
      fs::permissions(folder, fs::perms::owner_all);
      EXPECT_EQ(said, m.said);
      EXPECT_TRUE(ReadBytes(throughALink ? linked : SavePath()) == old);
      EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
      EXPECT_EQ(EntriesOf(elsewhere.path()),
                throughALink ? std::vector<std::string>{"kept.dat"} : std::vector<std::string>{});
      if (throughALink) {
        EXPECT_EQ(fs::read_symlink(SavePath()), linked);
      }
      fs::remove(SavePath());
      fs::remove(linked);
    }
  }
}

// A folder, a named pipe or a device under save.dat: the save is refused at
// once, naming the odd thing, which stays as it was.
TEST_F(SaveFaultsTest, OddThingsUnderTheSaveNameAreRefusedAtOnce) {
  for (const oddfile::Case& odd : oddfile::kCases) {
    SCOPED_TRACE(odd.name);
    ASSERT_TRUE(oddfile::Place(odd.kind, SavePath()));
    const fs::file_type kind = fs::symlink_status(SavePath()).type();
    {
      oddfile::HangGuard guard;
      PressSave();
    }
    EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
    EXPECT_EQ(MessageLine2, "save.dat is not a file");
    EXPECT_EQ(fs::symlink_status(SavePath()).type(), kind);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
    fs::remove_all(SavePath());
  }
}

// What stands under the save's two names before S, as the player's machine
// can leave it. The temporary name is the game's own: whatever stands there
// is taken away, never opened, and nothing outside the game's folder is
// written; only a folder there is refused. A link under save.dat is the
// player's way of keeping the save elsewhere: the save goes to the file it
// finally names, and the link stays.
TEST_F(SaveFaultsTest, WhatStandsUnderTheSaveNamesIsNeverWrittenThrough) {
  const std::vector<uint8_t> old(100, 0x5A);
  const std::string text = "a letter the player wrote, not a save\n";
  struct Case {
    const char* name;
    // Puts things in place, given the game's folder and one elsewhere.
    void (*place)(const std::string& game, const std::string& elsewhere);
    const char* why;      // "" for a save that goes through
    const char* savedIn;  // under "<elsewhere>/", or save.dat itself when ""
    std::vector<std::string> gameEntries;
    std::vector<std::string> elsewhereEntries;
  };
  const Case cases[] = {
      {"save.tmp a link to a file elsewhere",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/letter.txt", game + "/save.tmp");
       },
       "",
       "",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.tmp a link to nothing",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/none.txt", game + "/save.tmp");
       },
       "",
       "",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.tmp a file a crash left",
       [](const std::string& game, const std::string&) {
         WriteBytes(game + "/save.tmp", {1, 2, 3});
       },
       "",
       "",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.tmp a named pipe",
       [](const std::string& game, const std::string&) {
         oddfile::Place(oddfile::Kind::NamedPipe, game + "/save.tmp");
       },
       "",
       "",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.tmp a link to /dev/null",
       [](const std::string& game, const std::string&) {
         oddfile::Place(oddfile::Kind::Device, game + "/save.tmp");
       },
       "",
       "",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.tmp a folder",
       [](const std::string& game, const std::string&) { fs::create_directory(game + "/save.tmp"); },
       "save.tmp is not a file",
       "",
       {"save.dat", "save.tmp"},
       {"kept.dat", "letter.txt"}},
      {"save.dat a link to a file elsewhere",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/kept.dat", game + "/save.dat");
       },
       "",
       "kept.dat",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.dat a link to a link beside it, to a file elsewhere",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink("kept.lnk", game + "/save.dat");
         fs::create_symlink(elsewhere + "/kept.dat", game + "/kept.lnk");
       },
       "",
       "kept.dat",
       {"kept.lnk", "save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.dat a link to a file elsewhere, a file a crash left beside that",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/kept.dat", game + "/save.dat");
         fs::create_symlink(elsewhere + "/letter.txt", elsewhere + "/save.tmp");
       },
       "",
       "kept.dat",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.dat a link to nothing",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/gone/kept.dat", game + "/save.dat");
       },
       "save.dat is a link to nothing",
       "",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.dat links that go round",
       [](const std::string& game, const std::string&) {
         fs::create_symlink("round.lnk", game + "/save.dat");
         fs::create_symlink("save.dat", game + "/round.lnk");
       },
       "save.dat is a link to nothing",
       "",
       {"round.lnk", "save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.dat a link to a folder",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere, game + "/save.dat");
       },
       "save.dat is not a file",
       "",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.dat a link to a file named save.tmp",
       [](const std::string& game, const std::string& elsewhere) {
         fs::rename(elsewhere + "/kept.dat", elsewhere + "/save.tmp");
         fs::create_symlink(elsewhere + "/save.tmp", game + "/save.dat");
       },
       "cannot write save.dat: it leads to save.tmp",
       "",
       {"save.dat"},
       {"letter.txt", "save.tmp"}},
      {"save.dat a link through a save.tmp link to a file beside them",
       [](const std::string& game, const std::string&) {
         WriteBytes(game + "/kept.dat", std::vector<uint8_t>(100, 0x5A));
         fs::create_symlink("save.tmp", game + "/save.dat");
         fs::create_symlink("kept.dat", game + "/save.tmp");
       },
       "cannot write save.dat: it leads to save.tmp",
       "",
       {"kept.dat", "save.dat", "save.tmp"},
       {"kept.dat", "letter.txt"}},
      {"save.dat a link to a link elsewhere, which names a file beside it",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/kept.lnk", game + "/save.dat");
         fs::create_symlink("kept.dat", elsewhere + "/kept.lnk");
       },
       "",
       "kept.dat",
       {"save.dat"},
       {"kept.dat", "kept.lnk", "letter.txt"}},
      {"save.dat a link up and over into the folder elsewhere",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink("../" + fs::path(elsewhere).filename().string() + "/kept.dat",
                            game + "/save.dat");
       },
       "",
       "kept.dat",
       {"save.dat"},
       {"kept.dat", "letter.txt"}},
      {"save.dat a link through a folder link that goes round",
       [](const std::string& game, const std::string&) {
         fs::create_symlink("round/kept.dat", game + "/save.dat");
         fs::create_symlink("round", game + "/round");
       },
       "save.dat is a link to nothing",
       "",
       {"round", "save.dat"},
       {"kept.dat", "letter.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder elsewhere;
    std::ofstream(elsewhere.path() + "/letter.txt", std::ios::binary) << text;
    const bool linked = std::string(c.savedIn) != "";
    const std::string savedIn = linked ? elsewhere.path() + "/" + c.savedIn : SavePath();
    WriteBytes(elsewhere.path() + "/kept.dat", old);
    c.place(scratch_.path(), elsewhere.path());
    if (!fs::exists(fs::symlink_status(SavePath()))) WriteBytes(SavePath(), old);
    // The player's links, which must stay as they are; a link under save.tmp
    // is taken away by a save that goes through.
    const bool saved = std::string(c.why).empty();
    std::map<std::string, std::string> links;
    for (const std::string& name : FolderEntries()) {
      if ((name != "save.tmp" || !saved) && fs::is_symlink(scratch_.path() + "/" + name)) {
        links[name] = fs::read_symlink(scratch_.path() + "/" + name);
      }
    }

    {
      oddfile::HangGuard guard;
      PressSave();
    }
    EXPECT_EQ(MessageLine1, saved ? "GAME SAVED" : "GAME NOT SAVED");
    EXPECT_EQ(MessageLine2, c.why);
    EXPECT_LE(275 + 8 * static_cast<int64_t>(MessageLine2.size()), 665) << MessageLine2;

    std::ifstream letter(elsewhere.path() + "/letter.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(letter), {}), text);
    std::error_code ignored;
    if (saved) {
      EXPECT_TRUE(fs::is_regular_file(savedIn, ignored));
      EXPECT_TRUE(ValuesOf(ReadBytes(savedIn)) == SavedValues());
    } else if (fs::is_regular_file(savedIn, ignored)) {
      EXPECT_TRUE(ReadBytes(savedIn) == old);
    }
    if (!linked && fs::exists(elsewhere.path() + "/kept.dat")) {
      EXPECT_TRUE(ReadBytes(elsewhere.path() + "/kept.dat") == old);
    }
    if (!linked && saved) {
      EXPECT_FALSE(fs::is_symlink(SavePath()));
    }
    for (const auto& [name, target] : links) {
      EXPECT_TRUE(fs::is_symlink(scratch_.path() + "/" + name)) << name;
      EXPECT_EQ(fs::read_symlink(scratch_.path() + "/" + name), target) << name;
    }
    EXPECT_EQ(FolderEntries(), c.gameEntries);
    EXPECT_EQ(EntriesOf(elsewhere.path()), c.elsewhereEntries);
    EmptyScratchFolder();
  }
}

// ---- Copies of the game sharing a folder -------------------------------------

// Another copy holding the folder's lock for its own save: a short hold is
// waited out and the save goes through; one held past the patience of about
// two seconds is given up on with the reason, and nothing changes.
TEST_F(SaveFaultsTest, AnotherCopysSaveIsWaitedForButNotForEver) {
  using namespace std::chrono_literals;
  using Clock = std::chrono::steady_clock;
  const std::vector<uint8_t> old(100, 0x5A);
  WriteBytes(SavePath(), old);
  const int folder = open(scratch_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);

  Clock::time_point start = Clock::now();
  PressSave();
  const Clock::duration gaveUpAfter = Clock::now() - start;
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "another copy of the game is saving");
  // About two seconds of patience and no more: the give-up writes nothing,
  // so little beyond the wait itself is spent.
  EXPECT_GE(gaveUpAfter, 1900ms);
  EXPECT_LT(gaveUpAfter, 2500ms);
  EXPECT_TRUE(ReadBytes(SavePath()) == old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});

  std::thread other([folder] {
    std::this_thread::sleep_for(300ms);
    flock(folder, LOCK_UN);
  });
  start = Clock::now();
  PressSave();
  const Clock::duration savedAfter = Clock::now() - start;
  other.join();
  close(folder);
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  EXPECT_GE(savedAfter, 250ms);
  EXPECT_TRUE(ValuesOf(ReadBytes(SavePath())) == SavedValues());
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
}

// Two copies of the game sharing a folder, told S at the same moment, round
// after round: both are told GAME SAVED, neither finds its temporary file
// taken, and the file holds the whole game of one of them.
TEST_F(SaveFaultsTest, TwoCopiesSavingAtOnceBothSaveWhole) {
  for (int32_t round = 1; round <= 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<Child> copies;
    for (int32_t copy = 0; copy < 2; ++copy) {
      const int32_t mark = round * 10 + copy;
      copies.push_back(StartChild(
          [mark] {
            MarkTheGame(mark);
            return SaveAndSay();
          },
          go));
    }
    close(go[0]);
    close(go[1]);
    for (const Child& copy : copies) EXPECT_EQ(Collect(copy), "GAME SAVED|");

    const std::vector<uint8_t> bytes = ReadBytes(SavePath());
    ASSERT_EQ(static_cast<int64_t>(bytes.size()), kFileBytes);
    const int32_t mark = IntAt(bytes, SingleIndex(kBankedCredits));
    EXPECT_TRUE(mark == round * 10 || mark == round * 10 + 1) << mark;
    MarkTheGame(mark);
    EXPECT_TRUE(ValuesOf(bytes) == SavedValues());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
  }
}

// A load takes no lock: the rename puts a new save in place in one step, so
// a load while another copy saves again and again reads the old save or the
// new one, whole.
TEST_F(SaveFaultsTest, ALoadWhileAnotherCopySavesGetsAWholeSave) {
  constexpr int32_t kFirst = 1000;
  MarkTheGame(kFirst);
  PressSave();
  ASSERT_EQ(MessageLine1, "GAME SAVED");
  // The other copy saves until the test closes `stop`, and tells each save
  // that went through on `done`.
  int stop[2];
  int done[2];
  ASSERT_EQ(pipe(stop), 0);
  ASSERT_EQ(pipe(done), 0);
  const Child saver = StartChild([&stop, &done] {
    close(stop[1]);
    close(done[0]);
    fcntl(stop[0], F_SETFL, O_NONBLOCK);
    int32_t saves = 0;
    char byte = 's';
    while (read(stop[0], &byte, 1) < 0) {
      MarkTheGame(kFirst + ++saves);
      const std::string said = SaveAndSay();
      if (said != "GAME SAVED|") return said;
      if (write(done[1], &byte, 1) != 1) return std::string("cannot tell");
    }
    return std::string("saved");
  });
  close(stop[0]);
  close(done[1]);
  fcntl(done[0], F_SETFL, O_NONBLOCK);
  // Loads go on until the other copy has saved three times over them.
  int32_t saves = 0;
  int32_t loads = 0;
  std::string wrong;
  for (char byte; saves < 3 && loads < 1000 && wrong.empty(); ++loads) {
    script::HitKey(KeyL);
    LoadGame();
    if (MessageLine1 != "GAME LOADED" || SectorGrid[0][0][0] != BankedCredits || BankedCredits < kFirst) {
      wrong = MessageLine1 + "|" + MessageLine2 + " bank " + std::to_string(BankedCredits);
    }
    while (read(done[0], &byte, 1) == 1) ++saves;
  }
  close(stop[1]);
  // Kept open until the other copy has ended: its last word must not meet a
  // closed pipe.
  EXPECT_EQ(Collect(saver), "saved");
  close(done[0]);
  EXPECT_EQ(wrong, "");
  EXPECT_GE(saves, 3);
}

// ---- The order of writes, syncs and the rename -------------------------------
// The folder is locked before the temporary name is cleared and stays locked
// through the folder's sync: no other copy comes between.
TEST_F(SaveFaultsTest, SaveIsSyncedBeforeTheRenameAndTheFolderAfterItAllUnderTheLock) {
  WriteBytes(SavePath(), std::vector<uint8_t>(100, 0x5A));
  {
    journal::Installed watching(scratch_.path());
    PressSave();
  }
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  const std::vector<std::string> expected = {
      "open <folder>",  "flock <folder>", "unlink save.tmp",          "open save.tmp",  "write save.tmp",
      "fsync save.tmp", "close save.tmp", "rename save.tmp save.dat", "fsync <folder>", "close <folder>",
  };
  EXPECT_EQ(journal::calls, expected);
  EXPECT_TRUE(ValuesOf(ReadBytes(SavePath())) == SavedValues());

  // A save that fails takes its temporary file away before it lets the lock
  // go: after that, the name may be another copy's.
  {
    journal::Installed failing(scratch_.path(), "write save.tmp", ENOSPC, 2);
    PressSave();
  }
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  const std::vector<std::string> failed = {
      "open <folder>",  "flock <folder>", "unlink save.tmp", "open save.tmp",
      "write save.tmp", "close save.tmp", "unlink save.tmp", "close <folder>",
  };
  EXPECT_EQ(journal::calls, failed);
}

// A file an earlier crash left under save.tmp that cannot be taken away: the
// save is refused with the reason, and the old save stays.
TEST_F(SaveFaultsTest, ALeftOverSaveTmpThatCannotBeRemovedStopsTheSave) {
  const std::vector<uint8_t> old(100, 0x5A);
  WriteBytes(SavePath(), old);
  WriteBytes(scratch_.path() + "/save.tmp", {1, 2, 3});
  {
    journal::Installed failing(scratch_.path(), "unlink save.tmp", EIO);
    PressSave();
    EXPECT_EQ(journal::failed, 1);
  }
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "cannot remove save.tmp: input/output error");
  EXPECT_TRUE(ReadBytes(SavePath()) == old);
  EXPECT_TRUE(ReadBytes(scratch_.path() + "/save.tmp") == std::vector<uint8_t>({1, 2, 3}));
}

// Another program that puts a link under save.tmp the moment after the game
// cleared the name: the game's new file is made there only where nothing
// stands, never through the link, so the file the link names is not touched.
namespace stranger {
std::string letter;  // what the link names
int Unlink(const char* path) {
  const int done = platform_internal::SystemFileCalls().unlink(path);
  const std::string name(path);
  if (name.size() >= 9 && name.compare(name.size() - 9, 9, "/save.tmp") == 0) {
    symlink(letter.c_str(), path);
  }
  return done;
}
}  // namespace stranger

TEST_F(SaveFaultsTest, ALinkPutUnderSaveTmpAfterItWasClearedIsNotWrittenThrough) {
  ScratchFolder elsewhere;
  stranger::letter = elsewhere.path() + "/letter.txt";
  const std::string text = "a letter the player wrote, not a save\n";
  std::ofstream(stranger::letter, std::ios::binary) << text;
  const std::vector<uint8_t> old(100, 0x5A);
  WriteBytes(SavePath(), old);
  platform_internal::FileCalls calls = platform_internal::SystemFileCalls();
  calls.unlink = stranger::Unlink;
  platform_internal::UseFileCalls(calls);
  PressSave();
  platform_internal::UseFileCalls(platform_internal::SystemFileCalls());
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "cannot write save.tmp: file exists");
  std::ifstream letter(stranger::letter, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(letter), {}), text);
  EXPECT_TRUE(ReadBytes(SavePath()) == old);
  EXPECT_FALSE(fs::is_symlink(SavePath()));
}
}  // namespace
