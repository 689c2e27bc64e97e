/*
 * Checks how CZumeoView maps the fixture's drawing onto its window: the centring offset, the
 * device span chosen for a zoom ratio, the fit, zooming by a factor or at a point, the
 * previous-view step and the tool commands. Most tests start from ZoomFit(1). They then read the
 * view's window extents, viewport origin and pan with the document's device span and scale, or
 * sample pixels of the painted surface. Some cases write the view's and document's fields
 * directly, so ComputeScale must run after a span is set by hand to keep the scale in step.
 */
#include "ViewFixture.h"
#include "app/CViewCursors.h"
#include "platform/win/Cursors.h"
namespace {

using ViewMappingTest = ViewFixture;

// Each case fits an extent into a width and height and expects half the unused pixels in the
// looser direction. 5000 x 5000 in 299 x 199 uses 199 pixels each way and leaves 100, so x is 50.
// 3 x 1 in 100 x 10 is held by the height to 30 x 10, which leaves 70 and gives an offset of 35. A
// zero size or a zero extent gives no offset.
TEST(ViewCentringTest, OffsetCentresTheExtentInTheFreeDimension) {
    struct CentringCase {
        int extentX, extentY, width, height;
        POINT offset;
    };
    const CentringCase cases[] = {
        {5000, 5000, 199, 199, {0, 0}},   {5000, 5000, 299, 199, {50, 0}},
        {5000, 5000, 199, 299, {0, 50}},  {10000, 5000, 199, 199, {0, 50}},
        {5000, 10000, 199, 199, {50, 0}}, {3, 1, 100, 10, {35, 0}},
        {5000, 5000, 0, 199, {0, 0}},     {5000, 5000, 199, 0, {0, 0}},
        {0, 5000, 199, 199, {0, 0}},
    };
    for (const CentringCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.extentX << "x" << c.extentY << " in " << c.width << "x" << c.height);
        const POINT offset =
            CZumeoView::GetCenteringOffset(c.extentX, c.extentY, c.width, c.height);
        EXPECT_EQ(offset.x, c.offset.x);
        EXPECT_EQ(offset.y, c.offset.y);
    }
}

// The cases read as a step table of the ratio. Up to 1 gives 5000, up to 2 gives 10000, up to 4
// gives 20000, up to 10 gives 100000, up to 100 gives 200000, up to 300 gives 400000, and anything
// above gives 800000. With m_bWindowsNT zero the span never passes 32767, so 4.5 drops from 100000
// to 32767 while 4.0 keeps 20000.
TEST_F(ViewMappingTest, DeviceSpanForRatio) {
    struct SpanCase {
        double ratio;
        int nt;
        int span;
    };
    const SpanCase cases[] = {
        {0.5, 1, 5000},    {1.0, 1, 5000},     {1.01, 1, 10000},   {2.0, 1, 10000},
        {3.0, 1, 20000},   {4.0, 1, 20000},    {4.5, 1, 100000},   {10.0, 1, 100000},
        {50.0, 1, 200000}, {100.0, 1, 200000}, {300.0, 1, 400000}, {301.0, 1, 800000},
        {4.5, 0, 32767},   {500.0, 0, 32767},  {4.0, 0, 20000},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio << " nt " << c.nt);
        m_settings.m_bWindowsNT = c.nt;
        EXPECT_EQ(m_view.DeviceSpanForRatio(c.ratio), c.span);
    }
}

