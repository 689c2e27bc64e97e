/*
 * Holds the redline palette's current style and moves it between the profile section, drawing
 * objects and the numeric codes of markup kinds. Reading runs through tables that pair a key with
 * a reader function, and ReadKeys applies each table in order: one table when the palette opens
 * for a tool, one per page for that case, and one per page when the tab changes. Saving writes one
 * page's keys directly, and the style group decides which colour and fill keys apply. Text and
 * arrow sizes are stored as preset indexes, so ComputePresets must fill the preset arrays before
 * any table that reads TEXTSIZE1 or ARROWSIZE1. Multi-line text reaches the profile with its line
 * breaks turned into pilcrows by PilcrowText.
 */
#include "ui/CPaletteStyle.h"

#include "entities/CRukEntity.h"
#include "entities/EntityKinds.h"
#include "geometry/Geometry.h"
#include "platform/win/CNumberFormat.h"
#include "platform/win/CProfile.h"
#include "settings/CDrawDefaults.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Profile section for every key read or written here; the style page writes to the same section,
// so its keys are the ones these readers load.
constexpr const char* kSection = "REDDLG";
constexpr char kAnyText[] = "任意文字列";
constexpr char kDefaultFace[] = "ＭＳ Ｐゴシック";
constexpr char kNoText[] = "";
constexpr const char* kDefaultPenWidth = "0.15";

// Redline kind and markup number, both ways.
struct KindCode {
    int kind;
    int number;
};
// Each kind and each number appears once, so CodeOfKind and KindOfCode are inverse linear
// searches; a kind outside the table gets code 0 and a code outside it gets kNoKind.
constexpr KindCode kKindCodes[] = {
    {0, 0x01}, {1, 0x02}, {2, 0x00},  {3, 0x03},  {4, 0x04},  {5, 0x05},  {6, 0x06},  {7, 0x07},
    {8, 0x08}, {9, 0x09}, {10, 0x0A}, {11, 0x0B}, {12, 0x13}, {13, 0x15}, {14, 0x14},
};

// Style group of each redline kind 0..14.
constexpr int kGroups[] = {
    CPaletteStyle::kGroupNone,     CPaletteStyle::kGroupNone,     CPaletteStyle::kGroupNone,
    CPaletteStyle::kGroupClosed,   CPaletteStyle::kGroupNone,     CPaletteStyle::kGroupNote,
    CPaletteStyle::kGroupClosed,   CPaletteStyle::kGroupOpenLine, CPaletteStyle::kGroupClosed,
    CPaletteStyle::kGroupClosed,   CPaletteStyle::kGroupClosed,   CPaletteStyle::kGroupOpenLine,
    CPaletteStyle::kGroupOpenLine, CPaletteStyle::kGroupImage,    CPaletteStyle::kGroupCutOut,
};

// ---- Readers of one key each.

using Reader = void (*)(CPaletteStyle&, const char* key, const CDrawDefaults&);
// The reader receives the key from its row, so one template instance can serve any key.
struct KeyRow {
    const char* key;
    Reader read;
};

// A pointer-to-member template gives one body for every int field; the profile value is cast to
// int.
template <int CPaletteStyle::*Field, int Default>
void ReadInt(CPaletteStyle& style, const char* key, const CDrawDefaults&) {
    style.*Field = static_cast<int>(CProfile::GetProfileInt(kSection, key, Default));
}

template <COLORREF CPaletteStyle::*Field, COLORREF Default>
void ReadColor(CPaletteStyle& style, const char* key, const CDrawDefaults&) {
    // The default colour goes through int for the profile call, and the int result is stored back
    // as a COLORREF.
    style.*Field = CProfile::GetProfileInt(kSection, key, static_cast<int>(Default));
}

// Like ReadColor, but the default comes from a CDrawDefaults member, so an absent key takes the
// current drawing defaults instead of a fixed colour.
template <COLORREF CPaletteStyle::*Field, COLORREF CDrawDefaults::*Default>
void ReadSettingsColor(CPaletteStyle& style, const char* key, const CDrawDefaults& settings) {
    style.*Field = CProfile::GetProfileInt(kSection, key, static_cast<int>(settings.*Default));
}

