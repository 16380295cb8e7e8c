#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_calls.h"
#include "platform/file_layer.h"
#include "platform/file_replacement.h"
#include "platform/platform.h"
#include "platform/script_backend.h"
#include "support/game_fixture.h"
#include "support/odd_files.h"

namespace {

class PlatformFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    script::Install();
    ASSERT_FALSE(scratch_.path().empty());
    SetProgramFolder(scratch_.path());
  }
  void TearDown() override { SetProgramFolder(STARPARDON_BUILD_DIR); }

  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(scratch_.path() + "/" + name, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(scratch_.path() + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  ScratchFolder scratch_;
};

TEST_F(PlatformFiles, GamePathsResolveUnderTheProgramFolder) {
  SetProgramFolder("/opt/game");
  EXPECT_EQ(ResolveGamePath(".\\gameart\\values.dat"), "/opt/game/gameart/values.dat");
  EXPECT_EQ(ResolveGamePath(".\\save.dat"), "/opt/game/save.dat");
  EXPECT_EQ(ResolveGamePath("QuennoxArt\\cockpit.png"), "/opt/game/QuennoxArt/cockpit.png");
  SetProgramFolder("/opt/game/");
  EXPECT_EQ(ResolveGamePath("save.dat"), "/opt/game/save.dat");
}

TEST_F(PlatformFiles, LinesEndAtLineFeedNulOrTheEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;  // then the empty text for ever
  };
  const std::vector<Case> cases = {
      {"one\r\ntwo\n", {"one", "two"}},
      {"no final line feed", {"no final line feed"}},
      {"", {}},
      {std::string("nul\0ends", 8), {"nul", "ends"}},
      {"c\rr\rdropped\r\n", {"crdropped"}},
      {"\n\nx", {"", "", "x"}},
      {"high \xe9\xff bytes", {"high \xe9\xff bytes"}},
      {std::string(70000, 'a') + "\nb", {std::string(70000, 'a'), "b"}},
  };
  for (const Case& c : cases) {
    Put("lines.txt", c.bytes);
    std::unique_ptr<TStream> stream = OpenFileForRead("lines.txt");
    ASSERT_NE(stream, nullptr);
    for (const std::string& line : c.lines) EXPECT_EQ(stream->ReadLine(), line);
    EXPECT_EQ(stream->ReadLine(), "");
    EXPECT_EQ(stream->ReadLine(), "");
    EXPECT_FALSE(stream->Failed());
    EXPECT_TRUE(stream->Close());
  }
}

TEST_F(PlatformFiles, IntegersAreLittleEndianBothWays) {
  const int32_t values[] = {0, 1, -1, INT32_MIN, INT32_MAX, 0x01020304, -2};
  std::unique_ptr<TStream> out = OpenFileForWrite(".\\ints.dat");
  ASSERT_NE(out, nullptr);
  for (int32_t value : values) EXPECT_TRUE(out->WriteInt(value));
  EXPECT_TRUE(out->Close());
  const std::string expected(
      "\x00\x00\x00\x00"
      "\x01\x00\x00\x00"
      "\xff\xff\xff\xff"
      "\x00\x00\x00\x80"
      "\xff\xff\xff\x7f"
      "\x04\x03\x02\x01"
      "\xfe\xff\xff\xff",
      28);
  EXPECT_EQ(Get("ints.dat"), expected);

  std::unique_ptr<TStream> in = OpenFileForRead(".\\ints.dat");
  ASSERT_NE(in, nullptr);
  for (int32_t value : values) {
    int32_t read = 12345;
    EXPECT_TRUE(in->ReadInt(read));
    EXPECT_EQ(read, value);
  }
  int32_t untouched = 777;
  EXPECT_FALSE(in->ReadInt(untouched));
  EXPECT_EQ(untouched, 777);
  EXPECT_EQ(in->ErrorText(), "cannot read ints.dat: the file ends early");
  EXPECT_EQ(in->Failure().fault, FileFault::EndsEarly);

  Put("short.dat", std::string("\x01\x02\x03", 3));
  in = OpenFileForRead("short.dat");
  EXPECT_FALSE(in->ReadInt(untouched));
  EXPECT_EQ(untouched, 777);
  EXPECT_TRUE(in->Failed());
}

