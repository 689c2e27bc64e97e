// The block reference: children built from its nested records and filed in
// the document, the layer they take, malformed nesting, and its archive body.
#include "entities/CRukInsert.h"

#include "entities/CEntityFactory.h"
#include "entities/CRukLine.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/mfc/CObList.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"
#include "tests/entities/ContainerRecords.h"
#include "tests/entities/FakeDocument.h"
#include "tests/entities/ShapeTestSupport.h"
#include "tests/support/HeapCount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Box = std::vector<int>;
using Entities = std::vector<CRukEntity*>;

// Corners come back as x1, y1, x2, y2. The tests show x1 as the least x, y1 as the greatest y, x2
// as the greatest x and y2 as the least y. For example, children spanning (0,0)-(10,5) and
// (-3,8)-(4,20) give {-3, 20, 10, 0}.
Box CornersOf(const CRukEntity& entity) {
    return {entity.m_x1, entity.m_y1, entity.m_x2, entity.m_y2};
}

// GetNext returns the entry at the position and moves the position on. The loop ends when the
// position comes back null, so the children keep the container's list order.
Entities ChildrenOf(const CRukEntity& container) {
    Entities children;
    for (POSITION position = container.GetHeadPosition(); position;)
        children.push_back(container.GetNext(position));
    return children;
}

// Names are turned into std::string through str() so that whole vectors can be compared with
// EXPECT_EQ.
std::vector<std::string> LayersOf(const Entities& entities) {
    std::vector<std::string> layers;
    for (const CRukEntity* entity : entities)
        layers.push_back(entity->GetLayerName().str());
    return layers;
}

// The insert built the way the import builds it: through the factory.
CRukInsert* Import(FakeDocument& document, const RecordBytes& bytes) {
    // The record is a local that wraps the bytes, so it lasts only for this call. The dynamic_cast
    // gives null if the factory builds nothing or builds another kind, and every caller asserts
    // against that null.
    const PorRecord record = Framed(bytes);
    return dynamic_cast<CRukInsert*>(
        CEntityFactory::CreateEntityFromRecord(&record, &document, 25));
}

// When every child is on layer "0", each child takes the insert's layer. It keeps "0" in
// m_sourceLayer and has m_childFlag set to 1.
TEST(CRukInsertTest, ChildrenAllOnLayerZeroTakeTheInsertsLayerAndAreFiledThere) {
    FakeDocument document;
    CRukInsert* insert = Import(document, InsertRecord("I1", "DOORS",
                                                       {LineRecord("a", "0", {0, 0}, {10, 5}),
                                                        LineRecord("b", "0", {-3, 8}, {4, 20})}));
    ASSERT_NE(insert, nullptr);
    const Entities children = ChildrenOf(*insert);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(LayersOf(children), (std::vector<std::string>{"DOORS", "DOORS"}));
    for (const CRukEntity* child : children) {
        EXPECT_EQ(child->m_childFlag, 1);
        EXPECT_EQ(child->m_sourceLayer, "0");
    }
    // Children are filed under the insert's layer before the insert itself, and nothing is filed
    // under "0".
    EXPECT_EQ(document.m_layerEntities["DOORS"], (Entities{children[0], children[1], insert}));
    EXPECT_EQ(document.m_layerEntities.count("0"), 0u);
    EXPECT_EQ(insert->m_id, "I1");
    EXPECT_EQ(insert->m_childCount, 2);
    EXPECT_EQ(insert->GetKind(), kKindInsert);
    // The box spans both children: x runs from -3 to 10 and y from 0 to 20, giving {-3, 20, 10,
    // 0}.
    EXPECT_EQ(CornersOf(*insert), (Box{-3, 20, 10, 0}));
}

// A single child on another layer is enough to leave every child on its own layer, the "0" child
// included. Each child is then filed under its own layer.
TEST(CRukInsertTest, OneChildElsewhereKeepsEveryChildsLayer) {
    FakeDocument document;
    CRukInsert* insert = Import(document, InsertRecord("I1", "DOORS",
                                                       {LineRecord("a", "0", {0, 0}, {1, 1}),
                                                        LineRecord("b", "FRAME", {0, 0}, {1, 1})}));
    ASSERT_NE(insert, nullptr);
    const Entities children = ChildrenOf(*insert);
    EXPECT_EQ(LayersOf(children), (std::vector<std::string>{"0", "FRAME"}));
    EXPECT_EQ(document.m_layerEntities["0"], Entities{children[0]});
    EXPECT_EQ(document.m_layerEntities["FRAME"], Entities{children[1]});
    EXPECT_EQ(document.m_layerEntities["DOORS"], Entities{insert});
}

