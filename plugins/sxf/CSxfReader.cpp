/*
 * Converts an SXF drawing into a POR block. The file extension picks the library calls. A
 * CSxfLibraryReader drives those calls and hands back the table entries, composite curves,
 * sub-figure definitions and the sheet, and then has the sheet's members copied into m_output.
 * WriteBlock then writes the layers, the line types and the output objects, and puts a header in
 * front of them. While features are built and written, they look up layers, fonts, widths and line
 * types by code, and a missing code falls back to a default. When a conversion is refused, the
 * result is null and the reason is left in m_errorText as CP932 text.
 */
#include "plugins/sxf/CSxfReader.h"

#include "platform/mfc/Cp932.h"
#include "platform/sxf/SxfData.h"
#include "platform/win/PathFunctions.h"
#include "platform/win/PlatformWindow.h"
#include "plugins/sxf/CSxfCompositeCurve.h"
#include "plugins/sxf/CSxfLayer.h"
#include "plugins/sxf/CSxfLibraryCalls.h"
#include "plugins/sxf/CSxfLibraryReader.h"
#include "plugins/sxf/CSxfLineWidth.h"
#include "plugins/sxf/CSxfPreColour.h"
#include "plugins/sxf/CSxfPreLineType.h"
#include "plugins/sxf/CSxfSfigLocate.h"
#include "plugins/sxf/CSxfSfigOrg.h"
#include "plugins/sxf/CSxfSheet.h"
#include "plugins/sxf/CSxfTextFont.h"
#include "plugins/sxf/CSxfUserColour.h"
#include "plugins/sxf/CSxfUserLineType.h"
#include "plugins/sxf/SxfUnits.h"
#include "por/PorBlockWriter.h"
#include "por/PorCount.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// The POR line type that both code 0 and code 1 map to.
constexpr LONG SolidLineType = 1;

// A name from a fixed buffer of the library, never read past the buffer.
CString NameOf(const char* buffer, std::size_t size) {
    // A buffer with no terminating zero gives all size characters.
    return CString(buffer, static_cast<int>(strnlen(buffer, size)));
}

} // namespace

// copyBudget is handed to the sub-figure expansion in CopySheetToOutput, which caps how much it
// copies.
CSxfReader::CSxfReader(HWND progress, const CSxfSettings& settings, std::size_t copyBudget)
    : m_progress(progress), m_settings(settings), m_copyBudget(copyBudget) {}

CSxfReader::~CSxfReader() = default;

HGLOBAL CSxfReader::MakePORData(const CString& path) {
    // This keeps a message from an earlier conversion on the same reader from being reported
    // again.
    m_errorText.clear();
    int read = 0;
    if (HasExtension(path, ".sfc")) {
        read = ReadSfc(path);
    } else if (HasExtension(path, ".p21")) {
        read = ReadP21(path);
    } else {
        m_errorText =
            Cp932::FromUtf8("SXF の図面ではありません（拡張子が .sfc でも .p21 でもありません）。");
        return nullptr;
    }
    // Read has already set m_errorText when it returns 0.
    if (!read) {
        return nullptr;
    }
    // Without a sheet there is no drawing and no sheet size for the header.
    if (!m_sheet) {
        m_errorText = Cp932::FromUtf8("図面に用紙（シート）がないため読み込めません。");
        return nullptr;
    }
    return WriteBlock();
}

int CSxfReader::ReadSfc(const CString& path) {
    return Read(path, CSxfLibraryCalls::Sfc());
}

int CSxfReader::ReadP21(const CString& path) {
    return Read(path, CSxfLibraryCalls::P21());
}

int CSxfReader::Read(const CString& path, const CSxfLibraryCalls& calls) {
    CSxfLibraryReader reader(*this, calls);
    const int read = reader.Read(path);
    if (!read) {
        // The library's own message goes inside the brackets; it is empty when the library gave
        // none.
        m_errorText = Cp932::FromUtf8("SXF ファイルとして読めないため読み込めません（" +
                                      reader.Failure() + "）。");
    }
    return read;
}

