#pragma once
// Writes the drawings viewbench measures turned pictures with:
// - a DXF of image frames of one long scan line, a full-colour BMP of
//   23000 x 1 pixels (or of that many such lines) written beside it, each
//   frame turned by the angle given (0 leaves them upright);
// - an EMF that draws a one-bit picture of a given side (a sheet's border,
//   a grid and two diagonals, black on white) under a world transform
//   turned by the angle given, as drawing programs place scans.

#include <cstddef>
#include <filesystem>

namespace TurnedPictures {

// False when a file could not be written. The BMP is the DXF's path with
// the extension ".bmp".
bool WriteFrames(const std::filesystem::path& path, std::size_t frames, double degrees,
                 int rows = 1);
bool WriteMetafile(const std::filesystem::path& path, int side, double degrees);

} // namespace TurnedPictures
