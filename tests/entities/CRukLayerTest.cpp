// The layer: its archive body and its three drawing passes with culling,
// skipping rules and colour modes.
#include "entities/CRukLayer.h"

#include "entities/CEntityDrawer.h"
#include "entities/CRukLine.h"
#include "platform/gdi/CRecordingDC.h"
#include "settings/CDrawDefaults.h"
#include "tests/entities/FakeDocument.h"
#include "tests/entities/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Default clip, a 1000 x 1000 device box that holds the whole fixture line, which runs from (0, 0)
// to (10, 0).
constexpr RECT kClip{0, 0, 1000, 1000};

// Picks which of the layer's three drawing entry points Draw calls.
enum class Pass { Culled, Filtered, Clipped };

// One layer holding one line on a white background; each test changes fields of the line, layer,
// settings or document and then calls Draw.
class LayerTest : public testing::Test {
protected:
    LayerTest() {
        // The line runs from (0, 0) to (10, 0), so its x extent 0..10 is what the culling test's
        // clip edges are measured against.
        m_line.SetPoint(0, 0, 0);
        m_line.SetPoint(10, 0, 1);
        // A COLORREF is 0x00BBGGRR, so 0x0000FF is pure red; the colour-mode cases tell it apart
        // from the black 0x000000 pen.
        m_line.m_color = 0x0000FF;
        // The layer gets a pointer to the fixture's own line; m_layer is declared after m_line, so
        // it is destroyed before the line.
        m_layer.m_entities.AddTail(&m_line);
        m_settings.m_bkColor = 0xFFFFFF;
    }

    // Each call records on a fresh DC, so no calls carry over from an earlier Draw; an empty
    // result means nothing was drawn.
    Calls Draw(Pass pass, const RECT& clip = kClip, double patternFactor = 1.0) {
        CRecordingDC dc;
        switch (pass) {
        case Pass::Culled: {
            // The screen pass's route: the layer's run drawn as it is handed on.
            CEntityDrawer drawer(&m_document, &dc, clip, 0, 0, 1.0, &m_settings);
            // Starting at the head with the full entity count makes the run cover every entity of
            // the layer.
            POSITION position = m_layer.GetHeadPosition();
            m_layer.CollectRun(position, m_layer.m_entities.GetCount(), &m_document, clip, 0, 0,
                               1.0, patternFactor, &m_settings, drawer);
            break;
        }
        case Pass::Filtered:
            // This pass does no culling against the clip; the culling test shows it drawing even
            // where the other two draw nothing.
            m_layer.DrawEntitiesFiltered(&m_document, &dc, clip, 1, 0.01, patternFactor,
                                         &m_settings);
            break;
        case Pass::Clipped:
            m_layer.DrawEntitiesClipped(&m_document, &dc, clip, 0, 0, 1.0, patternFactor,
                                        &m_settings);
            break;
        }
        return dc.Calls();
    }

    // The pen the line was drawn with, or "" when it was not drawn.
    std::string Pen(Pass pass, const RECT& clip = kClip, double patternFactor = 1.0) {
        // The first recorded call is taken as the pen selection; when nothing was drawn the empty
        // string stands for it.
        const Calls calls = Draw(pass, clip, patternFactor);
        return calls.empty() ? std::string() : calls.front();
    }

    FakeDocument m_document;
    CDrawDefaults m_settings;
    CRukLine m_line;
    CRukLayer m_layer;
};

// Every pass, for loops over all three.
constexpr Pass kPasses[] = {Pass::Culled, Pass::Filtered, Pass::Clipped};

// The screen pass leaves a hidden layer out before it walks it (the view's
// painting tests show it).
TEST_F(LayerTest, HiddenLayerPrintsNothing) {
    // The culled pass is left out because it does not check the layer's visible flag itself; each
    // iteration sets the flag back to 1 first, so both states are seen by each pass.
    for (Pass pass : {Pass::Filtered, Pass::Clipped}) {
        m_layer.m_visible = 1;
        EXPECT_FALSE(Draw(pass).empty());
        m_layer.m_visible = 0;
        EXPECT_TRUE(Draw(pass).empty());
    }
}

