// The box of a circle: a square, also one a turned placement truncated,
// keeps the circle; any other box gives the ellipse's corners, the longer
// side first and counter-clockwise.
#include "entities/CCircleBox.h"

#include "tests/entities/PointPrinting.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>

namespace {

using Corners = std::array<POINT, 4>;

struct BoxCase {
    const char* name;
    Corners corners;
    // nullopt when the box is taken to keep the circle; otherwise the four corners expected back.
    std::optional<Corners> ellipse;
};

// PrintToStringParamName prints the case through this operator, so each case name must be unique
// and usable as a test name.
std::ostream& operator<<(std::ostream& out, const BoxCase& c) {
    return out << c.name;
}

class CircleBox : public testing::TestWithParam<BoxCase> {};

TEST_P(CircleBox, GivesTheEllipseCornersOfABoxThatIsNoSquare) {
    const BoxCase& c = GetParam();
    // Comparing optionals means a nullopt result matches only a nullopt expectation, and corners
    // must match in order.
    EXPECT_EQ(CCircleBox::EllipseCorners(c.corners.data()), c.ellipse);
}

// SidesSixApart and SidesSevenApart bracket the tolerance: a 106 by 100 box still counts as a
// square, but 107 by 100 does not. The rhombus has four sides of 100, since (100,0) to (160,80) is
// sqrt(3600 + 6400) = 100, yet it gets ellipse corners, so equal sides alone do not make a square.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CircleBox,
    testing::Values(BoxCase{"Square", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}, std::nullopt},
                    BoxCase{"SquareTurned30AndTruncated",
                            {{{18169, 8169}, {13169, 16830}, {21830, 21830}, {26830, 13169}}},
                            std::nullopt},
                    BoxCase{
                        "SidesSixApart", {{{0, 0}, {106, 0}, {106, 100}, {0, 100}}}, std::nullopt},
                    BoxCase{"SidesSevenApart",
                            {{{0, 0}, {107, 0}, {107, 100}, {0, 100}}},
                            Corners{{{0, 0}, {107, 0}, {107, 100}, {0, 100}}}},
                    BoxCase{"ClockwiseTurnsRound",
                            {{{0, 0}, {0, 40}, {100, 40}, {100, 0}}},
                            Corners{{{0, 0}, {100, 0}, {100, 40}, {0, 40}}}},
                    BoxCase{"LongerSideFromTheSecondCorner",
                            {{{0, 40}, {0, 0}, {100, 0}, {100, 40}}},
                            Corners{{{0, 0}, {100, 0}, {100, 40}, {0, 40}}}},
                    BoxCase{"RhombusOfEqualSides",
                            {{{0, 0}, {100, 0}, {160, 80}, {60, 80}}},
                            Corners{{{0, 0}, {100, 0}, {160, 80}, {60, 80}}}},
                    BoxCase{"FlatBox",
                            {{{0, 0}, {100, 0}, {100, 0}, {0, 0}}},
                            Corners{{{0, 0}, {100, 0}, {100, 0}, {0, 0}}}}),
    testing::PrintToStringParamName());

} // namespace