// The fit puts the 1000-unit square at 5000 view units, which is scale 5, over the 200 pixels the
// margins leave, so one pixel is 25 units. The origin sits at the bottom-left of the area, with y
// growing upwards.
TEST_F(ViewMappingTest, FitMapsTheDrawingOntoTheDrawingArea) {
    m_view.ZoomFit(1);
    EXPECT_EQ(m_document.m_deviceSpanX, 5000);
    EXPECT_DOUBLE_EQ(m_document.m_scaleX, 5.0);
    EXPECT_EQ(m_view.m_windowExtX, 5000);
    EXPECT_EQ(m_view.m_windowExtY, 5000);
    EXPECT_EQ(m_view.m_viewportOrgX, 10);
    EXPECT_EQ(m_view.m_viewportOrgY, 209);
    CDC dc(CDeviceCaps(220, 220));
    ASSERT_TRUE(m_view.PrepareDC(&dc));
    POINT corners[] = {{0, 0}, {5000, 5000}, {2500, 2500}};
    dc.LPtoDP(corners, 3);
    EXPECT_EQ(corners[0].x, 10);
    EXPECT_EQ(corners[0].y, 209);
    EXPECT_EQ(corners[1].x, 210);
    EXPECT_EQ(corners[1].y, 9);
    EXPECT_EQ(corners[2].x, 110);
    EXPECT_EQ(corners[2].y, 109);
    // The client centre is pixel (110, 110) of the 220-pixel window: (110 - 10) * 25 = 2500 across
    // and (209 - 110) * 25 = 2475 up.
    const POINT centre = m_view.GetClientCentre();
    EXPECT_EQ(centre.x, 2500);
    EXPECT_EQ(centre.y, 2475);
}

TEST_F(ViewMappingTest, FitCentresAWideDrawing) {
    // The added line widens the drawing to 2000 units, and copying the extent into m_fullExtent
    // makes the fit use it.
    Line("across", kRed, 0, 0, 2000, 0);
    m_document.m_fullExtent = m_document.m_extent;
    m_view.ZoomFit(1);
    // 2000 x 1000 units: 5000 x 2500 view units, 100 pixels high, centred.
    EXPECT_EQ(m_view.m_windowExtX, 5000);
    EXPECT_EQ(m_view.m_windowExtY, 2500);
    EXPECT_EQ(m_view.m_viewportOrgX, 10);
    // The 100 free pixels of height are split between top and bottom, so the origin rises by 50.
    EXPECT_EQ(m_view.m_viewportOrgY, 209 - 50);
}

// The expected values follow one rule. The extent is multiplied by the factor, the new span is
// DeviceSpanForRatio of the old span over that extent, and the extent is then scaled by new span
// over old span. For example, 5000 * 0.2 = 1000 gives a ratio of 5: on NT that picks span 100000
// and 1000 * 100000 / 5000 = 20000, while outside NT it picks 32767 and an extent of 6553.
TEST_F(ViewMappingTest, ZoomByFactor) {
    struct ZoomCase {
        const char* name;
        int extentX, extentY, span, nt;
        double factor;
        int newX, newY, newSpan;
    };
    // Several changes are refused and leave every value as it was: an extent over 150000 (31 *
    // 5000), an extent over 32767 outside NT, a ratio over 600, or a factor of zero or below. In
    // the 1000 x 500 case, 0.05 gives 50 x 25, and the short side is raised to the square area's
    // shape, 50 x 50. The ratio 5000 / 50 = 100 then picks 200000, and 50 * 200000 / 5000 = 2000.
    const ZoomCase cases[] = {
        {"in by two: the span doubles", 5000, 5000, 5000, 1, 0.5, 5000, 5000, 10000},
        {"out by two", 5000, 5000, 5000, 1, 2.0, 10000, 10000, 5000},
        {"beyond 150000", 5000, 5000, 5000, 1, 31.0, 5000, 5000, 5000},
        {"beyond 32767 outside NT", 5000, 5000, 5000, 0, 7.0, 5000, 5000, 5000},
        {"ratio above 600", 5000, 5000, 5000, 1, 0.001, 5000, 5000, 5000},
        {"low side under 40 widened to the area's height", 1000, 500, 5000, 1, 0.05, 2000, 2000,
         200000},
        {"narrow side under 40 widened to the area's width", 500, 1000, 5000, 1, 0.05, 2000, 2000,
         200000},
        {"deep zoom outside NT", 5000, 5000, 5000, 0, 0.2, 6553, 6553, 32767},
        {"deep zoom on NT", 5000, 5000, 5000, 1, 0.2, 20000, 20000, 100000},
        {"zero factor", 5000, 5000, 5000, 1, 0.0, 5000, 5000, 5000},
        {"negative factor", 5000, 5000, 5000, 1, -1.0, 5000, 5000, 5000},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.m_bWindowsNT = c.nt;
        // Each case starts from a fresh fit and then overwrites extent and span; ComputeScale
        // brings the scale into line with the written span before the zoom reads it.
        m_view.ZoomFit(1);
        m_view.m_windowExtX = c.extentX;
        m_view.m_windowExtY = c.extentY;
        m_document.m_deviceSpanX = c.span;
        m_document.ComputeScale();
        m_view.ZoomByFactor(c.factor);
        EXPECT_EQ(m_view.m_windowExtX, c.newX);
        EXPECT_EQ(m_view.m_windowExtY, c.newY);
        EXPECT_EQ(m_document.m_deviceSpanX, c.newSpan);
    }
}

