#pragma once
// Ends a metafile the bench drew and writes it to a file.

#include <filesystem>

class CMetaFileDC;

namespace MetafileFile {

// Closes the context's metafile and writes its bytes at the path; false
// when either fails.
bool CloseAndWrite(CMetaFileDC& dc, const std::filesystem::path& path);

} // namespace MetafileFile
