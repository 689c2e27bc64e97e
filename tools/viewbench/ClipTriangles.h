#pragma once
// Writes the metafile viewbench measures clip paths with: 100,000 small
// triangles apart from one another, the upper right half of each cell of a
// grid over the picture, taken as the clip path, and a blue box over the
// whole picture drawn through them, about 1.6 MB. Opening, zooming and
// printing it should cost about what filling the triangles does.

#include <filesystem>

namespace ClipTriangles {

// False when the file could not be written.
bool WriteMetafile(const std::filesystem::path& path);

} // namespace ClipTriangles
