#pragma once
// Writes the colour pictures viewbench measures 16-bit BMP files with: a
// BMP of a given size, 16-bit with five bits a channel and no masks
// ("555"), 16-bit with 5-6-5 masks after the header ("565"), or 24-bit
// ("24") for the same picture at the depth most files have. Bottom row
// first; smooth ramps of red across and green down, blue in a grid of
// squares, and black lines every 256 pixels, so that every zoom shows
// something.

#include <filesystem>
#include <string_view>

namespace ColourPicture {

// False when the form is not one of "555", "565" or "24", the size is
// beyond what the program opens, or the file could not be written.
bool Write(int width, int height, std::string_view form, const std::filesystem::path& path);

} // namespace ColourPicture
