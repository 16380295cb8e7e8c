// Writes a canvas as an 8-bit RGB PNG file, keeping pure black only where
// the picture must be transparent.
#pragma once

#include <filesystem>

#include "artgen/canvas.h"

namespace art {

bool WritePng(const std::filesystem::path& path, const Canvas& cv);

}  // namespace art
