/*
 * Turns a drawing's $DWGCODEPAGE name into two 256-entry tables for its single-byte page. The
 * name's prefix family gives an iconv name, and double-byte pages are turned away. One iconv
 * converter to UTF-8 then decodes each byte on its own. Each result fills the UTF-8 table and,
 * through Cp932::FromUtf8, the CP932 table. Bytes that fail to convert get U+FFFD and "?". The
 * converter is closed once all 256 bytes are done.
 */
#include "plugins/dxf/CDxfCodePage.h"

#include "platform/mfc/Cp932.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iconv.h>

namespace {

// The prefixes $DWGCODEPAGE spells a page number with, and iconv's.
struct Family {
    std::string_view dxf;
    std::string_view iconv;
};
// For example, "ansi_1252" becomes "CP1252" and "ISO8859-1" becomes "ISO-8859-1".
constexpr Family Families[] = {{"ANSI_", "CP"}, {"DOS", "CP"}, {"ISO8859-", "ISO-8859-"}};

// Pages of two-byte characters, which a byte table cannot decode.
constexpr int DoubleBytePages[] = {932, 936, 949, 950, 1361};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
               // The table's prefixes are stored in upper case, so only the text's side is
               // upper-cased, and the match ignores case.
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

// iconv's name of a single-byte page, or empty.
std::string IconvName(std::string_view name) {
    for (const Family& family : Families) {
        if (!StartsWithNoCase(name, family.dxf)) {
            continue;
        }
        const std::string_view digits = name.substr(family.dxf.size());
        int number = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The digits must parse whole, so "ANSI_" or "ANSI_1252x" gives no name. Only the CP
        // families are checked against the double-byte pages.
        if (error != std::errc() || end != digits.data() + digits.size() ||
            (family.iconv == "CP" &&
             std::ranges::find(DoubleBytePages, number) != std::end(DoubleBytePages))) {
            return {};
        }
        return std::string(family.iconv) + std::string(digits);
    }
    return {};
}

// The UTF-8 of one byte of the page, empty where the page leaves it unused.
std::string Utf8OfByte(iconv_t cd, unsigned char byte) {
    char in = static_cast<char>(byte);
    char out[8] = {};
    char* src = &in;
    char* dst = out;
    std::size_t srcLeft = 1;
    std::size_t dstLeft = sizeof out;
    // Resets the converter's state, so nothing left from the previous byte affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
        return {};
    }
    // The byte count written is the buffer size less what is left in it.
    return std::string(out, sizeof out - dstLeft);
}

} // namespace

std::optional<CDxfCodePage> CDxfCodePage::ForName(std::string_view name) {
    const std::string iconvName = IconvName(name);
    if (iconvName.empty()) {
        return std::nullopt;
    }
    const iconv_t cd = iconv_open("UTF-8", iconvName.c_str());
    // iconv_open reports a pair it does not support as (iconv_t)-1; then there is no table.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    CDxfCodePage page;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string utf8 = Utf8OfByte(cd, static_cast<unsigned char>(byte));
        const auto at = static_cast<std::size_t>(byte);
        page.m_cp932[at] = utf8.empty() ? "?" : Cp932::FromUtf8(utf8);
        page.m_utf8[at] = utf8.empty() ? "\xEF\xBF\xBD" : utf8;
    }
    iconv_close(cd);
    return page;
}
