/*
 * Keeps a font's LOGFONT together with the Qt font made from it, a height in logical units and
 * whether it writes vertically. CreateFontA builds a LOGFONT from its arguments and hands it to
 * CreateFontIndirect, which derives the other three; CreateFromQFont builds the LOGFONT from a Qt
 * font instead. Both fill all four before marking the object created. GetQFont gives the stored Qt
 * font or a single shared default, and Clear empties all four.
 */
#include "platform/gdi/CFont.h"

#include "platform/gdi/CFontConverter.h"
#include "platform/mfc/Cp932.h"

#include <algorithm>
#include <cstring>
#include <string_view>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

BOOL CFont::CreateFontA(int height, int width, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                        BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                        const char* faceName) {
    LOGFONT logFont{height,        width,     escapement,     orientation, weight,
                    italic,        underline, strikeOut,      charSet,     outPrecision,
                    clipPrecision, quality,   pitchAndFamily, {}};
    if (faceName) {
        // A longer name is cut to the field, as GDI does, and never on the
        // second byte of a character.
        const std::string_view face(faceName);
        // The name is taken a whole character at a time: a two-byte character that would end past
        // the last byte before the terminator is left out entirely rather than split.
        std::size_t length = 0;
        while (length < face.size()) {
            const auto next = length + static_cast<std::size_t>(Cp932::CharLength(face, length));
            if (next > sizeof logFont.lfFaceName - 1)
                break;
            length = next;
        }
        // The bytes after the copied name are still zero from the brace initialisation, so the
        // name ends there.
        std::memcpy(logFont.lfFaceName, face.data(), length);
    }
    return CreateFontIndirect(&logFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont)
        return FALSE;
    m_logFont = *logFont;
    // The name is terminated even when the caller's LOGFONT fills the whole field.
    m_logFont.lfFaceName[sizeof m_logFont.lfFaceName - 1] = '\0';
    m_font = CFontConverter::ToQFont(m_logFont);
    // A height of -12 or 12 both give 12; a nonzero height is at least 1, and 0 keeps the Qt
    // font's own size.
    m_height = m_logFont.lfHeight == 0 ? 0 : std::max<LONG>(1, std::abs(m_logFont.lfHeight));
    m_vertical = CFontConverter::IsVertical(m_logFont);
    MarkCreated();
    return TRUE;
}

BOOL CFont::CreateFromQFont(const QFont& font, LONG escapement, bool vertical) {
    m_logFont = LOGFONT{};
    // A font sized in points has no pixel size and gets a height of 0.
    m_logFont.lfHeight = font.pixelSize() > 0 ? -font.pixelSize() : 0;
    m_logFont.lfEscapement = escapement;
    m_logFont.lfOrientation = escapement;
    m_logFont.lfWeight = font.weight();
    m_logFont.lfItalic = font.italic() ? 1 : 0;
    m_logFont.lfUnderline = font.underline() ? 1 : 0;
    m_logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    // A leading "@" marks a face that writes vertically.
    std::string face = vertical ? "@" : "";
    face += Cp932::FromQString(font.family());
    std::memcpy(m_logFont.lfFaceName, face.data(),
                std::min(face.size(), sizeof m_logFont.lfFaceName - 1));
    m_font = font;
    // Zero so the Qt font keeps the size it already has.
    m_height = 0;
    m_vertical = vertical;
    MarkCreated();
    return TRUE;
}

const QFont& CFont::GetQFont() const {
    if (m_font)
        return *m_font;
    // Built once and shared by every font that has none of its own.
    static const QFont application;
    return application;
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    // Gives 0, and leaves logFont untouched, for a font without a handle.
    if (!logFont || !GetSafeHandle())
        return 0;
    *logFont = m_logFont;
    return 1;
}

void CFont::Clear() {
    m_logFont = LOGFONT{};
    m_font.reset();
    m_height = 0;
    m_vertical = false;
}
