#include "platform/mfc/NoCaseKey.h"

#include "platform/mfc/Cp932.h"

#include <algorithm>

std::string NoCaseKey(std::string_view text) {
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    std::string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A double-byte character is compared as it stands, a single byte
        // with A-Z folded as _mbsicmp folds them.
        if (Cp932::IsLeadByte(c) && i + 1 < text.size()) {
            key += text.substr(i, 2);
            ++i;
        } else {
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
    }
    return key;
}