// A layer name: a drawing's bytes, which need not decode.
template <CString CDrawDefaults::*Default>
void ReadLayerName(CPaletteStyle& style, const char* key, const CDrawDefaults& settings) {
    // Whichever page key is read, the name lands in the single m_layerName, so the last layer
    // reader in a table wins.
    style.m_layerName = CProfile::GetProfileDrawingText(kSection, key, (settings.*Default).c_str());
}

// UTF-8 default; with Convert, "¶" turns back into line breaks.
template <CString CPaletteStyle::*Field, const char* Default, bool Convert>
void ReadText(CPaletteStyle& style, const char* key, const CDrawDefaults&) {
    const CString text =
        CProfile::GetProfileString(kSection, key, CString::FromUtf8(Default).c_str());
    // Convert is set for the tooltips and TEXT2, which the save methods write encoded; TEXT1 is
    // written raw and read back without conversion.
    style.*Field = Convert ? PilcrowText::Decode(text) : text;
}

void ReadPenWidth(CPaletteStyle& style, const char* key, const CDrawDefaults&) {
    // An absent key falls back to the text 0.15, which is parsed like any stored width.
    style.m_penWidth =
        CNumberFormat::Atof(CProfile::GetProfileString(kSection, key, kDefaultPenWidth).c_str());
}

void ReadTextPreset(CPaletteStyle& style, const char* key, const CDrawDefaults&) {
    // The stored value is a preset index, and PresetIndex maps anything but 0 or 2 to 1, so the
    // size is always one of the three computed presets.
    style.m_textSize = style.m_textPresets[CPaletteStyle::PresetIndex(
        static_cast<int>(CProfile::GetProfileInt(kSection, key, 1)))];
}

void ReadArrowPreset(CPaletteStyle& style, const char* key, const CDrawDefaults&) {
    // Same index rule as the text size, applied to the arrow presets.
    style.m_arrowSize = style.m_arrowPresets[CPaletteStyle::PresetIndex(
        static_cast<int>(CProfile::GetProfileInt(kSection, key, 1)))];
}

using S = CPaletteStyle;
using D = CDrawDefaults;

// Opening the palette for a tool: the keys both pages share, then the sizes.
constexpr KeyRow kOpeningKeys[] = {
    {"PAINTCOLOR3", ReadSettingsColor<&S::m_notePaintColor, &D::m_paint3Color>},
    {"PENCOLOR3", ReadSettingsColor<&S::m_notePenColor, &D::m_pen3Color>},
    {"PAINTTYPE", ReadInt<&S::m_paintType, 0>},
    {"TAGTYPE", ReadInt<&S::m_noteFrameType, 2>},
    {"PENSTYLE1", ReadInt<&S::m_lineFlag, 1>},
    {"PENSTYLE2", ReadInt<&S::m_noteLineFlag, 1>},
    {"PENSTYLE3", ReadInt<&S::m_imageLineFlag, 0>},
    {"TRANSPARENCY", ReadInt<&S::m_hatchTransparency, 0>},
    {"TEXTSIZE1", ReadTextPreset},
    {"ARROWSIZE1", ReadArrowPreset},
};

// Opening the palette for a tool: the keys of each page.
constexpr KeyRow kToolTextKeys[] = {
    {"PENWIDTH1", ReadPenWidth},
    {"LAYER1", ReadLayerName<&D::m_layer1Name>},
    {"PENCOLOR1", ReadSettingsColor<&S::m_penColor, &D::m_pen1Color>},
    {"TEXT1", ReadText<&S::m_text, kAnyText, false>},
    {"FONT1", ReadText<&S::m_faceName, kDefaultFace, false>},
    {"TOOLTIP1", ReadText<&S::m_tooltip, kNoText, true>},
    {"BOXFRAME", ReadInt<&S::m_boxFrame, 0>},
    {"TRANS", ReadInt<&S::m_tipAtCentre, 1>},
};
// Unlike the text table, this one reads PAINTCOLOR2, converts TEXT2 and has no BOXFRAME or TRANS.
constexpr KeyRow kToolShapeKeys[] = {
    {"PENWIDTH2", ReadPenWidth},
    {"LAYER2", ReadLayerName<&D::m_layer2Name>},
    {"PENCOLOR2", ReadSettingsColor<&S::m_penColor, &D::m_pen2Color>},
    {"PAINTCOLOR2", ReadColor<&S::m_paintColor, 0xFF0000>},
    {"TEXT2", ReadText<&S::m_text, kAnyText, true>},
    {"FONT2", ReadText<&S::m_faceName, kDefaultFace, false>},
    {"TOOLTIP2", ReadText<&S::m_tooltip, kNoText, true>},
};

