/*
 * Checks what CZumeoView paints onto its surface for the fixture's drawing, and how mouse and
 * wheel input changes the mapping. Pixels are sampled at known places: after a fit the red line
 * runs along row 109 and the blue line down column 110, with the margins left in the background
 * colour. Layers, drawing order, monochrome modes, redlines and selection decide which colour
 * lands there. The input tests send Qt events through the helpers and then read the pan, extents
 * and span. The last group paints a line whose drawing throws std::bad_alloc, and checks that the
 * view keeps a blank surface and reports the failure through the scripted dialogs.
 */
#include "ViewEvents.h"
#include "ViewFixture.h"

#include "entities/CRukGroup.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <new>
#include <optional>

namespace {

using ViewPaintingTest = ViewFixture;

TEST_F(ViewPaintingTest, LinesOfShownLayersLandOnTheirPixels) {
    m_view.ZoomFit(1);
    EXPECT_EQ(Pixel(60, 109), QColor(Qt::red));
    EXPECT_EQ(Pixel(200, 109), QColor(Qt::red));
    EXPECT_EQ(Pixel(110, 60), QColor(Qt::blue));
    EXPECT_EQ(Pixel(110, 20), QColor(Qt::blue));
    // Points off both lines keep the white background set by the fixture.
    EXPECT_EQ(Pixel(60, 60), QColor(Qt::white));
    EXPECT_EQ(Pixel(60, 150), QColor(Qt::white));
    // The margins stay background.
    EXPECT_EQ(Pixel(3, 109), QColor(Qt::white));
    EXPECT_EQ(Pixel(110, 215), QColor(Qt::white));
}

TEST_F(ViewPaintingTest, HiddenLayerLeavesBackgroundInEveryOrder) {
    m_view.ZoomFit(1);
    Hide("up");
    // Each of the three view orders must skip the hidden layer; Redraw repaints without a new fit.
    for (const int order : {0, 1, 2}) {
        SCOPED_TRACE(order);
        m_settings.m_viewOrder = order;
        m_view.Redraw();
        EXPECT_EQ(Pixel(110, 60), QColor(Qt::white));
        EXPECT_EQ(Pixel(60, 109), QColor(Qt::red));
    }
}

TEST_F(ViewPaintingTest, BackgroundColourFillsTheView) {
    m_settings.m_bkColor = 0x000000;
    m_view.ZoomFit(1);
    EXPECT_EQ(Pixel(60, 60), QColor(Qt::black));
    EXPECT_EQ(Pixel(0, 0), QColor(Qt::black));
}

TEST_F(ViewPaintingTest, DrawingOrderDecidesWhatLiesOnTop) {
    // A green markup lies exactly over the red across line, so only the one drawn last shows on
    // row 109.
    Redline("red", kGreen, 0, 500, 1000, 500);
    struct OrderCase {
        int order;
        QColor top;
    };
    // Order 1 draws markups over the drawing, and order 2 draws the drawing over markups.
    const OrderCase cases[] = {{1, QColor(Qt::green)}, {2, QColor(Qt::red)}};
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.order);
        m_settings.m_viewOrder = c.order;
        m_view.ZoomFit(1);
        EXPECT_EQ(Pixel(60, 109), c.top);
    }
}

TEST_F(ViewPaintingTest, MonochromeModes) {
    // This markup at y 250 lands on row 209 - 250 * 5 / 25 = 159.
    Redline("red", kGreen, 0, 250, 1000, 250);
    m_document.FindLayer("across")->m_monochrome = 1;
    struct MonoCase {
        int mode;
        QColor across;
        QColor up;
        QColor redline;
    };
    const QColor black(Qt::black);
    // Mode 0 keeps every colour and mode 1 turns everything black. Mode 2 blackens the drawing but
    // keeps the markup's colour. Mode 3 blackens only the layer flagged monochrome.
    const MonoCase cases[] = {{0, QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)},
                              {1, black, black, black},
                              {2, black, black, QColor(Qt::green)},
                              {3, black, QColor(Qt::blue), QColor(Qt::green)}};
    for (const MonoCase& c : cases) {
        SCOPED_TRACE(c.mode);
        m_settings.m_mono = c.mode;
        m_view.ZoomFit(1);
        EXPECT_EQ(Pixel(60, 109), c.across);
        EXPECT_EQ(Pixel(110, 60), c.up);
        EXPECT_EQ(Pixel(60, 159), c.redline);
    }
}

TEST_F(ViewPaintingTest, HiddenRedlinesAreNotDrawn) {
    Redline("red", kGreen, 0, 500, 1000, 500);
    m_settings.m_showRedlines = 0;
    m_view.ZoomFit(1);
    EXPECT_EQ(Pixel(60, 109), QColor(Qt::red));
}