std::size_t CSxfReader::LeftOut() const {
    // The features the library could not read, the features the expansion dropped, and the
    // pictures left out while writing.
    return m_unread + m_cutByExpansion + m_pictures.LeftOut();
}

HGLOBAL CSxfReader::WriteBlock() {
    // The pictures are placed while the drawing is written: the header, which
    // counts those left out, goes before the drawing afterwards.
    PorBlockWriter stream;
    for (const auto& layer : m_layers.Entries()) {
        layer->WritePOR(stream);
    }
    m_lineTypes.WritePOR(stream, m_settings.dashPichRate);
    for (const auto& object : m_output) {
        object->WriteWithPictures(stream, m_pictures);
    }
    stream.Append(PorRecordBuilder(PorEnd::Type));
    PorRecordBuilder header(PorHeader::Type);
    header.Set(PorHeader::Magic, PorHeader::MagicValue);
    header.Set(PorHeader::Version, HeaderVersion);
    header.Set(PorHeader::Scale, m_unitScale);
    // WriteBlock dereferences m_sheet without a check, so it may run only after MakePORData has
    // found a sheet.
    header.Set(PorHeader::SheetWidth, SxfToPor(m_sheet->Data().width, m_unitScale));
    header.Set(PorHeader::SheetHeight, SxfToPor(m_sheet->Data().height, m_unitScale));
    header.Set(PorHeader::LeftOut, PorCount(LeftOut()));
    header.Set(PorHeader::Factor, 1000);
    stream.Prepend(header.Bytes());
    return stream.ToGlobalBlock();
}

CString CSxfReader::LayerName(int code) const {
    const CSxfLayer* layer = m_layers.Find(code);
    // An unknown layer code lands on DefaultLayerName, an unknown font code gives an empty name,
    // and an unknown width code gives 0.0.
    return layer ? layer->m_name : CString(DefaultLayerName);
}

CString CSxfReader::FontName(int code) const {
    const CSxfTextFont* font = m_textFonts.Find(code);
    return font ? font->m_name : CString();
}

double CSxfReader::LineWidth(int code) const {
    const CSxfLineWidth* width = m_lineWidths.Find(code);
    return width ? width->m_width : 0.0;
}

LONG CSxfReader::LineTypeId(int code) const {
    // Code 0, a feature that names no line type, draws solid like code 1.
    if (code == 0 || code == 1) {
        return SolidLineType;
    }
    // Every other code is shifted past the fixed POR ids; for example, code 3 becomes FirstPorId +
    // 3.
    return CSxfLineTypeTable::FirstPorId + code;
}

const CSxfSfigOrg* CSxfReader::FindSfigOrg(const char* name) const {
    const auto found = m_sfigOrgsByName.find(name);
    // When two definitions share a name, this finds the first one added.
    return found == m_sfigOrgsByName.end() ? nullptr : found->second;
}

const CSxfCompositeCurve* CSxfReader::FindCompositeCurve(int code) const {
    return m_compositeCurves.Find(code);
}

