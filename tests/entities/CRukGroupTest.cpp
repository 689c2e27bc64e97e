// The group: building from its record (names, members found by id), the
// operations it passes on to its members, and its archive body.
#include "entities/CRukGroup.h"
#include "entities/CChildForest.h"

#include "entities/CRukLine.h"
#include "entities/CRukPolygon.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/mfc/CObList.h"
#include "settings/CDrawDefaults.h"
#include "tests/entities/ContainerRecords.h"
#include "tests/entities/FakeDocument.h"
#include "tests/entities/ShapeTestSupport.h"
#include "tests/support/WorkBudget.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Box = std::vector<int>;

// Asks the entity for its extents and returns them as minX, minY, maxX, maxY.
Box ExtentsOf(const CRukEntity& entity) {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    entity.GetExtents(&minX, &minY, &maxX, &maxY);
    return {minX, minY, maxX, maxY};
}

// The stored corners as they are; the tests show a group keeps its larger y in m_y1, so they read
// {minX, maxY, maxX, minY}.
Box CornersOf(const CRukEntity& entity) {
    return {entity.m_x1, entity.m_y1, entity.m_x2, entity.m_y2};
}

// GetNext returns the current child and advances the position, which becomes null after the last
// child.
std::vector<CRukEntity*> ChildrenOf(const CRukEntity& container) {
    std::vector<CRukEntity*> children;
    for (POSITION position = container.GetHeadPosition(); position;)
        children.push_back(container.GetNext(position));
    return children;
}

// The document takes ownership; the pointer returned stays usable for as long as the document
// lives.
CRukLine* AddLine(FakeDocument& document, const char* id, const char* layer, POINT start,
                  POINT end) {
    auto line = std::make_unique<CRukLine>();
    line->m_id = id;
    line->m_layerName = layer;
    line->SetPoint(start.x, start.y, 0);
    line->SetPoint(end.x, end.y, 1);
    return static_cast<CRukLine*>(document.Own(std::move(line)));
}

// Wraps the raw bytes in a record frame and builds the group from it, returning CreateFromRecord's
// result.
int Build(CRukGroup& group, FakeDocument& document, const RecordBytes& bytes) {
    const PorRecord record = Framed(bytes);
    return group.CreateFromRecord(&record, &document, 25);
}

// ---- Building from the record

TEST(CRukGroupTest, MembersAreFoundByIdInRecordOrderAndMissingOnesSkipped) {
    // The member list B, missing, A, B yields children B then A: the unknown id is skipped and the
    // repeated B is taken only once.
    FakeDocument document;
    CRukLine* a = AddLine(document, "A", "WALL", {0, 0}, {10, 5});
    CRukLine* b = AddLine(document, "B", "DOOR", {-4, 2}, {3, 20});
    AddLine(document, "C", "WALL", {100, 100}, {200, 200});
    CRukGroup group;
    ASSERT_EQ(Build(group, document, GroupRecord("Doors", "G1", {"B", "missing", "A", "B"})), 1);
    EXPECT_EQ(ChildrenOf(group), (std::vector<CRukEntity*>{b, a}));
    EXPECT_EQ(group.m_childCount, 2);
    // A child flag of 2 marks each member as belonging to a group.
    EXPECT_EQ(a->m_childFlag, 2);
    EXPECT_EQ(b->m_childFlag, 2);
    EXPECT_EQ(group.m_groupName, "Doors");
    EXPECT_EQ(group.m_id, "G1");
    EXPECT_EQ(group.m_blockName, "");
    // Both layer fields come from the first member taken, B on DOOR, not from A.
    EXPECT_EQ(group.m_layerName, "DOOR");
    EXPECT_EQ(group.m_sourceLayer, "DOOR");
    // The box is the union of both lines: x from -4 to 10, y from 0 to 20.
    EXPECT_EQ(ExtentsOf(group), (Box{-4, 0, 10, 20}));
    EXPECT_EQ(CornersOf(group), (Box{-4, 20, 10, 0}));
}

// Each group made from a record, filed in the document under its id.
CRukGroup* AddGroup(FakeDocument& document, const char* id,
                    std::initializer_list<const char*> members) {
    // Uses the id as the group's name too; returns null when the record is refused, leaving the
    // document unchanged.
    auto group = std::make_unique<CRukGroup>();
    if (Build(*group, document, GroupRecord(id, id, members)) != 1)
        return nullptr;
    return static_cast<CRukGroup*>(document.Own(std::move(group)));
}

