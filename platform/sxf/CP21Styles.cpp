/*
 * Builds the SXF table features of a Part 21 model and keeps the code each table entry was
 * numbered with, so that features mapped later can refer to layers, colours, line types, widths
 * and text fonts. The constructor makes three passes. The first gathers INVISIBILITY targets and,
 * from styled items, which item each presents and which style assignments they use. The second
 * reads each of those assignments once. The third turns table-bearing instances into statements
 * through CSfcTables. StyleOf and CurveCodes read the model again; the other queries look up maps
 * filled here.
 */
#include "platform/sxf/CP21Styles.h"

#include "platform/sxf/CP21Statement.h"
#include "platform/sxf/CSfcParameters.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

// The styled items of a drawing: presented geometry, texts, symbols, fills
// and the curves of dimensions.
constexpr std::string_view StyledEntities[] = {"STYLED_ITEM",
                                               "ANNOTATION_OCCURRENCE",
                                               "ANNOTATION_CURVE_OCCURRENCE",
                                               "ANNOTATION_TEXT_OCCURRENCE",
                                               "ANNOTATION_SYMBOL_OCCURRENCE",
                                               "ANNOTATION_FILL_AREA_OCCURRENCE",
                                               "DRAUGHTING_ANNOTATION_OCCURRENCE",
                                               "DIMENSION_CURVE",
                                               "PROJECTION_CURVE",
                                               "LEADER_CURVE",
                                               "TERMINATOR_SYMBOL",
                                               "DIMENSION_CURVE_TERMINATOR",
                                               "LEADER_TERMINATOR"};

// Layer name under which sub-figure placements are gathered; its assignment yields no layer
// feature.
constexpr std::string_view SubfigureLayer = "$$SXF_dummy_layer_for_subfigure";

// Scales a component to 0..255, clamping first so that reals out of range stay in range: 0.5 gives
// lround(127.5) = 128.
int ColourPart(const CP21Attributes& colour, std::size_t index) {
    return static_cast<int>(std::lround(std::clamp(colour.Real(index), 0.0, 1.0) * 255));
}

} // namespace

CP21Styles::CP21Styles(const CP21Model& model) : m_model(model) {
    // INVISIBILITY is read in a pass of its own, because each layer's visibility flag is set when
    // its statement is made in the third pass.
    for (const CP21Instance& instance : model.Instances()) {
        if (CP21Model::Is(instance, "INVISIBILITY")) {
            for (long long id : CP21Model::Attributes(instance, "INVISIBILITY").RefList(0)) {
                m_invisible.insert(id);
            }
        } else if (IsStyledItem(instance)) {
            TakeStyledItem(instance);
        }
    }
    // Each assignment that a styled item named is read here once, however many items share it.
    // AssignedStyles stores a failure instead of throwing.
    for (auto& [id, styles] : m_assignments) {
        styles = AssignedStyles(id);
    }
    for (const CP21Instance& instance : model.Instances()) {
        try {
            TakeInstance(instance);
        } catch (const CSfcError&) {
            // A table entry that cannot be read is left out; what refers to
            // it gets code 0.
        }
    }
}

// Compares the entry count of the kind before and after the call. When the tables gain no entry of
// that kind, the answer is 0 rather than the code of an older entry.
int CP21Styles::Take(CSfcStatement statement, int kind) {
    const std::size_t before = m_tables.Entries(kind).size();
    try {
        m_tables.Take(statement);
    } catch (const CSfcError&) {
        return 0;
    }
    // The statement is kept only once the tables accepted it, so Statements() holds nothing that
    // failed there.
    m_statements.push_back(std::move(statement));
    const auto& entries = m_tables.Entries(kind);
    return entries.size() > before ? entries.back().code : 0;
}

