/*
 * Tests the layer bar against a document and draw settings owned by the fixture. It covers the
 * redline check boxes, the layer check list, and how each row leads back to its own layer. The
 * fixture builds the bar on the settings, gives the document one object, attaches it, then sizes
 * and shows the bar so that row rectangles and clicks fall on real pixels. Tests add layers and
 * call FillLayers to rebuild the rows. They then click by position through ClickCheckBox or
 * ClickText and check each layer's m_visible, the list's checks, and which layers the changed
 * handler received.
 */
#include "app/CLayerBar.h"
#include "controls/CLayerCheckListBox.h"
#include "settings/CDrawDefaults.h"
#include "tests/app/frame/FrameTestSupport.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class LayerBarTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so settings exists before bar takes it here. The
    // object is added before SetDocument because a document without objects leaves the redline
    // boxes disabled when it is attached.
    LayerBarTest() : bar(settings) {
        AddObject(document);
        bar.SetDocument(&document);
        // Showing the sized bar lays the list out, so RowRect returns usable geometry and mouse
        // events sent to the viewport reach the rows.
        bar.resize(220, 400);
        bar.show();
    }

    void ClickShowRedlines() { bar.ShowRedlinesBox()->click(); }
    // A click on the row's check box, as the list's hit rule places it.
    void ClickCheckBox(int row) {
        CLayerCheckListBox* list = bar.LayerList();
        const QRect rect = list->RowRect(row);
        // The x position is the row's left edge plus the list's indent plus 4 pixels, at the row's
        // vertical middle. With a row starting at 0 and an indent of 20, the click lands at x =
        // 24.
        LeftClick(list->viewport(), QPoint(rect.left() + list->GetIndent() + 4, rect.center().y()));
    }
    void ClickText(int row) {
        CLayerCheckListBox* list = bar.LayerList();
        const QRect rect = list->RowRect(row);
        // 80 pixels in from the row's left edge, past the check box and onto the name. For row 0
        // starting at 0, the click lands at x = 80.
        LeftClick(list->viewport(), QPoint(rect.left() + 80, rect.center().y()));
    }

    CDrawDefaults settings;
    CZumeoDoc document;
    CLayerBar bar;
    // Records the message boxes the bar raises, so tests read them through Messages() instead of a
    // modal box stopping the run.
    ScriptedDialogs dialogs;
};

// Blink starts ticked and stored as 1. Unticking the show box must clear the blink setting, untick
// its box and disable it. Ticking again re-enables the blink box and stores 1 for show.
TEST_F(LayerBarTest, UntickingShowRedlinesUnticksAndDisablesBlink) {
    bar.BlinkBox()->setChecked(true);
    settings.m_blinkRedlines = 1;
    ClickShowRedlines();
    EXPECT_FALSE(bar.ShowRedlinesBox()->isChecked());
    EXPECT_FALSE(bar.BlinkBox()->isChecked());
    EXPECT_FALSE(bar.BlinkBox()->isEnabled());
    EXPECT_EQ(settings.m_showRedlines, 0);
    EXPECT_EQ(settings.m_blinkRedlines, 0);

    ClickShowRedlines();
    EXPECT_TRUE(bar.BlinkBox()->isEnabled());
    EXPECT_EQ(settings.m_showRedlines, 1);
}

TEST_F(LayerBarTest, RedlinesStayShownWhileOneIsDrawn) {
    // The query reports that a redline is being drawn. The click is refused with one exclamation
    // message, and both the box and m_showRedlines stay on.
    bar.SetDrawingRedlineQuery([] { return true; });
    ClickShowRedlines();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text.ToQString(),
              QStringLiteral("朱書き作図中は朱書きを非表示にできません。"));
    EXPECT_EQ(dialogs.Messages()[0].type, MB_ICONEXCLAMATION);
    EXPECT_TRUE(bar.ShowRedlinesBox()->isChecked());
    EXPECT_EQ(settings.m_showRedlines, 1);
}

