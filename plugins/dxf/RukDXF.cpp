// The exports the program binds by name: the DXF import as a POR block.
// Nothing thrown leaves them, and they show nothing: what a conversion
// leaves out is counted in the block's header for the program to tell, and
// why a drawing was refused is kept for it.

#include "plugins/dxf/CDxfReader.h"
#include "por/PorPlugInExports.h"
#include "por/PorPlugInRefusal.h"

#include <string>

namespace {

// The refusal of the last conversion on this thread.
thread_local std::string errorText;

} // namespace

HGLOBAL VP_GetPORData(const char* path, HWND progressWindow) {
    errorText.clear();
    try {
        CDxfReader reader(progressWindow);
        HGLOBAL block = reader.GetPORData(path);
        errorText = reader.ErrorText();
        return block;
    } catch (...) {
        errorText = PorPlugInRefusal::OfCurrentException();
    }
    return nullptr;
}

const char* VP_GetErrorText() {
    return errorText.empty() ? nullptr : errorText.c_str();
}

int VP_Config() {
    return 0;
}

// CP932, as every text the program stores: "Zumeo DXF 取り込みDLL version 3.0".
const char* VP_GetVersion() {
    return "Zumeo DXF \x8E\xE6\x82\xE8\x8D\x9E\x82\xDD"
           "DLL version 3.0";
}

const char* VP_GetFilterExt() {
    return "*.dxf";
}

// "DXF ファイル" in CP932.
const char* VP_GetFilterComment() {
    return "DXF \x83\x74\x83\x40\x83\x43\x83\x8B";
}