// A change of tab: the stored style of the page shown.
constexpr KeyRow kTabTextKeys[] = {
    {"LAYER1", ReadLayerName<&D::m_layer1Name>},
    {"PENCOLOR1", ReadColor<&S::m_penColor, 0xFF0000>},
    {"TEXT1", ReadText<&S::m_text, kAnyText, false>},
    {"TOOLTIP1", ReadText<&S::m_tooltip, kNoText, true>},
    {"PENWIDTH1", ReadPenWidth},
    {"TEXTSIZE1", ReadTextPreset},
    {"ARROWSIZE1", ReadArrowPreset},
    {"BOXFRAME", ReadInt<&S::m_boxFrame, 0>},
    {"TRANS", ReadInt<&S::m_tipAtCentre, 1>},
};
// The tab tables use fixed pen colour defaults instead of the drawing defaults; this one also
// reads HATCHCOLOR and the three pen styles, which the tool case leaves to the opening table.
constexpr KeyRow kTabShapeKeys[] = {
    {"LAYER2", ReadLayerName<&D::m_layer2Name>},
    {"PENCOLOR2", ReadColor<&S::m_penColor, 0x0000FF>},
    {"PAINTCOLOR2", ReadColor<&S::m_paintColor, 0xFF0000>},
    {"HATCHCOLOR", ReadColor<&S::m_hatchColor, 0xFF0000>},
    {"TEXT2", ReadText<&S::m_text, kAnyText, true>},
    {"TOOLTIP2", ReadText<&S::m_tooltip, kNoText, true>},
    {"PENWIDTH2", ReadPenWidth},
    {"PENSTYLE1", ReadInt<&S::m_lineFlag, 1>},
    {"PENSTYLE2", ReadInt<&S::m_noteLineFlag, 0>},
    {"PENSTYLE3", ReadInt<&S::m_imageLineFlag, 0>},
};

// Rows run in array order, so a later row that writes the same field overrides an earlier one.
template <std::size_t N>
void ReadKeys(CPaletteStyle& style, const KeyRow (&rows)[N], const CDrawDefaults& settings) {
    for (const KeyRow& row : rows)
        row.read(style, row.key, settings);
}

void WriteInt(const char* key, int value) {
    CProfile::WriteProfileInt(kSection, key, value);
}

void WriteColor(const char* key, COLORREF value) {
    CProfile::WriteProfileInt(kSection, key, static_cast<int>(value));
}

void WriteText(const char* key, const CString& value) {
    CProfile::WriteProfileString(kSection, key, value.c_str());
}

// Uses the drawing-text call instead of the string call, matching GetProfileDrawingText in
// ReadLayerName.
void WriteLayerName(const char* key, const CString& value) {
    CProfile::WriteProfileDrawingText(kSection, key, value);
}

// Two decimals, the same form that PenWidthText shows and that ThroughText with 2 digits gives
// when loading from an object.
void WritePenWidth(const char* key, double value) {
    WriteText(key, CString(CNumberFormat::Fixed(value, 2)));
}

// The value formatted with the digits and read back.
double ThroughText(double value, int digits) {
    // LoadFromObject uses this so that sizes taken from an object carry only the precision their
    // stored text would keep.
    return CNumberFormat::Atof(CNumberFormat::Fixed(value, digits).c_str());
}

} // namespace

// Only the text and face get explicit defaults here; CRedStylePage builds a temporary
// CPaletteStyle just to read this default face.
CPaletteStyle::CPaletteStyle()
    : m_text(CString::FromUtf8(kAnyText)), m_faceName(CString::FromUtf8(kDefaultFace)) {}