TEST_F(LayerBarTest, BlinkIsStoredAndReported) {
    int reports = 0;
    // The handler counts calls, so one blink click must store 1 and report exactly once.
    bar.SetRedlinesChangedHandler([&] { ++reports; });
    bar.BlinkBox()->click();
    EXPECT_EQ(settings.m_blinkRedlines, 1);
    EXPECT_EQ(reports, 1);
}

TEST_F(LayerBarTest, ResetBoxesKeepsOrRestoresShowRedlines) {
    bar.ShowRedlinesBox()->setChecked(false);
    settings.m_showRedlines = 0;
    bar.BlinkBox()->setChecked(true);
    // With show already off, ResetBoxes(true) leaves it off and clears blink. ResetBoxes(false)
    // ticks show again and writes 1 back to the setting.
    bar.ResetBoxes(true);
    EXPECT_FALSE(bar.ShowRedlinesBox()->isChecked());
    EXPECT_FALSE(bar.BlinkBox()->isChecked());
    bar.ResetBoxes(false);
    EXPECT_TRUE(bar.ShowRedlinesBox()->isChecked());
    EXPECT_EQ(settings.m_showRedlines, 1);
}

TEST_F(LayerBarTest, WithoutObjectsTheControlsAreOff) {
    CZumeoDoc empty;
    bar.SetDocument(&empty);
    EXPECT_FALSE(bar.ShowRedlinesBox()->isEnabled());
    EXPECT_FALSE(bar.BlinkBox()->isEnabled());
}

// Names that share a prefix or differ only in case each keep their own state.
TEST_F(LayerBarTest, EachLayerShowsItsOwnState) {
    // Rows follow the order in which layers were added, so only row 0 ("A", hidden) is unticked.
    AddLayer(document, "A", false);
    AddLayer(document, "AB", true);
    AddLayer(document, "a", true);
    bar.FillLayers();
    CLayerCheckListBox* list = bar.LayerList();
    ASSERT_EQ(list->Count(), 3);
    EXPECT_FALSE(list->GetCheck(0));
    EXPECT_TRUE(list->GetCheck(1));
    EXPECT_TRUE(list->GetCheck(2));
}

TEST_F(LayerBarTest, ACheckBoxClickChangesOnlyItsLayer) {
    CRukLayer* a = AddLayer(document, "A", true);
    CRukLayer* ab = AddLayer(document, "AB", true);
    CRukLayer* lower = AddLayer(document, "a", true);
    bar.FillLayers();
    std::vector<CRukLayer*> changed;
    bar.SetLayerChangedHandler([&](CRukLayer& layer) { changed.push_back(&layer); });

    // Row 1 is "AB". Only that layer drops to 0, only it reaches the handler, and only its check
    // clears.
    ClickCheckBox(1);
    EXPECT_EQ(a->m_visible, 1);
    EXPECT_EQ(ab->m_visible, 0);
    EXPECT_EQ(lower->m_visible, 1);
    EXPECT_EQ(changed, std::vector<CRukLayer*>{ab});
    EXPECT_FALSE(bar.LayerList()->GetCheck(1));
}

TEST_F(LayerBarTest, AClickOnTheTextTurnsTheCheckToo) {
    CRukLayer* layer = AddLayer(document, "A", true);
    bar.FillLayers();
    ClickText(0);
    EXPECT_EQ(layer->m_visible, 0);
    EXPECT_FALSE(bar.LayerList()->GetCheck(0));
}

// A box click on one row, then a text click on another: each turns its own.
TEST_F(LayerBarTest, ATextClickAfterABoxClickOnAnotherRowTurnsItsRow) {
    CRukLayer* first = AddLayer(document, "A", true);
    CRukLayer* second = AddLayer(document, "B", true);
    bar.FillLayers();
    // Text on row 0 hides first, the box of row 1 hides second, and text on row 0 again shows
    // first, leaving first at 1 and second at 0.
    ClickText(0);
    ClickCheckBox(1);
    ClickText(0);
    EXPECT_EQ(first->m_visible, 1);
    EXPECT_EQ(second->m_visible, 0);
}

