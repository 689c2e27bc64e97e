// Undo and redo of the redline edits bring back the objects with their
// coordinates, their children and their places in every list.
#include "app/UndoRecords.h"
#include "SerialMarkup.h"
#include "app/CZumeoDoc.h"
#include "entities/CRukLayer.h"
#include "entities/EntityKinds.h"
#include "tests/support/CpuClock.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Starts each test with three markups a, b and c in a fresh document. A test then makes one edit,
// pushes an undo record and compares Describe snapshots.
class UndoRecordsTest : public ::testing::Test {
protected:
    // All three markups sit on layer "Red" and have kinds 0, 1 and 2. They are appended in the
    // order a, b, c, so the top list starts in that order.
    UndoRecordsTest() {
        m_a = Markup(0, {{0, 0, 10, 10}, {10, 10, 20, 0}});
        m_b = Markup(1, {{100, 0, 110, 10}, {110, 10, 120, 0}});
        m_c = Markup(2, {{200, 0, 210, 10}});
    }

    // A markup with its lines, filed as the tools file one.
    SerialMarkup* Markup(int number, std::vector<std::vector<int>> lines,
                         const char* layer = "Red") {
        // Each line enters the document's list and its layer before it becomes a child, and the
        // markup is added last. In the drawing order the lines therefore come before their markup.
        auto* markup = new SerialMarkup(MarkupKind(number));
        for (const std::vector<int>& p : lines) {
            CRukLine* line = MakeLine(layer, p[0], p[1], p[2], p[3]);
            m_doc.AddMarkup(line);
            m_doc.AddToLayer(line);
            markup->AddChild(line);
        }
        m_doc.AddMarkup(markup);
        m_doc.m_topObjects.AddTail(markup);
        return markup;
    }

    // Every list as text: each redline object by kind, points and the
    // drawing-order indexes of its children; the top objects and each
    // layer's list by drawing-order index.
    std::vector<std::string> Describe() const {
        // Children, top objects and layer entries are written as indexes into the drawing order,
        // so a restore that puts an object back in the wrong place changes the text.
        std::vector<const CObject*> order;
        std::unordered_map<const CObject*, std::size_t> indexes;
        for (POSITION p = m_doc.m_drawOrder.GetHeadPosition(); p;) {
            indexes.emplace(m_doc.m_drawOrder.GetAt(p), order.size());
            order.push_back(m_doc.m_drawOrder.GetNext(p));
        }
        const auto indexOf = [&indexes](const CObject* object) {
            const auto found = indexes.find(object);
            // An object missing from the drawing order prints as "?", so a child left dangling
            // after undo still shows up as a difference.
            return found == indexes.end() ? std::string("?") : std::to_string(found->second);
        };
        std::vector<std::string> lines;
        for (const CObject* object : order) {
            // This cast takes every object in the drawing order to be a CRukEntity.
            const auto* entity = static_cast<const CRukEntity*>(object);
            std::string line = std::to_string(entity->GetKind()) + " " +
                               std::to_string(entity->m_x1) + "," + std::to_string(entity->m_y1) +
                               " " + std::to_string(entity->m_x2) + "," +
                               std::to_string(entity->m_y2) + " [";
            for (POSITION p = entity->GetHeadPosition(); p;)
                line += indexOf(entity->GetNext(p)) + " ";
            // The redline flag is part of the line, so an undo that leaves it changed shows in the
            // comparison.
            lines.push_back(line + "] redline " + std::to_string(entity->m_redline));
        }
        std::string top = "top:";
        for (POSITION p = m_doc.m_topObjects.GetHeadPosition(); p;)
            top += " " + indexOf(m_doc.m_topObjects.GetNext(p));
        lines.push_back(top);
        for (POSITION p = m_doc.m_layers.GetHeadPosition(); p;) {
            const auto* layer = static_cast<const CRukLayer*>(m_doc.m_layers.GetNext(p));
            std::string text = "layer " + layer->m_name.str() + ":";
            for (POSITION e = layer->m_entities.GetHeadPosition(); e;)
                text += " " + indexOf(layer->m_entities.GetNext(e));
            lines.push_back(text);
        }
        return lines;
    }