TEST_F(ViewMappingTest, ZoomKeepsTheCentreInPlace) {
    m_view.ZoomFit(1);
    m_view.m_zoomCentre = {2500, 2500};
    // Halving about the middle of the 5000-unit view doubles the span to 10000 and keeps the
    // extent at 5000, so the crossing stays at pixel (110, 110).
    m_view.ZoomByFactor(0.5);
    // The crossing of the lines, now 100 pixels from the lines' ends, stays
    // in the middle of the window.
    EXPECT_EQ(Pixel(110, 30), QColor(Qt::blue));
    EXPECT_EQ(Pixel(15, 110), QColor(Qt::red));
    EXPECT_EQ(m_document.m_deviceSpanX, 10000);
    EXPECT_DOUBLE_EQ(m_document.m_scaleX, 10.0);
}

TEST_F(ViewMappingTest, ZoomAtPointKeepsTheCentreUnderThePoint) {
    m_view.ZoomFit(1);
    m_view.m_zoomCentre = {2500, 2500};
    // The zoom centre is placed under pixel (60, 60) instead of the client centre, so the crossing
    // appears on row and column 60.
    m_view.ZoomAtPoint(0.5, {60, 60});
    EXPECT_EQ(Pixel(60, 20), QColor(Qt::blue));
    EXPECT_EQ(Pixel(15, 60), QColor(Qt::red));
}

TEST_F(ViewMappingTest, RepeatedZoomInStopsAtTheRatioLimit) {
    m_view.ZoomFit(1);
    // A hundred halvings are more than enough to reach the ratio limit; the check below shows that
    // one more halving would give a ratio above 600.
    for (int i = 0; i < 100; ++i)
        m_view.ZoomByFactor(0.5);
    const int extent = m_view.m_windowExtX;
    const int span = m_document.m_deviceSpanX;
    EXPECT_GT(static_cast<double>(span) / extent / 0.5, 600.0);
    // That step is refused, so extent and span stay as they were.
    m_view.ZoomByFactor(0.5);
    EXPECT_EQ(m_view.m_windowExtX, extent);
    EXPECT_EQ(m_document.m_deviceSpanX, span);
}

TEST_F(ViewMappingTest, FitOfAnEmptyDocument) {
    // An empty document still fits to the default span and extent and zooms like a drawn one, but
    // it paints only background.
    CZumeoDoc empty;
    m_view.SetDocument(&empty);
    m_view.ZoomFit(1);
    EXPECT_EQ(empty.m_deviceSpanX, 5000);
    EXPECT_EQ(m_view.m_windowExtX, 5000);
    EXPECT_EQ(m_view.m_windowExtY, 5000);
    m_view.ZoomByFactor(0.5);
    EXPECT_EQ(m_view.m_windowExtX, 5000);
    EXPECT_EQ(empty.m_deviceSpanX, 10000);
    EXPECT_EQ(Pixel(110, 110), QColor(Qt::white));
    EXPECT_FALSE(m_view.HasDrawing());
    // The view keeps the pointer it is given, and empty is destroyed at the end of the test while
    // the fixture's view lives on, so the pointer is cleared first.
    m_view.SetDocument(nullptr);
}

