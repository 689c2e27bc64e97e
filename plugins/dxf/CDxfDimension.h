#pragma once
// The groups of one DIMENSION of its own: the block that draws it, its
// style, its kind, its definition points and its text, read through one
// table of their group codes. The entity's common groups (handle, layer,
// line type, colour) are read with the other entities'.

#include "geometry/Geometry.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct CDxfGroup;

struct CDxfDimension {
    // The kinds in the low three bits of group 70.
    static constexpr int KindMask = 7;
    static constexpr int Linear = 0;
    static constexpr int Aligned = 1;
    static constexpr int Angular = 2;
    static constexpr int Diameter = 3;
    static constexpr int Radius = 4;
    static constexpr int Angular3Point = 5;
    static constexpr int Ordinate = 6;
    // Set in group 70 of an ordinate that gives the feature's x, clear for
    // its y.
    static constexpr int OrdinateX = 64;
    // Set in group 70 where the user moved the text off its own place.
    static constexpr int UserPlacedText = 128;

    std::string blockName; // 2, as written
    std::string styleName; // 3, as written
    int type = 0;          // 70
    // Groups 10/20 .. 16/26 at index code - 10: definition point (for an
    // ordinate the origin it measures from), text mid point, block
    // insertion point, extension-line origins (or the legs of an angle, or
    // an ordinate's feature and leader end), the point on the circle or the
    // vertex, the arc point.
    std::array<DPOINT, 7> points{};
    bool hasTextPoint = false;         // group 11 or 21 given
    double rotation = 0.0;             // 50, degrees, linear dimensions
    std::optional<double> measurement; // 42: a length, or an angle in radians
    std::string text;                  // 1, as written

    int Kind() const { return type & KindMask; }
    // Takes one group of the table; false for a code it does not hold.
    bool Take(const CDxfGroup& group);
};