void CP21Styles::TakeInstance(const CP21Instance& instance) {
    const long long id = instance.id;
    if (TakeNamed(instance)) {
        return;
    }
    if (const CP21Record* record = CP21Model::Find(instance, "PRESENTATION_LAYER_ASSIGNMENT")) {
        const CP21Attributes layer(instance, *record);
        const std::string name = Name(layer, 0);
        // The writer gathers sub-figure placements on a layer of its own
        // that the drawing does not have: they stand on no layer.
        if (name == SubfigureLayer) {
            return;
        }
        // The layer is hidden (flag 0) when an INVISIBILITY names the assignment itself.
        const int code =
            Take(CP21Statement(id, "layer_feature").Text(name).Int(IsInvisible(id) ? 0 : 1).Take(),
                 SxfTableLayer);
        // Each item in attribute 2 is mapped to this layer's code; emplace keeps the first layer
        // when an item is assigned twice.
        for (long long item : layer.RefList(2)) {
            m_layers.emplace(item, code);
        }
    } else if (CP21Model::Is(instance, "COLOUR_RGB")) {
        const CP21Attributes colour = CP21Model::Attributes(instance, "COLOUR_RGB");
        // Attributes 1 to 3 give the three components, in the order the feature takes them.
        m_colours[id] = Take(CP21Statement(id, "user_defined_colour_feature")
                                 .Int(ColourPart(colour, 1))
                                 .Int(ColourPart(colour, 2))
                                 .Int(ColourPart(colour, 3))
                                 .Take(),
                             SxfTableUserColour);
    } else if (CP21Model::Is(instance, "CURVE_STYLE_FONT")) {
        const CP21Attributes font = CP21Model::Attributes(instance, "CURVE_STYLE_FONT");
        std::vector<double> pitches;
        // Each pattern adds two lengths, so the count written is twice the number of patterns. Two
        // patterns give 4, followed by their four lengths.
        for (long long pattern : font.RefList(1)) {
            const CP21Attributes lengths = m_model.Attributes(pattern, "CURVE_STYLE_FONT_PATTERN");
            pitches.push_back(lengths.Real(0));
            pitches.push_back(lengths.Real(1));
        }
        m_lineTypes[id] = Take(CP21Statement(id, "user_defined_font_feature")
                                   .Text(Name(font, 0))
                                   .Int(static_cast<long long>(pitches.size()))
                                   .Numbers(pitches)
                                   .Take(),
                               SxfTableUserLineType);
    } else if (CP21Model::Is(instance, "CURVE_STYLE")) {
        TakeWidth(id, Width(CP21Model::Attributes(instance, "CURVE_STYLE")));
    } else if (CP21Model::Is(instance, "LENGTH_MEASURE_WITH_UNIT")) {
        // The widths curve styles share, in the order the table has them.
        const CP21Attributes measure = CP21Model::Attributes(instance, "LENGTH_MEASURE_WITH_UNIT");
        // Only a value typed POSITIVE_LENGTH_MEASURE gives a width; other length measures are
        // passed over.
        if (measure.At(0).kind == CP21Value::Typed &&
            measure.At(0).text == "POSITIVE_LENGTH_MEASURE") {
            TakeWidth(id, measure.Real(0));
        }
    }
}

std::string CP21Styles::Name(const CP21Attributes& entry, std::size_t index) {
    try {
        return entry.Text(index);
    } catch (const CP21BrokenString& error) {
        // The report is a statement carrying only the id and the error. The entry itself is still
        // made, with the mended text.
        CSfcStatement broken;
        broken.id = entry.Instance().id;
        broken.error = error.what();
        m_statements.push_back(std::move(broken));
        return entry.MendedText(index);
    }
}

// Widths are keyed by value, so equal widths from different instances share one feature and one
// code. A width the tables refused stays remembered with code 0 and is not offered again.
void CP21Styles::TakeWidth(long long id, double width) {
    if (!m_widths.contains(width)) {
        m_widths[width] =
            Take(CP21Statement(id, "width_feature").Number(width).Take(), SxfTableLineWidth);
    }
}

bool CP21Styles::TakeNamed(const CP21Instance& instance) {
    // Table entries known by the name they carry first.
    struct Named {
        std::string_view entity;
        const char* feature;
        int kind;
        // A pointer to member picks the map that receives the code, so one loop serves all four
        // entities.
        std::unordered_map<long long, int> CP21Styles::*codes;
    };
    static const Named Entries[] = {
        {"DRAUGHTING_PRE_DEFINED_COLOUR", "pre_defined_colour_feature", SxfTablePreColour,
         &CP21Styles::m_colours},
        {"DRAUGHTING_PRE_DEFINED_CURVE_FONT", "pre_defined_font_feature", SxfTablePreLineType,
         &CP21Styles::m_lineTypes},
        {"DRAUGHTING_PRE_DEFINED_TEXT_FONT", "text_font_feature", SxfTableTextFont,
         &CP21Styles::m_textFonts},
        {"EXTERNALLY_DEFINED_TEXT_FONT", "text_font_feature", SxfTableTextFont,
         &CP21Styles::m_textFonts},
    };
    for (const Named& named : Entries) {
        // The first entity found wins. Answering true keeps TakeInstance from trying the other
        // kinds.
        if (const CP21Record* record = CP21Model::Find(instance, named.entity)) {
            const CP21Attributes entry(instance, *record);
            (this->*named.codes)[instance.id] = Take(
                CP21Statement(instance.id, named.feature).Text(Name(entry, 0)).Take(), named.kind);
            return true;
        }
    }
    return false;
}

// A width written as a measure, or as an instance that holds one.
double CP21Styles::Width(const CP21Attributes& curveStyle) const {
    // A reference is followed to the first record of the instance it names, and that record's
    // attribute 0 is the width. Otherwise attribute 2 holds the measure itself.
    if (curveStyle.At(2).kind == CP21Value::Reference) {
        const CP21Instance& measure = m_model.At(curveStyle.Ref(2));
        return CP21Attributes(measure, measure.records[0]).Real(0);
    }
    return curveStyle.Real(2);
}