// G2 takes G1 and A; G3 lists G1, G2 and A but drops G1, which already belongs to G2, while the
// line A may join all three.
TEST(CRukGroupTest, AGroupJoinsOneGroupAtMost_Mended) {
    FakeDocument document;
    AddLine(document, "A", "0", {0, 0}, {10, 10});
    CRukGroup* first = AddGroup(document, "G1", {"A"});
    CRukGroup* second = AddGroup(document, "G2", {"G1", "A"});
    CRukGroup* third = AddGroup(document, "G3", {"G1", "G2", "A"});
    EXPECT_EQ(ChildrenOf(*second), (std::vector<CRukEntity*>{first, document.FindEntityById("A")}));
    // The first group is the second's already; a line may stand in many.
    EXPECT_EQ(ChildrenOf(*third), (std::vector<CRukEntity*>{second, document.FindEntityById("A")}));
}

// A line that spends the budget each time a colour reaches it.
class CountedLine : public CRukLine {
public:
    // Keeps a reference to the budget, which must outlive the line.
    explicit CountedLine(WorkBudget& visits) : m_visits(visits) {}
    // Each colour change spends one unit before passing on to the line's own handling.
    void SetColor(COLORREF color) override {
        m_visits.Spend();
        CRukLine::SetColor(color);
    }
    // Restoring spends one unit too, so the test counts both walks.
    void RestoreColor() override {
        m_visits.Spend();
        CRukLine::RestoreColor();
    }

private:
    WorkBudget& m_visits;
};

TEST(CRukGroupTest, GroupsSharingTheirMembersFortyDeepAreWalkedAtOnce_Mended) {
    // Each group lists the two before it: a walk over shared groups would
    // take about 2^28 visits.
    WorkBudget visits(1000, "visits of the line");
    FakeDocument document;
    auto line = std::make_unique<CountedLine>(visits);
    line->m_id = "L";
    document.Own(std::move(line));
    // Seeded with L twice so the first group lists L twice, and the window of the last two ids
    // always has two entries.
    std::vector<std::string> ids{"L", "L"};
    CRukGroup* top = nullptr;
    for (int i = 0; i < 40; ++i) {
        const std::string id = "G" + std::to_string(i);
        top = AddGroup(document, id.c_str(),
                       {ids[ids.size() - 1].c_str(), ids[ids.size() - 2].c_str()});
        ids.push_back(id);
    }
    ASSERT_NE(top, nullptr);
    top->SetColor(0x0000FF);
    top->RestoreColor();
    // The line stands in the first two groups only, each of them in one.
    EXPECT_EQ(visits.Spent(), 4u);
}

TEST(CRukGroupTest, GroupsNestNoDeeperThanTheLimit_Mended) {
    FakeDocument document;
    AddLine(document, "L", "0", {0, 0}, {10, 10});
    std::vector<CRukGroup*> groups;
    std::string below = "L";
    // Builds kMaxDepth + 1 groups, each listing the one just made, so the last tries to exceed the
    // limit.
    for (int i = 0; i <= CChildForest::kMaxDepth; ++i) {
        const std::string id = "G" + std::to_string(i);
        groups.push_back(AddGroup(document, id.c_str(), {below.c_str()}));
        ASSERT_NE(groups.back(), nullptr);
        below = id;
    }
    // Each took the one below it until the nesting reached the limit.
    for (int i = 1; i < CChildForest::kMaxDepth; ++i)
        ASSERT_EQ(groups[i]->m_children.GetFirst(), groups[i - 1]) << i;
    // The group past the limit refuses the group below it and ends up empty.
    EXPECT_EQ(groups.back()->GetCount(), 0);
}

// With no member found the group still builds; its layer is empty and its box is all zeros.
TEST(CRukGroupTest, GroupWithoutFoundMembersIsBuiltEmptyWithAZeroBox) {
    FakeDocument document;
    AddLine(document, "A", "WALL", {5, 5}, {10, 10});
    CRukGroup group;
    ASSERT_EQ(Build(group, document, GroupRecord("G", "G1", {"X", "Y"})), 1);
    EXPECT_TRUE(ChildrenOf(group).empty());
    EXPECT_EQ(group.m_childCount, 0);
    EXPECT_EQ(group.GetLayerName(), "");
    EXPECT_EQ(group.m_layerName, "");
    EXPECT_EQ(ExtentsOf(group), (Box{0, 0, 0, 0}));
    EXPECT_EQ(CornersOf(group), (Box{0, 0, 0, 0}));
}

