/*
 * Reads the TABLES section. Its loop looks only at code-0 groups and hands each known entry type
 * to a reader; that reader collects the entry's groups up to the next code 0 and adds the entry to
 * the layer, line-type or style tables. Groups listed in the field tables are stored directly, and
 * the rest are interpreted by hand. An entry without a name is dropped. Reading stops at ENDSEC,
 * or at a SECTION or EOF group, which is pushed back.
 */
#include "plugins/dxf/CDxfTablesReader.h"

#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfLayerTable.h"
#include "plugins/dxf/CDxfLineTypeTable.h"
#include "plugins/dxf/CDxfStyleTables.h"
#include "plugins/dxf/CDxfTextDecoder.h"
#include "plugins/dxf/DxfColor.h"
#include "plugins/dxf/DxfFieldTable.h"
#include "plugins/dxf/DxfNumber.h"

#include <algorithm>
#include <string_view>

namespace {

// Bit of a STYLE entry's group 70 that marks vertical text.
constexpr int VerticalStyleFlag = 4;

// The file name of an SHX or TrueType font without folder and extension.
CString FontFileStem(const CString& file) {
    // Cuts at the first dot: "romans.shx" gives "romans", "a.b.ttf" gives "a", and a name without
    // a dot stays whole.
    std::string_view name = file.view();
    const auto dot = name.find('.');
    return CString(name.substr(0, dot));
}

// The groups each entry keeps as they are; the others are read by hand.
constexpr DxfField<CDxfLayer> LayerFields[] = {
    {2, &CDxfLayer::name},
    {370, &CDxfLayer::lineWeight},
};
constexpr DxfField<CDxfLineType> LineTypeFields[] = {
    {2, &CDxfLineType::name},
};
constexpr DxfField<CDxfTextStyle> TextStyleFields[] = {
    {2, &CDxfTextStyle::name},
    {41, &CDxfTextStyle::widthFactor},
    {50, &CDxfTextStyle::obliqueAngle},
};
constexpr DxfField<CDxfDimStyle> DimStyleFields[] = {
    {2, &CDxfDimStyle::name},
    {140, &CDxfDimStyle::textHeight},
    {41, &CDxfDimStyle::arrowSize},
    {40, &CDxfDimStyle::overallScale},
    {341, DxfRawText<CDxfDimStyle>{&CDxfDimStyle::leaderArrowBlock}},
    {342, DxfRawText<CDxfDimStyle>{&CDxfDimStyle::arrowBlock}},
    // A DIMSTYLE's handle is group 105: group 5 is the arrow block's name.
    {5, &CDxfDimStyle::arrowBlockName},
    {142, &CDxfDimStyle::tickSize},
    {42, &CDxfDimStyle::extensionOffset},
    {44, &CDxfDimStyle::extensionBeyond},
    {144, &CDxfDimStyle::lengthFactor},
    {45, &CDxfDimStyle::rounding},
    {271, &CDxfDimStyle::decimals},
    {77, &CDxfDimStyle::textPlace},
    {147, &CDxfDimStyle::textGap},
    {280, &CDxfDimStyle::justification},
};
// The style's colours, given as colour numbers.
struct DimStyleColor {
    // The group code that carries the colour number.
    int code;
    COLORREF CDxfDimStyle::*member;
};
// Each of these colour numbers goes through AciToColor into its member.
constexpr DimStyleColor DimStyleColors[] = {
    {176, &CDxfDimStyle::lineColor},
    {177, &CDxfDimStyle::extensionColor},
    {178, &CDxfDimStyle::textColor},
};
constexpr DxfField<CDxfBlockRecord> BlockRecordFields[] = {
    {2, &CDxfBlockRecord::name},
    {5, DxfRawText<CDxfBlockRecord>{&CDxfBlockRecord::handle}},
};

} // namespace

void CDxfTablesReader::Read() {
    struct Table {
        std::string_view name;
        void (CDxfTablesReader::*read)();
    };
    // Entry type names with their readers; a code-0 value that matches none of them is skipped.
    static constexpr Table Tables[] = {
        {"LAYER", &CDxfTablesReader::ReadLayer},
        {"LTYPE", &CDxfTablesReader::ReadLineType},
        {"STYLE", &CDxfTablesReader::ReadTextStyle},
        {"DIMSTYLE", &CDxfTablesReader::ReadDimStyle},
        {"BLOCK_RECORD", &CDxfTablesReader::ReadBlockRecord},
    };
    CDxfGroup group;
    // Non-zero groups between entries, such as a TABLE header's group 2 name, fall through, so
    // each entry is recognised only by its own code-0 group.
    while (m_file.ReadGroup(group)) {
        if (group.code != 0) {
            continue;
        }
        if (group.value == "ENDSEC") {
            return;
        }
        if (group.value == "SECTION" || group.value == "EOF") {
            // The section lost its end: what follows belongs to the caller.
            m_file.UngetGroup();
            return;
        }
        // Unknown types, TABLE and ENDTAB are ignored, and their groups are skipped by the
        // continue above.
        const auto table = std::ranges::find(Tables, group.value, &Table::name);
        if (table != std::end(Tables)) {
            (this->*table->read)();
        }
    }
}