    // A selection of one object.
    struct Selection {
        // The undo records take their objects as a CObList, so a single object is wrapped in one.
        explicit Selection(CRukEntity* object) { list.AddTail(object); }
        CObList list;
    };

    // Undo gives `before`, redo `after`, twice over.
    void ExpectUndoRedo(const std::vector<std::string>& before,
                        const std::vector<std::string>& after) {
        // The second round checks that one record can be undone and redone again, and each Undo
        // and Redo must return 1.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(m_doc.m_undo.Undo(), 1);
            EXPECT_EQ(Describe(), before);
            ASSERT_EQ(m_doc.m_undo.Redo(), 1);
            EXPECT_EQ(Describe(), after);
        }
    }

    // The markup brought to the front or sent to the back, recorded.
    void ExpectReorderUndone(SerialMarkup* markup, void (CCommonDoc::*reorder)(CRukEntity*)) {
        const auto before = Describe();
        const Selection selection(markup);
        // The record is built before the reorder so it holds the old order, and CaptureResult
        // after it takes the new one.
        auto* record = new CUndoReorder(&m_doc, "reorder", selection.list);
        (m_doc.*reorder)(markup);
        record->CaptureResult();
        m_doc.m_undo.Push(record);
        const auto after = Describe();
        // If the edit changed nothing, undo and redo would match trivially, so the test stops
        // here.
        ASSERT_NE(after, before);
        ExpectUndoRedo(before, after);
    }

    TempProfile m_profile;
    CZumeoDoc m_doc;
    SerialMarkup* m_a;
    SerialMarkup* m_b;
    SerialMarkup* m_c;
};

TEST_F(UndoRecordsTest, DeleteComesBackInPlace) {
    const auto before = Describe();
    const Selection selection(m_b);
    // The delete record is pushed while b is still in all its lists, so it can note its places
    // before DeleteEntity removes it.
    m_doc.m_undo.Push(new CUndoDelete(&m_doc, "delete", selection.list));
    ASSERT_TRUE(m_doc.DeleteEntity(m_b));
    const auto after = Describe();
    ASSERT_NE(after, before);
    ExpectUndoRedo(before, after);
}

TEST_F(UndoRecordsTest, AddIsTakenAwayAndComesBack) {
    const auto before = Describe();
    // The line goes on a layer named "New" that does not exist yet, so the snapshot before it has
    // no such layer.
    SerialMarkup* added = Markup(3, {{5, 5, 6, 6}}, "New");
    const auto after = Describe();
    // Unlike delete, the add record is made after the object is already in the document.
    m_doc.m_undo.Push(new CUndoAdd(&m_doc, "add", added));
    ASSERT_EQ(m_doc.m_undo.Undo(), 1);
    // The new layer is empty and goes.
    EXPECT_EQ(m_doc.FindLayer("New"), nullptr);
    EXPECT_EQ(Describe(), before);
    ASSERT_EQ(m_doc.m_undo.Redo(), 1);
    EXPECT_EQ(Describe(), after);
    // After one undo and redo by hand, two more rounds follow.
    ExpectUndoRedo(before, after);
}

TEST_F(UndoRecordsTest, MoveRestoresTheCoordinates) {
    const auto before = Describe();
    const Selection selection(m_a);
    // The move is applied first and then recorded with the same offsets, so a's first point goes
    // from 0,0 to 1000,-2000 and undo must bring it back.
    m_a->Offset(1000, -2000);
    m_doc.m_undo.Push(new CUndoMove(&m_doc, "move", selection.list, 1000, -2000));
    ExpectUndoRedo(before, Describe());
}