TEST_F(LayerTest, EntitiesNotShownAreSkippedInEveryPass) {
    // Visibility values 0 and 2 both keep the line out of every pass.
    m_line.SetVisible(0);
    for (Pass pass : kPasses)
        EXPECT_TRUE(Draw(pass).empty());
    m_line.SetVisible(2);
    for (Pass pass : kPasses)
        EXPECT_TRUE(Draw(pass).empty());
}

TEST_F(LayerTest, CutOutPartsAndHiddenRedlinesAreLeftOutOnlyOnScreen) {
    // Child flags 3 and 4 are dropped only by the culled pass; flag 2, set below, is drawn there.
    for (int flag : {3, 4}) {
        m_line.m_childFlag = flag;
        EXPECT_TRUE(Draw(Pass::Culled).empty());
        EXPECT_FALSE(Draw(Pass::Filtered).empty());
        EXPECT_FALSE(Draw(Pass::Clipped).empty());
    }
    m_line.m_childFlag = 2;
    EXPECT_FALSE(Draw(Pass::Culled).empty());

    // The child flag stays 2 from above, so only the redline setting decides; with m_showRedlines
    // 0 the screen pass drops it, the other two draw it.
    m_line.m_redline = 1;
    m_settings.m_showRedlines = 0;
    EXPECT_TRUE(Draw(Pass::Culled).empty());
    EXPECT_FALSE(Draw(Pass::Filtered).empty());
    EXPECT_FALSE(Draw(Pass::Clipped).empty());
}

TEST_F(LayerTest, CullingKeepsWhatComesWithinOneUnitOfTheClip) {
    // The line's device box ends at 12 (x 10 grown by 2); the pass grows it by 1.
    const RECT near{12, -5, 100, 5};
    // Clip left edge 12 still meets the grown box, left edge 13 does not; the filtered pass draws
    // at 13 because it does not cull.
    const RECT off{13, -5, 100, 5};
    EXPECT_FALSE(Draw(Pass::Culled, near).empty());
    EXPECT_TRUE(Draw(Pass::Culled, off).empty());
    EXPECT_FALSE(Draw(Pass::Clipped, near).empty());
    EXPECT_TRUE(Draw(Pass::Clipped, off).empty());
    EXPECT_FALSE(Draw(Pass::Filtered, off).empty());
}

// mode feeds m_mono for the culled pass and m_printColorMode for the others; black tells whether
// the pen must come out black instead of the line's red.
struct ColorModeCase {
    const char* name;
    Pass pass;
    int mode;
    int redline;
    int monochrome;
    bool black;
};

std::ostream& operator<<(std::ostream& out, const ColorModeCase& c) {
    return out << c.name;
}

class ColorModes : public LayerTest, public testing::WithParamInterface<ColorModeCase> {};

TEST_P(ColorModes, ChooseDrawBlack) {
    const ColorModeCase& c = GetParam();
    // Each setting not under test gets its neutral value: m_mono 0 and print mode 1 both keep
    // colours, as the Screen0 and Print1 cases show.
    m_settings.m_mono = c.pass == Pass::Culled ? c.mode : 0;
    m_settings.m_printColorMode = c.pass == Pass::Culled ? 1 : c.mode;
    m_line.m_redline = c.redline;
    m_layer.m_monochrome = c.monochrome;
    // Both expected pens are solid and of width 0; only the colour changes with the mode.
    EXPECT_EQ(Pen(c.pass), c.black ? "SelectObject(pen PS_SOLID 0 0x000000)"
                                   : "SelectObject(pen PS_SOLID 0 0x0000FF)");
}

