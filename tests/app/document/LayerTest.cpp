/*
 * Checks how the document keeps its layer list when objects move between layers, how layers are
 * found by exact name, and how stored visibility states are applied by name without case. Each
 * test builds a fresh CZumeoDoc through a DocumentBuilder, changes it, and reads the result
 * through LayerNames, the layers' entity lists and GetLayerState. For a markup, MoveToLayer goes
 * by the layer its children name, creates a missing target at the end of the list and reports a
 * move through m_redlineModified. UpdateLayerStates applies m_drawingLayers to the matching layers
 * and leaves the unmatched ones shown.
 */
#include "DocumentBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Collects the names in list order, so tests can check where a new layer is placed.
std::vector<std::string> LayerNames(const CLayerList& layers) {
    std::vector<std::string> names;
    for (POSITION position = layers.GetHeadPosition(); position;)
        names.push_back(static_cast<const CRukLayer*>(layers.GetNext(position))->m_name.str());
    return names;
}

struct MoveCase {
    const char* name;
    // The layer the markup's children name; they stand in the list of "red".
    const char* childLayer;
    const char* target;
    bool moved;
    std::vector<std::string> layers;
    // The layer whose list holds the children afterwards, and their name.
    const char* listedOn;
    const char* finalName;
};

TEST(LayerTest, MoveToLayer) {
    const MoveCase cases[] = {
        {"same layer, other case: nothing", "red", "RED", false, {"red", "Blue"}, "red", "red"},
        {"missing target is created",
         "red",
         "green",
         true,
         {"red", "Blue", "green"},
         "green",
         "green"},
        // The target keeps its own spelling, so that later case-sensitive
        // look-ups find the moved objects in its list.
        {"existing target, other case", "red", "blue", true, {"red", "Blue"}, "Blue", "Blue"},
        {"missing source: nothing, no layer made",
         "gone",
         "green",
         false,
         {"red", "Blue"},
         "red",
         "gone"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        CZumeoDoc doc;
        DocumentBuilder build(doc);
        build.Markup(2, "red", 1);
        build.Drawing(kKindLine, "Blue", 0, 0, 1, 1);
        CRukGroup* markup = build.Markup(2, "red", 2);
        const auto children = [markup](auto visit) {
            for (POSITION position = markup->GetHeadPosition(); position;)
                visit(markup->GetNext(position));
        };
        children([&](CRukEntity* child) { child->m_layerName = c.childLayer; });
        // Cleared before the call, so that a 1 afterwards can only come from this move.
        doc.m_redlineModified = 0;
        // The return value, the list, the names and the modified flag must all agree on whether a
        // move happened. With target "blue", for example, the children go to the list of "Blue"
        // and take that spelling.
        EXPECT_EQ(doc.MoveToLayer(markup, c.target) != FALSE, c.moved);
        EXPECT_EQ(LayerNames(doc.m_layers), c.layers);
        EXPECT_EQ(markup->GetLayerName(), c.finalName);
        EXPECT_EQ(doc.m_redlineModified, c.moved ? 1 : 0);
        children([&](CRukEntity* child) {
            EXPECT_EQ(child->GetLayerName(), c.finalName);
            // Every child must sit in the list of listedOn afterwards. For the missing-source case
            // that is still "red", although the children name "gone".
            EXPECT_NE(doc.FindLayer(c.listedOn)->m_entities.Find(child), nullptr);
        });
    }
}

TEST(LayerTest, AnObjectOnALayerMovesItselfToo) {
    CZumeoDoc doc;
    DocumentBuilder build(doc);
    TestEntity* line = build.Drawing(kKindLine, "a", 0, 0, 1, 1);
    // A drawing line has no children, so its own layer is the source: it leaves "a" for the new
    // layer "b".
    ASSERT_TRUE(doc.MoveToLayer(line, "b"));
    EXPECT_TRUE(doc.FindLayer("a")->m_entities.IsEmpty());
    EXPECT_NE(doc.FindLayer("b")->m_entities.Find(line), nullptr);
    // The move left "a" empty, so "a" is the only layer dropped.
    doc.RemoveEmptyLayers();
    EXPECT_EQ(LayerNames(doc.m_layers), (std::vector<std::string>{"b"}));
}

TEST(LayerTest, LayersAreFoundByExactName) {
    CZumeoDoc doc;
    DocumentBuilder build(doc);
    build.Drawing(kKindLine, "Wall", 0, 0, 1, 1);
    TestEntity* lower = build.Drawing(kKindLine, "wall", 0, 0, 1, 1);
    // Index 0 and index 9, which lies past the end of the list, both go into the existing "wall"
    // and make no new layer.
    for (int index : {0, 9}) {
        auto* entity = new TestEntity(kKindLine, "wall");
        doc.AddEntity(entity);
        doc.InsertInLayer(entity, index);
    }
    EXPECT_EQ(LayerNames(doc.m_layers), (std::vector<std::string>{"Wall", "wall"}));
    CListCursor lowerCase;
    // The entity inserted at index 0 now stands before lower, so lower is at position 1. Looked
    // for under "Wall" it is not found, and the answer is -1.
    EXPECT_EQ(doc.FindInLayer(lower, "wall", lowerCase), 1);
    CListCursor upperCase;
    EXPECT_EQ(doc.FindInLayer(lower, "Wall", upperCase), -1);
    doc.FindLayer("Wall")->m_visible = 0;
    EXPECT_EQ(doc.GetLayerState("Wall"), 0);
    EXPECT_EQ(doc.GetLayerState("wall"), 1);
    // A name with no layer reads as 0, the same as a hidden layer.
    EXPECT_EQ(doc.GetLayerState("WALL"), 0);
}

TEST(LayerTest, StoredStatesApplyByNameIgnoringCase) {
    CZumeoDoc doc;
    DocumentBuilder build(doc);
    for (const char* name : {"Wall", "door", "new"})
        build.Drawing(kKindLine, name, 0, 0, 1, 1);
    for (const char* name : {"WALL", "Door"})
        doc.m_drawingLayers.Add(name, std::string(name) == "Door");
    doc.FindLayer("new")->m_visible = 0;
    // "new" has no stored state and comes back shown although it was hidden, while "Wall" takes
    // the state stored as "WALL".
    doc.UpdateLayerStates();
    EXPECT_EQ(doc.GetLayerState("Wall"), 0);
    EXPECT_EQ(doc.GetLayerState("door"), 1);
    EXPECT_EQ(doc.GetLayerState("new"), 1);
}

struct StoredStateCase {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
    const char* layer;
    int visible;
};

std::string PrintStoredStateCase(const testing::TestParamInfo<StoredStateCase>& info) {
    return info.param.name;
}

class StoredStateTest : public testing::TestWithParam<StoredStateCase> {};

TEST_P(StoredStateTest, LayerTakesTheFirstStateOfItsNameIgnoringCase) {
    const StoredStateCase& c = GetParam();
    CZumeoDoc doc;
    DocumentBuilder(doc).Drawing(kKindLine, c.layer, 0, 0, 1, 1);
    // The layer starts hidden, so a result of 1 can only come from UpdateLayerStates.
    doc.FindLayer(c.layer)->m_visible = 0;
    for (const auto& [name, visible] : c.stored)
        doc.m_drawingLayers.Add(name, visible);
    doc.UpdateLayerStates();
    EXPECT_EQ(doc.GetLayerState(c.layer), c.visible);
}

// The first stored name that matches without case decides, even when an exact spelling follows it.
// A name stored with no match leaves the layer shown.
INSTANTIATE_TEST_SUITE_P(
    LayerTest, StoredStateTest,
    testing::Values(
        StoredStateCase{"FirstOfTwoSpellingsCounts", {{"WALL", 0}, {"wall", 1}}, "Wall", 0},
        StoredStateCase{
            "ExactSpellingAfterAnotherDoesNotCount", {{"wall", 1}, {"Wall", 0}}, "Wall", 1},
        StoredStateCase{"UnstoredNameIsShown", {{"Door", 0}}, "Wall", 1},
        StoredStateCase{"OnlyShownStatesLeaveTheLayerShown", {{"Wall", 1}, {"Door", 1}}, "Wall", 1},
        StoredStateCase{
            "HiddenAmongShownIsFound", {{"a", 1}, {"b", 1}, {"WALL", 0}, {"c", 1}}, "Wall", 0},
        // A stored file may hold any number; the layer takes it as stored.
        StoredStateCase{"StoredNumberIsTakenAsItStands", {{"wall", 2}}, "Wall", 2},
        // The second byte of a CP932 character is no letter: 0x83 0x41 and
        // 0x83 0x61 are two characters.
        StoredStateCase{"TrailByteIsNotFolded", {{"\x83\x61", 0}}, "\x83\x41", 1},
        StoredStateCase{"DoubleByteNameMatches",
                        {{"\x95\xC7"
                          "A",
                          0}},
                        "\x95\xC7"
                        "a",
                        0}),
    PrintStoredStateCase);

TEST(LayerTest, RecordEntitiesAreListedFiledAndFoundById) {
    CZumeoDoc doc;
    for (const char* layer : {"a", "b"}) {
        auto* entity = new TestEntity(kKindLine, layer);
        entity->m_id = "17";
        doc.AddRecordEntity(entity);
    }
    ASSERT_EQ(doc.m_objects.GetCount(), 2);
    // Two entities share the id "17"; the look-up returns the one filed first, on layer "a".
    const CRukEntity* found = doc.FindEntityById("17");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetLayerName(), "a");
    EXPECT_EQ(doc.FindEntityById("18"), nullptr);
    EXPECT_EQ(LayerNames(doc.m_layers), (std::vector<std::string>{"a", "b"}));
    // Closing empties both the layer list and the id look-up.
    doc.ClearContents();
    EXPECT_EQ(doc.FindEntityById("17"), nullptr);
    EXPECT_TRUE(doc.m_layers.IsEmpty());
}

} // namespace