TEST_F(PlatformFiles, RunsOfIntegersCrossTheBufferAtAnyOffset) {
  std::vector<int32_t> values(200003);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int32_t>(i * 2654435761u);
  // A line in front puts the integers off the buffer's 4-byte grid.
  Put("big.dat", "head\n");
  {
    std::ofstream out(scratch_.path() + "/big.dat", std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * 4));
  }
  std::unique_ptr<TStream> in = OpenFileForRead("big.dat");
  EXPECT_EQ(in->ReadLine(), "head");
  std::vector<int32_t> read(values.size());
  int32_t first = 0;
  EXPECT_TRUE(in->ReadInt(first));
  read[0] = first;
  EXPECT_TRUE(in->ReadInts(read.data() + 1, 99999));
  EXPECT_TRUE(in->ReadInts(read.data() + 100000, values.size() - 100000));
  EXPECT_EQ(read, values);
  EXPECT_FALSE(in->ReadInts(read.data(), 1));

  std::unique_ptr<TStream> out = OpenFileForWrite("copy.dat");
  EXPECT_TRUE(out->WriteInt(values[0]));
  EXPECT_TRUE(out->WriteInts(values.data() + 1, values.size() - 1));
  EXPECT_TRUE(out->Close());
  EXPECT_EQ(Get("copy.dat"), Get("big.dat").substr(5));
  EXPECT_EQ(GameFileSize("copy.dat"), static_cast<int64_t>(values.size() * 4));
}

// Bytes as the file holds them: first what the buffer already has, then a
// large run past it, then fewer than asked where the data end, which is no
// failure.
TEST_F(PlatformFiles, BytesComeAsTheFileHoldsThemUpToItsEnd) {
  std::string content = "head\n";
  for (size_t i = 0; i < 200000; ++i) content.push_back(static_cast<char>(i * 7 % 251));
  Put("bytes.dat", content);
  std::unique_ptr<TStream> in = OpenFileForRead("bytes.dat");
  EXPECT_EQ(in->ReadLine(), "head");
  std::vector<unsigned char> read(content.size() - 5 + 10, 0xEE);
  EXPECT_EQ(in->ReadBytes(read.data(), 3), 3u);
  EXPECT_EQ(in->ReadBytes(read.data() + 3, 150000), 150000u);
  EXPECT_EQ(in->ReadBytes(read.data() + 150003, 60000), content.size() - 5 - 150003);
  EXPECT_FALSE(in->Failed());
  EXPECT_EQ(std::string(read.begin(), read.end() - 10), content.substr(5));
  EXPECT_EQ(read[content.size() - 5], 0xEE);
  EXPECT_EQ(in->ReadBytes(read.data(), 1), 0u);
}

TEST_F(PlatformFiles, FailuresNameTheFileAndTheReason) {
  EXPECT_EQ(OpenFileForRead(".\\nothere.dat"), nullptr);
  EXPECT_EQ(PlatformLastError(), "cannot open nothere.dat: no such file or directory");
  EXPECT_EQ(LastFileFailure().fault, FileFault::Missing);
  EXPECT_EQ(LastFileFailure().cause, "no such file or directory");
  EXPECT_EQ(OpenFileForWrite(".\\nofolder\\save.dat"), nullptr);
  EXPECT_EQ(PlatformLastError(), "cannot open nofolder/save.dat: no such file or directory");
  EXPECT_EQ(LastFileFailure().fault, FileFault::Missing);
  EXPECT_EQ(LastFileFailure().file, "nofolder/save.dat");

  // A disk that is full: the writes are buffered, the loss shows at Close.
  std::unique_ptr<TStream> full = OpenFileForWrite("/dev/full");
  ASSERT_NE(full, nullptr);
  std::vector<int32_t> values(100000, 5);
  full->WriteInts(values.data(), values.size());
  EXPECT_FALSE(full->Close());
  EXPECT_EQ(full->ErrorText(), "cannot write /dev/full: no space left on device");
  EXPECT_EQ(full->Failure().fault, FileFault::DiskFull);
  EXPECT_EQ(LastFileFailure().Text(), "cannot write /dev/full: no space left on device");
  EXPECT_FALSE(full->WriteInt(1));

  Put("read.dat", "abcd");
  std::unique_ptr<TStream> reading = OpenFileForRead("read.dat");
  EXPECT_FALSE(reading->WriteInt(1));
  EXPECT_EQ(reading->ErrorText(), "cannot write read.dat: open for reading only");
  EXPECT_FALSE(reading->Close());
  std::unique_ptr<TStream> writing = OpenFileForWrite("written.dat");
  EXPECT_EQ(writing->ReadLine(), "");
  EXPECT_EQ(writing->ErrorText(), "cannot read written.dat: open for writing only");
}