struct NameCase {
    const char* name;
    const char* groupName;
    const char* blockName;
};

class GroupName : public testing::TestWithParam<NameCase> {};

// A name starting with "*A" moves to the block name and the group is renamed id + "_NONAME", here
// "2F_NONAME"; a lowercase "*a", a star elsewhere, a lone star and an empty name are kept.
TEST_P(GroupName, AnonymousBlockNamesAreReplacedByTheId) {
    FakeDocument document;
    CRukGroup group;
    ASSERT_EQ(Build(group, document, GroupRecord(GetParam().name, "2F", {})), 1);
    EXPECT_EQ(group.m_groupName, GetParam().groupName);
    EXPECT_EQ(group.m_blockName, GetParam().blockName);
}

INSTANTIATE_TEST_SUITE_P(Names, GroupName,
                         testing::Values(NameCase{"*A12", "2F_NONAME", "*A12"},
                                         NameCase{"*A", "2F_NONAME", "*A"},
                                         NameCase{"*a12", "*a12", ""}, NameCase{"A*12", "A*12", ""},
                                         NameCase{"*", "*", ""}, NameCase{"", "", ""}));

// A line record is refused with 0, and so is a null record.
TEST(CRukGroupTest, RecordsOfOtherTypesAreRefused) {
    FakeDocument document;
    CRukGroup group;
    EXPECT_EQ(Build(group, document, LineRecord("A", "0", {0, 0}, {1, 1})), 0);
    EXPECT_EQ(group.CreateFromRecord(nullptr, &document, 25), 0);
}

// Member items whose size does not frame them end the member list there.
struct ItemCase {
    const char* label;
    LONG badItemSize;
};

class MalformedItem : public testing::TestWithParam<ItemCase> {};

// The declared count of a million far exceeds the items present; the build still succeeds with
// only A.
TEST_P(MalformedItem, EndsTheMembersWithoutReadingPastTheRecord) {
    FakeDocument document;
    CRukLine* a = AddLine(document, "A", "0", {0, 0}, {1, 1});
    AddLine(document, "B", "0", {0, 0}, {1, 1});
    PorRecordBuilder record(PorGroup::Type);
    record.Append(PorGroup::Members, "A");
    // Then an item of the case's size that would hold "B", and a count of
    // a million items.
    record.AppendLongs(std::vector<LONG>{GetParam().badItemSize, 1, 12, 'B'});
    // Overwrites the member count after the items are appended.
    record.SetLong(PorGroup::Members.word, 1000000);
    const RecordBytes bytes(record.Bytes().begin(), record.Bytes().end());
    CRukGroup group;
    // Build returns 1 even though the record is malformed.
    ASSERT_EQ(Build(group, document, bytes), 1);
    EXPECT_EQ(ChildrenOf(group), std::vector<CRukEntity*>{a});
}

// The fourth argument names each instantiation after its label instead of its index.
INSTANTIATE_TEST_SUITE_P(Sizes, MalformedItem,
                         testing::Values(ItemCase{"Zero", 0}, ItemCase{"BelowTheHead", 11},
                                         ItemCase{"Negative", -16}, ItemCase{"PastTheRecord", 17},
                                         ItemCase{"Huge", 0x7FFFFFFF}),
                         [](const auto& info) { return std::string(info.param.label); });

// A lambda queued before the build must still be pending after it, so the build never pumps the
// event loop.
TEST(CRukGroupTest, BuildingProcessesNoEvents) {
    FakeDocument document;
    AddLine(document, "A", "0", {0, 0}, {1, 1});
    bool eventRan = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&eventRan] { eventRan = true; }, Qt::QueuedConnection);
    CRukGroup group;
    ASSERT_EQ(Build(group, document, GroupRecord("G", "G1", {"A", "A", "X"})), 1);
    EXPECT_FALSE(eventRan);
    // Processing events runs the lambda, which proves it was queued and the earlier check means
    // something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(eventRan);
}

// ---- Operations through the members

struct Members {
    FakeDocument document;
    CRukGroup group;
    CRukLine* line = nullptr;
    CRukPolygon* polygon = nullptr;

