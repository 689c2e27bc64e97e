#pragma once
// Writes the drawings that weigh block placements against plain lines: one
// block of a single line placed N times on a square grid, and blocks nested
// L levels deep, the drawing placing the first block F times and each block
// placing the next F times, the deepest holding the line (F^L lines). Each
// can be written with the same lines placed plainly instead, at the very
// points the placements put them.

#include <cstddef>
#include <filesystem>

namespace BlockDrawing {

enum class Form { Placed, Plain };

// False when the file could not be written.
bool WritePlacements(const std::filesystem::path& path, std::size_t placements, Form form);
bool WriteNested(const std::filesystem::path& path, int levels, int fanOut, Form form);

} // namespace BlockDrawing
