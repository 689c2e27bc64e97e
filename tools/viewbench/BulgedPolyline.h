#pragma once
// Writes one POLYLINE of a given number of vertices, each with a bulge that
// turns its segment into an arc of about 340 degrees: the conversion makes
// some 34 points of each vertex, so the import meets a point list of
// millions. The vertices run to and fro along the rows of a square grid.

#include <cstddef>
#include <filesystem>

namespace BulgedPolyline {

// False when the file could not be written.
bool Write(const std::filesystem::path& path, std::size_t vertices);

} // namespace BulgedPolyline