TEST(CRukInsertTest, NestedInsertsFileTheirChildrenAheadOfThemselves) {
    FakeDocument document;
    CRukInsert* outer = Import(
        document, InsertRecord("O", "OUT",
                               {LineRecord("a", "0", {0, 0}, {1, 1}),
                                InsertRecord("N", "0", {LineRecord("b", "0", {5, 5}, {6, 6})}),
                                LineRecord("c", "0", {-9, 0}, {0, 2})}));
    ASSERT_NE(outer, nullptr);
    const Entities children = ChildrenOf(*outer);
    ASSERT_EQ(children.size(), 3u);
    const Entities inner = ChildrenOf(*children[1]);
    ASSERT_EQ(inner.size(), 1u);
    // The nested insert's own child takes the nested insert's layer ("0");
    // the nested insert itself the outer one's.
    EXPECT_EQ(LayersOf(inner), std::vector<std::string>{"0"});
    EXPECT_EQ(LayersOf(children), (std::vector<std::string>{"OUT", "OUT", "OUT"}));
    Entities filed;
    for (const auto& entity : document.m_entities)
        filed.push_back(entity.get());
    // Filing is depth first, with each insert after its children: a, then the nested line b, then
    // the nested insert N, then c, then the outer insert.
    EXPECT_EQ(filed, (Entities{children[0], inner[0], children[1], children[2], outer}));
    // The outer box covers the nested insert's child as well as its own lines: x from -9 to 6 and
    // y from 0 to 6.
    EXPECT_EQ(CornersOf(*outer), (Box{-9, 6, 6, 0}));
}

TEST(CRukInsertTest, BoxComesFromTheChildrenThatWereBuilt) {
    FakeDocument document;
    // A bare layer record, placed among the children, builds no entity.
    PorRecordBuilder layer(PorLayer::Type);
    CRukInsert* insert =
        Import(document, InsertRecord("I", "L",
                                      {RecordBytes(layer.Bytes().begin(), layer.Bytes().end()),
                                       LineRecord("a", "0", {7, 8}, {9, 12})}));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(ChildrenOf(*insert).size(), 1u);
    // Only the built line counts toward the box, so it is exactly that line's span: (7,8)-(9,12)
    // gives {7, 12, 9, 8}.
    EXPECT_EQ(CornersOf(*insert), (Box{7, 12, 9, 8}));

    CRukInsert* empty = Import(document, InsertRecord("E", "L", {}));
    ASSERT_NE(empty, nullptr);
    // With no children there is nothing to span, and every corner stays 0.
    EXPECT_EQ(CornersOf(*empty), (Box{0, 0, 0, 0}));
}

TEST(CRukInsertTest, RecordsOfOtherTypesAreRefused) {
    FakeDocument document;
    CRukInsert insert;
    const RecordBytes bytes = GroupRecord("G", "G", {});
    const PorRecord record = Framed(bytes);
    // CreateFromRecord returns 0 both for a record of another type and for a null record. In
    // neither case is anything filed.
    EXPECT_EQ(insert.CreateFromRecord(&record, &document, 25), 0);
    EXPECT_EQ(insert.CreateFromRecord(nullptr, &document, 25), 0);
    EXPECT_TRUE(document.m_entities.empty());
}

// Nested records whose head does not frame them end the children there.
struct NestedCase {
    // The label names the test instance and the failure output.
    const char* label;
    // These words are appended right after the first child, where the next nested record's head
    // would sit.
    std::vector<LONG> words;
};

class MalformedNesting : public testing::TestWithParam<NestedCase> {};

TEST_P(MalformedNesting, EndsTheChildrenWithoutReadingPastTheRecord) {
    const RecordBytes line = LineRecord("a", "0", {0, 0}, {1, 1});
    PorRecordBuilder record(PorInsert::Type);
    record.Append(PorInsert::Children, line);
    record.AppendLongs(GetParam().words);
    // Zero words follow the bad head, so the record itself continues past it.
    record.AppendLongs(std::vector<LONG>(14, 0));
    record.SetLong(PorInsert::Children.word, 1000000);
    const RecordBytes bytes(record.Bytes().begin(), record.Bytes().end());
    FakeDocument document;
    CRukInsert* insert = Import(document, bytes);
    ASSERT_NE(insert, nullptr);
    // Only the line ahead of the bad head is built. The walk stops there instead of failing the
    // whole insert.
    EXPECT_EQ(ChildrenOf(*insert).size(), 1u);
}

