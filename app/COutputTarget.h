#pragma once
// The file a write for the user lands on (a print to file, an image export,
// a Save As of the redlines, a batch conversion), and whether it may: never
// a file of the open drawing, nor a control file another reviewer holds,
// and over an existing file only one of the kind written, so that no
// drawing (nor anything else a user has) becomes a PDF, a picture or a
// control file.

#include "platform/mfc/CString.h"

#include <vector>

class CCommonDoc;

class COutputTarget {
public:
    enum class Kind { kControlFile, kPicture, kPdf, kOwnDrawing };

    // The files of the open drawing are the document's. A control file is
    // written over its own drawing's only where no other reviewer holds it;
    // an own drawing file is written over the one of the drawing open.
    COutputTarget(Kind kind, const CCommonDoc& document);
    // No drawing open: only the kind of an existing file decides.
    explicit COutputTarget(Kind kind);

    // The chosen name with the extension (".zcd") added when its file name
    // has none.
    static CString WithExtension(const CString& chosen, const char* extension);

    // Why the file at the path may not be written, naming it; empty when it
    // may: it is none of the files spared, compared as files and as names,
    // and either missing or of the kind written.
    CString Refusal(const CString& path) const;
    // Whether the file is refused; the user is then told which, why, and
    // that nothing was saved.
    bool TellRefusal(const CString& path) const;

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