    // A line on WALL and a three-point polygon on ROOF, grouped as G1; the group's box spans 0..40
    // by 0..30.
    Members() {
        line = AddLine(document, "L", "WALL", {0, 0}, {10, 10});
        auto shape = std::make_unique<CRukPolygon>();
        shape->m_id = "P";
        shape->m_layerName = "ROOF";
        shape->m_fillType = 4;
        shape->AppendPoint(20, 0);
        shape->AppendPoint(40, 0);
        shape->AppendPoint(40, 30);
        // Extents are recomputed after the points are added and before the group reads them.
        shape->RecalcExtents();
        polygon = static_cast<CRukPolygon*>(document.Own(std::move(shape)));
        // The result is not checked; later tests rely on both members being present.
        Build(group, document, GroupRecord("G", "G1", {"L", "P"}));
    }
};

// An empty group reports defaults: no colour (0xFFFFFFFF), line type 1, width 0, line type scale
// 1000, no fill and no layer.
TEST(CRukGroupTest, EmptyGroupAnswersTheDefaults) {
    const CRukGroup group;
    EXPECT_EQ(group.GetKind(), kKindGroup);
    EXPECT_EQ(group.m_color, 0xFFFFFFFFu);
    EXPECT_EQ(group.GetLineType(), 1);
    EXPECT_EQ(group.GetLineWidth(), 0);
    EXPECT_EQ(group.GetLineTypeScale(), 1000);
    EXPECT_EQ(group.GetFillType(), 0);
    EXPECT_EQ(group.GetLayerName(), "");
    EXPECT_EQ(group.GetCount(), 0);
}

// Each setter reaches both members; colour and visibility are also kept on the group itself.
TEST(CRukGroupTest, SettersReachEveryMemberAndGettersAskTheFirst) {
    Members m;
    m.group.SetLineType(7);
    m.group.SetLineWidth(35);
    m.group.SetLineTypeScale(2000);
    m.group.SetColor(0x00FF00);
    m.group.SetThirdColor(0x0000FF);
    m.group.SetVisible(0);
    for (const CRukEntity* member :
         {static_cast<CRukEntity*>(m.line), static_cast<CRukEntity*>(m.polygon)}) {
        EXPECT_EQ(member->m_lineType, 7);
        EXPECT_EQ(member->m_lineWidth, 35);
        EXPECT_EQ(member->m_lineTypeScale, 2000);
        EXPECT_EQ(member->m_color, 0x00FF00u);
        EXPECT_EQ(member->m_thirdColor, 0x0000FFu);
        EXPECT_EQ(member->m_visible, 0);
    }
    EXPECT_EQ(m.group.m_color, 0x00FF00u);
    EXPECT_EQ(m.group.m_visible, 0);
    m.line->m_lineType = 3;
    // Getters read the first member, so changing the line's type changes the group's answer.
    EXPECT_EQ(m.group.GetLineType(), 3);
    EXPECT_EQ(m.group.GetLayerName(), "WALL");
    // The fill type comes from the first member that can be filled.
    EXPECT_EQ(m.group.GetFillType(), 4);

    // Restoring must bring back each member's saved colour and clear the group's colour and fill
    // colour to 0xFFFFFFFF.
    m.line->m_savedColor = 0x111111;
    m.group.RestoreColor();
    m.group.RestoreFillColor();
    EXPECT_EQ(m.line->m_color, 0x111111u);
    EXPECT_EQ(m.group.m_color, 0xFFFFFFFFu);
    EXPECT_EQ(m.group.m_fillColor, 0xFFFFFFFFu);
}

TEST(CRukGroupTest, OffsetMovesTheMembersAndTheBoxWithThem) {
    Members m;
    m.group.Offset(5, -5);
    EXPECT_EQ(CornersOf(*m.line), (Box{5, -5, 15, 5}));
    EXPECT_EQ(ExtentsOf(m.group), (Box{5, -5, 45, 25}));
    EXPECT_EQ(CornersOf(m.group), (Box{5, 25, 45, -5}));
}

