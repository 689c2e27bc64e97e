#pragma once
// The file a name chosen for a Save As of the redlines or for an image
// export writes, and whether it may: never a file of the open drawing, and
// over an existing file only one of the kind written, so that no drawing
// (nor anything else a user has) becomes a control file or a picture.

#include "platform/mfc/CString.h"

#include <vector>

class CCommonDoc;

class CSaveAsTarget {
public:
    enum class Kind { kControlFile, kPicture };

    // The files of the open drawing are the document's.
    CSaveAsTarget(Kind kind, const CCommonDoc& document);

    // The chosen name with the extension (".zcd") added when its file name
    // has none.
    static CString WithExtension(const CString& chosen, const char* extension);

    // Why the file at the path may not be written, naming it; empty when it
    // may: it is none of the open drawing's files, compared as files and as
    // names, and either missing or of the kind written.
    CString Refusal(const CString& path) const;

    // Whether the file an added extension made of the chosen name may be
    // replaced: when there is none, else when the user says so. The file
    // dialog asked only for the name as chosen.
    static bool MayReplace(const CString& chosen, const CString& path);

private:
    struct Spared {
        CString path;
        const char* cause;
    };

    Kind m_kind;
    std::vector<Spared> m_spared;
};