TEST_F(ViewPaintingTest, EmptyDrawingAreaPaintsOnlyBackground) {
    struct AreaCase {
        const char* name;
        int width;
        int height;
        int margin;
    };
    // Each case leaves no drawing area: 20 - 2 * 10 is zero, 220 - 2 * 110 is zero, and even a
    // single row of height counts as none.
    const AreaCase cases[] = {{"window smaller than the margins", 20, 20, 10},
                              {"margins as large as the window", 220, 220, 110},
                              {"one pixel row left", 220, 21, 10},
                              {"no window", 0, 0, 10}};
    // One fit is done first, so the later zooms have a mapping they could change.
    m_view.ZoomFit(1);
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.m_marginLeft = m_settings.m_marginRight = c.margin;
        m_settings.m_marginTop = m_settings.m_marginBottom = c.margin;
        m_view.resize(c.width, c.height);
        m_view.Redraw();
        EXPECT_FALSE(m_view.HasDrawingArea());
        const QImage& surface = m_view.Surface();
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                ASSERT_EQ(QColor(surface.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
        // With no area, PrepareDC declines, and both zoom calls leave the fitted extent of 5000.
        CDC dc(CDeviceCaps(220, 220));
        EXPECT_FALSE(m_view.PrepareDC(&dc));
        m_view.ZoomByFactor(0.5);
        m_view.ZoomAtPoint(0.5, {5, 5});
        EXPECT_EQ(m_view.m_windowExtX, 5000);
        EXPECT_EQ(m_view.m_windowExtY, 5000);
    }
}

TEST_F(ViewPaintingTest, MiddleButtonDragPansTheDrawing) {
    m_view.ZoomFit(1);
    // Pressing at (100, 100) and moving to (130, 90) shifts the picture 30 pixels right and 10 up,
    // so the blue line reaches column 140 and the red line row 99.
    SendMouse(m_view, QEvent::MouseButtonPress, Qt::MiddleButton, {100, 100});
    SendMouse(m_view, QEvent::MouseMove, Qt::MiddleButton, {130, 90});
    // The drawing follows the mouse during the drag.
    EXPECT_EQ(Pixel(140, 60), QColor(Qt::blue));
    EXPECT_EQ(Pixel(60, 99), QColor(Qt::red));
    SendMouse(m_view, QEvent::MouseButtonRelease, Qt::MiddleButton, {130, 90});
    // The pan is stored as the opposite of the mouse's movement.
    EXPECT_EQ(m_view.m_panX, -30);
    EXPECT_EQ(m_view.m_panY, 10);
    EXPECT_EQ(Pixel(140, 60), QColor(Qt::blue));
    EXPECT_EQ(Pixel(110, 60), QColor(Qt::white));
    // Finishing the pan saves the view.
    EXPECT_EQ(m_view.m_bSavedView, 1);
}

// Collects the mapping values so the results of two drags can be compared in one expectation.
struct Mapping {
    int extentX;
    int extentY;
    int panX;
    int panY;
    int span;
    friend bool operator==(const Mapping&, const Mapping&) = default;
};

Mapping MappingOf(const CZumeoView& view, const CZumeoDoc& document) {
    return {view.m_windowExtX, view.m_windowExtY, view.m_panX, view.m_panY, document.m_deviceSpanX};
}

// The column of the first pixel of that colour in the row; -1 when none.
int ColumnOf(const QImage& image, int row, QColor colour) {
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, row)) == colour)
            return x;
    return -1;
}

TEST_F(ViewPaintingTest, WindowZoomIsTheSameInEveryDragDirection) {
    struct Drag {
        const char* name;
        QPoint from;
        QPoint to;
    };
    // A frame of 50 pixels around the crossing of the two lines.
    const Drag drags[] = {{"left to right, downwards", {85, 85}, {135, 135}},
                          {"right to left, upwards", {135, 135}, {85, 85}},
                          {"right to left, downwards", {135, 85}, {85, 135}},
                          {"left to right, upwards", {85, 135}, {135, 85}}};
    // Holds the mapping of the first drag; every later direction must match it exactly.
    std::optional<Mapping> first;
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.name);
        m_view.ZoomFit(1);
        // The tool is switched on before each drag and off after it, so each case starts with no
        // tool.
        m_view.OnWindowZoomTool();
        SendMouse(m_view, QEvent::MouseButtonPress, Qt::LeftButton, drag.from);
        SendMouse(m_view, QEvent::MouseMove, Qt::NoButton, drag.to);
        SendMouse(m_view, QEvent::MouseButtonRelease, Qt::LeftButton, drag.to);
        m_view.OnWindowZoomTool();
        const Mapping mapping = MappingOf(m_view, m_document);
        if (!first)
            first = mapping;
        EXPECT_EQ(mapping, *first);
        // 50 of the 200 pixels now fill the area: a quarter of the unit
        // square's side, more than four times deeper than the fit.
        EXPECT_EQ(mapping.span, 100000);
        EXPECT_NEAR(mapping.extentX, 5000 * 20 / 4, 5000 * 20 / 4 / 10);
        EXPECT_EQ(mapping.extentX, mapping.extentY);
        // The crossing stays near the centre.
        EXPECT_NEAR(ColumnOf(m_view.Surface(), 30, QColor(Qt::blue)), 110, 3);
    }
}