TEST(CRukGroupTest, ScalingDownFromACornerShrinksTheBox) {
    Members m;
    // Corner 1 is the bottom left (0, 0) of the box 0..40 x 0..30.
    m.group.ScaleFromCorner(1, 0.5, 0.5);
    EXPECT_EQ(CornersOf(*m.line), (Box{0, 0, 5, 5}));
    EXPECT_EQ(ExtentsOf(*m.polygon), (Box{10, 0, 20, 15}));
    EXPECT_EQ(ExtentsOf(m.group), (Box{0, 0, 20, 15}));
    EXPECT_EQ(CornersOf(m.group), (Box{0, 15, 20, 0}));

    // Scaling by 3 from corner 4 leaves the box exactly where it was.
    m.group.ScaleFromCorner(4, 3.0, 3.0);
    EXPECT_EQ(ExtentsOf(m.group), (Box{0, 0, 20, 15}));
}

// A group traces by tracing each member in turn, so its calls equal the line's followed by the
// polygon's.
TEST(CRukGroupTest, TracingGoesThroughTheMembersAndStyledOutputDrawsNothing) {
    Members m;
    const CDrawDefaults settings;
    constexpr RECT kClip{0, 0, 1000, 1000};
    CRecordingDC expected;
    m.line->TraceA(&expected, 0, 0, 1.0, &settings, kClip, FALSE);
    m.polygon->TraceA(&expected, 0, 0, 1.0, &settings, kClip, FALSE);
    CRecordingDC dc;
    m.group.TraceA(&dc, 0, 0, 1.0, &settings, kClip, FALSE);
    EXPECT_EQ(dc.Calls(), expected.Calls());

    CRecordingDC styled;
    // Styled drawing of the group itself records nothing.
    m.group.DrawStyled(&m.document, &styled, 0, 0, 1.0, 1.0, &settings, FALSE, kClip);
    EXPECT_TRUE(styled.Calls().empty());
}

TEST(CRukGroupTest, ComputedExtentsFollowMembersMovedOnTheirOwn) {
    Members m;
    // The line is moved through the line, not the group, so the group's box is stale until
    // recomputed.
    m.line->Offset(-10, 50);
    m.group.ComputeGroupExtents(nullptr, 0, 0, 1.0, 1.0);
    // The moved line spans -10..0 by 50..60; combined with the polygon's 20..40 by 0..30 the box
    // is -10..40 by 0..60.
    EXPECT_EQ(ExtentsOf(m.group), (Box{-10, 0, 40, 60}));
    EXPECT_EQ(CornersOf(m.group), (Box{-10, 60, 40, 0}));
}

TEST(CRukGroupTest, HitsOnlyThroughMembersOnShownLayers) {
    Members m;
    m.document.m_layerStates = {{"WALL", 0}, {"ROOF", 1}};
    // The point (5,5) lies only on the line, whose layer WALL is hidden, so there is no hit until
    // WALL is shown.
    EXPECT_EQ(m.group.HitTest(nullptr, &m.document, 5, 5), 0);
    m.document.m_layerStates["WALL"] = 1;
    EXPECT_EQ(m.group.HitTest(nullptr, &m.document, 5, 5), 1);
}

// Only the polygon on the shown ROOF layer counts, giving 20..40 by 0..30, and the group is added
// to the picked list once.
TEST(CRukGroupTest, ShownExtentsCountMembersOnShownLayers) {
    Members m;
    m.document.m_layerStates = {{"WALL", 0}, {"ROOF", 1}};
    CDrawDefaults settings;
    CObList picked;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    m.group.CollectShownExtents(&m.document, &picked, &minX, &minY, &maxX, &maxY, &settings);
    EXPECT_EQ((Box{minX, minY, maxX, maxY}), (Box{20, 0, 40, 30}));
    ASSERT_EQ(picked.GetCount(), 1);
    EXPECT_EQ(picked.GetHead(), &m.group);

    // In the tagged cursor mode an untagged group is never picked.
    settings.m_cursorMode = 1;
    m.group.CollectShownExtents(&m.document, &picked, &minX, &minY, &maxX, &maxY, &settings);
    // With no layer states and cursor mode 0 the count still stays at one.
    m.document.m_layerStates = {};
    settings.m_cursorMode = 0;
    m.group.CollectShownExtents(&m.document, &picked, &minX, &minY, &maxX, &maxY, &settings);
    EXPECT_EQ(picked.GetCount(), 1);
}

// ---- Archive body