// Screen and print number their modes apart: screen 1 and print 0 force black even on redlines,
// mode 2 is black except for redlines, mode 3 follows the layer's monochrome flag, and screen 0
// and 4 keep colours.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorModes,
    testing::Values(ColorModeCase{"Screen0Colours", Pass::Culled, 0, 0, 1, false},
                    ColorModeCase{"Screen1Black", Pass::Culled, 1, 1, 0, true},
                    ColorModeCase{"Screen2Black", Pass::Culled, 2, 0, 0, true},
                    ColorModeCase{"Screen2RedlineKeepsColour", Pass::Culled, 2, 1, 0, false},
                    ColorModeCase{"Screen3ByLayer", Pass::Culled, 3, 0, 1, true},
                    ColorModeCase{"Screen3LayerInColour", Pass::Culled, 3, 0, 0, false},
                    ColorModeCase{"Screen4Colours", Pass::Culled, 4, 0, 1, false},
                    ColorModeCase{"Print0Black", Pass::Filtered, 0, 1, 0, true},
                    ColorModeCase{"Print1Colours", Pass::Filtered, 1, 0, 1, false},
                    ColorModeCase{"Print2RedlineKeepsColour", Pass::Filtered, 2, 1, 0, false},
                    ColorModeCase{"Print2Black", Pass::Filtered, 2, 0, 0, true},
                    ColorModeCase{"Print3ByLayer", Pass::Filtered, 3, 0, 1, true},
                    ColorModeCase{"Styled0Black", Pass::Clipped, 0, 0, 0, true},
                    ColorModeCase{"Styled1Colours", Pass::Clipped, 1, 0, 1, false},
                    ColorModeCase{"Styled3LayerInColour", Pass::Clipped, 3, 0, 0, false}),
    testing::PrintToStringParamName());

// Line type 2 gives a geometric user-style pen whose dash lengths grow with the pattern factor;
// with m_scaleMarkups 0 and m_scaleMode 1 a redline gets half the lengths the factor 2.0 gives,
// {6600,2500} against {13200,5000}.
TEST_F(LayerTest, RedlinesOutsideTheDrawingScaleTakeTheFixedPatternFactor) {
    m_line.m_lineType = 2;
    m_document.m_scaleMarkups = 0;
    m_document.m_scaleMode = 1;
    const std::string doubled =
        "SelectObject(pen PS_GEOMETRIC|PS_USERSTYLE|PS_ENDCAP_FLAT|PS_JOIN_ROUND 0 0x0000FF "
        "{13200,5000})";
    EXPECT_EQ(Pen(Pass::Culled, kClip, 2.0), doubled);
    m_line.m_redline = 1;
    EXPECT_EQ(Pen(Pass::Culled, kClip, 2.0),
              "SelectObject(pen PS_GEOMETRIC|PS_USERSTYLE|PS_ENDCAP_FLAT|PS_JOIN_ROUND 0 0x0000FF "
              "{6600,2500})");
    // With markups scaled, the redline takes the passed factor again.
    m_document.m_scaleMarkups = 1;
    EXPECT_EQ(Pen(Pass::Culled, kClip, 2.0), doubled);
}

// A layer body is the name as text followed by the visible flag as a long, and storing gives back
// the same bytes.
TEST(CRukLayerTest, BodyIsTheNameAndTheVisibleFlag) {
    const std::vector<BYTE> bytes = Bytes().Text("WALL").Long(0).Get();
    CRukLayer layer;
    LoadBody(layer, bytes, 0);
    EXPECT_EQ(layer.m_name, "WALL");
    EXPECT_EQ(layer.m_visible, 0);
    EXPECT_EQ(StoreBody(layer), bytes);

    const CRukLayer fresh;
    // A default layer stores under schema 0 with an empty name and visible 1.
    EXPECT_EQ(StoreObject(fresh), ClassRecord(0, "CRukLayer").Text("").Long(1).Get());
}

} // namespace
