#pragma once
// Splits the bytes of a ".sfc" file into its feature comments. Texts are
// CP932: a second byte 0x5C ("\") or 0x27 ("'") belongs to its character and
// is never taken for an escape or a quote.

#include "platform/mfc/Cp932.h"
#include "platform/sxf/CSfcStatement.h"

#include <string_view>

class CSfcScanner {
public:
    explicit CSfcScanner(std::string_view bytes) : m_bytes(bytes) {}

    // False when the bytes are not a Part 21 file at all.
    bool IsPart21() const;
    // The next feature comment in file order, read into `statement` whose
    // storage is reused; false after the last one. One that cannot be read
    // carries its error and the scan goes on after its closing line.
    bool Next(CSfcStatement& statement);

private:
    bool StartsAt(std::size_t at, std::string_view text) const {
        return at <= m_bytes.size() && m_bytes.substr(at).starts_with(text);
    }
    std::size_t CharLength(std::size_t at) const {
        return static_cast<std::size_t>(Cp932::CharLength(m_bytes, at));
    }
    int LineAt(std::size_t at);
    void SkipSpace();
    bool ReadStatement(CSfcStatement& statement);
    bool ReadParameters(CSfcStatement& statement);
    bool ReadQuoted(CSfcParameter& parameter, std::string_view close);
    bool ReadBare(CSfcParameter& parameter);
    void SkipPastComment();

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_linePos = 0;
    int m_line = 1;
};