Bytes GroupBody() {
    // Corners in stored order -4, 20, 10, 0, then the layer, the colour and the group name.
    Bytes body;
    body.Long(-4).Long(20).Long(10).Long(0).Text("DOOR").Long(0x00FF00).Text("Doors");
    // Child flag 2, tag and name, then a LONG of zero.
    body.Byte(2).Text("tag").Text("name").Long(0);
    // The child list's count of zero, a WORD that GroupBodyWithList later cuts off.
    body.Word(0);
    return body;
}

TEST(CRukGroupTest, BodyRoundTripsByteForByte) {
    CRukGroup group;
    // Loads the body alone, with schema 0.
    LoadBody(group, GroupBody().Get(), 0);
    EXPECT_EQ(CornersOf(group), (Box{-4, 20, 10, 0}));
    EXPECT_EQ(group.m_layerName, "DOOR");
    EXPECT_EQ(group.m_color, 0x00FF00u);
    EXPECT_EQ(group.m_groupName, "Doors");
    EXPECT_EQ(group.m_childFlag, 2);
    EXPECT_EQ(group.m_tag, "tag");
    EXPECT_EQ(group.m_name, "name");
    // Storing must reproduce the input byte for byte, and a full object store adds a class record
    // for CRukGroup with schema 0.
    EXPECT_EQ(StoreBody(group), GroupBody().Get());
    EXPECT_EQ(StoreObject(group), ClassRecord(0, "CRukGroup").Append(GroupBody().Get()).Get());
}

TEST(CRukGroupTest, MemberWrittenEarlierIsReloadedAsTheSameObject) {
    Members m;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The line is written before the group, and the polygon's first full copy comes inside the
        // group's list; the polygon written after the group is only a reference.
        ar << static_cast<const CObject*>(m.line) << static_cast<const CObject*>(&m.group)
           << static_cast<const CObject*>(m.polygon);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObject* objects[3] = {};
    // References to objects already read resolve to the same pointers, so the group's children
    // equal the separately loaded line and polygon.
    ar >> objects[0] >> objects[1] >> objects[2];
    // The unique pointers take ownership of the three loaded objects so each is deleted once.
    const std::unique_ptr<CObject> line(objects[0]);
    const std::unique_ptr<CObject> group(objects[1]);
    const std::unique_ptr<CObject> polygon(objects[2]);
    const auto* loaded = dynamic_cast<const CRukGroup*>(group.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ChildrenOf(*loaded),
              (std::vector<CRukEntity*>{dynamic_cast<CRukEntity*>(line.get()),
                                        dynamic_cast<CRukEntity*>(polygon.get())}));
    EXPECT_EQ(loaded->m_childCount, 2);
    // The reloaded group's box again covers both members, 0..40 by 0..30.
    EXPECT_EQ(ExtentsOf(*loaded), (Box{0, 0, 40, 30}));
}

// The body with its child list replaced by these bytes.
std::vector<BYTE> GroupBodyWithList(const Bytes& list) {
    // The body ends with the empty list's count, a WORD.
    const std::vector<BYTE> body = GroupBody().Get();
    // Drops the last two bytes, the empty list's WORD count, before appending the replacement
    // list.
    std::vector<BYTE> bytes(body.begin(), body.end() - 2);
    bytes.insert(bytes.end(), list.Get().begin(), list.Get().end());
    return bytes;
}

TEST(CRukGroupTest, NullEntriesOfTheChildListAreLeftOut) {
    Bytes list;
    // A count of two followed by two null object tags.
    list.Word(2).Word(0).Word(0);
    CRukGroup group;
    LoadBody(group, GroupBodyWithList(list), 0);
    // Null entries are skipped, so the group is left with no children and no head position.
    EXPECT_EQ(group.GetCount(), 0);
    EXPECT_EQ(group.GetHeadPosition(), nullptr);
}

TEST(CRukGroupTest, ChildThatIsNoEntityIsRefused) {
    // The child list holds one object: an empty object list.
    Bytes list;
    // A count of one, then a CObList with its own empty count, which is not an entity.
    list.Word(1).Append(ClassRecord(0, "CObList").Word(0).Get());
    CRukGroup group;
    try {
        LoadBody(group, GroupBodyWithList(list), 0);
        FAIL() << "an object list was taken as a member";
    } catch (const CArchiveException& e) {
        // The load ends with a badClass archive exception.
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    // The refused object is never added, so the group stays empty.
    EXPECT_EQ(group.GetCount(), 0);
}

} // namespace
