#pragma once
// Writes the scan viewbench measures pictures with: a one-bit TIFF of a
// drawing sheet scanned at 400 dpi, compressed as scanners and fax software
// do (CCITT group 4, in one strip), black on white: a border, a grid of
// thin lines, two diagonals and a title block of text-sized marks. Besides
// the paper sizes, a square sheet of 16384 pixels a side ("16K").

#include <filesystem>
#include <string_view>

namespace ScanPicture {

// False when the sheet is not one of "A0", "A1", "A3" or "16K", or the
// file could not be written. The orientation tag (1 to 8) is written over
// the rows as they are.
bool Write(std::string_view sheet, const std::filesystem::path& path, int orientation = 1);

} // namespace ScanPicture
