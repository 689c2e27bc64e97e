#pragma once
// Writes the scan viewbench measures pictures with: a one-bit TIFF of a
// drawing sheet scanned at 400 dpi, compressed as scanners and fax software
// do (CCITT group 4, in one strip), black on white: a border, a grid of
// thin lines, two diagonals and a title block of text-sized marks.

#include <filesystem>
#include <string_view>

namespace ScanPicture {

// False when the sheet is not one of "A0", "A1" or "A3", or the file could
// not be written.
bool Write(std::string_view sheet, const std::filesystem::path& path);

} // namespace ScanPicture
