/*
 * Describes each POR record type for lookup by type number: its name, its fixed size and, for each
 * named field, the field's word, kind and count. The field lists are built at compile time from
 * the field constants of the record structs. Types of one shape share a list. The lists are
 * gathered into one table sorted by type. FindPorLayout searches this table by halves, and
 * IsPorSkippedType uses it to pick out the types in range that it does not describe.
 */
#include "por/PorLayout.h"

#include "por/PorRecords.h"

#include <algorithm>

namespace {

// The kind comes from the field's own type, so an entry cannot state a kind other than the one its
// field is declared with.
template <PorFieldKind K> constexpr PorFieldInfo Field(const char* name, PorField<K> field) {
    return {name, field.word, K, field.count};
}

constexpr PorFieldInfo HeaderFields[] = {
    Field("Magic", PorHeader::Magic),
    Field("Version", PorHeader::Version),
    Field("Scale", PorHeader::Scale),
    Field("SheetWidth", PorHeader::SheetWidth),
    Field("SheetHeight", PorHeader::SheetHeight),
    Field("OriginX", PorHeader::OriginX),
    Field("OriginY", PorHeader::OriginY),
    Field("LeftOut", PorHeader::LeftOut),
    Field("Partial", PorHeader::Partial),
    Field("Factor", PorHeader::Factor),
    Field("HeaderWord", PorHeader::HeaderWord),
};

constexpr PorFieldInfo LineFields[] = {
    Field("Id", PorLine::Id),   Field("Start", PorLine::Start), Field("End", PorLine::End),
    Field("Pen", PorLine::Pen), Field("Layer", PorLine::Layer),
};

// Shared by PorPolyline, PorBezier and PorSpline, which are all described with the words of
// PorOpenList.
constexpr PorFieldInfo OpenListFields[] = {
    Field("Id", PorOpenList::Id),
    Field("Pen", PorOpenList::Pen),
    Field("Layer", PorOpenList::Layer),
    Field("StartArrow", PorOpenList::StartArrow),
    Field("EndArrow", PorOpenList::EndArrow),
    Field("Points", PorOpenList::Points),
};

// Shared by PorPolygon, PorCSpline and PorCBezier, with fill and transparency in place of the
// arrows.
constexpr PorFieldInfo ClosedListFields[] = {
    Field("Id", PorClosedList::Id),
    Field("Pen", PorClosedList::Pen),
    Field("Fill", PorClosedList::Fill),
    Field("SecondFillColor", PorClosedList::SecondFillColor),
    Field("Layer", PorClosedList::Layer),
    Field("Transparent", PorClosedList::Transparent),
    Field("Points", PorClosedList::Points),
};

// Shared by PorCircle and PorEllipse.
constexpr PorFieldInfo ConicFields[] = {
    Field("Id", PorConic::Id),
    Field("Corners", PorConic::Corners),
    Field("Pen", PorConic::Pen),
    Field("Fill", PorConic::Fill),
    Field("SecondFillColor", PorConic::SecondFillColor),
    Field("Layer", PorConic::Layer),
    Field("Transparent", PorConic::Transparent),
};

// Shared by PorArc and PorEArc.
constexpr PorFieldInfo ArcFields[] = {
    Field("Id", PorArcBase::Id),       Field("Corners", PorArcBase::Corners),
    Field("Start", PorArcBase::Start), Field("End", PorArcBase::End),
    Field("Pen", PorArcBase::Pen),     Field("Layer", PorArcBase::Layer),
};

// Built from the same PorText members that CSxfText::WritePOR fills and patches by word, so the
// table follows any move of those fields.
constexpr PorFieldInfo TextFields[] = {
    Field("Id", PorText::Id),
    Field("First", PorText::First),
    Field("Second", PorText::Second),
    Field("Angle", PorText::Angle),
    Field("VerticalAlign", PorText::VerticalAlign),
    Field("HorizontalAlign", PorText::HorizontalAlign),
    Field("Layer", PorText::Layer),
    Field("TextKind", PorText::TextKind),
    Field("TextLengthPlus88", PorText::TextLengthPlus88),
    Field("FaceName", PorText::FaceName),
    Field("Height", PorText::Height),
    Field("Color", PorText::Color),
    Field("Underline", PorText::Underline),
    Field("Overline", PorText::Overline),
    Field("Style", PorText::Style),
    Field("Slant", PorText::Slant),
    Field("WidthFactor", PorText::WidthFactor),
    Field("Vertical", PorText::Vertical),
    Field("Spacing", PorText::Spacing),
    Field("FitWidth", PorText::FitWidth),
    Field("Text", PorText::Text),
};

constexpr PorFieldInfo IFrameFields[] = {
    Field("Id", PorIFrame::Id),       Field("ImageName", PorIFrame::ImageName),
    Field("Frame", PorIFrame::Frame), Field("LineType", PorIFrame::LineType),
    Field("Color", PorIFrame::Color), Field("Layer", PorIFrame::Layer),
    Field("Image", PorIFrame::Image),
};

constexpr PorFieldInfo DotFields[] = {
    Field("Id", PorDot::Id),     Field("Position", PorDot::Position), Field("Mode", PorDot::Mode),
    Field("Size", PorDot::Size), Field("Color", PorDot::Color),       Field("Layer", PorDot::Layer),
};

constexpr PorFieldInfo GroupFields[] = {
    Field("Id", PorGroup::Id),
    Field("Name", PorGroup::Name),
    Field("Members", PorGroup::Members),
};

// The layer, line type scale and line type records carry no Id field.
constexpr PorFieldInfo LayerFields[] = {
    Field("Color", PorLayer::Color),
    Field("LineType", PorLayer::LineType),
    Field("Visible", PorLayer::Visible),
    Field("Name", PorLayer::Name),
};

constexpr PorFieldInfo InsertFields[] = {
    Field("Id", PorInsert::Id),
    Field("Layer", PorInsert::Layer),
    Field("Children", PorInsert::Children),
};

constexpr PorFieldInfo LineTypeScaleFields[] = {
    Field("Scale", PorLineTypeScale::Scale),
    Field("Measurement", PorLineTypeScale::Measurement),
};

constexpr PorFieldInfo LineTypeFields[] = {
    Field("LineTypeId", PorLineType::LineTypeId),
    Field("Dashes", PorLineType::Dashes),
};

// Only the fixed part up to PorHatch::FixedSize is named here. The loops and edges after it have
// no fixed places and are stepped through with PorWalkHatchEdges.
constexpr PorFieldInfo HatchFields[] = {
    Field("Id", PorHatch::Id),
    Field("Layer", PorHatch::Layer),
    Field("Color", PorHatch::Color),
    Field("Kind", PorHatch::Kind),
    Field("FillSize", PorHatch::FillSize),
    Field("FillOffset", PorHatch::FillOffset),
    Field("PatternCount", PorHatch::PatternCount),
    Field("LoopCount", PorHatch::LoopCount),
};

constexpr PorFieldInfo NurbsFields[] = {
    Field("Id", PorNurbs::Id),
    Field("Pen", PorNurbs::Pen),
    Field("Layer", PorNurbs::Layer),
    Field("StartArrow", PorNurbs::StartArrow),
    Field("EndArrow", PorNurbs::EndArrow),
    Field("Degree", PorNurbs::Degree),
    Field("ControlPoints", PorNurbs::ControlPoints),
};

// The closed NURBS adds fill, second fill colour and transparency to the fields of the open one.
constexpr PorFieldInfo CNurbsFields[] = {
    Field("Id", PorCNurbs::Id),         Field("Pen", PorCNurbs::Pen),
    Field("Fill", PorCNurbs::Fill),     Field("SecondFillColor", PorCNurbs::SecondFillColor),
    Field("Layer", PorCNurbs::Layer),   Field("Transparent", PorCNurbs::Transparent),
    Field("Degree", PorCNurbs::Degree), Field("ControlPoints", PorCNurbs::ControlPoints),
};

// The type and fixed size come from the record struct, so each entry is written with only its name
// and field list.
template <typename Record>
constexpr PorLayout Layout(const char* name, std::span<const PorFieldInfo> fields) {
    return {Record::Type, name, Record::FixedSize, fields};
}

// PorEnd lists no fields, so its layout gives only its type, name and fixed size.
constexpr PorLayout Layouts[] = {
    Layout<PorHeader>("PorHeader", HeaderFields),
    Layout<PorEnd>("PorEnd", {}),
    Layout<PorLine>("PorLine", LineFields),
    Layout<PorPolyline>("PorPolyline", OpenListFields),
    Layout<PorPolygon>("PorPolygon", ClosedListFields),
    Layout<PorBezier>("PorBezier", OpenListFields),
    Layout<PorCircle>("PorCircle", ConicFields),
    Layout<PorEllipse>("PorEllipse", ConicFields),
    Layout<PorArc>("PorArc", ArcFields),
    Layout<PorEArc>("PorEArc", ArcFields),
    Layout<PorText>("PorText", TextFields),
    Layout<PorIFrame>("PorIFrame", IFrameFields),
    Layout<PorDot>("PorDot", DotFields),
    Layout<PorGroup>("PorGroup", GroupFields),
    Layout<PorSpline>("PorSpline", OpenListFields),
    Layout<PorCSpline>("PorCSpline", ClosedListFields),
    Layout<PorLayer>("PorLayer", LayerFields),
    Layout<PorInsert>("PorInsert", InsertFields),
    Layout<PorLineTypeScale>("PorLineTypeScale", LineTypeScaleFields),
    Layout<PorLineType>("PorLineType", LineTypeFields),
    Layout<PorHatch>("PorHatch", HatchFields),
    Layout<PorCBezier>("PorCBezier", ClosedListFields),
    Layout<PorNurbs>("PorNurbs", NurbsFields),
    Layout<PorCNurbs>("PorCNurbs", CNurbsFields),
};

// FindPorLayout searches by halves, so an entry added out of type order stops the build here
// rather than making lookups miss.
static_assert(std::ranges::is_sorted(Layouts, {}, &PorLayout::type));

} // namespace

std::span<const PorLayout> PorLayouts() {
    return Layouts;
}

const PorLayout* FindPorLayout(LONG type) {
    // lower_bound gives the first entry whose type is not below the one asked for. The type check
    // turns a near miss, or the end, into null.
    const auto* found = std::ranges::lower_bound(Layouts, type, {}, &PorLayout::type);
    return found != std::end(Layouts) && found->type == type ? found : nullptr;
}

bool IsPorSkippedType(LONG type) {
    // True only for types from 1 to PorMaxType that the table does not describe. 0, negatives,
    // types past PorMaxType and described types all give false.
    return type >= 1 && type <= PorMaxType && FindPorLayout(type) == nullptr;
}
