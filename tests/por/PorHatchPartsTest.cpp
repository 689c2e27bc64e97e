// The walk over a hatch's boundary edges: every edge of every loop at its
// offset, and an end at the first part whose size cannot be known.
#include "por/PorHatchParts.h"

#include "por/PorRecord.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using Edges = std::vector<std::pair<std::size_t, std::size_t>>;

// A loop head of that many edges, a line edge of 40 bytes, a polyline edge
// of two points (48 bytes) and an edge of a type no writer knows.
constexpr LONG kTwoEdgeLoop[] = {1, 0, 1, 2};
constexpr LONG kOneEdgeLoop[] = {1, 0, 1, 1};
constexpr LONG kLine[] = {1, 1, 0, 0, 100, 0, 0, 1, 0, 0};
constexpr LONG kPolyline[] = {5, 0, 0, 0, 0, 0, 0, 2, 100, 100, 0, 0};
constexpr LONG kUnknownEdge[] = {9, 0, 0, 0};

struct WalkCase {
    const char* name;
    LONG loops;
    std::vector<std::vector<LONG>> parts;
    Edges walked;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<LONG> Of(std::span<const LONG> words) {
    return {words.begin(), words.end()};
}

class PorWalkHatchEdgesTest : public testing::TestWithParam<WalkCase> {};

TEST_P(PorWalkHatchEdgesTest, VisitsEachEdgeAtItsOffsetUntilOneCannotBeSized) {
    PorRecordBuilder builder(PorHatch::Type);
    builder.Set(PorHatch::LoopCount, GetParam().loops);
    for (const std::vector<LONG>& part : GetParam().parts)
        builder.AppendLongs(part);
    const auto hatch = PorRecord::Frame(builder.Bytes());
    ASSERT_TRUE(hatch.has_value());
    Edges walked;
    PorWalkHatchEdges(*hatch, [&](const PorRecord& edge, std::size_t offset, std::size_t size) {
        EXPECT_EQ(edge.Bytes().data(), hatch->Bytes().data() + offset);
        walked.emplace_back(offset, size);
    });
    EXPECT_EQ(walked, GetParam().walked);
}

constexpr std::size_t kFirstEdge = PorHatch::FixedSize + PorHatchLoop::HeadSize;

INSTANTIATE_TEST_SUITE_P(
    Hatches, PorWalkHatchEdgesTest,
    testing::Values(
        WalkCase{"TwoLoops",
                 2,
                 {Of(kTwoEdgeLoop), Of(kLine), Of(kPolyline), Of(kOneEdgeLoop), Of(kLine)},
                 {{kFirstEdge, 40},
                  {kFirstEdge + 40, 48},
                  {kFirstEdge + 88 + PorHatchLoop::HeadSize, 40}}},
        WalkCase{"UnknownEdgeEndsTheWalk",
                 2,
                 {Of(kTwoEdgeLoop), Of(kUnknownEdge), Of(kLine), Of(kOneEdgeLoop), Of(kLine)},
                 {}},
        WalkCase{"EdgeRunningPastTheRecordEndsTheWalk",
                 1,
                 {Of(kTwoEdgeLoop), Of(kLine), {5, 0, 0, 0, 0, 0, 0, 9, 1, 1}},
                 {{kFirstEdge, 40}}},
        WalkCase{
            "MissingLoopHeadEndsTheWalk", 3, {Of(kOneEdgeLoop), Of(kPolyline)}, {{kFirstEdge, 48}}},
        WalkCase{"NoLoops", 0, {Of(kOneEdgeLoop), Of(kLine)}, {}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

} // namespace