// A window pick lists the markups from the last drawn back to the first:
// finding their places walks the lists about once, not once per markup.
// Nothing counts the entries walked: the thread's CPU time stands in, a few
// hundredths of a second with the sanitizers.
TEST_F(UndoRecordsTest, AMoveOfMarkupsPickedInReverseFindsThemInOneWalk) {
    std::vector<SerialMarkup*> markups;
    // Each of the 30000 markups holds one line at its own x.
    for (int i = 0; i < 30000; ++i)
        markups.push_back(Markup(1, {{i, 0, i, 1}}));
    const int firstX = markups.front()->m_x1;
    const int lastX = markups.back()->m_x1;
    CObList picked;
    // The picked list runs from the last markup drawn back to the first.
    for (auto markup = markups.rbegin(); markup != markups.rend(); ++markup) {
        (*markup)->Offset(5, 0);
        picked.AddTail(*markup);
    }
    const auto start = CpuClock::now();
    // Only the building of the record is timed, because that is where the picked markups' places
    // are found.
    m_doc.m_undo.Push(new CUndoMove(&m_doc, "move", picked, 5, 0));
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(m_doc.m_undo.Undo(), 1);
    EXPECT_EQ(markups.front()->m_x1, firstX);
    EXPECT_EQ(markups.back()->m_x1, lastX);
}

TEST_F(UndoRecordsTest, ModifyExchangesTheStates) {
    const auto before = Describe();
    // The record is made before the change, so it holds b's old state. CaptureResult(m_b) then
    // takes the changed one.
    auto* record = new CUndoModify(&m_doc, "modify", m_b);
    POSITION position = m_b->GetHeadPosition();
    CRukEntity* first = m_b->GetNext(position);
    first->m_x1 = 999;
    // This makes the first line's box follow its new x1 before the changed state is captured.
    first->RecalcExtents();
    record->CaptureResult(m_b);
    m_doc.m_undo.Push(record);
    ExpectUndoRedo(before, Describe());
}

TEST_F(UndoRecordsTest, BringToFrontIsTakenBack) {
    ExpectReorderUndone(m_a, &CCommonDoc::BringToFront);
}

TEST_F(UndoRecordsTest, SendToBackIsTakenBack) {
    ExpectReorderUndone(m_c, &CCommonDoc::SendToBack);
}

TEST_F(UndoRecordsTest, CutOutGivesBackItsTwoSources) {
    const auto before = Describe();
    auto* record = new CUndoCutOut(&m_doc, "cut", m_a, m_b);
    // The path is built by hand: a and b become its children and leave the top list. The record
    // made before this holds them as the two sources.
    auto* path = new SerialMarkup(CCommonDoc::kKindPath);
    for (SerialMarkup* member : {m_a, m_b}) {
        path->AddChild(member);
        m_doc.m_topObjects.RemoveAt(m_doc.m_topObjects.Find(member));
    }
    m_doc.AddMarkup(path);
    m_doc.AddToLayer(path);
    m_doc.m_topObjects.AddTail(path);
    record->CaptureResult(path);
    m_doc.m_undo.Push(record);
    ExpectUndoRedo(before, Describe());
}

// Positions beyond 65535 would wrap in 16-bit arrays.
TEST_F(UndoRecordsTest, MendedPositionsBeyondSixteenBitsComeBack) {
    // The 70000 lines on "Bulk" come before the markup, so its places in the drawing order and in
    // the lists lie beyond 65535.
    for (int i = 0; i < 70000; ++i) {
        CRukLine* line = MakeLine("Bulk", i, 0, i, 1);
        m_doc.AddMarkup(line);
        m_doc.AddToLayer(line);
    }
    SerialMarkup* last = Markup(4, {{1, 2, 3, 4}});
    const auto before = Describe();
    const Selection selection(last);
    m_doc.m_undo.Push(new CUndoDelete(&m_doc, "delete", selection.list));
    ASSERT_TRUE(m_doc.DeleteEntity(last));
    const auto after = Describe();
    // Undo must put the markup and its line back at those large positions.
    ExpectUndoRedo(before, after);
}

} // namespace