TEST_F(ViewMappingTest, FitWithEveryLayerHiddenKeepsThePreviousView) {
    m_view.ZoomFit(1);
    m_view.ZoomByFactor(0.5);
    // Kept to show that a fit with nothing shown changes neither the document's extent nor the
    // zoomed state.
    const CDocExtent extent = m_document.m_extent;
    Hide("across");
    Hide("up");
    m_view.ZoomFit(1);
    EXPECT_EQ(m_view.m_windowExtX, 5000);
    EXPECT_EQ(m_document.m_deviceSpanX, 10000);
    EXPECT_EQ(m_document.m_extent, extent);
    EXPECT_DOUBLE_EQ(m_document.m_scaleX, 10.0);
}

TEST_F(ViewMappingTest, FitWithAHiddenLayerCoversTheShownEntities) {
    // This longer upright line on the hidden layer would stretch the extent to 3000 units if
    // hidden entities counted.
    Line("up", kBlue, 500, 0, 500, 3000);
    m_document.m_fullExtent = m_document.m_extent;
    Hide("up");
    m_view.ZoomFit(1);
    // Only the flat across line is left, which is an extent of zero height.
    EXPECT_EQ(m_document.m_extent, (CDocExtent{0, 500, 1000, 500}));
    EXPECT_EQ(m_view.m_windowExtX, m_document.m_deviceSpanX);
    // The zero-height extent still ends with 100 view units of height.
    EXPECT_EQ(m_view.m_windowExtY, 100);
}

TEST_F(ViewMappingTest, PreviousViewGoesBackOneStep) {
    m_view.ZoomFit(1);
    m_view.ZoomByFactor(0.5);
    const int extent = m_view.m_windowExtX;
    const int span = m_document.m_deviceSpanX;
    const int panX = m_view.m_panX;
    // SaveView records the zoomed state; the later zoom around another centre changes the extent,
    // the span and the pan.
    m_view.SaveView();
    m_view.m_zoomCentre = {100, 100};
    m_view.ZoomByFactor(0.2);
    EXPECT_TRUE(m_view.CanPreviousView());
    // One step back restores all three values and uses up the stored view.
    m_view.OnPreviousView();
    EXPECT_EQ(m_view.m_windowExtX, extent);
    EXPECT_EQ(m_document.m_deviceSpanX, span);
    EXPECT_EQ(m_view.m_panX, panX);
    EXPECT_FALSE(m_view.CanPreviousView());
}

TEST_F(ViewMappingTest, ToolCommandsToggleTheirMode) {
    struct ToolCase {
        void (CZumeoView::*command)();
        int mode;
        int cursor;
    };
    const ToolCase cases[] = {
        {&CZumeoView::OnPanTool, CZumeoView::kToolPan, CViewCursors::kPanOpen},
        {&CZumeoView::OnZoomTool, CZumeoView::kToolDragZoom, CViewCursors::kZoom},
        {&CZumeoView::OnWindowZoomTool, CZumeoView::kToolWindowZoom, IDC_CROSS},
        {&CZumeoView::OnSelectTool, CZumeoView::kToolSelect, IDC_ARROW},
        {&CZumeoView::OnMoveTool, CZumeoView::kToolMove, IDC_ARROW},
        {&CZumeoView::OnMeasureTool, CZumeoView::kToolMeasure, IDC_CROSS}};
    // m_up is selected only once, before the loop: the first command must clear it, and the later
    // ones find the selection already empty.
    m_document.m_selection.AddTail(m_up);
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.mode);
        (m_view.*c.command)();
        // The first call switches its tool on and sets both the cursor id and the widget's Qt
        // cursor to the matching shape.
        EXPECT_TRUE(m_view.IsToolChecked(c.mode));
        EXPECT_EQ(m_view.GetCursorId(), c.cursor);
        EXPECT_EQ(m_view.cursor().shape(), CViewCursors::Shape(c.cursor).shape());
        EXPECT_TRUE(m_document.m_selection.IsEmpty());
        (m_view.*c.command)();
        // A second call of the same command switches the tool off again and brings back the arrow.
        EXPECT_TRUE(m_view.IsToolChecked(CZumeoView::kToolNone));
        EXPECT_EQ(m_view.cursor().shape(), Qt::ArrowCursor);
    }
}

} // namespace