// A sync of the data that fails is told apart from the write by its action,
// and reads as the write it completes: the data did not reach the disk.
int FailingSync(int) {
  errno = EIO;
  return -1;
}
TEST_F(PlatformFiles, AFailedSyncOfTheDataReadsAsItsWrite) {
  std::unique_ptr<TStream> out = OpenFileForWrite("synced.dat");
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->WriteInt(1));
  platform_internal::FileCalls calls = platform_internal::SystemFileCalls();
  calls.fsync = FailingSync;
  platform_internal::UseFileCalls(calls);
  EXPECT_FALSE(out->Close());
  platform_internal::UseFileCalls(platform_internal::SystemFileCalls());
  EXPECT_EQ(out->Failure().action, FileAction::SyncData);
  EXPECT_EQ(out->ErrorText(), "cannot write synced.dat: input/output error");
}

// A name that is a link leading nowhere, its links going round or naming
// nothing, is told as such when it is read, not as a missing file; a name
// with nothing under it at all is missing.
TEST_F(PlatformFiles, LinksThatLeadNowhereAreToldAsLinksToNothing) {
  const std::string folder = scratch_.path();
  std::filesystem::create_symlink("round.lnk", folder + "/round.dat");
  std::filesystem::create_symlink("round.dat", folder + "/round.lnk");
  std::filesystem::create_symlink(folder + "/none.dat", folder + "/nothing.dat");
  std::filesystem::create_symlink("round.dat", folder + "/loop.png");
  std::filesystem::create_symlink("none.png", folder + "/nothing.png");
  struct Case {
    const char* path;
    FileFault fault;
    const char* text;     // of the failure
    const char* picture;  // of the same name read as a picture
  };
  const Case cases[] = {
      {"round.dat", FileFault::BrokenLink, "round.dat is a link to nothing", nullptr},
      {"nothing.dat", FileFault::BrokenLink, "nothing.dat is a link to nothing", nullptr},
      {"loop.png", FileFault::BrokenLink, "loop.png is a link to nothing", "loop.png is a link to nothing"},
      {"nothing.png", FileFault::BrokenLink, "nothing.png is a link to nothing",
       "nothing.png is a link to nothing"},
      {"none.dat", FileFault::Missing, "cannot open none.dat: no such file or directory", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(OpenFileForRead(c.path), nullptr);
    EXPECT_EQ(LastFileFailure().fault, c.fault);
    EXPECT_EQ(LastFileFailure().Text(), c.text);
    if (c.picture != nullptr) {
      EXPECT_EQ(LoadImageFromPath(c.path), 0);
      EXPECT_EQ(PlatformLastError(), c.picture);
    }
  }
}

// The system's words for an errno stand after a reason's prefix of up to 24
// characters, within the 48 of a message line: a text of up to 24 stays as
// the system has it, and so does the missing file's, which every player
// knows; a longer one is said in fewer words of the game's own, or by its
// number, and so is a number the system has no words for. No two errnos
// read alike, so the player's report still tells the cause.
TEST(PlatformErrnoText, TheSystemsWordsWhereTheyFitFewerOrTheNumberWhereNot) {
  std::vector<int> errors;
  for (int error = 1; error <= 133; ++error) errors.push_back(error);
  errors.push_back(4000);
  std::map<std::string, int> seen;
  for (int error : errors) {
    const std::string text = platform_internal::ErrnoText(error);
    SCOPED_TRACE(std::to_string(error) + " \"" + text + "\"");
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), error == ENOENT ? 25u : 24u);
    EXPECT_TRUE(seen.emplace(text, error).second) << "as " << seen[text] << " reads";
    const char* words = strerrordesc_np(error);
    if (words == nullptr) {
      EXPECT_EQ(text, "system error " + std::to_string(error));
      continue;
    }
    std::string system = words;
    system[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(system[0])));
    if (system.size() <= 24 || error == ENOENT) {
      EXPECT_EQ(text, system);
    }
  }
  // Where the limit falls, on both sides, and the words the player meets
  // most, pinned as written.
  const std::pair<int, const char*> pinned[] = {
      {EACCES, "permission denied"},
      {ENOSYS, "function not implemented"},   // 24: kept
      {ENOENT, "no such file or directory"},  // 25: kept
      {41, "system error 41"},                // a number Linux gives no words
      {4000, "system error 4000"},
  };
  for (const auto& [error, text] : pinned) EXPECT_EQ(platform_internal::ErrnoText(error), text) << error;
}

