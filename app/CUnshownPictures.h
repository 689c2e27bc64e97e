#pragma once
// The pictures a drawing stores that the program cannot show (bytes that
// are no picture it reads, where not even a file of the program's own name
// could be written for them): the user is told once, after the open, which
// ones they are, however many frames hold them.

#include "platform/mfc/CString.h"

#include <vector>

class CCommonDoc;

class CUnshownPictures {
public:
    // The stored names (CP932) of the pictures the document's frames cannot
    // show, each once, in the order the frames stand.
    static std::vector<CString> Of(const CCommonDoc& document);
    // One message naming them; nothing when there are none.
    static void Tell(const std::vector<CString>& names);

    // The names a message lists; the rest are counted.
    static constexpr std::size_t kNamesListed = 10;
};
