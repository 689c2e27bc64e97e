/*
 * Tests the POR record stream the DXF plug-in builds. Its bounds box starts flagged empty and is
 * set whole by the first point. Pending insert names are cut to a 255-byte field without splitting
 * a two-byte character. Transform returns a moved copy of exactly the counted bytes while the
 * stream keeps its own records. AppendReference writes an insert record in place that matches what
 * PorRecordBuilder makes, and returns a span over the copied children.
 */
#include "plugins/dxf/CPorStream.h"

#include "DxfTestSupport.h"
#include "plugins/dxf/CPorTransform.h"
#include "por/PorRecords.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

// The first point sets both corners, so 5,-3 gives min and max 5,-3. The next point -1,7 only
// widens the box, to -1..5 by -3..7. Before any point the corners are zero and the empty flag is
// set.
TEST(PorStream, BoundsStartEmptyAndTakeTheFirstPoint) {
    CPorStream stream;
    EXPECT_TRUE(stream.Bounds().empty);
    EXPECT_EQ(stream.Bounds().minX, 0);
    EXPECT_EQ(stream.Bounds().maxY, 0);
    stream.ExtendBounds(5, -3);
    const CPorBounds& b = stream.Bounds();
    EXPECT_FALSE(b.empty);
    EXPECT_EQ((std::vector<LONG>{b.minX, b.minY, b.maxX, b.maxY}),
              (std::vector<LONG>{5, -3, 5, -3}));
    stream.ExtendBounds(-1, 7);
    EXPECT_EQ((std::vector<LONG>{b.minX, b.minY, b.maxX, b.maxY}),
              (std::vector<LONG>{-1, -3, 5, 7}));
}

// One case: the test's name, the name given to the insert, and the part of it the stream is
// expected to keep.
struct NameCase {
    const char* name;
    std::string blockName;
    std::string kept;
};

class PendingNames : public ::testing::TestWithParam<NameCase> {};

// AddPendingInsert keeps the name in a fixed field. A 255-byte name is kept whole and 300 bytes
// are cut to 255. With 254 B the two-byte pair would straddle the limit, so the whole pair goes
// and only the 254 B stay. With 253 B the pair fits, and all 255 bytes are kept.
TEST_P(PendingNames, AreCutToTheirField) {
    CPorStream stream;
    CDxfPendingInsert insert;
    insert.blockName = GetParam().blockName;
    stream.AddPendingInsert(insert);
    ASSERT_EQ(stream.PendingInserts().size(), 1u);
    EXPECT_EQ(stream.PendingInserts()[0].blockName.str(), GetParam().kept);
}

// 0x82 0xA0 is one two-byte character.
INSTANTIATE_TEST_SUITE_P(
    PorStream, PendingNames,
    ::testing::Values(NameCase{"Short", "DOOR", "DOOR"},
                      NameCase{"Exact", std::string(255, 'B'), std::string(255, 'B')},
                      NameCase{"Long", std::string(300, 'B'), std::string(255, 'B')},
                      NameCase{"SplitCharacter", std::string(254, 'B') + "\x82\xA0" + "C",
                               std::string(254, 'B')},
                      NameCase{"WholeCharacter", std::string(253, 'B') + "\x82\xA0" + "C",
                               std::string(253, 'B') + "\x82\xA0"}),
    [](const auto& info) { return info.param.name; });

// With this transform, a dot at 1000,0 comes out at 1500,500 in both copies. The result is exactly
// ByteCount long, so nothing past the two counted records is placed.
TEST(PorStream, TransformPlacesExactlyTheCountedRecords) {
    CPorStream stream;
    PorRecordBuilder dot(PorDot::Type);
    dot.Set(PorDot::Position, POINT{1000, 0});
    stream.AppendRecord(dot);
    stream.AppendRecord(dot);
    const std::vector<BYTE> placed = stream.Transform(CPorTransform(500, 500, 1, 1, 0, 1000));
    ASSERT_EQ(placed.size(), stream.ByteCount());
    const auto records = DxfTest::Records(placed);
    ASSERT_EQ(records.size(), 2u);
    for (const PorRecord& record : records) {
        EXPECT_EQ(record.Get(PorDot::Position)->x, 1500);
        EXPECT_EQ(record.Get(PorDot::Position)->y, 500);
    }
    // The stream itself keeps its records.
    EXPECT_EQ(DxfTest::Records(stream)[0].Get(PorDot::Position)->x, 1000);
}

// One case: the test's name and the id and layer strings passed to the reference. An empty id and
// an empty layer are each covered.
struct ReferenceCase {
    const char* name;
    const char* id;
    const char* layer;
};

class ReferenceLayout : public ::testing::TestWithParam<ReferenceCase> {};

// The reference written in place holds the very bytes the record builder
// makes of it: the strings after the children, their offsets past them,
// the size and the count of the whole.
TEST_P(ReferenceLayout, IsTheBuildersByteForByte) {
    // The block holds a dot and a line. The expected insert is built the ordinary way: the block's
    // bytes as children, then the id and the layer.
    CPorStream block;
    PorRecordBuilder dot(PorDot::Type);
    dot.Set(PorDot::Position, POINT{1000, -2000});
    block.AppendRecord(dot);
    PorRecordBuilder line(PorLine::Type);
    line.Set(PorLine::End, POINT{7, 9});
    block.AppendRecord(line);
    PorRecordBuilder expected(PorInsert::Type);
    expected.Append(PorInsert::Children, block.Data());
    expected.Set(PorInsert::Id, CString(GetParam().id));
    expected.Set(PorInsert::Layer, CString(GetParam().layer));

    CPorStream target;
    target.AppendRecord(dot);
    const std::span<BYTE> copy =
        target.AppendReference(block, CString(GetParam().id), CString(GetParam().layer));

    // The reference starts right after the dot already in target, so skipping dot.Size() bytes
    // lands on it.
    const std::span<const BYTE> written = target.Data().subspan(dot.Size());
    EXPECT_EQ(std::vector<BYTE>(written.begin(), written.end()),
              std::vector<BYTE>(expected.Bytes().begin(), expected.Bytes().end()));
    // The returned span points at the children inside target, PorInsert::FixedSize bytes into the
    // reference, and is as long as the block's bytes.
    EXPECT_EQ(copy.data(), written.data() + PorInsert::FixedSize);
    EXPECT_EQ(copy.size(), block.ByteCount());
    // RecordCount counts only top-level records, the dot and the reference; NestedRecordCount also
    // counts the children inside the reference.
    EXPECT_EQ(target.RecordCount(), 2u);
    // The dot, the reference and its two children.
    EXPECT_EQ(target.NestedRecordCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(PorStream, ReferenceLayout,
                         ::testing::Values(ReferenceCase{"NoIdentifier", "", "0"},
                                           ReferenceCase{"IdentifierAndLayer", "2F", "Walls"},
                                           ReferenceCase{"EmptyLayer", "1A0", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