// A folder, a named pipe or a device where the game reads a file: refused at
// once, never waited on, with a reason that names the file.
TEST_F(PlatformFiles, OnlyRegularFilesAreOpenedForReading) {
  std::filesystem::create_directory(scratch_.path() + "/gameart");
  for (const oddfile::Case& odd : oddfile::kCases) {
    SCOPED_TRACE(odd.name);
    ASSERT_TRUE(oddfile::Place(odd.kind, scratch_.path() + "/gameart/values.dat"));
    ASSERT_TRUE(oddfile::Place(odd.kind, scratch_.path() + "/gameart/odd.png"));
    oddfile::HangGuard guard;
    EXPECT_EQ(OpenFileForRead(".\\gameart\\values.dat"), nullptr);
    EXPECT_EQ(LastFileFailure().fault, FileFault::NotAFile);
    EXPECT_EQ(LastFileFailure().Text(), "gameart/values.dat is not a file");
    EXPECT_EQ(LoadImageFromPath(".\\gameart\\odd.png"), 0);
    EXPECT_EQ(PlatformLastError(), "gameart/odd.png is not a file");
  }
}

// The new file takes the old one's place only when it is committed; one
// given up on leaves the old file and no temporary file behind.
TEST_F(PlatformFiles, ReplacementTakesThePlaceOnlyWhenCommitted) {
  Put("old.dat", "1234");
  {
    std::unique_ptr<FileReplacement> given_up = ReplaceGameFile(".\\old.dat", ".\\old.tmp");
    ASSERT_NE(given_up, nullptr);
    EXPECT_TRUE(given_up->Stream().WriteInt(0x38373635));
    EXPECT_EQ(GameFileSize("old.tmp"), 0);  // still in the stream's buffer
  }
  EXPECT_EQ(Get("old.dat"), "1234");
  EXPECT_EQ(GameFileSize("old.tmp"), -1);

  std::unique_ptr<FileReplacement> kept = ReplaceGameFile(".\\old.dat", ".\\old.tmp");
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->Stream().WriteInt(0x38373635));
  EXPECT_TRUE(kept->Stream().WriteInt(0x32313039));
  EXPECT_EQ(Get("old.dat"), "1234");
  EXPECT_TRUE(kept->Commit());
  kept.reset();
  EXPECT_EQ(Get("old.dat"), "56789012");
  EXPECT_EQ(GameFileSize("old.tmp"), -1);
}

TEST(PlatformText, NumbersAndRightCharacters) {
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(IntToString(-45), "-45");
  EXPECT_EQ(IntToString(INT32_MIN), "-2147483648");
  EXPECT_EQ(RightChars("BattleCruiser", 7), "Cruiser");
  EXPECT_EQ(RightChars("abc", 5), "abc");
  EXPECT_EQ(RightChars("abc", 0), "");
  EXPECT_EQ(RightChars("abc", -3), "");
}

}  // namespace