int CPaletteStyle::PageOfKind(int kind) {
    // Kinds 0, 1, 2 and kBalloon use the text page; every other value, including an unmapped one,
    // uses the shape page.
    return kind == 0 || kind == 1 || kind == 2 || kind == kBalloon ? kTextPage : kShapePage;
}

int CPaletteStyle::GroupOfKind(int kind) {
    // Out-of-range kinds, negative ones included, get kGroupNone instead of indexing past the
    // table.
    return kind >= 0 && kind < static_cast<int>(std::size(kGroups)) ? kGroups[kind] : kGroupNone;
}

int CPaletteStyle::CodeOfKind(int kind) {
    for (const KindCode& row : kKindCodes)
        if (row.kind == kind)
            return MarkupKind(row.number);
    return 0;
}

int CPaletteStyle::KindOfCode(int code) {
    for (const KindCode& row : kKindCodes)
        if (MarkupKind(row.number) == code)
            return row.kind;
    return kNoKind;
}

bool CPaletteStyle::HasStyle(const CRukEntity* object) {
    // A null object, or one whose kind code has no table row, has no palette style.
    return object && KindOfCode(object->GetKind()) != kNoKind;
}

int CPaletteStyle::PageOfCode(int code) {
    // An unmapped code passes kNoKind on to PageOfKind.
    return PageOfKind(KindOfCode(code));
}

// Each preset is extentRatio divided by the matching settings size; LoadFromObject treats index 0
// as large, 1 as standard and 2 as small.
void CPaletteStyle::ComputePresets(double extentRatio, const CDrawDefaults& settings) {
    for (std::size_t i = 0; i < 3; ++i) {
        m_textPresets[i] = RoundDecimal(extentRatio / settings.m_markupTextSize[i], 3);
        m_arrowPresets[i] = RoundDecimal(extentRatio / settings.m_markupArrowSize[i], 3);
    }
}

int CPaletteStyle::PresetIndex(int stored) {
    // Example: a stored 0 or 2 stays as it is, while 7 or -1 becomes 1.
    return stored == 0 || stored == 2 ? stored : 1;
}

int CPaletteStyle::TextSizeEntry() const {
    // The match is exact equality: a size loaded from an object that equals no preset gives -1,
    // and SaveTextPageKeys then leaves TEXTSIZE1 as it was stored.
    const auto found = std::find(m_textPresets.begin(), m_textPresets.end(), m_textSize);
    return found == m_textPresets.end() ? -1 : static_cast<int>(found - m_textPresets.begin());
}

int CPaletteStyle::ArrowSizeEntry() const {
    // A zero arrow reports kArrowNone before any preset search.
    if (m_arrowSize == 0.0)
        return kArrowNone;
    const auto found = std::find(m_arrowPresets.begin(), m_arrowPresets.end(), m_arrowSize);
    return found == m_arrowPresets.end() ? -1 : static_cast<int>(found - m_arrowPresets.begin());
}

void CPaletteStyle::ReadOpeningKeys(const CDrawDefaults& settings) {
    ReadKeys(*this, kOpeningKeys, settings);
}

// Any page other than kTextPage reads the shape table.
void CPaletteStyle::ReadToolPageKeys(int page, const CDrawDefaults& settings) {
    if (page == kTextPage)
        ReadKeys(*this, kToolTextKeys, settings);
    else
        ReadKeys(*this, kToolShapeKeys, settings);
}

// With readKind set, the kind comes from KIND1 (default 0) or KIND2 (default 7) before the page
// table is read; without it, m_kind is left as it is.
void CPaletteStyle::ReadPageKeys(int page, bool readKind, const CDrawDefaults& settings) {
    if (page == kTextPage) {
        if (readKind)
            m_kind = static_cast<int>(CProfile::GetProfileInt(kSection, "KIND1", 0));
        ReadKeys(*this, kTabTextKeys, settings);
    } else {
        if (readKind)
            m_kind = static_cast<int>(CProfile::GetProfileInt(kSection, "KIND2", 7));
        ReadKeys(*this, kTabShapeKeys, settings);
    }
}

