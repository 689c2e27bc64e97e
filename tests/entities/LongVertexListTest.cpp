// A polyline or polygon of millions of vertices, as a long bulged polyline
// of a DXF file becomes, is made from its record in time linear in its
// vertices.
#include "entities/CRukPolygon.h"
#include "entities/CRukPolyline.h"
#include "por/PorRecord.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"
#include "tests/support/HeapCount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct LongListCase {
    const char* name;
    LONG type;
    PorPointListField points;
    std::unique_ptr<CRukEntity> (*make)();
};

void PrintTo(const LongListCase& c, std::ostream* out) {
    *out << c.name;
}

class LongVertexList : public ::testing::TestWithParam<LongListCase> {};

// A million vertices: the import copied its whole list again at every 1024
// more, some four gigabytes, where it now copies each vertex once.
TEST_P(LongVertexList, ImportsInTimeLinearInItsVertices) {
    constexpr LONG kVertices = 1'000'000;
    std::vector<POINT> points(kVertices);
    for (LONG i = 0; i < kVertices; ++i)
        points[static_cast<std::size_t>(i)] = POINT{i % 2000, i / 2000};
    PorRecordBuilder record(GetParam().type);
    record.Set(PorOpenHead::Pen, PorPen{1, 1000, 0, 0});
    record.Set(GetParam().points, points);
    const auto framed = PorRecord::Frame(record.Bytes());
    ASSERT_TRUE(framed.has_value());

    const std::unique_ptr<CRukEntity> entity = GetParam().make();
    const HeapCount heap;
    ASSERT_EQ(entity->CreateFromRecord(&*framed, nullptr, 25), 1);
    // The vertices are read out of the record and copied into the list
    // once, twice their bytes; the quadratic copying allocated some four
    // gigabytes.
    EXPECT_LT(heap.Bytes(), 3 * kVertices * sizeof(POINT));
    ASSERT_EQ(entity->m_points.GetSize(), kVertices);
    EXPECT_EQ(entity->m_points[kVertices - 1].x, (kVertices - 1) % 2000);
    EXPECT_EQ(entity->m_points[kVertices - 1].y, (kVertices - 1) / 2000);
    EXPECT_EQ(entity->m_maxY, (kVertices - 1) / 2000);
    // The count was known: one allocation holds them all.
    EXPECT_EQ(entity->m_points.GetAllocSize(), kVertices);
}

INSTANTIATE_TEST_SUITE_P(
    Entities, LongVertexList,
    ::testing::Values(LongListCase{"Polyline", PorPolyline::Type, PorPolyline::Points,
                                   [] { return std::unique_ptr<CRukEntity>(new CRukPolyline); }},
                      LongListCase{"Polygon", PorPolygon::Type, PorPolygon::Points,
                                   [] { return std::unique_ptr<CRukEntity>(new CRukPolygon); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