void CSxfReader::AddTableEntry(int kind, int code, const SxfTableEntry& entry) {
    // Layers, widths and fonts go into code tables, where the first entry of a code wins. Colours
    // and line types are kept in lists. An unknown kind is ignored.
    switch (kind) {
    case SxfTableLayer: {
        auto layer = std::make_unique<CSxfLayer>();
        layer->SetId(code);
        layer->m_name = NameOf(entry.layer.name, sizeof entry.layer.name);
        layer->m_flag = entry.layer.shown;
        m_layers.Add(std::move(layer));
        break;
    }
    case SxfTablePreColour: {
        auto colour = std::make_unique<CSxfPreColour>();
        colour->SetId(code);
        colour->m_name = NameOf(entry.named.name, sizeof entry.named.name);
        m_preColours.push_back(std::move(colour));
        break;
    }
    case SxfTableUserColour: {
        auto colour = std::make_unique<CSxfUserColour>();
        colour->SetId(code);
        colour->m_red = entry.userColour.red;
        colour->m_green = entry.userColour.green;
        colour->m_blue = entry.userColour.blue;
        // The colour is also registered by code with m_colours, so that features can resolve it.
        m_colours.SetUserColour(code, colour->m_red, colour->m_green, colour->m_blue);
        m_userColours.push_back(std::move(colour));
        break;
    }
    case SxfTablePreLineType: {
        auto lineType = std::make_unique<CSxfPreLineType>();
        lineType->SetId(code);
        lineType->m_name = NameOf(entry.named.name, sizeof entry.named.name);
        m_lineTypes.SetPreDefined(lineType->m_name);
        m_preLineTypes.push_back(std::move(lineType));
        break;
    }
    case SxfTableUserLineType: {
        const SxfUserLineTypeEntry& source = entry.userLineType;
        auto lineType = std::make_unique<CSxfUserLineType>();
        lineType->SetId(code);
        lineType->m_name = NameOf(source.name, sizeof source.name);
        // The entry holds eight values whatever count it claims.
        lineType->m_count = std::clamp(source.count, 0, SxfUserLineTypeValues);
        // Only the clamped count is copied; for example, a claimed count of 12 copies
        // SxfUserLineTypeValues values, and a negative one copies none.
        std::copy_n(source.values, lineType->m_count, lineType->m_values.begin());
        m_lineTypes.SetUser(
            code, lineType->m_name,
            std::span(lineType->m_values).first(static_cast<std::size_t>(lineType->m_count)));
        m_userLineTypes.push_back(std::move(lineType));
        break;
    }
    case SxfTableLineWidth: {
        auto width = std::make_unique<CSxfLineWidth>();
        width->SetId(code);
        width->m_width = entry.lineWidth.width;
        m_lineWidths.Add(std::move(width));
        break;
    }
    case SxfTableTextFont: {
        auto font = std::make_unique<CSxfTextFont>();
        font->SetId(code);
        font->m_name = NameOf(entry.named.name, sizeof entry.named.name);
        m_textFonts.Add(std::move(font));
        break;
    }
    default:
        break;
    }
}

void CSxfReader::AddCompositeCurve(std::unique_ptr<CSxfCompositeCurve> curve) {
    m_compositeCurves.Add(std::move(curve));
}

void CSxfReader::AddSfigOrg(std::unique_ptr<CSxfSfigOrg> definition) {
    const char* name = definition->Data().name;
    // The name buffer may lack a terminator, so it is cut at the buffer's size. A later duplicate
    // name is not indexed, yet m_sfigOrgs still owns it.
    m_sfigOrgsByName.try_emplace(std::string(name, strnlen(name, sizeof definition->Data().name)),
                                 definition.get());
    m_sfigOrgs.push_back(std::move(definition));
}

void CSxfReader::SetSheet(std::unique_ptr<CSxfSheet> sheet) {
    // A later sheet replaces an earlier one, which is destroyed.
    m_sheet = std::move(sheet);
}

void CSxfReader::CopySheetToOutput() {
    // With no sheet nothing is copied, and MakePORData then refuses the drawing.
    if (!m_sheet) {
        return;
    }
    WPARAM copied = 0;
    CSxfSfigExpansion expansion(m_copyBudget);
    for (const auto& member : m_sheet->Members()) {
        const auto* placement = dynamic_cast<const CSxfSfigLocate*>(member.get());
        // A sub-figure placement is replaced by its expansion within the budget, and every other
        // member is cloned, so m_output owns objects apart from the sheet.
        m_output.push_back(placement ? expansion.Expand(*placement) : member->Clone());
        // The position is the number of members copied before this one.
        SendMessage(m_progress, PBM_SETPOS, copied++, 0);
    }
    // The members the expansion had to drop are counted in LeftOut, and from there in the header.
    m_cutByExpansion = expansion.LeftOut();
}
