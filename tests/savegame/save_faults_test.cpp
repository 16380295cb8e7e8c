// A save that cannot be written and a file that cannot be loaded: the old
// save stays, the running game stays, the player is told why, the game goes
// on.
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
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/savegame/save_file.h"
#include "game/savegame/savegame.h"
#include "game/startup/startup.h"
#include "game/state/tuning.h"
#include "platform/file_calls.h"
#include "savegame/save_files.h"
#include "support/game_fixture.h"
#include "support/odd_files.h"

namespace {

using namespace savetest;
namespace fs = std::filesystem;

// The names in a folder, in order.
std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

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

class SaveFaultsTest : public SaveFolderTest {
 protected:
  std::vector<std::string> FolderEntries() const { return EntriesOf(scratch_.path()); }
  // Saves with a key still pending behind S, which the command must drop
  // whatever the outcome.
  void PressSave() {
    script::HitKey(KeyS);
    script::HitKey(KeyL);
    SaveGame();
    EXPECT_EQ(TakeKeyHits(KeyL), 0);
  }
  void PressLoad() {
    script::HitKey(KeyL);
    script::HitKey(KeyS);
    LoadGame();
    EXPECT_EQ(TakeKeyHits(KeyS), 0);
  }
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

// A folder the player cannot write into: the game's own, or the one a link
// under save.dat leads to. Root writes into read-only folders, so the save
// is made in a child process that gave root up first, and CI, which runs as
// root, runs this too.
TEST_F(SaveFaultsTest, ReadOnlyFolderKeepsTheOldSave) {
  ScratchFolder elsewhere;
  const std::string linked = elsewhere.path() + "/kept.dat";
  const std::vector<uint8_t> old(100, 0x5A);
  for (const bool throughALink : {false, true}) {
    SCOPED_TRACE(throughALink ? "save.dat links into a read-only folder" : "the game's folder is read-only");
    const std::string& folder = throughALink ? elsewhere.path() : scratch_.path();
    WriteBytes(throughALink ? linked : SavePath(), old);
    if (throughALink) fs::create_symlink(linked, SavePath());
    const uid_t user = geteuid() == 0 ? kNobody : geteuid();
    ASSERT_EQ(chown(folder.c_str(), user, static_cast<gid_t>(-1)), 0) << std::strerror(errno);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string said = InChild([] {
      if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return std::string("still root");
      return SaveAndSay();
    });
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(said, "GAME NOT SAVED|cannot write save.tmp: permission denied");
    EXPECT_TRUE(ReadBytes(throughALink ? linked : SavePath()) == old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
    EXPECT_EQ(EntriesOf(elsewhere.path()),
              throughALink ? std::vector<std::string>{"kept.dat"} : std::vector<std::string>{});
    if (throughALink) {
      EXPECT_EQ(fs::read_symlink(SavePath()), linked);
    }
    fs::remove(SavePath());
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
    for (const std::string& name : FolderEntries()) fs::remove_all(scratch_.path() + "/" + name);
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
  EXPECT_GE(gaveUpAfter, 1900ms);
  EXPECT_LT(gaveUpAfter, 10s);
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

// The file calls of the machine, with each one written down as it is made
// ("fsync save.tmp") and one call made to fail as a dying disk would: the
// how-manieth of its name, with an errno. Syncs are written down, not made:
// what the tests watch is the order and the answers, and a real sync of a
// 12.6 MB save costs a tenth of a second.
namespace journal {

std::vector<std::string> calls;
std::map<int, std::string> names;
std::string folder;       // shown as "<folder>"
std::string failingCall;  // e.g. "fsync save.tmp"
int failingError = EIO;
int failingTurn = 1;  // the first such call, the second, ...
int seen = 0;         // calls of the failing name so far
int failed = 0;       // failures handed out
platform_internal::FileCalls real;

std::string Name(const std::string& path) {
  if (path == folder) return "<folder>";
  return path.substr(path.rfind('/') + 1);
}
std::string NameOf(int descriptor) { return names.count(descriptor) ? names[descriptor] : "?"; }
// Consecutive writes to one file are one entry. True when this call fails.
bool Note(const std::string& call) {
  if (calls.empty() || calls.back() != call || call.rfind("write ", 0) != 0) calls.push_back(call);
  if (call != failingCall || ++seen != failingTurn) return false;
  ++failed;
  errno = failingError;
  return true;
}

int Open(const char* path, int flags, mode_t mode) {
  if (Note("open " + Name(path))) return -1;
  const int descriptor = real.open(path, flags, mode);
  if (descriptor >= 0) names[descriptor] = Name(path);
  return descriptor;
}
ssize_t Read(int descriptor, void* bytes, size_t count) {
  if (Note("read " + NameOf(descriptor))) return -1;
  return real.read(descriptor, bytes, count);
}
ssize_t Write(int descriptor, const void* bytes, size_t count) {
  if (Note("write " + NameOf(descriptor))) return -1;
  return real.write(descriptor, bytes, count);
}
int Fsync(int descriptor) { return Note("fsync " + NameOf(descriptor)) ? -1 : 0; }
// A close that fails has let the descriptor go all the same, as Linux does.
int Close(int descriptor) {
  const bool fails = Note("close " + NameOf(descriptor));
  names.erase(descriptor);
  const int closed = real.close(descriptor);
  if (!fails) return closed;
  errno = failingError;
  return -1;
}
int Rename(const char* from, const char* to) {
  if (Note("rename " + Name(from) + " " + Name(to))) return -1;
  return real.rename(from, to);
}
int Unlink(const char* path) {
  if (Note("unlink " + Name(path))) return -1;
  return real.unlink(path);
}
int Flock(int descriptor, int operation) {
  if (Note("flock " + NameOf(descriptor))) return -1;
  return real.flock(descriptor, operation);
}

class Installed {
 public:
  explicit Installed(const std::string& scratch, std::string fail = "", int error = EIO, int turn = 1) {
    real = platform_internal::SystemFileCalls();
    calls.clear();
    names.clear();
    folder = scratch;
    failingCall = std::move(fail);
    failingError = error;
    failingTurn = turn;
    seen = 0;
    failed = 0;
    platform_internal::UseFileCalls({Open, Read, Write, Fsync, Close, Rename, Unlink, Flock});
  }
  ~Installed() { platform_internal::UseFileCalls(platform_internal::SystemFileCalls()); }
};

}  // namespace journal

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

// ---- Loading -----------------------------------------------------------------

// The memory a load could write: the live grid and stores 1..50 whole, the
// ship record and the ten single values. The copy is kept from test to test,
// as fresh memory of this size is slow to come by.
class StateSnapshot {
 public:
  void Take() {
    // Not cleared first: the copies fill it, and clearing 58 MB one value at
    // a time is most of the cost in a debug build.
    if (!raw_) raw_.reset(new int32_t[kGridsInts + 101 + 10]);
    std::memcpy(raw_.get(), &SectorGrid[0][0][0], kGridInts * sizeof(int32_t));
    std::memcpy(raw_.get() + kGridInts, &SystemGridStore[1][0][0][0], 50 * kGridInts * sizeof(int32_t));
    std::memcpy(raw_.get() + kGridsInts, ShipStats, sizeof ShipStats);
    Singles(raw_.get() + kGridsInts + 101);
  }
  bool Unchanged() const {
    int32_t singles[10];
    Singles(singles);
    return std::memcmp(raw_.get(), &SectorGrid[0][0][0], kGridInts * sizeof(int32_t)) == 0 &&
           std::memcmp(raw_.get() + kGridInts, &SystemGridStore[1][0][0][0],
                       50 * kGridInts * sizeof(int32_t)) == 0 &&
           std::memcmp(raw_.get() + kGridsInts, ShipStats, sizeof ShipStats) == 0 &&
           std::memcmp(raw_.get() + kGridsInts + 101, singles, sizeof singles) == 0;
  }

 private:
  static constexpr size_t kGridInts = static_cast<size_t>(GridX) * GridY * GridFields;
  static constexpr size_t kGridsInts = 51 * kGridInts;
  static void Singles(int32_t* out) {
    for (int32_t value : {ShipCredits, BankedCredits, PositionX, PositionY, MissionSector, CurrentSystem,
                          PlayerX, PlayerY, ShownSectorNumber, TurnCountdown}) {
      *out++ = value;
    }
  }
  std::unique_ptr<int32_t[]> raw_;
};

StateSnapshot snapshot;

// Loads of a file that must be refused leave every saved value as it was.
class RefusedLoadTest : public SaveFaultsTest {
 protected:
  void SetUp() override {
    SaveFaultsTest::SetUp();
    GenerateGalaxy(31);
    script::HitKey(KeyS);
    SaveGame();
    ASSERT_EQ(MessageLine1, "GAME SAVED");
    good_ = ReadBytes(SavePath());
    ASSERT_EQ(static_cast<int64_t>(good_.size()), kFileBytes);
    // The running game differs from the file everywhere a load would write.
    GenerateGalaxy(32);
    savetest::LeavePlayedTraces();
    snapshot.Take();
  }
  void ExpectRefused(const std::string& why) {
    MessageLine1 = "before";
    PressLoad();
    EXPECT_EQ(MessageLine1, "GAME NOT LOADED");
    EXPECT_EQ(MessageLine2, why);
    EXPECT_TRUE(snapshot.Unchanged());
  }

  std::vector<uint8_t> good_;
};

TEST_F(RefusedLoadTest, MissingShortOrUnreadableFileIsRefused) {
  struct Case {
    const char* name;
    long size;  // -1: no file at all
    const char* why;
  };
  const Case cases[] = {
      {"missing", -1, "no saved game found"},
      {"empty", 0, "save.dat is damaged: too short"},
      {"three bytes", 3, "save.dat is damaged: too short"},
      {"half", kFileBytes / 2, "save.dat is damaged: too short"},
      {"one byte short", kFileBytes - 1, "save.dat is damaged: too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(SavePath());
    if (c.size >= 0) {
      WriteBytes(SavePath(), std::vector<uint8_t>(good_.begin(), good_.begin() + c.size));
    }
    ExpectRefused(c.why);
  }
}

// A disk that fails during the read: the player is told so, not that the
// file is short.
TEST_F(RefusedLoadTest, ReadThatFailsIsRefusedWithItsReason) {
  WriteBytes(SavePath(), good_);
  journal::Installed failing(scratch_.path(), "read save.dat");
  ExpectRefused("cannot read save.dat: input/output error");
}

TEST_F(RefusedLoadTest, OddThingsAsTheSaveAreRefusedAtOnce) {
  for (const oddfile::Case& odd : oddfile::kCases) {
    SCOPED_TRACE(odd.name);
    ASSERT_TRUE(oddfile::Place(odd.kind, SavePath()));
    oddfile::HangGuard guard;
    ExpectRefused("save.dat is not a file");
  }
}

// Values the game never writes, each placed into an otherwise good file.
struct Patch {
  size_t index;
  int32_t value;
};
struct RangeCase {
  const char* name;
  std::vector<Patch> patches;
};

TEST_F(RefusedLoadTest, ValuesOutOfRangeAreRefusedWhole) {
  const RangeCase cases[] = {
      {"PositionX 96", {{SingleIndex(kPositionX), 96}, {SingleIndex(kPlayerX), 126}}},
      {"PositionX -6", {{SingleIndex(kPositionX), -6}, {SingleIndex(kPlayerX), 24}}},
      {"PositionY 6", {{SingleIndex(kPositionY), 6}, {SingleIndex(kPlayerY), 35}}},
      {"PositionY -5", {{SingleIndex(kPositionY), -5}, {SingleIndex(kPlayerY), 24}}},
      {"PositionX huge", {{SingleIndex(kPositionX), 2'147'483'647}, {SingleIndex(kPlayerX), -2'147'483'619}}},
      {"PlayerX apart", {{SingleIndex(kPlayerX), 31}}},
      {"PlayerY apart", {{SingleIndex(kPlayerY), 28}}},
      {"CurrentSystem 0", {{SingleIndex(kCurrentSystem), 0}}},
      {"CurrentSystem 100", {{SingleIndex(kCurrentSystem), 100}}},
      {"ShipClass 0", {{kShipIndex + 1, 0}}},
      {"ShipClass 7", {{kShipIndex + 1, 7}}},
      {"WeaponsLevel -1", {{kShipIndex + 2, -1}}},
      {"DefencesLevel 7", {{kShipIndex + 3, 7}}},
      {"CrewLevel -1", {{kShipIndex + 4, -1}}},
      {"CargoLevel 7", {{kShipIndex + 5, 7}}},
      {"BaseKind 6", {{GridIndex(0, 25, 25, BaseKind), 6}}},
      {"BaseKind -1 in store 50", {{GridIndex(50, 125, 34, BaseKind), -1}}},
      {"PirateCount 6", {{GridIndex(1, 70, 30, PirateCount), 6}}},
      {"PoliceCount -1", {{GridIndex(0, 30, 29, PoliceCount), -1}}},
      {"NeutralCount 6", {{GridIndex(49, 100, 33, NeutralCount), 6}}},
      {"BaseStrength 7", {{GridIndex(2, 26, 34, BaseStrength), 7}}},
      {"BaseStrength -1", {{GridIndex(0, 125, 25, BaseStrength), -1}}},
      {"TradedFlag 2", {{GridIndex(3, 50, 30, TradedFlag), 2}}},
      {"HyperjumpLink 100", {{GridIndex(0, 30, 29, HyperjumpLink), 100}}},
      {"HyperjumpLink -1", {{GridIndex(20, 40, 27, HyperjumpLink), -1}}},
      {"Mapped 2", {{GridIndex(4, 60, 31, Mapped), 2}}},
      {"WreckPresent -1", {{GridIndex(0, 88, 28, WreckPresent), -1}}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good_;
    for (const Patch& patch : c.patches) PutInt(bad, patch.index, patch.value);
    WriteBytes(SavePath(), bad);
    ExpectRefused("save.dat is damaged: values out of range");
  }
}

TEST_F(RefusedLoadTest, EdgesOfTheRangesAndUncheckedValuesLoad) {
  std::vector<uint8_t> edge = good_;
  const Patch patches[] = {
      {SingleIndex(kPositionX), 95},
      {SingleIndex(kPlayerX), 125},
      {SingleIndex(kPositionY), -4},
      {SingleIndex(kPlayerY), 25},
      {SingleIndex(kCurrentSystem), 99},
      {SingleIndex(kTurnCountdown), -40},
      {SingleIndex(kShipCredits), -1},
      {SingleIndex(kShownSectorNumber), 123'456},
      {kShipIndex + 1, 6},
      {kShipIndex + 5, 0},
      {kShipIndex + 0, -9},
      {kShipIndex + 100, 1'000},
      {GridIndex(50, 125, 34, BaseKind), 5},
      {GridIndex(50, 125, 34, HyperjumpLink), 99},
      {GridIndex(0, 25, 25, BaseStrength), 0},
      {GridIndex(0, 25, 25, SectorNumber), -8},
      {GridIndex(0, 25, 25, 13), -13},
      {GridIndex(0, 25, 25, 0), 77},
      {GridIndex(0, 24, 25, BaseKind), 99},
      {GridIndex(7, 30, 24, PirateCount), -9},
      {GridIndex(50, 0, 0, HyperjumpLink), 5'000},
  };
  for (const Patch& patch : patches) PutInt(edge, patch.index, patch.value);
  WriteBytes(SavePath(), edge);

  PressLoad();
  EXPECT_EQ(MessageLine1, "GAME LOADED");
  EXPECT_TRUE(SavedValues() == ValuesOf(edge));
  EXPECT_EQ(CurrentSystem, 99);
  EXPECT_EQ(SystemGridStore[50][125][34][BaseKind], DockedSpacecraft);
  EXPECT_EQ(SectorGrid[24][25][BaseKind], 99);

  // And what came in goes out again unchanged.
  script::HitKey(KeyS);
  SaveGame();
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  EXPECT_TRUE(ReadBytes(SavePath()) == edge);
}

// A file at the edges of what is taken in must not lead any later frame out
// of the grids: the player in the far corner of the play area, a link to the
// last store, then a jump out of a system beyond the saved ones.
TEST_F(RefusedLoadTest, EdgeFilePlaysOnThroughJumpsToTheLastStore) {
  constexpr int32_t KeyJ = 74;
  std::vector<uint8_t> edge = good_;
  const Patch patches[] = {
      {SingleIndex(kPositionX), 95},
      {SingleIndex(kPlayerX), 125},
      {SingleIndex(kPositionY), 5},
      {SingleIndex(kPlayerY), 34},
      {SingleIndex(kCurrentSystem), 50},
      {SingleIndex(kTurnCountdown), -40},
      {kShipIndex + 1, 6},
      {GridIndex(0, 125, 34, BaseKind), DockedSpacecraft},
      {GridIndex(0, 125, 34, PirateCount), 5},
      {GridIndex(0, 125, 34, BaseStrength), 0},
      {GridIndex(0, 125, 34, HyperjumpLink), 99},
      {GridIndex(0, 125, 34, Mapped), 1},
      {GridIndex(0, 125, 34, WreckPresent), 1},
  };
  for (const Patch& patch : patches) PutInt(edge, patch.index, patch.value);
  WriteBytes(SavePath(), edge);
  const int32_t arrivalKind = SystemGridStore[99][125][34][BaseKind];

  script::HitKey(KeyL);
  RunFrames(1);
  EXPECT_EQ(MessageLine1, "GAME LOADED");
  EXPECT_EQ(TurnCountdown, 50);  // re-rolled later in the frame of the load

  // From system 50 to store 99: system 50 is put away, 99 comes in.
  script::HitKey(KeyJ);
  RunFrames(2);
  EXPECT_EQ(MessageLine1, "HYPERJUMPED to System 99");
  EXPECT_EQ(CurrentSystem, 99);
  EXPECT_EQ(SystemGridStore[50][125][34][HyperjumpLink], 99);
  EXPECT_EQ(SectorGrid[125][34][BaseKind], arrivalKind);

  // System 99 has no store in the file, so leaving it moves no grid.
  SectorGrid[125][34][HyperjumpLink] = 3;
  const int32_t storedLink = SystemGridStore[99][125][34][HyperjumpLink];
  ASSERT_NE(storedLink, 3);
  script::HitKey(KeyJ);
  RunFrames(2);
  EXPECT_EQ(MessageLine1, "HYPERJUMPED to System 3");
  EXPECT_EQ(CurrentSystem, 3);
  EXPECT_EQ(SectorGrid[125][34][HyperjumpLink], 3);
  EXPECT_EQ(SystemGridStore[99][125][34][HyperjumpLink], storedLink);
}

// ---- Loading from memory -----------------------------------------------------

// The bytes of a save straight from memory, each buffer exactly as long as
// it says, so a look past its end is caught. Less than a whole save is
// refused before anything changes; a whole save or more is taken.
TEST_F(RefusedLoadTest, BytesInMemoryAreTakenOnlyFromAWholeSaveOn) {
  const size_t refused[] = {0, 3, 4, 12'595'400, 12'595'403};
  for (size_t size : refused) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> bytes(good_.begin(), good_.begin() + static_cast<std::ptrdiff_t>(size));
    std::string whyNot;
    EXPECT_FALSE(LoadSaveBytes(bytes.data(), bytes.size(), whyNot));
    EXPECT_EQ(whyNot, "save.dat is damaged: too short");
    EXPECT_TRUE(snapshot.Unchanged());
  }
  const size_t taken[] = {12'595'404, 12'595'405, 12'595'412};
  for (size_t size : taken) {
    SCOPED_TRACE(size);
    savetest::LeavePlayedTraces();
    ASSERT_FALSE(SavedValues() == ValuesOf(good_));
    std::vector<uint8_t> bytes = good_;
    bytes.resize(size, 0xEE);
    std::string whyNot;
    EXPECT_TRUE(LoadSaveBytes(bytes.data(), bytes.size(), whyNot)) << whyNot;
    EXPECT_TRUE(SavedValues() == ValuesOf(good_));
  }
}

// The file is little-endian whatever the machine: these bytes at these
// places are these numbers.
TEST_F(RefusedLoadTest, BytesInMemoryAreLittleEndian) {
  struct Placed {
    size_t offset;
    uint8_t bytes[4];
  };
  const Placed placed[] = {
      {12'595'364, {0x04, 0x03, 0x02, 0x01}},  // ShipCredits
      {12'595'368, {0xFE, 0xFF, 0xFF, 0xFF}},  // BankedCredits
      {12'595'372, {0xFB, 0xFF, 0xFF, 0xFF}},  // PositionX
      {12'595'380, {0x00, 0x00, 0x00, 0x80}},  // MissionSector
      {12'595'384, {0x63, 0x00, 0x00, 0x00}},  // CurrentSystem
      {12'595'388, {0x19, 0x00, 0x00, 0x00}},  // PlayerX
      {12'595'396, {0x80, 0x00, 0x01, 0x00}},  // ShownSectorNumber
      {12'595'400, {0xFF, 0xFF, 0xFF, 0x7F}},  // TurnCountdown
      {12'594'960, {0x01, 0x00, 0x80, 0xFF}},  // ShipStats[0]
      {12'594'964, {0x06, 0x00, 0x00, 0x00}},  // ShipClass
      {60'444, {0x78, 0x56, 0x34, 0x12}},      // live grid [30][29] SectorNumber
  };
  std::vector<uint8_t> bytes = good_;
  for (const Placed& place : placed) std::copy(place.bytes, place.bytes + 4, bytes.begin() + place.offset);
  std::string whyNot;
  ASSERT_TRUE(LoadSaveBytes(bytes.data(), bytes.size(), whyNot)) << whyNot;
  EXPECT_EQ(ShipCredits, 0x01020304);
  EXPECT_EQ(BankedCredits, -2);
  EXPECT_EQ(PositionX, -5);
  EXPECT_EQ(MissionSector, INT32_MIN);
  EXPECT_EQ(CurrentSystem, 99);
  EXPECT_EQ(PlayerX, 25);
  EXPECT_EQ(ShownSectorNumber, 65'664);
  EXPECT_EQ(TurnCountdown, INT32_MAX);
  EXPECT_EQ(ShipStats[0], -8'388'607);
  EXPECT_EQ(ShipStats[1], 6);
  EXPECT_EQ(SectorGrid[30][29][SectorNumber], 0x12345678);
}

// A value the game never writes, first or last in the order of checking,
// refuses the bytes whole: nothing is taken in before all of them are
// checked.
TEST_F(RefusedLoadTest, BytesInMemoryOutOfRangeChangeNothing) {
  const RangeCase cases[] = {
      {"CurrentSystem 100", {{SingleIndex(kCurrentSystem), 100}}},
      {"WreckPresent 2 in the last cell of store 50", {{GridIndex(50, 125, 34, WreckPresent), 2}}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good_;
    for (const Patch& patch : c.patches) PutInt(bad, patch.index, patch.value);
    std::string whyNot;
    EXPECT_FALSE(LoadSaveBytes(bad.data(), bad.size(), whyNot));
    EXPECT_EQ(whyNot, "save.dat is damaged: values out of range");
    EXPECT_TRUE(snapshot.Unchanged());
  }
}

// ---- One call of the file layer failing -------------------------------------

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
    {"EINTR", EINTR, "interrupted system call"},
};
constexpr size_t kErrnoCount = std::size(kErrnos);

// What an operation does when one of its file calls fails with one errno,
// as the letters of the table write it.
enum Then : char {
  Refused = 'R',   // the reason is told; the old save, the running game, the start-up as they were
  Done = 'D',      // the failure costs nothing: saved, loaded, read
  Replaced = 'N',  // the save is told it failed, yet save.dat already holds the new save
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
// EINVAL EINTR.
const CallRow kCallRows[] = {
    // The folder the new save is made in, opened to be locked and later
    // synced. An interrupted open is not tried again: the save is refused
    // and S can be pressed again.
    {Save, "open <folder>", 1, "cannot write save.tmp: ", "RRRRRRR"},
    // An interrupted lock is asked again.
    {Save, "flock <folder>", 1, "cannot lock save.dat: ", "RRRRRRD"},
    // Whatever stands under the temporary name must go first. With nothing
    // there, a clearing that fails costs nothing: the new file is made
    // where nothing stands.
    {Save, "unlink save.tmp", 1, "", "DDDDDDD"},
    {Save, "open save.tmp", 1, "cannot write save.tmp: ", "RRRRRRR"},
    // Half-way through the file. An interrupted write is made again.
    {Save, "write save.tmp", 2, "cannot write save.tmp: ", "RRRRRRD"},
    // EINVAL: the file system has no sync for this file, so there is nothing
    // more to make durable. EROFS is a file system that fell back to
    // read-only after an error, whose data may never reach the disk. An
    // interrupted sync is not tried again: the save is refused.
    {Save, "fsync save.tmp", 1, "cannot write save.tmp: ", "RRRRRDR"},
    // An interrupted close is taken as done, not made again: the descriptor
    // is gone whatever close says, and the data were synced before it.
    {Save, "close save.tmp", 1, "cannot write save.tmp: ", "RRRRRRD"},
    // An interrupted rename is not tried again: the save is refused.
    {Save, "rename save.tmp save.dat", 1, "cannot rename save.tmp: ", "RRRRRRR"},
    // After the rename nothing can bring the old save back; both files
    // were synced, so a power cut leaves one of them. EINVAL: a file system
    // that cannot sync a folder, where there is nothing more to do.
    {Save, "fsync <folder>", 1, "new save.dat unsynced: ", "NNNNNDN"},
    // The folder's sync has answered; its close carries nothing to the disk
    // and is not asked.
    {Save, "close <folder>", 1, "", "DDDDDDD"},

    // An interrupted open is not tried again: the load is refused and L can
    // be pressed again.
    {Load, "open save.dat", 1, "cannot read save.dat: ", "RRRRRRR"},
    // An interrupted read is made again.
    {Load, "read save.dat", 1, "cannot read save.dat: ", "RRRRRRD"},
    // Every byte is in before the close, which cannot lose any of them on a
    // file only read: its answer is not asked.
    {Load, "close save.dat", 1, "", "DDDDDDD"},

    // An interrupted open is not tried again: the start is refused.
    {Tuning, "open values.dat", 1, "cannot open gameart/values.dat: ", "RRRRRRR"},
    // An interrupted read is made again.
    {Tuning, "read values.dat", 1, "cannot read gameart/values.dat: ", "RRRRRRD"},
    // The tuning read answers with every failure of its stream, the close's
    // too, although each line was read: a start refused is the cautious
    // side. An interrupted close is taken as done, as for the save.
    {Tuning, "close values.dat", 1, "cannot close gameart/values.dat: ", "RRRRRRD"},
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

  void ExpectSave(const CallRow& row, const Errno& fault, Then then) {
    const std::vector<uint8_t> old(100, 0x5A);
    WriteBytes(SavePath(), old);
    {
      journal::Installed failing(scratch_.path(), row.call, fault.error, row.turn);
      PressSave();
      EXPECT_EQ(journal::failed, 1);
    }
    EXPECT_EQ(MessageLine1, then == Done ? "GAME SAVED" : "GAME NOT SAVED");
    EXPECT_EQ(MessageLine2, then == Done ? "" : std::string(row.reason) + fault.cause);
    ExpectClearOfTheBridge();
    EXPECT_TRUE(SaveHolds(then == Refused ? old : file_));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
  }

  void ExpectLoad(const CallRow& row, const Errno& fault, Then then) {
    WriteBytes(SavePath(), file_);
    LeavePlayedTraces();
    {
      journal::Installed failing(scratch_.path(), row.call, fault.error, row.turn);
      PressLoad();
      EXPECT_EQ(journal::failed, 1);
    }
    EXPECT_EQ(MessageLine1, then == Done ? "GAME LOADED" : "GAME NOT LOADED");
    EXPECT_EQ(MessageLine2, then == Done ? "" : std::string(row.reason) + fault.cause);
    ExpectClearOfTheBridge();
    EXPECT_TRUE(then == Done ? saved_.Unchanged() : played_.Unchanged());
    // The running game is the file's again, as the saves expect it.
    std::string whyNot;
    ASSERT_TRUE(LoadSaveBytes(file_.data(), file_.size(), whyNot)) << whyNot;
  }

  // The read itself, then the start-up that reads it. Only the part the
  // file layer words is pinned here; start-up says it its own way around.
  void ExpectTuning(const CallRow& row, const Errno& fault, Then then) {
    SetProgramFolder(tuning_.path());
    SetAllTuningValues(5);
    {
      journal::Installed failing(tuning_.path(), row.call, fault.error, row.turn);
      const FileFailure failure = ReadValuesFile();
      EXPECT_EQ(journal::failed, 1);
      if (then == Done) {
        EXPECT_EQ(failure.fault, FileFault::None) << failure.Text();
      } else {
        EXPECT_EQ(failure.Text(), std::string(row.reason) + fault.cause);
      }
    }
    if (then == Done) {
      EXPECT_EQ(StartingBank, 30000);
      EXPECT_EQ(TradeProfitRandomMax, 600);
    } else {
      journal::Installed failing(tuning_.path(), row.call, fault.error, row.turn);
      testing::internal::CaptureStderr();
      EXPECT_FALSE(StartNewGame());
      testing::internal::GetCapturedStderr();
      EXPECT_NE(StartFailure().find(std::string(row.reason) + fault.cause), std::string::npos)
          << StartFailure();
    }
    SetProgramFolder(scratch_.path());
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
      ASSERT_TRUE(then == Refused || then == Done || then == Replaced) << row.then;
      ASSERT_TRUE(then != Replaced || row.operation == Save) << row.then;
      switch (row.operation) {
        case Save:
          ExpectSave(row, fault, then);
          break;
        case Load:
          ExpectLoad(row, fault, then);
          break;
        case Tuning:
          ExpectTuning(row, fault, then);
          break;
      }
    }
  }
}

}  // namespace