TEST_F(ViewPaintingTest, WindowZoomClickWithoutDragKeepsTheFrame) {
    m_view.ZoomFit(1);
    m_view.OnWindowZoomTool();
    // A press and release on the same pixel only fixes the first corner: the tool stays and
    // nothing zooms.
    SendMouse(m_view, QEvent::MouseButtonPress, Qt::LeftButton, {85, 85});
    SendMouse(m_view, QEvent::MouseButtonRelease, Qt::LeftButton, {85, 85});
    EXPECT_NE(m_view.m_pTool, nullptr);
    EXPECT_EQ(m_view.m_windowExtX, 5000);
    SendMouse(m_view, QEvent::MouseMove, Qt::NoButton, {135, 135});
    // A click at the second corner completes the frame, ends the tool and zooms as a dragged frame
    // does.
    SendMouse(m_view, QEvent::MouseButtonPress, Qt::LeftButton, {135, 135});
    SendMouse(m_view, QEvent::MouseButtonRelease, Qt::LeftButton, {135, 135});
    EXPECT_EQ(m_view.m_pTool, nullptr);
    EXPECT_EQ(m_document.m_deviceSpanX, 100000);
}

TEST_F(ViewPaintingTest, SelectionIsDrawnInTheSelectionColour) {
    m_view.ZoomFit(1);
    // The markup covers the blue line's pixels, so column 110 shows green before anything is
    // selected.
    CRukLine* mark = Redline("red", kGreen, 500, 0, 500, 1000);
    auto* group = new CRukGroup;
    group->m_layerName = "red";
    group->AddChild(mark);
    group->RecalcExtents();
    m_document.AddMarkup(group);
    m_view.Redraw();
    EXPECT_EQ(Pixel(110, 60), QColor(Qt::green));
    m_view.m_toolMode = CZumeoView::kToolPan;
    m_document.m_selection.AddTail(group);
    m_view.Redraw();
    // With the group selected, its child line is painted in grey, while the unselected red line
    // keeps its colour.
    EXPECT_EQ(Pixel(110, 60), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(Pixel(60, 109), QColor(Qt::red));
}

TEST_F(ViewPaintingTest, DragZoomFollowsTheMouse) {
    struct DragCase {
        const char* name;
        int toY;
        int extent;
        int span;
    };
    // Down 10 pixels multiplies the extent by about 1.224, giving 6119 with the span kept. Up 10
    // multiplies it by about 0.817, giving 4085; that is a ratio of about 1.22, which picks span
    // 10000 and doubles the extent to 8170. A sideways move gives factor 1 but still stores a
    // previous view.
    const DragCase cases[] = {{"down by 10 zooms out", 110, 6119, 5000},
                              {"up by 10 zooms in", 90, 8170, 10000},
                              {"sideways changes nothing", 100, 5000, 5000}};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.ZoomFit(1);
        m_view.OnZoomTool();
        SendMouse(m_view, QEvent::MouseButtonPress, Qt::LeftButton, {110, 100});
        SendMouse(m_view, QEvent::MouseMove, Qt::LeftButton, {140, c.toY});
        SendMouse(m_view, QEvent::MouseButtonRelease, Qt::LeftButton, {140, c.toY});
        m_view.OnZoomTool();
        EXPECT_EQ(m_view.m_windowExtX, c.extent);
        EXPECT_EQ(m_view.m_windowExtY, c.extent);
        EXPECT_EQ(m_document.m_deviceSpanX, c.span);
        EXPECT_TRUE(m_view.CanPreviousView());
    }
}

// The drawing point under a window pixel.
POINT DrawingPointAt(const CZumeoView& view, const CZumeoDoc& document, POINT pixel) {
    // A device context of the window's size takes the view's mapping and turns the pixel into view
    // units; the document then turns those into drawing units.
    CDC dc(CDeviceCaps(view.width(), view.height()));
    view.PrepareDC(&dc);
    dc.DPtoLP(&pixel);
    return document.DeviceToLogicalPoint(pixel.x, pixel.y);
}

