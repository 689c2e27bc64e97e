#pragma once
// An open that runs out of memory in the program is refused as a plug-in
// refuses a drawing it cannot hold: whatever of it was read goes, the user
// is told why, and the program goes on. The open empties the document
// before it reads into it, so nothing of the drawing open before is left
// to keep; the document ends empty, never half filled, and says it ran out
// (CZumeoDoc::TakeRanOutOfMemory), so that the view can open the drawing
// before again.

#include "platform/mfc/CString.h"

#include <functional>

class CZumeoDoc;

class COpenMemoryGuard {
public:
    // What open returns; 0 when it ran out of memory, after the document was
    // emptied and "読み込みエラー", the file shownPath and the words of the
    // refusal were shown.
    static int Run(CZumeoDoc& document, const CString& shownPath, const std::function<int()>& open);
};
