// The hollow-out command: a closed markup cut out of another becomes one
// cut-out, filed as a markup, undone in one step; pairs that cannot be cut
// are refused with a message and leave the document as it was.
#include "ToolFixture.h"
#include "app/CommandIds.h"
#include "entities/CRukCircle.h"
#include "entities/CRukLayer.h"
#include "entities/CRukPolygon.h"
#include "markups/CRukMarkCloud.h"
#include "markups/CRukPath.h"
#include "markups/CRukRedCircle.h"
#include "platform/mfc/CArchive.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A closed markup of one outline, archived with its kind.
class HollowArea : public CRukGroup {
    // DECLARE_SERIAL, paired with IMPLEMENT_SERIAL below, lets an archive create a HollowArea from
    // its stored class name when it reads one back, so the undo and copy paths that archive
    // markups can rebuild this test type.
    DECLARE_SERIAL(HollowArea)

public:
    HollowArea() = default;
    // The kind given here is what the tests later compare through GetKind; for example, Square
    // files kRedSquare, and after an undo the first top object reports kRedSquare again.
    explicit HollowArea(int kind) { m_kind = kind; }

    // Storing writes m_kind ahead of the group's own data, and loading reads it back from the same
    // place; if only one side changed that order, a load would read the group's first field as the
    // kind.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_kind;
        else
            ar >> m_kind;
        CRukGroup::Serialize(ar);
    }
};

IMPLEMENT_SERIAL(HollowArea, CObject, 0)

namespace {

// These kinds are what GetKind reports for the filed markups. kRedLine lets a refusal case file a
// closed circle under a kind that the command rejects.
constexpr int kRedCircle = MarkupKind(0x08);
constexpr int kRedSquare = MarkupKind(0x0A);
constexpr int kRedLine = MarkupKind(0x07);

class HollowOutTest : public ToolFixture {
protected:
    // A markup of the outline on layer "RED", filed as drawn ones are.
    HollowArea* File(int kind, CRukEntity* outline) {
        // The outline starts on layer RED with child flag 2 and fill type 3. The first test
        // expects hollowing to turn these into flags 3 and 4 and fill 0, so these starting values
        // are what makes the change visible.
        outline->m_layerName = "RED";
        outline->m_childFlag = 2;
        outline->SetFillType(3);
        outline->RecalcExtents();
        // The outline is registered both as a markup and on the layer, while the wrapper goes into
        // the top objects alone. Top() therefore lists one entry per shape, and OnLayer can show
        // the outline leaving the layer and coming back on undo.
        auto* markup = new HollowArea(kind);
        markup->m_layerName = "RED";
        markup->AddChild(outline);
        // The child count is kept in step with the single AddChild above.
        markup->SetChildCount(1);
        markup->RecalcExtents();
        m_document.AddMarkup(outline);
        m_document.AddToLayer(outline);
        m_document.AddMarkup(markup);
        m_document.m_topObjects.AddTail(markup);
        return markup;
    }

    // The corners run from the first to the last in turn. Square(100, 100, 900, 900) gives
    // (100,100), (900,100), (900,900), (100,900), and these are the extents the first test expects
    // the cut-out to keep.
    HollowArea* Square(int x0, int y0, int x1, int y1) {
        auto* polygon = new CRukPolygon;
        polygon->SetFirstPoint(x0, y0);
        polygon->AppendPoint(x1, y0);
        polygon->AppendPoint(x1, y1);
        polygon->AppendPoint(x0, y1);
        return File(kRedSquare, polygon);
    }

    // The circle is given by its centre and a rim point one radius along x. Circle(500, 500, 150)
    // spans 350..650 on each axis, so it lies wholly inside the 100..900 square.
    HollowArea* Circle(int cx, int cy, int radius, int kind = kRedCircle) {
        auto* circle = new CRukCircle;
        circle->SetFirstPoint(cx, cy);
        circle->AppendPoint(cx + radius, cy);
        return File(kind, circle);
    }

    // The selection is replaced in the given order, and that order matters: the first object is
    // the shape and the second is the hole. The cut-out's parts follow it, and
    // AShapeWhollyInsideTheHole swaps the pair to make the circle the shape.
    void Select(std::initializer_list<CRukEntity*> objects) {
        m_document.m_selection.RemoveAll();
        for (CRukEntity* object : objects)
            m_document.m_selection.AddTail(object);
    }

    std::vector<CRukEntity*> Top() const {
        std::vector<CRukEntity*> top;
        for (POSITION position = m_document.m_topObjects.GetHeadPosition(); position;)
            top.push_back(static_cast<CRukEntity*>(m_document.m_topObjects.GetNext(position)));
        return top;
    }

    // For a cut-out, the parts are the markups themselves; for a HollowArea, the single part is
    // its outline.
    static std::vector<CRukEntity*> Parts(const CRukEntity& group) {
        std::vector<CRukEntity*> parts;
        for (POSITION position = group.GetHeadPosition(); position;)
            parts.push_back(group.GetNext(position));
        return parts;
    }

