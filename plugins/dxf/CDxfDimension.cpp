/*
 * Reads a DIMENSION's own groups from one table of group codes. Take finds the group's code in
 * Fields and calls its taker, which parses the value into the matching member. A code not in the
 * table returns false and changes nothing. When a code repeats, each group overwrites the value
 * before it.
 */
#include "plugins/dxf/CDxfDimension.h"

#include "plugins/dxf/CDxfGroup.h"
#include "plugins/dxf/DxfNumber.h"

#include <algorithm>
#include <iterator>

namespace {

using Taker = void (*)(CDxfDimension&, std::string_view);

struct DimensionField {
    int code;
    Taker take;
};

// For example, group 23 with value "4.5" sets points[3].y to 4.5.
template <std::size_t Point, double DPOINT::*Axis>
void Coordinate(CDxfDimension& dimension, std::string_view value) {
    dimension.points[Point].*Axis = DxfToDouble(value);
}

// Any one of groups 11 and 21 marks the text point as given, even if the other is missing.
template <double DPOINT::*Axis> void TextPoint(CDxfDimension& dimension, std::string_view value) {
    Coordinate<1, Axis>(dimension, value);
    dimension.hasTextPoint = true;
}

// Each code appears once, and lookup is a linear search, so the order of entries does not matter.
constexpr DimensionField Fields[] = {
    {1, [](CDxfDimension& d, std::string_view v) { d.text = v; }},
    {2, [](CDxfDimension& d, std::string_view v) { d.blockName = v; }},
    {3, [](CDxfDimension& d, std::string_view v) { d.styleName = v; }},
    {10, Coordinate<0, &DPOINT::x>},
    {20, Coordinate<0, &DPOINT::y>},
    {11, TextPoint<&DPOINT::x>},
    {21, TextPoint<&DPOINT::y>},
    {12, Coordinate<2, &DPOINT::x>},
    {22, Coordinate<2, &DPOINT::y>},
    {13, Coordinate<3, &DPOINT::x>},
    {23, Coordinate<3, &DPOINT::y>},
    {14, Coordinate<4, &DPOINT::x>},
    {24, Coordinate<4, &DPOINT::y>},
    {15, Coordinate<5, &DPOINT::x>},
    {25, Coordinate<5, &DPOINT::y>},
    {16, Coordinate<6, &DPOINT::x>},
    {26, Coordinate<6, &DPOINT::y>},
    {42, [](CDxfDimension& d, std::string_view v) { d.measurement = DxfToDouble(v); }},
    {50, [](CDxfDimension& d, std::string_view v) { d.rotation = DxfToDouble(v); }},
    {70, [](CDxfDimension& d, std::string_view v) { d.type = DxfToInt(v); }},
};

} // namespace

bool CDxfDimension::Take(const CDxfGroup& group) {
    const auto field = std::ranges::find(Fields, group.code, &DimensionField::code);
    if (field == std::end(Fields)) {
        return false;
    }
    field->take(*this, group.value);
    return true;
}