// One instance is made per case, and the lambda names each instance after its label.
INSTANTIATE_TEST_SUITE_P(
    Heads, MalformedNesting,
    testing::Values(NestedCase{"SizeZero", {3, 0}}, NestedCase{"SizeBelowTheHead", {3, 7}},
                    NestedCase{"SizeNegative", {3, -8}}, NestedCase{"SizePastTheInsert", {3, 1000}},
                    NestedCase{"TypeZero", {0, 56}}, NestedCase{"TypeBeyondTheLast", {40, 56}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CRukInsertTest, DeepNestingStopsAtTheLimitQuickly) {
    RecordBytes bytes = LineRecord("a", "0", {0, 0}, {1, 1});
    // Each pass wraps the previous bytes in another insert, so the line ends up 1000 references
    // deep.
    for (int level = 0; level < 1000; ++level)
        bytes = InsertRecord("", "0", {bytes});
    FakeDocument document;
    // Heap use is counted from here on, so only the import below is measured.
    const HeapCount heap;
    CRukInsert* insert = Import(document, bytes);
    ASSERT_NE(insert, nullptr);
    // The record is read where it lies: what is allocated is the entities
    // built, not copies of the levels below them.
    EXPECT_LT(heap.Bytes(), 256u * 1024u);
    // The nested inserts down to the limit and the outermost one; nothing
    // deeper is built, so the line at the bottom is not either.
    EXPECT_EQ(document.m_entities.size(), static_cast<std::size_t>(PorInsert::MaxNesting) + 1);
    // Every filed entity is an insert, which confirms that the line at the bottom was never built.
    for (const auto& entity : document.m_entities)
        EXPECT_EQ(entity->GetKind(), kKindInsert);
    // The one reference below the limit, holding all the rest, is left out
    // unread.
    EXPECT_EQ(document.TakeRecordsLeftOut(), 1u);
}

// A line in that many references, one inside the other.
RecordBytes LineNestedIn(int references) {
    // Zero references return the line alone. Each further pass adds one enclosing insert.
    RecordBytes bytes = LineRecord("a", "0", {0, 0}, {1, 1});
    for (int level = 0; level < references; ++level)
        bytes = InsertRecord("", "0", {bytes});
    return bytes;
}

// Depth counts along each path: a reference at the limit is built with its
// line, and each one below it, on every path, is counted as left out.
TEST(CRukInsertTest, EveryReferenceNestedPastTheLimitIsCountedAsLeftOut) {
    // The outer insert holds three paths. The first reaches the limit and builds its line. The
    // other two each go one reference deeper, so each contributes one left-out record, two in all,
    // and neither of their lines is built.
    const RecordBytes bytes =
        InsertRecord("", "0",
                     {LineNestedIn(PorInsert::MaxNesting), LineNestedIn(PorInsert::MaxNesting + 1),
                      LineNestedIn(PorInsert::MaxNesting + 1)});
    FakeDocument document;
    ASSERT_NE(Import(document, bytes), nullptr);
    std::size_t lines = 0;
    for (const auto& entity : document.m_entities)
        lines += entity->GetKind() == kKindLine ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(document.TakeRecordsLeftOut(), 2u);
}

// ---- Operations

TEST(CRukInsertTest, ColoursReachTheChildrenAndHitsNeedNoShownLayer) {
    FakeDocument document;
    CRukInsert* insert =
        Import(document, InsertRecord("I", "HIDDEN", {LineRecord("a", "0", {0, 0}, {10, 10})}));
    ASSERT_NE(insert, nullptr);
    CRukEntity* child = ChildrenOf(*insert).front();
    // SetColor on the insert passes the colour on to the child.
    insert->SetColor(0x00FF00);
    EXPECT_EQ(child->m_color, 0x00FF00u);
    // RestoreColor sets the child back to 0x0000FF and the insert to 0xFFFFFFFF, as asserted
    // below.
    insert->RestoreColor();
    EXPECT_EQ(child->m_color, 0x0000FFu);
    EXPECT_EQ(insert->m_color, 0xFFFFFFFFu);
    // (5,5) lies on the child's line from (0,0) to (10,10), while (5,50) does not. The hit is
    // reported even though "HIDDEN" has no layer state.
    EXPECT_EQ(insert->HitTest(nullptr, &document, 5, 5), 1);
    EXPECT_EQ(insert->HitTest(nullptr, &document, 5, 50), 0);

    CDrawDefaults settings;
    CObList picked;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    // While "HIDDEN" has no state, the insert adds nothing to the picked list.
    insert->CollectShownExtents(&document, &picked, &minX, &minY, &maxX, &maxY, &settings);
    EXPECT_EQ(picked.GetCount(), 0);
    // Once the layer's state is 1, the insert is picked and its child's span (0,0)-(10,10) is
    // reported.
    document.m_layerStates["HIDDEN"] = 1;
    insert->CollectShownExtents(&document, &picked, &minX, &minY, &maxX, &maxY, &settings);
    EXPECT_EQ(picked.GetCount(), 1);
    EXPECT_EQ((Box{minX, minY, maxX, maxY}), (Box{0, 0, 10, 10}));
}

TEST(CRukInsertTest, OnlyTheForwardedTracesDrawTheChildren) {
    FakeDocument document;
    CRukInsert* insert = Import(document, InsertRecord("I", "L",
                                                       {LineRecord("a", "0", {0, 0}, {10, 10}),
                                                        LineRecord("b", "0", {5, 0}, {0, 5})}));
    ASSERT_NE(insert, nullptr);
    const CDrawDefaults settings;
    constexpr RECT kClip{0, 0, 1000, 1000};
    CRecordingDC expected;
    for (CRukEntity* child : ChildrenOf(*insert))
        child->DrawForward(&expected, 0, 0, 1.0, &settings, kClip, FALSE);
    CRecordingDC forward;
    insert->DrawForward(&forward, 0, 0, 1.0, &settings, kClip, FALSE);
    // The insert's forward drawing must equal the children's calls exactly, adding nothing before,
    // between or after them.
    EXPECT_EQ(forward.Calls(), expected.Calls());
    // Without this check, two empty traces would also compare equal.
    EXPECT_FALSE(forward.Calls().empty());

    // Each child draws itself through its layer; the insert adds nothing.
    CRecordingDC silent;
    // DrawA, DrawStyled and TraceA all record nothing on the insert. The shared recorder must stay
    // empty after all three calls.
    insert->DrawA(&document, &silent, 0, 0, 1.0, 1.0, &settings, FALSE, kClip);
    insert->DrawStyled(&document, &silent, 0, 0, 1.0, 1.0, &settings, FALSE, kClip);
    insert->TraceA(&silent, 0, 0, 1.0, &settings, kClip, FALSE);
    EXPECT_TRUE(silent.Calls().empty());
}

// ---- Archive body

Bytes InsertBody() {
    Bytes body;
    // The body follows the order read back below: the four corners, the layer text, the colour and
    // the child flag byte.
    body.Long(-3).Long(20).Long(10).Long(0).Text("DOORS").Long(0x00FF00).Byte(1);
    // Then come the tag, the name and a trailing long and word, each 0.
    body.Text("tag").Text("name").Long(0).Word(0);
    return body;
}

TEST(CRukInsertTest, BodyRoundTripsByteForByte) {
    CRukInsert insert;
    // The body is loaded directly, without a class record in front of it.
    LoadBody(insert, InsertBody().Get(), 0);
    EXPECT_EQ(CornersOf(insert), (Box{-3, 20, 10, 0}));
    EXPECT_EQ(insert.m_layerName, "DOORS");
    EXPECT_EQ(insert.m_color, 0x00FF00u);
    EXPECT_EQ(insert.m_childFlag, 1);
    EXPECT_EQ(insert.m_tag, "tag");
    EXPECT_EQ(insert.m_name, "name");
    // m_maxY is read as 20, the same value as the second corner.
    EXPECT_EQ(insert.m_maxY, 20);
    // Storing writes a class record with schema 0 followed by exactly the body that was loaded.
    EXPECT_EQ(StoreObject(insert), ClassRecord(0, "CRukInsert").Append(InsertBody().Get()).Get());

    // The same body under schema 1 must throw CArchiveException with badSchema instead of loading.
    try {
        const std::unique_ptr<CObject> loaded(
            LoadObject(ClassRecord(1, "CRukInsert").Append(InsertBody().Get()).Get()));
        FAIL() << "schema 1 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
}

TEST(CRukInsertTest, ChildrenKeepTheInsertsLayerAfterASaveAndReload) {
    FakeDocument document;
    CRukInsert* insert =
        Import(document, InsertRecord("I", "DOORS", {LineRecord("a", "0", {0, 0}, {1, 1})}));
    ASSERT_NE(insert, nullptr);
    // The insert is written to an archive and read back as a new object, so the checks below see
    // only what the archive carried.
    const std::unique_ptr<CObject> loaded(LoadObject(StoreObject(*insert)));
    const auto* reloaded = dynamic_cast<const CRukInsert*>(loaded.get());
    ASSERT_NE(reloaded, nullptr);
    const Entities children = ChildrenOf(*reloaded);
    ASSERT_EQ(children.size(), 1u);
    // The child was written inside the insert here, so it is the caller's.
    const std::unique_ptr<CRukEntity> child(children.front());
    // After the reload the child still carries the insert's layer and its child flag of 1.
    EXPECT_EQ(child->GetLayerName(), "DOORS");
    EXPECT_EQ(child->m_childFlag, 1);
}

} // namespace