    // The layer is looked up on every call, and the result is false when no RED layer exists.
    bool OnLayer(const CRukEntity* object) const {
        const CRukLayer* layer = m_document.FindLayer("RED");
        return layer && layer->m_entities.Find(const_cast<CRukEntity*>(object));
    }
};

TEST_F(HollowOutTest, ACircleInsideASquareBecomesOneCutOut) {
    HollowArea* square = Square(100, 100, 900, 900);
    HollowArea* circle = Circle(500, 500, 150);
    square->SetName("tip");
    Select({square, circle});
    // A return of 1 means the cut was made; the refusal cases below expect -1, -2 or -3 instead.
    ASSERT_EQ(m_view.HollowOut(), 1);

    const std::vector<CRukEntity*> top = Top();
    ASSERT_EQ(top.size(), 1u);
    auto* path = dynamic_cast<CRukPath*>(top[0]);
    ASSERT_NE(path, nullptr);
    // The cut-out holds the two selected markups themselves, shape first and hole second, rather
    // than copies of them.
    EXPECT_EQ(Parts(*path), (std::vector<CRukEntity*>{square, circle}));
    EXPECT_EQ(square->m_childFlag, 3);
    EXPECT_EQ(circle->m_childFlag, 4);
    for (CRukEntity* outline : {Parts(*square)[0], Parts(*circle)[0]}) {
        EXPECT_FALSE(OnLayer(outline)) << "the cut-out draws its outlines";
        EXPECT_EQ(outline->GetFillType(), 0);
    }
    EXPECT_EQ(Parts(*square)[0]->m_childFlag, 3);
    EXPECT_EQ(Parts(*circle)[0]->m_childFlag, 4);
    // Filed as a markup, never as a drawing entity.
    EXPECT_TRUE(OnLayer(path));
    EXPECT_TRUE(m_document.m_drawOrder.Find(path));
    EXPECT_FALSE(m_document.m_objects.Find(path));
    EXPECT_EQ(path->GetLayerName(), "RED");
    // The cut-out takes its fill type 3 and its name "tip" from the shape, and its extents are the
    // square's 100..900 because the circle lies within it.
    EXPECT_EQ(path->GetFillType(), 3);
    EXPECT_EQ(path->GetName(), "tip");
    EXPECT_EQ((std::vector<int>{path->m_minX, path->m_minY, path->m_maxX, path->m_maxY}),
              (std::vector<int>{100, 100, 900, 900}));
    // The selection is cleared, and the whole cut is recorded as a single undo step.
    EXPECT_TRUE(m_document.m_selection.IsEmpty());
    EXPECT_EQ(m_document.m_undo.GetCount(), 1);
}

TEST_F(HollowOutTest, ACircleDrawnInADrawnCloudIsCutOutOfIt) {
    constexpr int kCloudTool = 3;
    constexpr int kCircleTool = 8;
    // The classes are found by name; the test links them in.
    ASSERT_NE(RUNTIME_CLASS(CRukMarkCloud), nullptr);
    ASSERT_NE(RUNTIME_CLASS(CRukRedCircle), nullptr);
    // The mode and kind are set again before each shape, so the circle is drawn with the circle
    // tool whatever state closing the cloud left behind.
    m_view.m_toolMode = CZumeoView::kToolRedline;
    m_document.m_markupKind = kCloudTool;
    for (const QPoint& corner : {Pixel(100, 100), Pixel(900, 100), Pixel(900, 900)})
        Click(corner);
    // The three clicks and this double click place the cloud's four corners, and the double click
    // ends the outline.
    DoubleClick(Pixel(100, 900));
    m_view.m_toolMode = CZumeoView::kToolRedline;
    m_document.m_markupKind = kCircleTool;
    Click(Pixel(500, 500));
    Click(Pixel(650, 500));
    std::vector<CRukEntity*> drawn = Top();
    ASSERT_EQ(drawn.size(), 2u);
    // The cloud comes first and the circle second, in the order they were drawn, and that is the
    // order they are selected in.
    ASSERT_EQ(drawn[0]->GetKind(), MarkupKind(0x03));
    ASSERT_EQ(drawn[1]->GetKind(), kRedCircle);
    Select({drawn[0], drawn[1]});
    ASSERT_EQ(m_view.HollowOut(), 1);
    const std::vector<CRukEntity*> top = Top();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]->GetKind(), CCommonDoc::kKindPath);
    EXPECT_EQ(Parts(*top[0]), drawn);
}

TEST_F(HollowOutTest, UndoBringsTheTwoMarkupsBack) {
    HollowArea* square = Square(100, 100, 900, 900);
    HollowArea* circle = Circle(500, 500, 150);
    Select({square, circle});
    ASSERT_EQ(m_view.HollowOut(), 1);
    // Undo puts both markups back in their original order, with child flag 0 and their outlines on
    // layer RED again.
    ASSERT_TRUE(m_document.m_undo.Undo());
    const std::vector<CRukEntity*> top = Top();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->GetKind(), kRedSquare);
    EXPECT_EQ(top[1]->GetKind(), kRedCircle);
    for (const CRukEntity* markup : top) {
        EXPECT_EQ(markup->m_childFlag, 0);
        EXPECT_TRUE(OnLayer(Parts(*markup)[0]));
    }
}

