// The machine under the game: one software frame of 1024 x 768 pixels, the
// pictures, the text font, the keyboard, the pointer, the clock, the random
// generator and the files. The game sees nothing of SDL or libpng; it calls
// these operations by the names its rules use.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

constexpr int32_t ScreenWidth = 1024;
constexpr int32_t ScreenHeight = 768;

// Virtual-key codes the game asks for.
constexpr int32_t KeyEnter = 13;
constexpr int32_t KeyEscape = 27;
constexpr int32_t KeySpace = 32;
constexpr int32_t KeyLeft = 37;
constexpr int32_t KeyUp = 38;
constexpr int32_t KeyRight = 39;
constexpr int32_t KeyDown = 40;
constexpr int32_t KeyCount = 256;

// ---- Program ---------------------------------------------------------------

// Opens the display. Depth and rate non-zero ask for full screen with
// vertical sync. Returns false (and fills PlatformLastError) when no display
// can be had.
bool OpenGraphics(int32_t width, int32_t height, int32_t depth, int32_t rate, int32_t flags);

// Ends the program with the given exit code, closing the display. Under the
// script backend the end is reported to the test instead (see
// script_backend.h).
[[noreturn]] void EndProgram(int32_t exitCode = 0);

// The text of the last failure of a platform operation (open, load, write).
const std::string& PlatformLastError();

// The folder the game's relative paths resolve against: the folder that holds
// the program. main() sets it from the program's own path; tests point it at
// the build folder or a scratch folder.
void SetProgramFolder(const std::string& folder);
const std::string& ProgramFolder();

// A path as the game writes it (".\gameart\values.dat") turned into a path
// of this machine, under ProgramFolder().
std::string ResolveGamePath(const std::string& gamePath);

// ---- Drawing (white, full opacity, into the frame being built) -------------

void Cls();
// Pure-black pixels of pictures without alpha are transparent; pixels whose
// alpha is below 128 are skipped. Frame is always 0 in this game.
void DrawImageAt(int32_t picture, int32_t x, int32_t y, int32_t frame = 0);
// The whole picture mapped onto w x h pixels with linear filtering.
void DrawImageScaled(int32_t picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame = 0);
// A one-pixel line, both end points included.
void DrawLineSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The built-in 8 x 16 font, characters 32..127, 8 pixels per character.
void DrawString(const std::string& text, int32_t x, int32_t y);
// Presents the frame; -1 waits for vertical sync (paced to 60 Hz where the
// display gives no sync). The frame buffer keeps what was drawn.
void FlipBuffers(int32_t sync = -1);

// ---- Pictures ---------------------------------------------------------------

// Loads a PNG by game path. Returns a handle from 1 up, or 0 when the file is
// missing or cannot be decoded (PlatformLastError says why). Flags -1 are the
// default picture flags.
int32_t LoadImageFromPath(const std::string& gamePath, int32_t flags = -1);
// A picture made from 0xAARRGGBB pixels, row by row (tests, generated art).
int32_t CreateImage(int32_t width, int32_t height, const uint32_t* argbPixels);
int32_t ImageWidth(int32_t picture);   // 0 for a handle that holds no picture
int32_t ImageHeight(int32_t picture);  // 0 for a handle that holds no picture

// ---- Keyboard, pointer, clock ------------------------------------------------

// Up-to-down transitions of the key since it was last asked; resets them.
// Takes in the pending input events first. Keys outside 0..255 have no hits.
int32_t TakeKeyHits(int32_t key);
// Takes in the pending input events, then forgets every pending hit.
void ClearKeyState();
// The same, but the hits of `kept` stay pending. Every input event that has
// reached the program by now is taken in first, however recently the last
// look was.
void ClearKeyStateBut(int32_t kept);
int32_t MousePosX();
int32_t MousePosY();
// Milliseconds since the operating system started, as a 32-bit count (it
// wraps after 24.8 days of uptime, as the game expects).
int32_t MilliClock();

// ---- Random numbers -----------------------------------------------------------

// Park-Miller, multiplier 48271, start state 0x1234. Both bounds included, in
// either order; every call advances the generator by one step.
int32_t RandomInt(int32_t bound1, int32_t bound2);
void SetRandomSeed(int32_t seed);

// ---- Text ------------------------------------------------------------------------

std::string IntToString(int32_t value);
// The last count characters of text (all of it when shorter).
std::string RightChars(const std::string& text, int32_t count);

// ---- Files -----------------------------------------------------------------------

// Why a file operation failed, as a value: a code the game can act on and
// the words a player can read. Nobody takes the words apart again.
enum class FileFault : int32_t {
  None = 0,
  Missing,    // no such file, or no such folder on the way to it
  NotAFile,   // a folder, a named pipe, a device: nothing the game reads
  NoAccess,   // no right to read or write it, or a read-only disk
  EndsEarly,  // the data end before the value asked for is whole
  DiskFull,
  BrokenLink,  // a link that names no file, or links that go round in a loop
  Busy,        // another program holds the folder for its own save
  Other,       // anything else the system reports; the cause says what
};

// The step of the file layer that failed.
enum class FileAction : int32_t {
  Open,  // opening or making the file
  Read,
  Write,     // handing the data over to the system
  SyncData,  // putting the file's data on the disk, before its close
  Close,
  Rename,      // putting a new file in place of the old one
  SyncFolder,  // putting the folder's new entry on the disk, after the rename
  Remove,
  Lock,  // taking the lock of the folder a file is replaced in
};

