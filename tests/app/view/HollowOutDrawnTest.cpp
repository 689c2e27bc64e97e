// Hollowing out shapes a reviewer draws: the two shapes are drawn with the
// mouse in the view, their style set in the redline palette as a user sets
// it, then cut, and the picture shows a ring with a hole.
#include "ToolFixture.h"
#include "markups/CRukPath.h"
#include "markups/CRukRedCircle.h"
#include "markups/CRukRedSquare.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempProfile.h"
#include "ui/CRedShapePage.h"
#include "ui/CRedTabCtrl.h"
#include "ui/CRedlineDlg.h"
#include "ui/CRedlinePalette.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

#include <vector>

namespace {

constexpr int kSquareTool = 10;
constexpr int kCircleTool = 8;
// Entries of the palette's type list and of its paint swatches.
constexpr int kOutlineOnly = 0;
constexpr int kSolid = 1;
constexpr int kYellowSwatch = 3;
constexpr int kCyanSwatch = 5;
const QColor kYellow(255, 255, 0);
const QColor kCyan(0, 255, 255);

struct DrawnCase {
    const char* name;
    int paintType;
};

void PrintTo(const DrawnCase& c, std::ostream* out) {
    *out << c.name;
}

class HollowOutDrawnTest : public ToolFixture, public ::testing::WithParamInterface<DrawnCase> {
protected:
    HollowOutDrawnTest() {
        // The classes are found by name; the test links them in.
        EXPECT_NE(RUNTIME_CLASS(CRukRedSquare), nullptr);
        EXPECT_NE(RUNTIME_CLASS(CRukRedCircle), nullptr);
    }
    ~HollowOutDrawnTest() override {
        m_view.CloseRedlinePalette();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The tool chosen from its menu, then the type and the paint of the
    // palette's shape page picked as a user picks them.
    void ChooseTool(int kind, int paintType, int swatch) {
        m_dialogs.Answer(IDYES); // the read-only question
        for (UINT id : CZumeoView::RedlineCommandIds())
            if (CZumeoView::RedlineKindOfCommand(id) == kind)
                m_view.OnRedlineKind(id);
        ASSERT_EQ(m_document.m_markupKind, kind);
        auto* palette = dynamic_cast<CRedlineDlg*>(CRedlinePalette::Current());
        ASSERT_NE(palette, nullptr);
        CRedShapePage* page = palette->TabCtrl()->ShapePage();
        auto* types = page->findChild<QComboBox*>(QStringLiteral("id_%1").arg(1046));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(paintType);
        emit types->activated(paintType);
        if (paintType != kOutlineOnly)
            page->findChild<QAbstractButton*>(
                    QStringLiteral("id_%1").arg(CRedShapePage::kFirstPaintSwatch + swatch))
                ->click();
    }

    std::vector<CRukEntity*> Top() const {
        std::vector<CRukEntity*> top;
        for (POSITION position = m_document.m_topObjects.GetHeadPosition(); position;)
            top.push_back(static_cast<CRukEntity*>(m_document.m_topObjects.GetNext(position)));
        return top;
    }

    QColor At(int x, int y) {
        m_view.Redraw();
        return QColor(m_view.Surface().pixel(Pixel(x, y)));
    }

    // Whether the pen's red shows within a pixel of the point.
    bool RedNear(int x, int y) {
        m_view.Redraw();
        const QPoint centre = Pixel(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (QColor(m_view.Surface().pixel(centre + QPoint(dx, dy))) == QColor(Qt::red))
                    return true;
        return false;
    }

    TempProfile m_profile;
    ScriptedDialogs m_dialogs;
};

TEST_P(HollowOutDrawnTest, TheDrawnShapesBecomeARingWithAHole) {
    const DrawnCase& c = GetParam();
    ChooseTool(kSquareTool, c.paintType, kYellowSwatch);
    Click(Pixel(100, 100));
    Click(Pixel(900, 900));
    ChooseTool(kCircleTool, c.paintType, kCyanSwatch);
    Click(Pixel(500, 700));
    Click(Pixel(650, 700));
    ASSERT_EQ(Top().size(), 2u);
    // Outlines alone leave the insides white.
    const bool solid = c.paintType == kSolid;
    const QColor rectangleInside = solid ? kYellow : QColor(Qt::white);
    ASSERT_EQ(At(200, 300), rectangleInside) << "the rectangle";
    ASSERT_EQ(At(520, 720), solid ? kCyan : QColor(Qt::white)) << "the circle over it";

    // Escape, a click on the rectangle's edge, a Ctrl+click on the circle's.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_view, &escape);
    Click(Pixel(100, 300));
    Click(Pixel(500, 850), Qt::ControlModifier);
    ASSERT_EQ(m_document.m_selection.GetCount(), 2);
    const std::size_t asked = m_dialogs.Messages().size();
    m_view.OnHollowOut();
    EXPECT_EQ(m_dialogs.Messages().size(), asked) << "no refusal";
    ASSERT_EQ(Top().size(), 1u);
    EXPECT_EQ(Top()[0]->GetKind(), CCommonDoc::kKindPath);

    EXPECT_EQ(At(520, 720), QColor(Qt::white)) << "the hole is clear";
    EXPECT_EQ(At(200, 300), rectangleInside) << "the ring keeps its fill";
    EXPECT_TRUE(RedNear(100, 300)) << "the rectangle's outline";
    EXPECT_TRUE(RedNear(500, 850)) << "the circle's outline";
    // A click on the ring's outline selects it again.
    Click(Pixel(100, 300));
    EXPECT_EQ(m_document.m_selection.GetCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, HollowOutDrawnTest,
                         ::testing::Values(DrawnCase{"Filled", kSolid},
                                           DrawnCase{"OutlineOnly", kOutlineOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
