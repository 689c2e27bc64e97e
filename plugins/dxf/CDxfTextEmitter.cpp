/*
 * Writes one DXF text entity as POR text records. BreakLines splits the string at paragraph codes,
 * carets and closing braces, and CDxfTextLineReader lays out each piece. Each non-empty line
 * becomes one record in a local stream, at coordinates relative to the insertion point. A
 * middle-aligned block of several lines is first shifted as a whole, then every record is moved
 * and rotated onto the insertion point. A single record is appended as it is; several are wrapped
 * in one insert record carrying the text's id and layer.
 */
#include "plugins/dxf/CDxfTextEmitter.h"

#include "geometry/Geometry.h"
#include "platform/mfc/Cp932.h"
#include "plugins/dxf/CDxfHeader.h"
#include "plugins/dxf/CDxfTextLineReader.h"
#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/CPorTransform.h"
#include "plugins/dxf/DxfGeometry.h"
#include "por/PorRecordBuilder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// The text sub-kind of a text record written by the DXF plug-in.
constexpr LONG DxfTextKind = 23;

// 1 for a single-byte character, more for a two-byte one.
std::size_t CharAt(std::string_view text, std::size_t i) {
    return static_cast<std::size_t>(Cp932::CharLength(text, i));
}

bool IsOneOf(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

} // namespace

std::vector<std::string> CDxfTextEmitter::BreakLines(std::string_view text) {
    // Starts with one empty line, so text before any break has a line to join.
    std::vector<std::string> lines(1);
    bool inFont = false;
    const auto breakLine = [&lines](std::string_view next) { lines.emplace_back(next); };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = CharAt(text, i);
        // Two-byte characters are copied whole, so a trail byte equal to '\\', '^' or '}' is never
        // taken for a code.
        if (length > 1) {
            lines.back().append(text.substr(i, length));
            i += length;
        } else if (c == '\\' && i + 1 < text.size()) {
            const char code = text[i + 1];
            // Outside a font code, "AB\PCD" gives "AB" and "^ CD". Inside "\F...;", the letters
            // after a backslash are part of the font name and are kept.
            if (!inFont && IsOneOf(code, "PpSs")) {
                breakLine("^ ");
            } else {
                inFont = inFont || code == 'F' || code == 'f';
                // A code and its letter travel together, so an escaped
                // brace does not end the line.
                lines.back().append(text.substr(i, 1 + CharAt(text, i + 1)));
            }
            // The backslash and its following character are consumed together. A backslash as the
            // last byte falls through to the plain branch below.
            i += 1 + CharAt(text, i + 1);
        } else if (c == '^') {
            breakLine("^ ");
            // The caret and the character after it are skipped: "A^JB" gives "A" and "^ B".
            i += i + 1 < text.size() ? 1 + CharAt(text, i + 1) : 1;
        } else if (c == '}') {
            // The brace stays on the current line, and the text after it starts a fresh one.
            lines.back() += c;
            breakLine("");
            ++i;
        } else {
            if (c == ';') {
                inFont = false;
            }
            lines.back() += c;
            ++i;
        }
    }
    // Breaks at the start or end, such as a closing brace at the end, leave empty lines that are
    // removed here.
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    return lines;
}