// Hands each group to take up to the next code 0 and pushes that group back, so Read's loop sees
// it as the start of the next entry. At end of file it returns without one.
template <typename Take> void CDxfTablesReader::ReadEntry(Take take) {
    CDxfGroup group;
    while (m_file.ReadGroup(group)) {
        if (group.code == 0) {
            m_file.UngetGroup();
            return;
        }
        take(group);
    }
}

void CDxfTablesReader::ReadLayer() {
    CDxfLayer layer;
    ReadEntry([&](const CDxfGroup& group) {
        if (TakeField<CDxfLayer>(LayerFields, group, m_decoder, layer)) {
            return;
        }
        if (group.code == 6) {
            // The line-type name becomes a number through the line-type table, which holds only
            // the LTYPE entries read so far.
            layer.lineType = m_lineTypes.GetLineTypeNo(m_decoder.Decode(group.value).view());
        } else if (group.code == 62) {
            // AciToColor sets the layer's visibility from the same colour number.
            layer.color = AciToColor(DxfToInt(group.value), &layer.visible);
        }
    });
    if (!layer.name.IsEmpty()) {
        m_layers.Add(std::move(layer));
    }
}

void CDxfTablesReader::ReadLineType() {
    CDxfLineType lineType;
    std::size_t announced = 0;
    ReadEntry([&](const CDxfGroup& group) {
        if (TakeField<CDxfLineType>(LineTypeFields, group, m_decoder, lineType)) {
            return;
        }
        if (group.code == 73) {
            announced = static_cast<std::size_t>(std::max(0, DxfToInt(group.value)));
        } else if (group.code == 49 && lineType.elements.size() < announced) {
            // Only lengths announced before them are kept; the count is never
            // taken on trust beyond the lengths that follow.
            lineType.elements.push_back(DxfToDouble(group.value));
        }
    });
    if (!lineType.name.IsEmpty()) {
        // The number is fetched from the table before the entry itself is added.
        lineType.number = m_lineTypes.GetLineTypeNo(lineType.name.view());
        m_lineTypes.Add(std::move(lineType));
    }
}

void CDxfTablesReader::ReadTextStyle() {
    CDxfTextStyle style;
    ReadEntry([&](const CDxfGroup& group) {
        if (TakeField<CDxfTextStyle>(TextStyleFields, group, m_decoder, style)) {
            return;
        }
        if (group.code == 3) {
            style.fontFile = FontFileStem(m_decoder.Decode(group.value));
        } else if (group.code == 70) {
            // Flags 5 has bit 4 set, so vertical is 1; flags 1 gives 0.
            style.vertical = (DxfToInt(group.value) & VerticalStyleFlag) != 0 ? 1 : 0;
        }
    });
    if (!style.name.IsEmpty()) {
        m_styles.Add(std::move(style));
    }
}

void CDxfTablesReader::ReadDimStyle() {
    CDxfDimStyle style;
    ReadEntry([&](const CDxfGroup& group) {
        if (TakeField<CDxfDimStyle>(DimStyleFields, group, m_decoder, style)) {
            return;
        }
        const auto color = std::ranges::find(DimStyleColors, group.code, &DimStyleColor::code);
        if (color != std::end(DimStyleColors)) {
            // Groups 176 to 178 overwrite the matching colour; a repeated group keeps the last
            // value.
            style.*(color->member) = AciToColor(DxfToInt(group.value));
        }
    });
    if (!style.name.IsEmpty()) {
        m_styles.Add(std::move(style));
    }
}

void CDxfTablesReader::ReadBlockRecord() {
    CDxfBlockRecord record;
    ReadEntry([&](const CDxfGroup& group) {
        TakeField<CDxfBlockRecord>(BlockRecordFields, group, m_decoder, record);
    });
    // A record without a name is not added, so its handle cannot be found.
    if (!record.name.IsEmpty()) {
        m_styles.Add(std::move(record));
    }
}
