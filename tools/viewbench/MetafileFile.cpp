#include "tools/viewbench/MetafileFile.h"

#include "platform/gdi/CEnhMetaFile.h"
#include "platform/gdi/CMetaFileDC.h"

#include <fstream>
#include <vector>

bool MetafileFile::CloseAndWrite(CMetaFileDC& dc, const std::filesystem::path& path) {
    HENHMETAFILE metafile = dc.CloseEnhanced();
    if (!metafile)
        return false;
    const std::vector<BYTE>& bytes = metafile->Bytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    DeleteEnhMetaFile(metafile);
    return static_cast<bool>(file.flush());
}