// True when any record, of a simple or a complex instance, names one of StyledEntities.
bool CP21Styles::IsStyledItem(const CP21Instance& instance) {
    return std::any_of(instance.records.begin(), instance.records.end(),
                       [](const CP21Record& record) {
                           return std::find(std::begin(StyledEntities), std::end(StyledEntities),
                                            record.name) != std::end(StyledEntities);
                       });
}

CP21Attributes CP21Styles::StyledItem(const CP21Instance& instance, std::size_t& styles,
                                      std::size_t& item) {
    // A complex instance keeps the styles and the item in its STYLED_ITEM
    // part; a simple one has the name before them.
    if (instance.records.size() > 1) {
        styles = 0;
        item = 1;
        return CP21Model::Attributes(instance, "STYLED_ITEM");
    }
    if (!IsStyledItem(instance)) {
        throw CSfcError("#" + std::to_string(instance.id) + " presents nothing");
    }
    // The simple form is (name, styles, item), so both indices shift by one.
    styles = 1;
    item = 2;
    return CP21Attributes(instance, instance.records[0]);
}

long long CP21Styles::StyledItemOf(long long item) const {
    const auto found = m_styledItems.find(item);
    return found == m_styledItems.end() ? 0 : found->second;
}

void CP21Styles::TakeStyledItem(const CP21Instance& instance) {
    // A styled item that cannot be read is reported by the feature it
    // stands for, when it is mapped.
    try {
        std::size_t styles = 0;
        std::size_t item = 0;
        const CP21Attributes attributes = StyledItem(instance, styles, item);
        if (item < attributes.Count() && attributes.At(item).kind == CP21Value::Reference) {
            // emplace keeps the first styled item, in file order, that presents a given item.
            m_styledItems.emplace(attributes.Ref(item), instance.id);
        }
        if (styles < attributes.Count() && attributes.At(styles).kind == CP21Value::List) {
            for (const CP21Value& assignment : attributes.List(styles)) {
                if (assignment.kind == CP21Value::Reference) {
                    // try_emplace only reserves the key; the constructor fills it after this pass,
                    // and an assignment shared by many items is stored once.
                    m_assignments.try_emplace(assignment.id);
                }
            }
        }
    } catch (const CSfcError&) {
    }
}

// Reads attribute 0 of the assignment's first record as its list of styles, and indexes each
// record of each style by entity name; emplace keeps the first style found per entity. On an
// error, the styles found so far stay, and the message stands for the rest.
CP21Styles::Assigned CP21Styles::AssignedStyles(long long id) const {
    Assigned assigned;
    try {
        const CP21Instance& psa = m_model.At(id);
        for (const CP21Value& style : CP21Attributes(psa, psa.records[0]).List(0)) {
            if (style.kind != CP21Value::Reference) {
                continue;
            }
            for (const CP21Record& record : m_model.At(style.id).records) {
                assigned.first.emplace(record.name, style.id);
            }
        }
    } catch (const CSfcError& error) {
        assigned.error = error.what();
    }
    return assigned;
}

long long CP21Styles::StyleOf(long long styledItem, std::string_view entity) const {
    std::size_t styles = 0;
    std::size_t item = 0;
    const CP21Attributes attributes = StyledItem(m_model.At(styledItem), styles, item);
    // A style given by value, such as NULL_STYLE(.NULL.), styles nothing.
    for (const CP21Value& assignment : attributes.List(styles)) {
        if (assignment.kind != CP21Value::Reference) {
            continue;
        }
        // Every styled item's assignments were read when the styles were made.
        const Assigned& assigned = m_assignments.at(assignment.id);
        if (const auto style = assigned.first.find(entity); style != assigned.first.end()) {
            return style->second;
        }
        // A broken assignment throws only when the entity was not among the styles read before its
        // failure; later assignments are then not consulted.
        if (!assigned.error.empty()) {
            throw CSfcError(assigned.error);
        }
    }
    // No assignment holds a style of that entity.
    return 0;
}

// The styled item's own layer wins over its item's.
int CP21Styles::Layer(long long styledItem, long long item) const {
    const int code = Code(m_layers, styledItem);
    return code ? code : Code(m_layers, item);
}

// Attribute 1 is the curve font, 2 the width and 3 the colour. A font or colour that is no
// reference gets code 0. The width is matched by value, so a width never taken gives 0. The first
// code is left 0.
SxfStyleCodes CP21Styles::CurveCodes(long long curveStyle) const {
    if (!curveStyle) {
        return {};
    }
    const CP21Attributes style = m_model.Attributes(curveStyle, "CURVE_STYLE");
    const auto width = m_widths.find(Width(style));
    return {0, style.At(3).kind == CP21Value::Reference ? Colour(style.Ref(3)) : 0,
            style.At(1).kind == CP21Value::Reference ? Code(m_lineTypes, style.Ref(1)) : 0,
            width == m_widths.end() ? 0 : width->second};
}

// A missing id answers 0, the same as an entry the tables refused.
int CP21Styles::Code(const std::unordered_map<long long, int>& codes, long long id) {
    const auto found = codes.find(id);
    return found == codes.end() ? 0 : found->second;
}
