#pragma once
// A piece of a file quoted in a refusal's words: its first few dozen characters
// only, read as the CP932 a drawing file holds and given as UTF-8 text, as
// the rest of the words. A control character, a byte that is no character
// and anything else a message box would not show as a character stands as
// "?"; a cut piece ends in "…". However long the piece, the quote costs no
// more than its first characters.

#include <cstddef>
#include <string>
#include <string_view>

class CSfcQuote {
public:
    static std::string Text(std::string_view written);

    static constexpr std::size_t kMaxCharacters = 64;
};
