/*
 * Runs an open and, when it throws std::bad_alloc or std::length_error, takes the refusal's words
 * from that exception, empties the document, marks it as out of memory and tells the user,
 * returning 0; other exceptions pass through.
 */
#include "app/COpenMemoryGuard.h"

#include "app/CPlugInReader.h"
#include "app/CZumeoDoc.h"
#include "por/PorPlugInRefusal.h"

#include <new>
#include <stdexcept>

int COpenMemoryGuard::Run(CZumeoDoc& document, const CString& shownPath,
                          const std::function<int()>& open) {
    CString reason;
    try {
        return open();
    } catch (const std::bad_alloc&) {
        reason = PorPlugInRefusal::OfCurrentException().c_str();
    } catch (const std::length_error&) {
        reason = PorPlugInRefusal::OfCurrentException().c_str();
    }
    // What was read goes first: the words need memory too.
    document.DropDrawing();
    document.NoteRanOutOfMemory();
    CPlugInReader::TellRefusal(shownPath, reason);
    return 0;
}