TEST_F(HollowOutTest, ASecondHoleReplacesTheCutOutByOneHoldingAllHoles) {
    HollowArea* square = Square(100, 100, 900, 900);
    HollowArea* circle = Circle(500, 500, 150);
    Select({square, circle});
    ASSERT_EQ(m_view.HollowOut(), 1);
    CRukEntity* first = Top()[0];
    HollowArea* second = Circle(250, 250, 50);
    Select({first, second});
    ASSERT_EQ(m_view.HollowOut(), 1);

    const std::vector<CRukEntity*> top = Top();
    ASSERT_EQ(top.size(), 1u);
    // The second cut builds a new object rather than growing the first. It lists the old parts and
    // then the new hole, and the old cut-out leaves both the draw order and the layer.
    EXPECT_NE(top[0], first);
    EXPECT_EQ(Parts(*top[0]), (std::vector<CRukEntity*>{square, circle, second}));
    EXPECT_EQ(m_document.m_drawOrder.Find(first), nullptr) << "the old cut-out is gone";
    EXPECT_FALSE(OnLayer(first));
    // Its parts live on in the new one.
    EXPECT_TRUE(m_document.m_drawOrder.Find(square));
    EXPECT_TRUE(m_document.m_drawOrder.Find(Parts(*circle)[0]));
}

struct RefusalCase {
    const char* name;
    // result is the value HollowOut must return, and message is the exact text OnHollowOut must
    // show.
    int result;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class HollowOutRefusal : public HollowOutTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // The selection is built by case name; the last branch serves the ADetachedHole case.
    void SelectFor(const std::string& name) {
        HollowArea* square = Square(100, 100, 900, 900);
        if (name == "OneSelected") {
            Select({square});
        } else if (name == "ALineMarkup") {
            Select({square, Circle(500, 500, 100, kRedLine)});
        } else if (name == "ACutOutAsTheHole") {
            HollowArea* circle = Circle(500, 500, 100);
            Select({square, circle});
            ASSERT_EQ(m_view.HollowOut(), 1);
            // The earlier cut-out is selected second, as the hole inside a 0..1000 square, and the
            // table expects -2 for it.
            Select({Square(0, 0, 1000, 1000), Top()[0]});
        } else if (name == "AShapeWhollyInsideTheHole") {
            // Nothing of the shape would be left to draw.
            Select({Circle(500, 500, 100), square});
        } else {
            // A hole well away from the shape.
            Select({square, Circle(2000, 2000, 100)});
        }
    }
};

TEST_P(HollowOutRefusal, ShowsItsMessageAndChangesNothing) {
    const RefusalCase& c = GetParam();
    SelectFor(c.name);
    const std::vector<CRukEntity*> top = Top();
    const int undoSteps = m_document.m_undo.GetCount();
    ScriptedDialogs dialogs;
    // The direct call must leave the top objects and the undo count as they were; the command form
    // is then run to check its single message.
    EXPECT_EQ(m_view.HollowOut(), c.result);
    EXPECT_EQ(Top(), top);
    EXPECT_EQ(m_document.m_undo.GetCount(), undoSteps);
    m_view.OnHollowOut();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, CString::FromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, HollowOutRefusal,
    ::testing::Values(RefusalCase{"OneSelected", -1, "2つの要素を選択してください。"},
                      RefusalCase{"ALineMarkup", -2, "選択要素が不正です。"},
                      RefusalCase{"ACutOutAsTheHole", -2, "選択要素が不正です。"},
                      RefusalCase{"ADetachedHole", -3, "図形が重なっていません。"},
                      RefusalCase{"AShapeWhollyInsideTheHole", -3, "図形が重なっていません。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HollowOutTest, TheCommandIsEnabledForTwoSelectedObjects) {
    HollowArea* square = Square(100, 100, 900, 900);
    // With nothing selected the command is off, and two selected objects turn it on.
    EXPECT_FALSE(m_view.CanHollowOut());
    Select({square, Circle(500, 500, 150)});
    EXPECT_TRUE(m_view.CanHollowOut());
}

TEST_F(HollowOutTest, TheCutOutIsPaintedWithItsHoleClear) {
    HollowArea* square = Square(100, 100, 900, 900);
    square->SetColor(kBlue);
    square->SetFillColor(kRed);
    Select({square, Circle(500, 500, 150)});
    ASSERT_EQ(m_view.HollowOut(), 1);
    // Inside the circle, (400, 450) lies about 112 from the centre at (500, 500), well within the
    // radius of 150, so it must stay white. Outside it, (200, 300) must show the square's red
    // fill.
    m_view.Redraw();
    const auto colourAt = [this](int x, int y) {
        return QColor(m_view.Surface().pixel(ToolFixture::Pixel(x, y)));
    };
    // Away from the drawing's two lines through the middle.
    EXPECT_EQ(colourAt(400, 450), QColor(Qt::white)) << "the hole";
    EXPECT_EQ(colourAt(200, 300), QColor(Qt::red)) << "the ring";
}

} // namespace