struct FileFailure {
  FileFault fault = FileFault::None;
  FileAction action = FileAction::Open;  // what failed, where fault is not None
  std::string file;                      // as a message names it: "save.dat", "gameart/values.dat"
  std::string cause;                     // lower case, to stand after a colon: "permission denied"
  // The whole sentence: "cannot open save.dat: permission denied",
  // "save.dat is not a file" or "save.dat is a link to nothing". A failed
  // sync of the data reads as the write it completes ("cannot write"), the
  // folder's as "cannot sync".
  std::string Text() const;
  // True where the sentence is said of the file itself, with no action in
  // it: "save.dat is not a file", "save.dat is a link to nothing". Whatever
  // was being done with the file, that is the whole reason.
  bool SaidOfTheFile() const { return fault == FileFault::NotAFile || fault == FileFault::BrokenLink; }
};

// The integers of a file, each 4 bytes, least significant byte first,
// whatever the order of the machine.
inline int32_t LittleEndianInt(const unsigned char* bytes) {
  return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                              uint32_t{bytes[3]} << 24);
}
inline void DecodeInts(const unsigned char* bytes, int32_t* values, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(values, bytes, count * 4);
  } else {
    for (size_t i = 0; i < count; ++i, bytes += 4) values[i] = LittleEndianInt(bytes);
  }
}

// The last failure of a file operation (open, rename, remove, or a stream's
// first failure). Also the text of PlatformLastError.
const FileFailure& LastFileFailure();

// A buffered binary stream over one file. Every operation reports failure
// instead of raising it; the first failure is kept in Failure().
class TStream {
 public:
  ~TStream();
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // One text line: up to a line feed, a NUL byte or the end of the data,
  // carriage returns dropped; the empty text at the end of the data.
  std::string ReadLine();
  // 32-bit integers, least significant byte first. ReadInt returns false
  // (and leaves value alone) when fewer than 4 bytes are left.
  bool ReadInt(int32_t& value);
  bool WriteInt(int32_t value);
  // Runs of integers, for the large save file; false when not all moved.
  bool ReadInts(int32_t* values, size_t count);
  // Up to `count` bytes as the file holds them; fewer only where the data
  // end or a read fails (Failed() tells the two apart). A large run goes
  // straight into `bytes`, not through the stream's buffer.
  size_t ReadBytes(unsigned char* bytes, size_t count);
  bool WriteInts(const int32_t* values, size_t count);
  // A stream open for writing is flushed and synced to the disk, then
  // closed: when Close returns true the data would survive a power cut.
  // False when any write, the flush, the sync or the close failed.
  bool Close();
  bool Failed() const { return failure_.fault != FileFault::None; }
  const FileFailure& Failure() const { return failure_; }
  std::string ErrorText() const { return failure_.Text(); }

 private:
  friend std::unique_ptr<TStream> OpenStream(const std::string&, bool);
  friend std::unique_ptr<class FileReplacement> ReplaceGameFile(const std::string&, const std::string&);
  TStream(int descriptor, std::string path, bool writing);
  // Reads more of the file into the buffer, keeping what was not taken yet.
  bool FillBuffer();
  // Makes at least `count` bytes available; false at the end of the data.
  bool Ensure(size_t count);
  bool FlushBuffer();
  // Hands bytes to the file, all of them or a failure.
  bool PutBytes(const unsigned char* bytes, size_t count);
  bool Readable();
  bool Writable();
  // Keeps the first failure.
  void Fail(FileAction action, FileFault fault, const std::string& cause);
  void FailWithErrno(FileAction action, int error);

  int descriptor_;
  std::string path_;  // as messages name it: "save.dat"
  bool writing_;
  FileFailure failure_;
  unsigned char buffer_[1 << 16];
  size_t bufferPos_ = 0;
  size_t bufferEnd_ = 0;
};

// Opens by game path; nullptr when the file cannot be opened
// (LastFileFailure says why, e.g. "cannot open save.dat: permission denied").
// Only a regular file is opened for reading; a folder, a named pipe or a
// device is refused at once ("save.dat is not a file") and never waited on.
std::unique_ptr<TStream> OpenFileForRead(const std::string& gamePath);
// Creates or truncates. A named pipe is refused rather than waited on. A
// file that must never be half-written is replaced whole instead: see
// platform/file_replacement.h.
std::unique_ptr<TStream> OpenFileForWrite(const std::string& gamePath);
// The size of a regular file in bytes, or -1 when there is none.
int64_t GameFileSize(const std::string& gamePath);

// ---- Memory ----------------------------------------------------------------------

// A large zero-filled block for the game's grids, backed by huge pages where
// the system offers them (a new galaxy touches ~80 MB; huge pages make that
// a few hundred page faults instead of tens of thousands). nullptr when the
// memory cannot be had, a size near the top of size_t included. A touch past
// its end is caught: the sanitizer build reports the byte after its last,
// and the page after its last page faults in every build.
void* AllocateZeroedBlock(size_t bytes);
// Called once by main(), before the game starts: maps blocks of these sizes
// and touches their pages on a helper thread, so that the AllocateZeroedBlock
// calls for the same sizes later find memory ready. The game cannot tell a
// prepared block from a fresh one.
void PrepareZeroedBlocks(std::initializer_list<size_t> sizes);
// Gives back a block from AllocateZeroedBlock of the same size, every page
// it took.
void ReleaseZeroedBlock(void* block, size_t bytes);