TEST_F(ViewPaintingTest, WheelZoomKeepsThePointUnderTheCursor) {
    m_view.ZoomFit(1);
    const POINT before = DrawingPointAt(m_view, m_document, {60, 60});
    // One notch in takes the extent to 4000 and doubles the span, so the extent becomes 4000 *
    // 10000 / 5000 = 8000. The point under the cursor must stay within 5 units.
    SendWheel(m_view, {60, 60}, 120);
    EXPECT_EQ(m_view.m_windowExtX, 8000);
    EXPECT_EQ(m_document.m_deviceSpanX, 10000);
    const POINT after = DrawingPointAt(m_view, m_document, {60, 60});
    EXPECT_NEAR(after.x, before.x, 5);
    EXPECT_NEAR(after.y, before.y, 5);
}

TEST_F(ViewPaintingTest, WheelBeyondTheExtentLimitKeepsThePreviousView) {
    m_view.ZoomFit(1);
    m_view.m_windowExtX = m_view.m_windowExtY = 140000;
    // One notch out from 140000 would pass the 150000 limit seen in the zoom cases, so the step is
    // refused.
    SendWheel(m_view, {60, 60}, -120);
    EXPECT_EQ(m_view.m_windowExtX, 140000);
    // The stored view is still the one before the fit.
    m_view.OnPreviousView();
    EXPECT_EQ(m_view.m_windowExtX, 5000);
    EXPECT_EQ(m_document.m_deviceSpanX, 10000);
}

// ---- A paint that runs out of memory ends no program: while a drawing is
// first shown the std::bad_alloc goes on to the open, which refuses the
// drawing; a later paint leaves the background and says so once.

// A line whose drawing finds no memory.
class RunningOutLine final : public CRukLine {
public:
    // Throws std::bad_alloc whenever it is asked to draw, as a failed allocation would.
    void DrawA(const CEntityDocument*, CDC*, int, int, double, double, const CDrawDefaults*, BOOL,
               const RECT&) const override {
        throw std::bad_alloc();
    }
};

class PaintRunningOutTest : public ViewFixture {
protected:
    PaintRunningOutTest() {
        // The fit runs before the failing line is added, so the surface starts with both lines
        // painted. The line goes on its own layer without widening the extent.
        m_view.ZoomFit(1);
        auto* line = new RunningOutLine;
        line->m_layerName = "out";
        line->m_x1 = 0;
        line->m_y1 = 0;
        line->m_x2 = 1000;
        line->m_y2 = 1000;
        line->RecalcExtents();
        m_document.AddEntity(line);
        m_document.AddToLayer(line);
    }

    // The message text the view is expected to show for this failure.
    static CString Words() {
        return CString::FromUtf8("メモリが足りないため図面を表示できません。");
    }

    // Collects the messages the view shows, which the tests read through Messages().
    ScriptedDialogs m_dialogs;
};

TEST_F(PaintRunningOutTest, LeavesTheBackgroundAndSaysSoOnce_Mended) {
    ASSERT_EQ(Pixel(60, 109), QColor(Qt::red));
    // This repaint meets the throwing line and must leave the whole surface as background.
    m_view.Redraw();
    // Not half a drawing: none of the lines drawn before the failure.
    EXPECT_EQ(Pixel(60, 109), QColor(Qt::white));
    EXPECT_EQ(Pixel(110, 60), QColor(Qt::white));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text, Words());
    // A wheel step: the same failure is not told again.
    SendWheel(m_view, QPoint(110, 110), 120);
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);

    // Hiding the failing layer lets a paint succeed, which allows the next failure to be reported
    // again.
    Hide("out");
    m_view.Redraw();
    EXPECT_EQ(Pixel(110, 60), QColor(Qt::blue));
    // After a paint that succeeded, a new failure is told: here in the
    // strip a pan uncovers.
    m_document.FindLayer("out")->m_visible = 1;
    SendMouse(m_view, QEvent::MouseButtonPress, Qt::MiddleButton, QPoint(110, 110));
    SendMouse(m_view, QEvent::MouseMove, Qt::MiddleButton, QPoint(120, 110));
    SendMouse(m_view, QEvent::MouseButtonRelease, Qt::MiddleButton, QPoint(120, 110));
    // The pan repaints with the layer shown again: a second message appears, and the uncovered
    // pixel stays background.
    EXPECT_EQ(m_dialogs.Messages().size(), 2u);
    EXPECT_EQ(Pixel(120, 60), QColor(Qt::white));
}

TEST_F(PaintRunningOutTest, TheFirstPaintOfALoadedDrawingLetsTheOpenRefuseIt_Mended) {
    // While a loaded drawing is first shown, the exception passes out to the caller and no message
    // appears, yet the surface is still left as background.
    EXPECT_THROW(m_view.ShowLoadedDrawing(), std::bad_alloc);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(Pixel(60, 109), QColor(Qt::white));
    // Shown, the drawing's later paints are the view's own again.
    m_view.Redraw();
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
}

} // namespace
