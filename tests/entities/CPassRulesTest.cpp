// The rules the painting passes share: which children each pass leaves out,
// and the draw-black flag of each colour mode on the screen and in print.
#include "entities/CPassRules.h"

#include "entities/CRukLayer.h"
#include "entities/CRukLine.h"
#include "settings/CDrawDefaults.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Children = CPassRules::Children;

struct ChildCase {
    std::string name;
    int childFlag;
    bool kept;
    bool ofCutOuts;
    bool owned;
};

class PassChildren : public testing::TestWithParam<ChildCase> {};

// Each row gives a line's child flag and whether three passes draw it: the screen pass that keeps
// children, the screen pass for cut-outs, and the print pass for owned children.
TEST_P(PassChildren, LeaveOutWhatTheirOwnerDraws) {
    const ChildCase& c = GetParam();
    CRukLine line;
    line.m_childFlag = c.childFlag;
    const CDrawDefaults settings;
    // The same line goes through all three passes, so one row fixes the kept, cut-out and owned
    // answers for a single flag value.
    EXPECT_EQ(CPassRules::Screen(settings, Children::Kept).Draws(line), c.kept);
    EXPECT_EQ(CPassRules::Screen(settings, Children::OfCutOuts).Draws(line), c.ofCutOuts);
    EXPECT_EQ(CPassRules::Print(settings, Children::Owned).Draws(line), c.owned);
    // Whatever the flag, an object not shown is drawn by none.
    line.SetVisible(0);
    // Only screen passes are checked for the hidden line.
    for (const Children children : {Children::Kept, Children::OfCutOuts, Children::Owned})
        EXPECT_FALSE(CPassRules::Screen(settings, children).Draws(line));
}

// Going by this table, the kept pass draws every visible flag. Flag 1 is left out only by the
// owned pass. Flags 3 and 4 are left out by both the cut-out and the owned passes.
INSTANTIATE_TEST_SUITE_P(Flags, PassChildren,
                         testing::Values(ChildCase{"Free", 0, true, true, true},
                                         ChildCase{"OfAnInsert", 1, true, true, false},
                                         ChildCase{"OfAGroup", 2, true, true, true},
                                         ChildCase{"CutOutline", 3, true, false, false},
                                         ChildCase{"CutHole", 4, true, false, false}),
                         [](const testing::TestParamInfo<ChildCase>& info) {
                             return info.param.name;
                         });

struct BlackCase {
    std::string name;
    int mode;
    bool redline;
    bool monochromeLayer;
    BOOL screen;
    BOOL print;
};

class PassColourModes : public testing::TestWithParam<BlackCase> {};

// One mode number goes into both the screen and the print colour setting, so each row checks both
// passes at once.
TEST_P(PassColourModes, ChooseDrawBlack) {
    const BlackCase& c = GetParam();
    CRukLine line;
    line.m_redline = c.redline ? 1 : 0;
    CRukLayer layer;
    layer.m_monochrome = c.monochromeLayer ? 1 : 0;
    CDrawDefaults settings;
    settings.m_mono = c.mode;
    settings.m_printColorMode = c.mode;
    EXPECT_EQ(CPassRules::Screen(settings, Children::Kept).DrawsBlack(&layer, line), c.screen);
    EXPECT_EQ(CPassRules::Print(settings, Children::Kept).DrawsBlack(&layer, line), c.print);
}

// Mode 0 is black only in print and mode 1 only on screen, whatever the layer or redline. In mode
// 2 a redline line keeps its colours. In mode 3 the layer's monochrome flag decides, so a redline
// on a monochrome layer still turns black. Mode 7 draws own colours in both passes.
INSTANTIATE_TEST_SUITE_P(
    Modes, PassColourModes,
    testing::Values(BlackCase{"ZeroIsOwnColoursOnScreenBlackInPrint", 0, false, true, FALSE, TRUE},
                    BlackCase{"OneIsBlackOnScreenOwnColoursInPrint", 1, true, false, TRUE, FALSE},
                    BlackCase{"TwoDrawsTheDrawingBlack", 2, false, false, TRUE, TRUE},
                    BlackCase{"TwoKeepsRedlineColours", 2, true, true, FALSE, FALSE},
                    BlackCase{"ThreeFollowsAMonochromeLayer", 3, true, true, TRUE, TRUE},
                    BlackCase{"ThreeKeepsOtherLayersColours", 3, false, false, FALSE, FALSE},
                    BlackCase{"AnyOtherModeIsOwnColours", 7, false, true, FALSE, FALSE}),
    [](const testing::TestParamInfo<BlackCase>& info) { return info.param.name; });

// A null layer in mode 3 gives FALSE, with nothing to follow.
TEST(PassRulesTest, ModeThreeWithoutALayerIsOwnColours) {
    CDrawDefaults settings;
    settings.m_mono = 3;
    const CRukLine line;
    EXPECT_EQ(CPassRules::Screen(settings, Children::Kept).DrawsBlack(nullptr, line), FALSE);
}

} // namespace