PorRecordBuilder CDxfTextEmitter::LineRecord(const CDxfText& text, const CDxfLaidLine& line,
                                             POINT first, POINT second, unsigned scale) {
    PorRecordBuilder record(PorText::Type);
    record.Set(PorText::First, first);
    record.Set(PorText::Second, second);
    record.Set(PorText::VerticalAlign, text.verticalAlign);
    record.Set(PorText::HorizontalAlign, text.horizontalAlign);
    record.Set(PorText::TextKind, DxfTextKind);
    // The size of this line's text plus 88.
    record.Set(PorText::TextLengthPlus88, static_cast<LONG>(line.text.size()) + 88);
    record.Set(PorText::Height, TruncInt(scale * text.height));
    record.Set(PorText::Color, text.color);
    record.Set(PorText::Underline, line.underline ? 1 : 0);
    record.Set(PorText::Overline, line.overline ? 1 : 0);
    // Slant and width are stored in thousandths: a width factor of 0.8 is stored as 800.
    record.Set(PorText::Slant, TruncInt(text.obliqueAngle * 1000.0));
    record.Set(PorText::WidthFactor, TruncInt(text.widthFactor * 1000.0));
    record.Set(PorText::Vertical, text.vertical);
    record.Set(PorText::Text, CString(line.text));
    record.Set(PorText::FaceName, line.face);
    record.Set(PorText::Id, text.id);
    record.Set(PorText::Layer, text.layer);
    // Rounds the record up to a multiple of four bytes: 101 becomes 104.
    record.PadTo((record.Size() + 3) / 4 * 4);
    return record;
}

void CDxfTextEmitter::WriteText(const CDxfText& text, CPorStream& target) const {
    if (text.text.IsEmpty()) {
        return;
    }
    const double s = m_header.scale;
    CPorStream local;
    double y = 0.0;
    // y is handed to the reader by reference and read after each Read for that line's position.
    CDxfTextLineReader reader(text, y);
    for (const std::string& line : BreakLines(text.text.view())) {
        const CDxfLaidLine laid = reader.Read(line);
        if (laid.text.empty()) {
            continue;
        }
        const double t = static_cast<double>(laid.text.size());
        // The first corner is the line's top-left and the second its bottom-right, allowing half
        // the height per byte. Four bytes, height 10, scale 1 and y 0 give (0,10) and (20,0).
        const POINT first{TruncInt(s * 0.0), TruncInt(s * (y + text.height))};
        const POINT second{TruncInt(s * (t * text.height * 0.5)), TruncInt(s * y)};
        const PorRecordBuilder record = LineRecord(text, laid, first, second, m_header.scale);
        local.AppendRecord(record);
        local.ExtendBounds(first.x, first.y);
        local.ExtendBounds(second.x, second.y);
    }
    // Every line laid out empty: nothing is written.
    if (local.RecordCount() == 0) {
        return;
    }

    CPorBounds bounds = local.Bounds();
    std::vector<BYTE> records(local.Data().begin(), local.Data().end());
    // With bounds 0 to 30, height 10 and scale 1, the shift is 15 - 5 = 10. The records and the
    // bounds are moved alike.
    if (local.RecordCount() > 1 && text.verticalAlign == 2) {
        // A middle-aligned block of lines is centred on its insertion point.
        // Worked out wide and held to the coordinate range: a file's text
        // may span it whole.
        const LONG shift = TruncInt(static_cast<double>(
            (std::int64_t{bounds.maxY} - bounds.minY) / 2 - TruncInt(s * text.height) / 2));
        records = local.Transform(CPorTransform(0.0, shift, 1.0, 1.0, 0.0, m_header.scale));
        bounds.minY = TruncInt(static_cast<double>(bounds.minY) + shift);
        bounds.maxY = TruncInt(static_cast<double>(bounds.maxY) + shift);
    }
    // Moves to the scaled insertion point and turns by the text's rotation.
    const CPorTransform place(s * text.x, s * text.y, 1.0, 1.0, text.rotation, m_header.scale);
    CPorStream::Place(records, local.RecordCount(), place);

    if (local.RecordCount() == 1) {
        target.AppendRecordBytes(records);
    } else {
        PorRecordBuilder insert(PorInsert::Type);
        insert.Append(PorInsert::Children, records);
        insert.Set(PorInsert::Id, text.id);
        insert.Set(PorInsert::Layer, text.layer);
        target.AppendRecord(insert);
    }
    // The bounds are still local, so they are extended through the same placement as the records.
    target.ExtendBounds(bounds, place);
}