// Writes TEXT1 and FONT1 raw and only the tooltip pilcrow-encoded, matching how the readers
// convert them.
void CPaletteStyle::SaveTextPageKeys() const {
    WriteInt("KIND1", m_kind);
    WriteLayerName("LAYER1", m_layerName);
    WriteText("TEXT1", m_text);
    WriteText("FONT1", m_faceName);
    WriteColor("PENCOLOR1", m_penColor);
    WritePenWidth("PENWIDTH1", m_penWidth);
    if (TextSizeEntry() >= 0)
        WriteInt("TEXTSIZE1", TextSizeEntry());
    if (ArrowSizeEntry() >= 0)
        WriteInt("ARROWSIZE1", ArrowSizeEntry());
    WriteText("TOOLTIP1", PilcrowText::Encode(m_tooltip));
    WriteInt("BOXFRAME", m_boxFrame);
    WriteInt("TRANS", m_tipAtCentre);
}

void CPaletteStyle::SaveShapePageKeys() const {
    // A cut-out kind does not write KIND2, so the stored shape kind stays whatever it was before.
    const int group = GroupOfKind(m_kind);
    if (group != kGroupCutOut)
        WriteInt("KIND2", m_kind);
    WriteLayerName("LAYER2", m_layerName);
    WriteText("TEXT2", PilcrowText::Encode(m_text));
    WriteText("FONT2", m_faceName);
    // Notes write PENCOLOR3, PAINTCOLOR3 and TAGTYPE and no PAINTTYPE; a fill colour equal to
    // kBackground leaves the stored colour untouched.
    if (group == kGroupNote) {
        WriteColor("PENCOLOR3", m_notePenColor);
        if (m_notePaintColor != kBackground)
            WriteColor("PAINTCOLOR3", m_notePaintColor);
        WriteInt("TAGTYPE", m_noteFrameType);
    } else if (group == kGroupImage) {
        WriteColor("PENCOLOR2", m_penColor);
    } else {
        WriteColor("PENCOLOR2", m_penColor);
        // Only closed shapes store paint, hatch and transparency, but every group other than note
        // and image still writes PAINTTYPE.
        if (group == kGroupClosed) {
            if (m_paintColor != kBackground)
                WriteColor("PAINTCOLOR2", m_paintColor);
            WriteColor("HATCHCOLOR", m_hatchColor);
            WriteInt("TRANSPARENCY", m_hatchTransparency);
        }
        WriteInt("PAINTTYPE", m_paintType);
    }
    WritePenWidth("PENWIDTH2", m_penWidth);
    WriteInt("PENSTYLE1", m_lineFlag);
    WriteInt("PENSTYLE2", m_noteLineFlag);
    WriteInt("PENSTYLE3", m_imageLineFlag);
    WriteText("TOOLTIP2", PilcrowText::Encode(m_tooltip));
}

void CPaletteStyle::SavePageKeys(int page) const {
    if (page == kTextPage)
        SaveTextPageKeys();
    else
        SaveShapePageKeys();
}

// Maps the palette paint type to an object fill type and a transparency flag, and LoadFromObject
// applies the inverse. For example, paint type 2 gives fill 99 with transparent 0, and paint type
// 0 gives fill 0 with transparent 1. Types 4 to 9 pass straight through with the stored hatch
// transparency.
void CPaletteStyle::FillOfPaintType(int paintType, int hatchTransparency, int* fillType,
                                    int* transparent) {
    switch (paintType) {
    case 0:
        *fillType = 0;
        *transparent = 1;
        break;
    case 1:
        *fillType = 3;
        *transparent = 0;
        break;
    case 2:
        *fillType = 99;
        *transparent = 0;
        break;
    case 3:
        *fillType = 1;
        *transparent = 0;
        break;
    default:
        *fillType = paintType;
        *transparent = hatchTransparency;
        break;
    }
}

// Rounded, so that a width such as 0.29 mm stays 29 and does not become 28.
int CPaletteStyle::PenWidthUnits(double penWidth) {
    // This is the inverse of the 0.01 factor in LoadFromObject: 0.15 becomes 15.
    return static_cast<int>(std::lround(penWidth * 100.0));
}

int CPaletteStyle::NoteLineType() const {
    // Frame type 2 defers to the note line flag; frame type 1 gives 1, and any other value gives
    // 0.
    if (m_noteFrameType == 2)
        return m_noteLineFlag;
    return m_noteFrameType == 1 ? 1 : 0;
}

