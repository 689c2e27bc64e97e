/*
 * Quotes at most kMaxCharacters CP932 characters as UTF-8, each unprintable or undecodable one as
 * "?", and marks a cut with "…".
 */
#include "platform/sxf/CSfcQuote.h"

#include "platform/mfc/Cp932.h"

#include <QString>

std::string CSfcQuote::Text(std::string_view written) {
    // Counting characters first keeps the cost bounded.
    std::size_t end = 0;
    for (std::size_t count = 0; count < kMaxCharacters && end < written.size(); ++count)
        end += static_cast<std::size_t>(Cp932::CharLength(written, end));
    QString quoted = Cp932::ToQString(written.substr(0, end));
    for (QChar& ch : quoted)
        if (!ch.isPrint() || ch == QChar::ReplacementCharacter)
            ch = u'?';
    if (end < written.size())
        quoted += u'…';
    return quoted.toStdString();
}
