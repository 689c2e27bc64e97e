// The document finds layers by name through an index of its layer list. Each
// way the list changes (import, a redline on a layer not there yet, moving to
// a layer, deleting, undo and redo, closing) leaves the index answering as a
// walk of the list from its head does.

#include "DocumentBuilder.h"
#include "SerialMarkup.h"

#include "app/UndoRecords.h"
#include "entities/CRukLayer.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The document with the look-up the markup tools use to move to a layer.
class Document : public CZumeoDoc {
public:
    using CCommonDoc::FindLayerNoCase;
};

// The first layer of the name in list order, compared as given.
const CRukLayer* Walk(const CLayerList& layers, const CString& name, bool noCase) {
    // Walks from the head, so that when several layers match without case the earliest listed
    // wins. The index must give this same answer.
    for (POSITION position = layers.GetHeadPosition(); position;) {
        const CRukLayer* layer = layers.GetNext(position);
        if ((noCase ? layer->m_name.CompareNoCase(name) : layer->m_name.Compare(name)) == 0)
            return layer;
    }
    return nullptr;
}

// One way of changing the layer list. It is applied after the base drawing of "Wall", "door" and
// the markup layer "red" is built.
struct PathCase {
    const char* name;
    std::function<void(Document&, DocumentBuilder&)> change;
    // Names the change leaves listed, and names it leaves unlisted.
    std::vector<const char*> listed;
    std::vector<const char*> unlisted;
};

void PrintTo(const PathCase& path, std::ostream* out) {
    *out << path.name;
}

class LayerIndex : public ::testing::TestWithParam<PathCase> {
protected:
    TempProfile m_profile;
};

// Every listed and unlisted name joins the fixed probes. Both look-ups are then checked against
// Walk on the names the change touched, on case variants, on "" and on an absent name.
TEST_P(LayerIndex, AnswersAsAWalkOfTheList) {
    const PathCase& path = GetParam();
    Document document;
    DocumentBuilder build(document);
    build.Drawing(kKindLine, "Wall", 0, 0, 10, 10);
    build.Drawing(kKindLine, "door", 0, 0, 10, 10);
    build.Markup(0, "red", 2);
    path.change(document, build);

    std::vector<std::string> probes{"Wall", "WALL", "wall", "door", "Door",
                                    "red",  "RED",  "",     "none"};
    for (const char* name : path.listed) {
        probes.emplace_back(name);
        // Only the exact spelling is checked here; the comparison with Walk below covers the other
        // spellings.
        EXPECT_NE(document.FindLayer(name), nullptr) << name;
    }
    for (const char* name : path.unlisted) {
        probes.emplace_back(name);
        // Unlisted names are checked without case, so no spelling of the name may remain.
        EXPECT_EQ(Walk(document.m_layers, name, true), nullptr) << name;
    }
    for (const std::string& probe : probes) {
        const CString name(probe);
        EXPECT_EQ(document.FindLayer(name), Walk(document.m_layers, name, false)) << probe;
        EXPECT_EQ(document.FindLayerNoCase(name), Walk(document.m_layers, name, true)) << probe;
    }
    // Closing must empty the index too: afterwards no probe may still be found.
    document.ClearContents();
    for (const std::string& probe : probes)
        EXPECT_EQ(document.FindLayerNoCase(CString(probe)), nullptr) << probe;
}

CRukEntity* FirstMarkup(Document& document) {
    return static_cast<CRukEntity*>(document.m_topObjects.GetHead());
}

// A markup of one line on the layer, filed as the tools file one, whose
// adding can be undone (an undo record stores what it takes away).
void AddUndoableMarkup(Document& document, const char* layer) {
    // The line is filed and put on its layer before it becomes the markup's child, and the markup
    // goes on m_topObjects. Undoing the add must then take away the layer "Added", as the
    // AddUndone case expects.
    auto* markup = new SerialMarkup(MarkupKind(1));
    CRukLine* line = MakeLine(layer, 0, 0, 1, 1);
    document.AddMarkup(line);
    document.AddToLayer(line);
    markup->AddChild(line);
    document.AddMarkup(markup);
    document.m_topObjects.AddTail(markup);
    document.m_undo.Push(new CUndoAdd(&document, "add", markup));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LayerIndex,
    ::testing::Values(PathCase{"ImportedEntitiesOnNewLayers",
                               [](Document& document, DocumentBuilder&) {
                                   // "Wall" is already listed, and each other spelling gets its
                                   // own layer. A no-case search for any of them must return
                                   // "Pipe", the first listed, not the last one added.
                                   for (const char* layer : {"Pipe", "PIPE", "Wall", "pipe"})
                                       document.AddRecordEntity(new TestEntity(kKindLine, layer));
                               },
                               {"Pipe", "PIPE", "pipe"},
                               {}},
                      PathCase{
                          "RedlineOnALayerNotThereYet",
                          [](Document&, DocumentBuilder& build) { build.Markup(1, "notes", 1); },
                          {"notes"},
                          {}},
                      PathCase{"InsertedAtTheHeadOfANewLayer",
                               [](Document& document, DocumentBuilder&) {
                                   auto* line = new TestEntity(kKindLine, "Head");
                                   document.AddMarkup(line);
                                   // Index 0 puts the line at the head of a layer that does not
                                   // exist yet, so this call makes the layer.
                                   document.InsertInLayer(line, 0);
                               },
                               {"Head"},
                               {}},
                      PathCase{"MovedToANewLayer",
                               [](Document& document, DocumentBuilder&) {
                                   // The markup leaves "red", which RemoveEmptyLayers then drops,
                                   // so the index must forget that name.
                                   document.MoveToLayer(FirstMarkup(document), "Moved");
                                   document.RemoveEmptyLayers();
                               },
                               {"Moved"},
                               {"red"}},
                      PathCase{"MovedToALayerOfAnotherCase",
                               [](Document& document, DocumentBuilder&) {
                                   // "DOOR" matches the existing "door" without case, so the
                                   // markup joins "door" and that layer keeps its own spelling.
                                   document.MoveToLayer(FirstMarkup(document), "DOOR");
                                   document.RemoveEmptyLayers();
                               },
                               {"door"},
                               {"red"}},
                      PathCase{"DeletedWithItsLayer",
                               [](Document& document, DocumentBuilder&) {
                                   // Deleting the only markup on "red" empties that layer before
                                   // it is removed.
                                   document.DeleteEntity(FirstMarkup(document));
                                   document.RemoveEmptyLayers();
                               },
                               {},
                               {"red"}},
                      PathCase{"AddUndone",
                               [](Document& document, DocumentBuilder&) {
                                   AddUndoableMarkup(document, "Added");
                                   // Undo takes the markup and its layer "Added" away, so the
                                   // index must drop the name.
                                   document.m_undo.Undo();
                               },
                               {},
                               {"Added"}},
                      PathCase{"AddUndoneAndRedone",
                               [](Document& document, DocumentBuilder&) {
                                   AddUndoableMarkup(document, "Added");
                                   document.m_undo.Undo();
                                   // Redo puts "Added" back, and the index must find it again.
                                   document.m_undo.Redo();
                               },
                               {"Added"},
                               {}},
                      PathCase{"ClosedAndFilledAgain",
                               [](Document& document, DocumentBuilder& build) {
                                   // After closing, only layers added later may be found; none of
                                   // the base names may come back.
                                   document.ClearContents();
                                   build.Drawing(kKindLine, "After", 0, 0, 1, 1);
                               },
                               {"After"},
                               {"Wall", "door", "red"}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

} // namespace