void CPaletteStyle::LoadFromObject(const CRukEntity& markup, UINT unit) {
    // A unit of 0 counts as 1000, so a text height of 3500 becomes 3.5.
    const double units = unit == 0 ? 1000.0 : static_cast<double>(unit);
    m_layerName = markup.GetLayerName();
    m_text = markup.GetLabelText();
    m_faceName = markup.GetFaceName();
    m_textSize = ThroughText(markup.GetTextHeight() / units, 3);
    // An arrow within half a step of a preset is that preset.
    const double arrow = ThroughText(markup.GetArrowLength() / units, 3);
    const double large = m_arrowPresets[0], standard = m_arrowPresets[1], small = m_arrowPresets[2];
    // h1 is half the step from large to standard, and h2 half the step from standard to small.
    // With presets 0.6, 0.4 and 0.3, h1 is 0.1 and h2 is 0.05, so 0.28 snaps to 0.3, 0.45 to 0.4,
    // 0.55 to 0.6, and 0.9 stays 0.9. A value exactly on a band edge, such as 0.35, fits no band
    // and is kept as it is.
    const double h1 = (large - standard) / 2.0, h2 = (standard - small) / 2.0;
    if (arrow > small - h2 && arrow < small + h2)
        m_arrowSize = small;
    else if (arrow > standard - h2 && arrow < standard + h1)
        m_arrowSize = standard;
    else if (arrow > large - h1 && arrow < large + h1)
        m_arrowSize = large;
    else
        m_arrowSize = arrow;
    // Line width comes in hundredths, so 15 becomes 0.15; this is the inverse of PenWidthUnits.
    m_penWidth = ThroughText(markup.GetLineWidth() * 0.01, 2);
    const int code = markup.GetKind();
    // Notes fill only the note fields, and other kinds fill the shared pen, paint and hatch
    // fields, so loading one kind leaves the other set as it was.
    if (code == CodeOfKind(kNote)) {
        m_notePenColor = markup.GetColor();
        m_notePaintColor = markup.GetFillColor();
        m_noteFrameType = markup.GetNoteFrameType();
        m_noteLineFlag = markup.GetLineType();
    } else {
        m_penColor = markup.GetColor();
        m_paintColor = markup.GetFillColor();
        m_hatchColor = markup.GetThirdColor();
        const int fill = markup.GetFillType();
        // This is the inverse of FillOfPaintType; a fill type outside these cases, such as 2 or
        // 10, leaves m_paintType unchanged.
        if (fill == 1)
            m_paintType = 3;
        else if (fill == 3)
            m_paintType = 1;
        else if (fill == 99)
            m_paintType = 2;
        else if (fill >= 4 && fill <= 9)
            m_paintType = fill;
        else if (fill == 0)
            m_paintType = 0;
        // Images and other shapes keep separate line flags.
        if (code == CodeOfKind(kImage))
            m_imageLineFlag = markup.GetLineType();
        else
            m_lineFlag = markup.GetLineType();
        m_hatchTransparency = markup.GetTransparent();
    }
    m_tooltip = markup.GetName();
    m_boxFrame = markup.GetLabelMode();
    m_tipAtCentre = markup.GetLeaderAttached();
    // An unmapped code leaves m_kind as it was.
    if (KindOfCode(code) != kNoKind)
        m_kind = KindOfCode(code);
}

namespace PilcrowText {

namespace {
const QString kPilcrow = QStringLiteral("¶");
} // namespace

// Order matters: CRLF pairs become a single pilcrow before lone LF and CR are replaced, so a CRLF
// break gives one pilcrow, not two.
CString Encode(const CString& text) {
    QString value = text.ToQString();
    value.replace(QStringLiteral("\r\n"), kPilcrow);
    value.replace(QLatin1Char('\n'), kPilcrow);
    value.replace(QLatin1Char('\r'), kPilcrow);
    return CString::FromQString(value);
}

CString Decode(const CString& text) {
    // Every pilcrow becomes CRLF, so a lone LF encoded earlier comes back as CRLF, and a pilcrow
    // the user typed also turns into a line break.
    return CString::FromQString(text.ToQString().replace(kPilcrow, QStringLiteral("\r\n")));
}

} // namespace PilcrowText
