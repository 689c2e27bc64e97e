/*
 * Turns the content of a Part 21 string into CP932 in one forward pass. ASCII characters and
 * decoded escapes gather as UTF-16 in a pending buffer. That buffer is converted and appended
 * whenever a raw byte of 0x80 or above is copied through, and again at the end. Decode and Mend
 * differ only in whether a broken escape throws or is kept as a literal backslash; Fault runs the
 * strict decode just to catch its message.
 */
#include "platform/sxf/CP21String.h"

#include "platform/mfc/Cp932.h"
#include "platform/sxf/CSfcParameters.h"
#include "platform/sxf/CSfcQuote.h"

#include <charconv>

namespace {

class Decoder {
public:
    Decoder(std::string_view written, bool mend) : m_in(written), m_mend(mend) {}

    std::string Run() {
        while (m_pos < m_in.size()) {
            const unsigned char c = static_cast<unsigned char>(m_in[m_pos]);
            if (c == '\\') {
                EscapeOrMend();
            } else if (c == '\'') {
                // The file doubles an apostrophe inside a string.
                m_pending.push_back(u'\'');
                // A lone apostrophe, as at the very end of the content, still yields one
                // apostrophe.
                m_pos += m_in.substr(m_pos).starts_with("''") ? 2 : 1;
            } else if (c >= 0x80) {
                // Pending text is converted first, so it lands before these raw bytes and the
                // output keeps the file's order.
                Flush();
                // A byte of 0x80 or more starts a CP932 character, which is copied through
                // unconverted; Cp932::CharLength gives its byte count.
                const std::size_t length = static_cast<std::size_t>(Cp932::CharLength(m_in, m_pos));
                m_out.append(m_in.substr(m_pos, length));
                m_pos += length;
            } else {
                m_pending.push_back(static_cast<char16_t>(c));
                ++m_pos;
            }
        }
        Flush();
        return m_out;
    }

private:
    [[noreturn]] void Fail() const {
        throw CSfcError("broken escape in a string at \"" + CSfcQuote::Text(m_in.substr(m_pos, 8)) +
                        "\"");
    }

    bool Take(std::string_view text) {
        if (!m_in.substr(m_pos).starts_with(text)) {
            return false;
        }
        m_pos += text.size();
        return true;
    }

    // Reads exactly the given number of hex digits. Too few bytes left, or any non-hex byte among
    // them, fails, so "\X\4G" throws rather than reading just "4".
    unsigned long Hex(std::size_t digits) {
        if (m_pos + digits > m_in.size()) {
            Fail();
        }
        unsigned long value = 0;
        const char* first = m_in.data() + m_pos;
        const auto [end, error] = std::from_chars(first, first + digits, value, 16);
        if (error != std::errc() || end != first + digits) {
            Fail();
        }
        m_pos += digits;
        return value;
    }

    // Values beyond 0x10FFFF and lone surrogate values become "?". Values above 0xFFFF are split
    // into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
    void Push(unsigned long code) {
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            m_pending.push_back(u'?');
        } else if (code >= 0x10000) {
            code -= 0x10000;
            m_pending.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            m_pending.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            m_pending.push_back(static_cast<char16_t>(code));
        }
    }

    // Hexadecimal characters of the given width up to "\X0\".
    void Run(std::size_t digits) {
        // Groups of digits repeat until the closing "\X0\"; content that ends before it makes Hex
        // fail.
        while (!Take("\\X0\\")) {
            Push(Hex(digits));
        }
    }

    // Remembers where the escape began and how much pending text there was. A failure can then be
    // undone fully, including characters of a "\X2\" run pushed before a bad digit.
    void EscapeOrMend() {
        const std::size_t start = m_pos;
        const std::size_t pending = m_pending.size();
        try {
            Escape();
        } catch (const CSfcError&) {
            if (!m_mend) {
                throw;
            }
            // The backslash stands for itself; what follows it is read again.
            m_pending.resize(pending);
            m_pending.push_back(u'\\');
            // Only the backslash is consumed, so "\Q" mends to a backslash followed by "Q" read as
            // plain text.
            m_pos = start + 1;
        }
    }

    // "\X2\" and "\X4\" cannot be mistaken for "\X\", whose third character must be a backslash.
    void Escape() {
        if (Take("\\\\")) {
            m_pending.push_back(u'\\');
        } else if (Take("\\X\\")) {
            Push(Hex(2));
        } else if (Take("\\X2\\")) {
            Run(4);
        } else if (Take("\\X4\\")) {
            Run(8);
        } else if (Take("\\S\\")) {
            if (m_pos >= m_in.size()) {
                Fail();
            }
            // The next byte is shifted up by 128: "\S\A" (0x41) becomes 0xC1.
            Push(static_cast<unsigned char>(m_in[m_pos++]) + 0x80u);
        } else if (m_in.substr(m_pos).starts_with("\\P") && m_pos + 3 < m_in.size() &&
                   m_in[m_pos + 3] == '\\') {
            // A page switch is dropped whatever its letter, and the characters after it are taken
            // as the first page.
            m_pos += 4;
        } else {
            Fail();
        }
    }

    void Flush() {
        if (!m_pending.empty()) {
            m_out += Cp932::FromUtf16(m_pending);
            m_pending.clear();
        }
    }

    std::string_view m_in;
    bool m_mend;
    std::size_t m_pos = 0;
    std::u16string m_pending;
    std::string m_out;
};

} // namespace

std::string CP21String::Decode(std::string_view written) {
    return Decoder(written, false).Run();
}

std::string CP21String::Mend(std::string_view written) {
    return Decoder(written, true).Run();
}

// Runs the strict decode only for its error message; the decoded text is discarded.
std::string CP21String::Fault(std::string_view written) {
    try {
        Decoder(written, false).Run();
    } catch (const CSfcError& error) {
        return error.what();
    }
    return {};
}
