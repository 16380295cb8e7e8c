// Inside the platform layer: what the file layer's parts share. The game
// paths and the failures (files.cpp), the buffered stream (stream.cpp) and
// the whole-file replacement (file_replacement.cpp) build their failures and
// name their files the same way through these. The pictures open their files
// here too. Nothing outside platform/ includes this but the tests, which
// build failures with it as the file layer does.
#pragma once

#include <string>

#include "platform/platform.h"

namespace platform_internal {

// The cause of a failure whose file is there but no file the game can use:
// a folder, a named pipe, a device.
inline constexpr const char* kNotAFile = "not a file";
// The cause of a link that leads to no file: one that names nothing, or
// links that go round. The load, the save and the pictures follow links
// their own ways, and all say it the same: "save.dat is a link to nothing".
inline constexpr const char* kLinkToNothing = "a link to nothing";

// A game path as the player should read it in a message: "gameart/ship.png".
std::string ShownName(const std::string& gamePath);
// The C library's reason for errno, lower-case as it reads inside a sentence.
std::string ErrnoText(int error);

// The code for an errno of the system.
FileFault FaultOf(int error);
// A failure of `action` on the file at a game path, named as the player
// reads it.
FileFailure MakeFailure(FileAction action, const std::string& gamePath, FileFault fault, std::string cause);
// The same for an errno: its code and its words.
FileFailure ErrnoFailure(FileAction action, const std::string& gamePath, int error);
// The failure of opening a game path whose links lead to no file.
FileFailure LinkToNothing(const std::string& gamePath);

// Keeps a file failure as the last one, its text as the last error.
void SetLastFileFailure(FileFailure failure);

// Syncs a file or a folder to the disk. False, with the errno, when what it
// holds may not reach the disk; a file system that has no sync for it is no
// failure.
bool SyncDescriptor(int descriptor, int& error);

// Opens a game path for reading, never waiting on it, and keeps it open only
// when it is a regular file. The descriptor, or -1 with `why` filled in.
int OpenRegularFile(const std::string& gamePath, FileFailure& why);

}  // namespace platform_internal
