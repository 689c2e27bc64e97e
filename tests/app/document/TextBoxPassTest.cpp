// The text-box pass measures texts alike once and in runs on several
// threads, each on a DC of its own; every box must be the very one the
// text measures by itself on the pass's DC.

#include "app/CTextBoxPass.h"
#include "entities/CRukGroup.h"
#include "entities/CRukText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDeviceCaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Mapped as a view is: 25 view units to the pixel, y up. Heights below
// about 160 units come out at most 9 pixels high and are measured
// magnified.
void MapAsAView(CDC& dc) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(5000, 5000);
    dc.SetViewportExt(200, -200);
    dc.SetViewportOrg(10, 209);
}

// Four strings in six heights, plain and bold; the last twelve repeat the
// first twelve, each somewhere else.
std::vector<std::unique_ptr<CRukText>> Texts() {
    static const char* const kStrings[] = {"A", "Wide WW", "12.5", "\x90\x7D\x96\xCA"};
    std::vector<std::unique_ptr<CRukText>> texts;
    for (int i = 0; i < 60; ++i) {
        auto text = std::make_unique<CRukText>();
        text->m_text = kStrings[i % 4];
        text->m_height = 80 + 150 * ((i / 4) % 6);
        text->m_bold = (i / 24) % 2;
        text->m_x1 = text->m_x2 = 1000 * i;
        text->m_y1 = text->m_y2 = 500 - 7 * i;
        texts.push_back(std::move(text));
    }
    return texts;
}

constexpr double kScale = 1.0;
constexpr double kTextScale = 1.4;

TEST(TextBoxPassTest, MeasuresEachTextAsItMeasuresByItself) {
    const auto byThemselves = Texts();
    const auto inPass = Texts();
    CDC dc(CDeviceCaps(220, 220));
    MapAsAView(dc);
    for (const auto& text : byThemselves)
        text->GetTextExtent(&dc, 0, 0, kScale, kTextScale);
    // Runs of three: the pass measures on several DCs of its own.
    CTextBoxPass pass(kScale, kTextScale, 3);
    for (const auto& text : inPass)
        pass.Add(text.get());
    pass.Run(&dc);
    for (std::size_t i = 0; i < inPass.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(byThemselves[i]->m_x2, byThemselves[i]->m_x1);
        EXPECT_GT(byThemselves[i]->m_y1, byThemselves[i]->m_y2);
        EXPECT_EQ(inPass[i]->m_x2, byThemselves[i]->m_x2);
        EXPECT_EQ(inPass[i]->m_y1, byThemselves[i]->m_y1);
        EXPECT_EQ(inPass[i]->m_minX, byThemselves[i]->m_minX);
        EXPECT_EQ(inPass[i]->m_maxY, byThemselves[i]->m_maxY);
    }
}

// A group takes in its texts as measured, whether the pass was given them
// or reaches them only through the group, and the box of a group it holds.
TEST(TextBoxPassTest, GroupsTakeInTheirTextsAsMeasured) {
    const auto byThemselves = Texts();
    const auto inPass = Texts();
    CDC dc(CDeviceCaps(220, 220));
    MapAsAView(dc);
    const auto grouped = [](const std::vector<std::unique_ptr<CRukText>>& texts, std::size_t first,
                            std::size_t end) {
        auto group = std::make_unique<CRukGroup>();
        for (std::size_t i = first; i < end; ++i)
            group->AddChild(texts[i].get());
        return group;
    };
    const auto expected = grouped(byThemselves, 0, 30);
    const auto expectedOuter = grouped(byThemselves, 30, 40);
    expectedOuter->AddChild(expected.get());
    expected->ComputeGroupExtents(&dc, 0, 0, kScale, kTextScale);
    expectedOuter->ComputeGroupExtents(&dc, 0, 0, kScale, kTextScale);

    const auto group = grouped(inPass, 0, 30);
    const auto outer = grouped(inPass, 30, 40);
    outer->AddChild(group.get());
    CTextBoxPass pass(kScale, kTextScale, 3);
    // Half of the grouped texts and the outer group's are the pass's own.
    for (std::size_t i = 15; i < 40; ++i)
        pass.Add(inPass[i].get());
    pass.Add(group.get());
    pass.Add(outer.get());
    pass.Run(&dc);
    for (std::size_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inPass[i]->m_x2, byThemselves[i]->m_x2);
        EXPECT_EQ(inPass[i]->m_y1, byThemselves[i]->m_y1);
    }
    for (const auto& [measured, own] :
         {std::pair{group.get(), expected.get()}, std::pair{outer.get(), expectedOuter.get()}}) {
        EXPECT_EQ(measured->m_minX, own->m_minX);
        EXPECT_EQ(measured->m_minY, own->m_minY);
        EXPECT_EQ(measured->m_maxX, own->m_maxX);
        EXPECT_EQ(measured->m_maxY, own->m_maxY);
    }
    EXPECT_GT(outer->m_maxX, group->m_maxX) << "the outer group reaches further";
    EXPECT_LE(outer->m_minX, group->m_minX);
}

// A text no DC can measure keeps the box it has.
TEST(TextBoxPassTest, TextTooLargeToMeasureKeepsItsBox) {
    CRukText text;
    text.m_text = "A";
    text.m_height = 2'000'000;
    text.m_x1 = 0;
    text.m_x2 = 700;
    text.m_y1 = 900;
    text.m_y2 = 0;
    CDC dc(CDeviceCaps(220, 220));
    MapAsAView(dc);
    CTextBoxPass pass(kScale, kTextScale);
    pass.Add(&text);
    pass.Run(&dc);
    EXPECT_EQ(text.m_x2, 700);
    EXPECT_EQ(text.m_y1, 900);
}

} // namespace
