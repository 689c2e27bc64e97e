/*
 * Turns DXF string values into CP932 text. Decode picks one of three paths: plain ASCII without an
 * escape comes back unchanged, UTF-8 files go through FileSystemName and then to CP932, and older
 * files are either mapped byte by byte through their single-byte page or kept as CP932. On every
 * path, each \U+XXXX escape becomes its character. DecodeName returns nothing when CP932 cannot
 * hold the name exactly, and DecodeText also replaces special-character codes.
 */
#include "plugins/dxf/CDxfTextDecoder.h"

#include "platform/mfc/Cp932.h"
#include "plugins/dxf/DxfSpecialChars.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace {

constexpr std::string_view EscapeStart = "\\U+";
// Four hex digits reach at most 0xFFFF, which is why AppendUtf8 needs at most three bytes.
constexpr std::size_t EscapeLength = 7; // \U+ and four hex digits

// The code point of a \U+XXXX escape at the start of text.
std::optional<char32_t> EscapeAt(std::string_view text) {
    // A shorter tail such as "\U+12" at the end is no escape and is copied as plain bytes.
    if (text.size() < EscapeLength || !text.starts_with(EscapeStart)) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(EscapeStart.size(), 4);
    // "\U+00B0" gives 0xB0; "\U+00G0" is no escape.
    if (!std::ranges::all_of(digits,
                             [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    unsigned value = 0;
    // The digits are already checked, so this cannot fail.
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return static_cast<char32_t>(value);
}

// "\U+00B0" gives C2 B0 and "\U+3042" gives E3 81 82. Values stay at or below 0xFFFF, so the
// four-byte form is never reached.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Cp932OfCodePoint(char32_t c) {
    std::string utf8;
    AppendUtf8(utf8, c);
    return Cp932::FromUtf8(utf8);
}

// Fast path: no byte at or above 0x80 and no escape start means every page reads the value alike.
bool IsPlainAscii(std::string_view value) {
    return std::ranges::none_of(value,
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
           value.find(EscapeStart) == std::string_view::npos;
}

} // namespace

CString CDxfTextDecoder::Decode(std::string_view value) const {
    if (IsPlainAscii(value)) {
        return CString(value);
    }
    if (m_utf8) {
        // For a UTF-8 file, FileSystemName copies the bytes and expands the escapes; CP932 then
        // holds what it can.
        return CString(Cp932::FromUtf8(FileSystemName(value)));
    }
    return m_page ? DecodeSingleByte(value) : DecodeCp932(value);
}

std::string CDxfTextDecoder::FileSystemName(std::string_view value) const {
    std::string utf8;
    utf8.reserve(value.size() * 2);
    // An escape is tested at each character start before the value's own encoding is applied.
    for (std::size_t i = 0; i < value.size();) {
        if (const auto escaped = EscapeAt(value.substr(i))) {
            AppendUtf8(utf8, *escaped);
            i += EscapeLength;
        } else if (m_utf8) {
            utf8 += value[i++];
        } else if (m_page) {
            utf8 += m_page->Utf8Of(static_cast<unsigned char>(value[i++]));
        } else {
            // Stepping by CharLength keeps i on character starts, so a two-byte character is
            // converted whole.
            const auto length = static_cast<std::size_t>(Cp932::CharLength(value, i));
            utf8 += Cp932::ToUtf8(value.substr(i, length));
            i += length;
        }
    }
    return utf8;
}

std::optional<CString> CDxfTextDecoder::DecodeName(std::string_view value) const {
    // CP932 without escapes is kept byte for byte, so it is exact. Every other value goes through
    // UTF-8 and fails when any character has no CP932 form.
    if (IsCp932() && value.find(EscapeStart) == std::string_view::npos) {
        return Decode(value);
    }
    const auto cp932 = Cp932::FromUtf8Exact(FileSystemName(value));
    if (!cp932) {
        return std::nullopt;
    }
    return CString(*cp932);
}

CString CDxfTextDecoder::DecodeText(std::string_view raw) const {
    // The signs are spelt as escapes before decoding, and the special-character codes are replaced
    // after it, in the decoded CP932 text.
    std::string text(Decode(SpellSignsAsCodes(raw)).view());
    ReplaceSpecialChars(text);
    return CString(std::move(text));
}

CString CDxfTextDecoder::DecodeCp932(std::string_view value) const {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        // Only a single-byte backslash starts an escape: 0x5C is also a
        // trail byte of two-byte characters.
        if (const auto escaped = EscapeAt(value.substr(i))) {
            out += Cp932OfCodePoint(*escaped);
            i += EscapeLength;
            continue;
        }
        // Stepping by CharLength keeps i on character starts, so EscapeAt never sees a trail byte.
        const auto length = static_cast<std::size_t>(Cp932::CharLength(value, i));
        out.append(value.substr(i, length));
        i += length;
    }
    return CString(std::move(out));
}

CString CDxfTextDecoder::DecodeSingleByte(std::string_view value) const {
    std::string out;
    out.reserve(value.size() * 2);
    for (std::size_t i = 0; i < value.size();) {
        if (const auto escaped = EscapeAt(value.substr(i))) {
            out += Cp932OfCodePoint(*escaped);
            i += EscapeLength;
            continue;
        }
        // Each byte is mapped through the page's table, so the output may hold up to twice as many
        // bytes as the input.
        out += m_page->Cp932Of(static_cast<unsigned char>(value[i++]));
    }
    return CString(std::move(out));
}