// Rows hold their layer, not its name: names CP932 cannot decode show alike
// (U+FFFD) and their text gives "?" back, and a drawing may name two layers
// the same.
struct AlikeNameCase {
    // Used as the test-name suffix and printed for the case.
    const char* name;
    // Row that the case clicks or hides.
    int row;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const AlikeNameCase& c, std::ostream* out) {
    *out << c.name;
}

class LayerBarAlikeNames : public LayerBarTest,
                           public ::testing::WithParamInterface<AlikeNameCase> {
protected:
    LayerBarAlikeNames() {
        // Rows 0 and 3 are given the same bytes, so their names are identical. Row 2 is a literal
        // question mark.
        for (const char* name : {"L\x80X", "L\xFDX", "L?X", "L\x80X"})
            layers.push_back(AddLayer(document, name, true));
        bar.FillLayers();
        bar.SetLayerChangedHandler([this](CRukLayer& layer) { changed.push_back(&layer); });
    }
    // Only the row's own layer is hidden, and reported.
    void ExpectOnlyRowHidden(int row) {
        for (std::size_t i = 0; i < layers.size(); ++i)
            EXPECT_EQ(layers[i]->m_visible, static_cast<int>(i) == row ? 0 : 1) << "layer " << i;
        EXPECT_EQ(changed, std::vector<CRukLayer*>{layers[static_cast<std::size_t>(row)]});
        // Every row except the clicked one must still be ticked.
        for (int other = 0; other < bar.LayerList()->Count(); ++other)
            EXPECT_EQ(bar.LayerList()->GetCheck(other), other != row) << "row " << other;
    }

    std::vector<CRukLayer*> layers;
    std::vector<CRukLayer*> changed;
};

TEST_P(LayerBarAlikeNames, TheBoxOfARowHidesItsOwnLayer) {
    ClickCheckBox(GetParam().row);
    ExpectOnlyRowHidden(GetParam().row);
}

TEST_P(LayerBarAlikeNames, TheTextOfARowHidesItsOwnLayer) {
    ClickText(GetParam().row);
    ExpectOnlyRowHidden(GetParam().row);
}

TEST_P(LayerBarAlikeNames, ARowShowsItsOwnLayersState) {
    // Hidden before the rebuild, so FillLayers must untick just this row even when another row has
    // the same name.
    layers[static_cast<std::size_t>(GetParam().row)]->m_visible = 0;
    bar.FillLayers();
    for (int row = 0; row < bar.LayerList()->Count(); ++row)
        EXPECT_EQ(bar.LayerList()->GetCheck(row), row != GetParam().row) << "row " << row;
}

// The lambda turns each case's name into the test suffix, so the names must be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Rows, LayerBarAlikeNames,
                         ::testing::Values(AlikeNameCase{"UndecodableLead80", 0},
                                           AlikeNameCase{"UndecodableLeadFD", 1},
                                           AlikeNameCase{"QuestionMark", 2},
                                           AlikeNameCase{"SameBytesAsTheFirst", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Layers that leave the document before the list is filled again are not
// touched through their rows.
TEST_F(LayerBarTest, ARowWhoseLayerLeftTheDocumentTurnsNothing) {
    AddLayer(document, "A", true);
    bar.FillLayers();
    std::vector<CRukLayer*> changed;
    bar.SetLayerChangedHandler([&](CRukLayer& layer) { changed.push_back(&layer); });
    // Takes the layer out of the document while the list still shows its row. The click must then
    // find LayerAt(0) null and report nothing.
    document.RemoveEmptyLayers();
    ClickCheckBox(0);
    EXPECT_EQ(bar.LayerAt(0), nullptr);
    EXPECT_TRUE(changed.empty());
}

// The list scrolls as far as the longest name reaches.
TEST_F(LayerBarTest, TheLongestNameCanBeScrolledTo) {
    AddLayer(document, "A", true);
    // A name of 200 'W's. The scroll range plus the viewport width must reach the name's pixel
    // width, so its end can be brought into view.
    AddLayer(document, std::string(200, 'W').c_str(), true);
    bar.FillLayers();
    CLayerCheckListBox* list = bar.LayerList();
    EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(),
              list->fontMetrics().horizontalAdvance(QString(200, QLatin1Char('W'))));
}

} // namespace
