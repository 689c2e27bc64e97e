/*
 * Paints the document into an off-screen QImage and copies that image to the widget in paintEvent.
 * The isotropic mapping lives in the window extents, the pan, the drag offset and the settings'
 * margins; ComputeViewOrigin turns them into a viewport origin, and PrepareDC applies extents and
 * origin to any DC, whether for painting, hit conversion, measuring or the clipboard. Zoom and pan
 * change those fields and then call Redraw, which repaints the whole image band by band.
 * RedrawPanned instead scrolls the image and repaints only the exposed strips, and only when the
 * last paint recorded its origin. Qt events are turned into message-style handlers with MK_ flags,
 * and SaveView/RestoreView keep one previous view.
 */
#include "app/CZumeoView.h"

#include "app/CEntityBands.h"
#include "app/CViewCursors.h"
#include "app/CZumeoDoc.h"
#include "entities/CEntityDrawer.h"
#include "entities/CRukRubberBand.h"
#include "platform/gdi/CBrushConverter.h"
#include "platform/gdi/CDeviceCaps.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/RectFunctions.h"
#include "platform/win/CDialogService.h"
#include "platform/win/MouseKeys.h"
#include "settings/CDrawDefaults.h"
#include "ui/CMeasureDlg.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTextLayout>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// The selection mode in which the select tool blinks the selection itself, so DrawSelection leaves
// it out of the image.
constexpr int kSelectModeBlink = 2;
// ApplyZoom refuses a zoom when device span / larger window extent / factor exceeds this; span
// 800000, extent 1000 and factor 0.8 give 1000, so it is refused.
constexpr double kMaxSpanRatio = 600.0;
// ZoomedExtents widens a side shorter than this many units.
constexpr int kMinExtent = 40;
// Zoom is refused when an extent times the factor, rounded, would pass the limit chosen by the
// settings' m_bWindowsNT flag.
constexpr int kExtentLimitNT = 150000;
constexpr int kExtentLimit9x = 32767;
// Wheel factors for the window extents: a wheel turned towards the user (delta < 0) grows the
// extents by 1.25 and shows more; 1.25 x 0.8 = 1, so one notch each way returns to the same
// extents before rounding.
constexpr double kWheelOut = 1.25;
constexpr double kWheelIn = 0.8;

// Pixels around a strip whose objects are drawn into it.
constexpr int kStripCullMargin = 8;

// Moves the image's pixels by (dx, dy); the uncovered pixels keep stale values.
void ScrollImage(QImage& image, int dx, int dy) {
    const int width = image.width();
    const int height = image.height();
    // A shift as large as the image leaves nothing to keep.
    const int rows = height - std::abs(dy);
    const int columns = width - std::abs(dx);
    if (rows <= 0 || columns <= 0)
        return;
    // Only the overlapping columns of each row are copied.
    const auto bytes = static_cast<std::size_t>(columns) * sizeof(QRgb);
    // For dx = 5, source column 0 lands on target column 5; for dx = -5, source column 5 lands on
    // column 0.
    const int from = std::max(0, -dx);
    const int to = std::max(0, dx);
    for (int i = 0; i < rows; ++i) {
        // Rows move away from the side they are copied towards first.
        const int target = dy > 0 ? height - 1 - i : i;
        // With dy = 3 and height 100, the first row written is 99, taken from 96, so no source row
        // is overwritten before it is read.
        const int source = target - dy;
        auto* targetRow = reinterpret_cast<QRgb*>(image.scanLine(target));
        const auto* sourceRow = reinterpret_cast<const QRgb*>(image.constScanLine(source));
        // memmove, because with dy = 0 the source and target spans lie in the same row and
        // overlap.
        std::memmove(targetRow + to, sourceRow + from, bytes);
    }
}

POINT ToPoint(const QPointF& point) {
    // floor, not truncation, so -0.5 maps to pixel -1 rather than 0.
    return {static_cast<LONG>(std::floor(point.x())), static_cast<LONG>(std::floor(point.y()))};
}

int RoundExtent(double value) {
    // Half up for the positive extents used here: 2.5 gives 3.
    return static_cast<int>(std::trunc(value + 0.5));
}

} // namespace

CZumeoView::CZumeoView(CDrawDefaults& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    // The view paints every pixel from its own image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys reach the view only when it can take focus.
    setFocusPolicy(Qt::StrongFocus);
    // Moves with no button held reach OnMouseMove too.
    setMouseTracking(true);
}

CZumeoView::~CZumeoView() {
    delete m_pMeasureDlg;
    // The document keeps a view hook; it is cleared so the document holds no pointer to a
    // destroyed view.
    if (m_document)
        m_document->SetViewHook(nullptr);
}

void CZumeoView::SetDocument(CZumeoDoc* document) {
    if (m_document)
        m_document->SetViewHook(nullptr);
    // The tool and the saved view belong to the old document's mapping; RestoreView would write
    // the old extent and scale into the new document.
    m_pTool.reset();
    m_savedView.reset();
    m_bSavedView = 0;
    m_document = document;
    if (m_document)
        m_document->SetViewHook(this);
    Redraw();
}

void CZumeoView::RefreshMapping() {
    // A new view's mapping: initial extents, no pan and no drag.
    m_windowExtX = m_windowExtY = kInitialExtent;
    m_panX = m_panY = 0;
    m_dragOffset = {0, 0};
}

void CZumeoView::RecalcTextBoxes() {
    if (!m_document)
        return;
    // Without a drawing area the DC keeps one unit a pixel: the texts are
    // measured all the same.
    CDC dc(CDeviceCaps(std::max(width(), 1), std::max(height(), 1)));
    PrepareDC(&dc);
    m_document->PaintNames(&dc);
}

void CZumeoView::ShowLoadedDrawing() {
    m_pTool.reset();
    m_toolMode = kToolNone;
    UpdateMeasureDialog();
    RestartSelectionBlink();
    UpdateCursor();
    m_savedView.reset();
    m_bSavedView = 0;
    // The load's extent refit gave the view a new view's mapping already.
    const QScopedValueRollback<bool> first(m_showingLoaded, true);
    // While m_showingLoaded is set, an out-of-memory paint is rethrown to the caller of the load
    // instead of being told in a box.
    ZoomFit(m_settings.m_useSheetExtent);
}

// ---- Mapping

bool CZumeoView::HasDrawingArea() const {
    // The centring divides by the area less one pixel.
    return width() - m_settings.m_marginLeft - m_settings.m_marginRight > 1 &&
           height() - m_settings.m_marginTop - m_settings.m_marginBottom > 1;
}

// The viewport's y extent is negative, so drawing y grows upwards: a height of 600 with margins of
// 10 and 10 gives -580.
void CZumeoView::PrepareExtents(CDC* dc) const {
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(m_windowExtX, m_windowExtY);
    dc->SetViewportExt(width() - m_settings.m_marginRight - m_settings.m_marginLeft,
                       m_settings.m_marginTop + m_settings.m_marginBottom - height());
}

// With no drawing area the DC is left unmapped and false is returned; callers then work in device
// units.
bool CZumeoView::PrepareDC(CDC* dc) const {
    if (!HasDrawingArea())
        return false;
    PrepareExtents(dc);
    dc->SetViewportOrg(m_viewportOrgX, m_viewportOrgY);
    return true;
}

// The side with room to spare is centred: extents 1000x500 (ratio 2) in an 800x300 area give
// 800/300 > 2, so x = (800 - 600 + 1) * 0.5 = 100 and y = 0. Any non-positive size gives no offset
// and avoids a division by zero.
POINT CZumeoView::GetCenteringOffset(int extentX, int extentY, int width, int height) {
    if (extentX <= 0 || extentY <= 0 || width <= 0 || height <= 0)
        return {0, 0};
    const double ratio = static_cast<double>(extentX) / extentY;
    if (static_cast<double>(width) / height > ratio)
        return {static_cast<LONG>((width - ratio * height + 1) * 0.5), 0};
    return {0, static_cast<LONG>((height - width / ratio + 1) * 0.5)};
}

// Device to view space through a throwaway DC; without a drawing area the point comes back
// unchanged.
POINT CZumeoView::ToViewSpace(POINT windowPoint) const {
    CDC dc(CDeviceCaps(std::max(width(), 1), std::max(height(), 1)));
    if (PrepareDC(&dc))
        dc.DPtoLP(&windowPoint);
    return windowPoint;
}

// Without a drawing area, the centre of the window extents stands in.
POINT CZumeoView::GetClientCentre() const {
    if (!HasDrawingArea())
        return {m_windowExtX / 2, m_windowExtY / 2};
    return ToViewSpace({width() / 2, height() / 2});
}

// ---- Painting

RECT CZumeoView::CullRect(CDC* dc, const QRect& rows) {
    // QRect's right and bottom are inclusive, hence the extra pixel on those sides.
    const QRect grown = rows.adjusted(-kStripCullMargin, -kStripCullMargin, kStripCullMargin + 1,
                                      kStripCullMargin + 1);
    RECT clip{grown.left(), grown.top(), grown.right(), grown.bottom()};
    // The flipped y axis turns the rectangle upside down in view space, so it is normalized
    // afterwards.
    dc->DPtoLP(&clip);
    clip = NormalizedRect(clip);
    return clip;
}

POINT CZumeoView::CentringInDrawingArea() const {
    // The area is one pixel less on each axis, matching HasDrawingArea's requirement of more than
    // one pixel.
    return GetCenteringOffset(m_windowExtX, m_windowExtY,
                              width() - m_settings.m_marginLeft - m_settings.m_marginRight - 1,
                              height() - m_settings.m_marginTop - m_settings.m_marginBottom - 1);
}

void CZumeoView::ComputeViewOrigin() {
    const POINT offset = CentringInDrawingArea();
    // The origin sits at the drawing area's bottom-left; pan and drag offset are subtracted, so a
    // larger pan moves the drawing left or down.
    m_viewportOrgX = offset.x + m_settings.m_marginLeft - m_dragOffset.x - m_panX;
    m_viewportOrgY = height() - m_dragOffset.y - m_panY - offset.y - m_settings.m_marginBottom - 1;
}

CDrawDefaults CZumeoView::EntityPassSettings() const {
    // A copy, so the blink's phase never changes the shared settings.
    CDrawDefaults settings = m_settings;
    // The highlight blink's dark phase: the drawing without its redlines.
    if (m_highlightPhase == 1)
        settings.m_showRedlines = 0;
    return settings;
}

void CZumeoView::DrawSelection(CDC* dc, const RECT& clip) {
    // The blink's dark phase has no selection; the selection blink draws it then.
    if (m_highlightPhase == 1 ||
        (m_toolMode == kToolSelect && m_settings.m_selectMode == kSelectModeBlink))
        return;
    // A lone selection with no tool shows grips; anything else shows the selection outline.
    if (m_toolMode == kToolNone && m_document->m_selection.GetCount() == 1)
        m_document->PaintGrips(dc, clip, m_settings);
    else
        m_document->PaintSelection(dc, clip, m_settings);
}

void CZumeoView::OnDraw() {
    // With no drawing area only the background is filled.
    if (!HasDrawingArea()) {
        CImageDC dc(m_surface);
        const RECT client{0, 0, width(), height()};
        dc.FillSolidRect(&client, m_settings.m_bkColor);
        return;
    }
    // A pass that painted device patterns leaves m_drawnDevicePatterns set, so Redraw records no
    // origin and a later pan repaints everything.
    m_drawnDevicePatterns =
        DrawInBands(m_surface, m_surface.rect()) == BandPainter::Result::PaintedDevicePatterns;
}

BandPainter::Result CZumeoView::DrawInBands(QImage& image, const QRect& area) {
    // PrepareDC reads the viewport origin, so it is computed first.
    ComputeViewOrigin();
    const std::vector<QRect> bands = BandPainter::Bands(area);
    // The area's clip, and each band's rows grown by the cull margin within
    // it, in view space. A strip's objects are culled to it grown by the
    // margin too, as a strip painted on one thread is.
    RECT whole{};
    std::vector<RECT> clips;
    {
        CImageDC dc(image);
        PrepareDC(&dc);
        // The whole image uses the DC's clip box; a strip uses its own rows grown by the cull
        // margin.
        if (area == image.rect()) {
            dc.GetClipBox(&whole);
            whole = NormalizedRect(whole);
        } else {
            whole = CullRect(&dc, area);
        }
        for (const QRect& band : bands) {
            const RECT near = CullRect(&dc, band);
            RECT clip{};
            // Each band's clip is cut to the area's, so no band draws objects for rows outside the
            // area.
            IntersectRect(&clip, &whole, &near);
            clips.push_back(clip);
        }
    }
    // The objects are sorted into the bands once, in drawing order.
    CEntityBands sorted(std::move(clips));
    const CDrawDefaults settings = EntityPassSettings();
    // The bands read the document only.
    const CCommonDoc* document = m_document;
    if (document)
        sorted.Collect(*document, whole, settings, document->m_partialLayerPass == 1);
    const BandPainter::Result painted =
        BandPainter::Paint(image, bands, [&](CImageDC& dc, std::size_t index) {
            const QRect& band = bands[index];
            const RECT rows{band.left(), band.top(), band.right() + 1, band.bottom() + 1};
            dc.FillSolidRect(&rows, m_settings.m_bkColor);
            if (!document)
                return false;
            const int saved = dc.SaveDC();
            PrepareDC(&dc);
            const CEntityDrawer drawer(document, &dc, whole, document->m_extent.m_minX,
                                       document->m_extent.m_minY, document->m_scaleX, &settings);
            sorted.Draw(index, drawer);
            dc.RestoreDC(saved);
            return dc.PaintedDevicePatterns();
        });
    // Without a document there is no selection and no partial flag to reset.
    if (!m_document)
        return painted;
    // A partial pass ends with the paint that made it.
    m_document->m_partialLayerPass = 0;
    CImageDC dc(image);
    // The selection is clipped to the area, so a strip's repaint does not draw it over kept
    // pixels.
    BandPainter::ClipToArea(dc, area);
    const int saved = dc.SaveDC();
    PrepareDC(&dc);
    DrawSelection(&dc, whole);
    dc.RestoreDC(saved);
    // Patterns from the selection pass count the same as patterns from the bands.
    return dc.PaintedDevicePatterns() ? BandPainter::Result::PaintedDevicePatterns : painted;
}

void CZumeoView::Redraw() {
    // The image is about to be replaced, so the recorded origin and the blink caches no longer
    // describe it.
    m_paintedOrigin.reset();
    m_blinkOther = QImage();
    m_blinkShownKey.reset();
    // The surface follows the widget's size; at the same size it is reused.
    if (m_surface.size() != size())
        m_surface = QImage(size(), QImage::Format_RGB32);
    if (!m_surface.isNull()) {
        // Preset as if patterns were drawn, so an origin is recorded only when the band pass
        // reports none.
        m_drawnDevicePatterns = true;
        // The origin is kept only for a finished paint with no patterns, a drawing area and
        // nothing drawn over the image; only then can RedrawPanned scroll it.
        if (PaintGuarded([this] { OnDraw(); }) && !m_drawnDevicePatterns && HasDrawingArea() &&
            !DrawsOverImage())
            m_paintedOrigin = POINT{m_viewportOrgX, m_viewportOrgY};
    }
    update();
}

bool CZumeoView::PaintGuarded(const std::function<void()>& paint) {
    try {
        paint();
        // A success clears the flag, so a later failure is told again.
        m_paintRanOut = false;
        return true;
    } catch (const std::bad_alloc&) {
        // bad_alloc and length_error both end the paint; EndPaintOutOfMemory decides whether the
        // exception goes on.
        if (!EndPaintOutOfMemory())
            throw;
    } catch (const std::length_error&) {
        if (!EndPaintOutOfMemory())
            throw;
    }
    return false;
}

bool CZumeoView::EndPaintOutOfMemory() {
    // Half a picture would pass for the drawing.
    m_surface.fill(CBrushConverter::ToQColor(m_settings.m_bkColor));
    m_paintedOrigin.reset();
    // During a load's first showing the failure is left to the loader by rethrowing.
    if (m_showingLoaded)
        return false;
    // Told once: the box itself may bring more paints.
    if (!std::exchange(m_paintRanOut, true))
        AfxMessageBox(CString::FromUtf8("メモリが足りないため図面を表示できません。"),
                      MB_ICONEXCLAMATION);
    return true;
}

void CZumeoView::RedrawPanned() {
    // The origin is taken in every case; the fallbacks below repaint fully and record a new one.
    const std::optional<POINT> painted = std::exchange(m_paintedOrigin, std::nullopt);
    if (!painted || !m_document || DrawsOverImage() || m_surface.size() != size() ||
        !HasDrawingArea()) {
        Redraw();
        return;
    }
    ComputeViewOrigin();
    const int dx = m_viewportOrgX - painted->x;
    const int dy = m_viewportOrgY - painted->y;
    // A shift as large as the view keeps no pixel, so all of it is repainted.
    if (std::abs(dx) >= width() || std::abs(dy) >= height()) {
        Redraw();
        return;
    }
    ScrollImage(m_surface, dx, dy);
    // The exposed part is the image less where the old pixels now lie: dx = 10 on an 800-pixel
    // width exposes columns 0 to 9.
    const QRegion exposed = QRegion(m_surface.rect()) - m_surface.rect().translated(dx, dy);
    bool patterns = false;
    const bool whole = PaintGuarded([&] {
        for (const QRect& strip : exposed)
            patterns =
                DrawInBands(m_surface, strip) == BandPainter::Result::PaintedDevicePatterns ||
                patterns;
    });
    // The origin is recorded again only when every strip painted and none used device patterns.
    if (whole && !patterns)
        m_paintedOrigin = POINT{m_viewportOrgX, m_viewportOrgY};
    update();
}

bool CZumeoView::DrawsOverImage() const {
    // A tool's band or a blink draws over the image, so its pixels are not the drawing alone and
    // cannot be scrolled.
    return m_pTool || m_selectionBlink.isActive() || m_highlightBlink.isActive();
}

void CZumeoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole widget is covered, as WA_OpaquePaintEvent requires.
    painter.drawImage(0, 0, m_surface);
}

void CZumeoView::resizeEvent(QResizeEvent*) {
    // Redraw reallocates the surface at the new size.
    Redraw();
}

// ---- Zoom and pan

int CZumeoView::ExtentLimit() const {
    return m_settings.m_bWindowsNT ? kExtentLimitNT : kExtentLimit9x;
}

// Maps span / larger window extent to a device span: ratio 50 gives 200000 when m_bWindowsNT is
// set; without it any ratio above 4 gives 32767.
int CZumeoView::DeviceSpanForRatio(double ratio) const {
    if (ratio <= 1.0)
        return 5000;
    if (ratio <= 2.0)
        return 10000;
    if (ratio <= 4.0)
        return 20000;
    if (!m_settings.m_bWindowsNT)
        return 32767;
    if (ratio <= 10.0)
        return 100000;
    if (ratio <= 100.0)
        return 200000;
    if (ratio <= 300.0)
        return 400000;
    return 800000;
}

void CZumeoView::SaveView() {
    if (!m_document)
        return;
    // One level only: each save overwrites the previous one.
    m_savedView = SavedView{
        m_windowExtX,         m_windowExtY,        m_panX, m_panY, m_document->m_deviceSpanX,
        m_document->m_extent, m_document->m_scaleX};
    m_bSavedView = 1;
}

void CZumeoView::RestoreView() {
    if (!m_document || !m_savedView)
        return;
    m_windowExtX = m_savedView->windowExtX;
    m_windowExtY = m_savedView->windowExtY;
    m_panX = m_savedView->panX;
    m_panY = m_savedView->panY;
    m_document->m_deviceSpanX = m_savedView->deviceSpan;
    m_document->m_extent = m_savedView->extent;
    // ComputeScale derives from the restored span and extent; the saved scaleX is then put back
    // over the one it gives.
    m_document->ComputeScale();
    m_document->m_scaleX = m_savedView->scaleX;
    m_savedView.reset();
    m_bSavedView = 0;
}

void CZumeoView::ClearSelection() {
    if (m_document)
        m_document->ClearSelection();
}

void CZumeoView::ZoomFit(int fitFlag) {
    if (!m_document)
        return;
    SaveView();
    const BOOL usePaper = m_settings.m_useSheetExtent == 1;
    // A hidden layer, or a fit flag that differs from the setting, fits the visible extent;
    // otherwise the whole extent is used.
    if (m_document->HasHiddenLayer() || fitFlag != m_settings.m_useSheetExtent)
        m_document->RecomputeVisibleExtent(usePaper);
    else
        m_document->RecomputeExtent(usePaper);
    // Nothing shown: the previous view stays.
    if (m_document->m_extent.IsZero() && !m_document->m_objects.IsEmpty()) {
        RestoreView();
        return;
    }
    // The window extents become the document's device size, with no pan.
    m_windowExtX = m_document->GetDeviceWidth();
    m_windowExtY = m_document->GetDeviceHeight();
    m_panX = 0;
    m_panY = 0;
    // Passed 1 so that, if the span changes, the extents are read back from the document rather
    // than scaled.
    AdaptDeviceSpan(1);
    Redraw();
}

int CZumeoView::ZoomByFactor(double factor) {
    return ApplyZoom(factor, nullptr);
}

int CZumeoView::ZoomAtPoint(double factor, POINT windowPoint) {
    return ApplyZoom(factor, &windowPoint);
}

double CZumeoView::UnitsPerPixel(SIZE extents) const {
    // The isotropic mapping takes the scale of the side that needs more
    // room.
    const double areaWidth = width() - m_settings.m_marginLeft - m_settings.m_marginRight;
    const double areaHeight = height() - m_settings.m_marginTop - m_settings.m_marginBottom;
    return std::max(extents.cx / areaWidth, extents.cy / areaHeight);
}

SIZE CZumeoView::ZoomedExtents(double factor) const {
    double x = m_windowExtX * factor;
    double y = m_windowExtY * factor;
    // The mapping rounds the viewport of the side that does not set the
    // scale to whole pixels: a side of a few units would lose the drawing's
    // aspect there. Such a side is widened towards what the drawing area
    // shows beside the long side, never past it, so that the long side
    // still sets the scale and the zoom goes as far as the factor says.
    const double areaWidth = width() - m_settings.m_marginLeft - m_settings.m_marginRight;
    const double areaHeight = height() - m_settings.m_marginTop - m_settings.m_marginBottom;
    if (y < kMinExtent && y <= x)
        y = std::max(y, std::floor(std::min(x, x * areaHeight / areaWidth)));
    else if (x < kMinExtent)
        x = std::max(x, std::floor(std::min(y, y * areaWidth / areaHeight)));
    return {std::max(RoundExtent(x), 1), std::max(RoundExtent(y), 1)};
}

int CZumeoView::ApplyZoom(double factor, const POINT* windowPoint) {
    // The negated test also rejects a NaN factor.
    if (!m_document || !HasDrawingArea() || !(factor > 0.0))
        return 0;
    const double span = m_document->m_deviceSpanX;
    if (span / std::max(m_windowExtX, m_windowExtY) / factor > kMaxSpanRatio) {
        Redraw();
        return 0;
    }
    // The zoom centre stays untouched when the extents would pass the limit.
    if (m_windowExtX * factor + 0.5 > ExtentLimit() || m_windowExtY * factor + 0.5 > ExtentLimit())
        return 0;
    const SIZE extents = ZoomedExtents(factor);
    // Extents too small to zoom further in whole units leave the view as
    // it is rather than move it the other way.
    const double before = UnitsPerPixel({m_windowExtX, m_windowExtY});
    const double after = UnitsPerPixel(extents);
    // Rounding to whole units can make a zoom in or out change nothing or move the wrong way; such
    // a zoom is dropped.
    if ((factor < 1.0 && !(after < before)) || (factor > 1.0 && !(after > before)))
        return 0;
    m_windowExtX = extents.cx;
    m_windowExtY = extents.cy;

    // A DC with the new extents but no origin, so LPtoDP gives the centre's offset from the
    // origin.
    CDC dc(CDeviceCaps(width(), height()));
    PrepareExtents(&dc);
    POINT centre = m_zoomCentre;
    dc.LPtoDP(&centre);
    const POINT target = windowPoint ? *windowPoint : POINT{width() / 2, height() / 2};
    // The pan that puts the zoom centre on the target when the view is
    // painted, whatever the new extents do to the centring.
    const POINT offset = CentringInDrawingArea();
    // These mirror ComputeViewOrigin, so the origin becomes target - centre and the zoom centre
    // lands on the target pixel.
    m_panX = offset.x + m_settings.m_marginLeft - m_dragOffset.x + centre.x - target.x;
    m_panY =
        height() - m_dragOffset.y - offset.y - m_settings.m_marginBottom - 1 + centre.y - target.y;
    ComputeViewOrigin();

    AdaptDeviceSpan(0);
    Redraw();
    // The result is 0 on every path.
    return 0;
}

void CZumeoView::AdaptDeviceSpan(int fromFit) {
    if (!m_document)
        return;
    const int span = m_document->m_deviceSpanX;
    // A span that no longer suits the extents is changed to the one DeviceSpanForRatio gives.
    const int newSpan =
        DeviceSpanForRatio(static_cast<double>(span) / std::max(m_windowExtX, m_windowExtY));
    if (newSpan != span) {
        m_document->m_deviceSpanX = newSpan;
        // The extent stays, so that the visible region does not move.
        m_document->ComputeScale();
        // A fit reads the extents back from the document; otherwise they scale with the span, e.g.
        // 10000 to 20000 turns extents of 2000 into 4000.
        if (fromFit == 1) {
            m_windowExtX = m_document->GetDeviceWidth();
            m_windowExtY = m_document->GetDeviceHeight();
        } else {
            const double ratio = static_cast<double>(newSpan) / span;
            m_windowExtX = RoundExtent(m_windowExtX * ratio);
            m_windowExtY = RoundExtent(m_windowExtY * ratio);
        }
    }
    // The next ZoomByFactor zooms about the client centre unless a caller sets m_zoomCentre.
    m_zoomCentre = GetClientCentre();
}

bool CZumeoView::CopyToClipboard() {
    if (!m_document)
        return false;
    // The logical DPI goes into the DC so the document can size the copy.
    CDC dc(CDeviceCaps(std::max(width(), 1), std::max(height(), 1), logicalDpiX(), logicalDpiY()));
    PrepareDC(&dc);
    return m_document->CopyToClipboard(&dc, m_settings);
}

bool CZumeoView::CopyVisibleToClipboard() {
    if (!m_document)
        return false;
    CDC dc(CDeviceCaps(std::max(width(), 1), std::max(height(), 1), logicalDpiX(), logicalDpiY()));
    // With no drawing area there is no mapping to tell what is visible.
    if (!PrepareDC(&dc))
        return false;
    RECT visible{0, 0, width(), height()};
    // The client rectangle in view space is the area copied.
    dc.DPtoLP(&visible);
    return m_document->CopyAreaToClipboard(&dc, visible, m_settings);
}

void CZumeoView::SetStatusText(int pane, const CString& text) {
    // With no callback the text is dropped.
    if (m_onStatusText)
        m_onStatusText(pane, text);
}

// ---- Commands

bool CZumeoView::HasDrawing() const {
    return m_document && !m_document->m_objects.IsEmpty();
}

void CZumeoView::DeleteTool() {
    if (!m_pTool)
        return;
    // The redraw erases the tool's band from the image.
    m_pTool.reset();
    Redraw();
}

void CZumeoView::SetToolMode(int mode) {
    DeleteTool();
    ClearSelection();
    // Choosing the current mode again switches back to no tool.
    m_toolMode = m_toolMode == mode ? kToolNone : mode;
    UpdateMeasureDialog();
    RestartSelectionBlink();
    UpdateCursor();
    setFocus();
}

void CZumeoView::UpdateCursor() {
    setCursor(CViewCursors::Shape(GetCursorId()));
}

void CZumeoView::OnZoomFit() {
    ClearSelection();
    ZoomFit(m_settings.m_useSheetExtent);
    setFocus();
}

void CZumeoView::OnPanTool() {
    SetToolMode(kToolPan);
}

void CZumeoView::OnZoomTool() {
    SetToolMode(kToolDragZoom);
}

void CZumeoView::OnWindowZoomTool() {
    SetToolMode(kToolWindowZoom);
}

void CZumeoView::OnSelectTool() {
    SetToolMode(kToolSelect);
}

void CZumeoView::OnMoveTool() {
    SetToolMode(kToolMove);
}

void CZumeoView::OnPointEditTool() {
    // kToolNone always leaves no tool, whatever was active.
    SetToolMode(kToolNone);
    CollectBlinkRect();
}

void CZumeoView::OnMeasureTool() {
    SetToolMode(kToolMeasure);
}

void CZumeoView::OnPreviousView() {
    DeleteTool();
    RestoreView();
    Redraw();
    CollectBlinkRect();
    setFocus();
}

void CZumeoView::OnRedraw() {
    m_pTool.reset();
    Redraw();
}

// ---- Mouse

// ---- Mouse and keys: the window's events reach the message handlers.

UINT CZumeoView::KeyFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    // Only the three buttons, Shift and Control are carried; other modifiers are dropped.
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

void CZumeoView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // With no document, no drawing area or no vertical delta, the base class handles the wheel.
    if (!m_document || !HasDrawingArea() || delta == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    const double factor = delta < 0 ? kWheelOut : kWheelIn;
    // The limit is checked before SaveView, so a refused notch keeps the earlier saved view.
    if (m_windowExtX * factor + 0.5 <= ExtentLimit() &&
        m_windowExtY * factor + 0.5 <= ExtentLimit()) {
        const POINT cursor = ToPoint(event->position());
        SaveView();
        // The view point under the cursor becomes the zoom centre, and ZoomAtPoint keeps it under
        // the cursor.
        m_zoomCentre = ToViewSpace(cursor);
        ZoomAtPoint(factor, cursor);
    }
    event->accept();
}

void CZumeoView::mousePressEvent(QMouseEvent* event) {
    const POINT point = ToPoint(event->position());
    const UINT flags = KeyFlags(event->modifiers(), event->buttons());
    // Cleared on every press, so only a right press that asks for it opens a menu.
    m_contextMenuWanted = false;
    switch (event->button()) {
    case Qt::LeftButton:
        OnLButtonDown(flags, point);
        break;
    case Qt::MiddleButton:
        OnMButtonDown(point);
        break;
    case Qt::RightButton:
        m_contextMenuWanted = OnRButtonDown(flags, point);
        break;
    default:
        break;
    }
}

void CZumeoView::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(KeyFlags(event->modifiers(), event->buttons()), ToPoint(event->position()));
}

void CZumeoView::mouseReleaseEvent(QMouseEvent* event) {
    const POINT point = ToPoint(event->position());
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(KeyFlags(event->modifiers(), event->buttons()), point);
    else if (event->button() == Qt::MiddleButton)
        OnMButtonUp(point);
}

void CZumeoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(KeyFlags(event->modifiers(), event->buttons()), ToPoint(event->position()));
}

void CZumeoView::contextMenuEvent(QContextMenuEvent* event) {
    // A right press decides whether its menu follows; the menu key always shows it.
    if (event->reason() == QContextMenuEvent::Mouse && !m_contextMenuWanted)
        return;
    // Each press allows at most one menu.
    m_contextMenuWanted = false;
    OnContextMenu({event->globalPos().x(), event->globalPos().y()});
}

void CZumeoView::timerEvent(QTimerEvent* event) {
    // Both blinks run on timers owned by the view; other timers go to the base class.
    if (event->timerId() == m_selectionBlink.timerId())
        OnSelectionBlink();
    else if (event->timerId() == m_highlightBlink.timerId())
        OnHighlightBlink();
    else
        QWidget::timerEvent(event);
}

bool CZumeoView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const CString text = GetToolTipText();
    // An empty text hides any tip, and the event counts as handled.
    if (text.IsEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The lines as broken here, shown as they stand: a name is no markup.
    QStringList lines = WrapToolTipText(text.ToQString(), QToolTip::font(), kToolTipMaxWidth);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    // The 10-pixel square around the hover point is the area that keeps the tip shown;
    // kToolTipAutoPop ends it after that time.
    QToolTip::showText(help->globalPos(),
                       QStringLiteral("<p style='white-space:pre'>") +
                           lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>"),
                       this, QRect(help->pos() - QPoint(5, 5), QSize(10, 10)), kToolTipAutoPop);
    return true;
}

QStringList CZumeoView::WrapToolTipText(const QString& text, const QFont& font, int maxWidth) {
    QStringList lines;
    // Any of the three line-break forms splits paragraphs.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\n|\\r"));
    for (const QString& paragraph : text.split(breaks)) {
        // An empty paragraph stays an empty line, so blank lines survive.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(maxWidth);
            // Spaces at a wrap point are trimmed from both ends of the line.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

void CZumeoView::FinishPan(POINT windowPoint) {
    SaveView();
    // Dragging from x 100 to 140 lowers the pan by 40 and raises the origin by 40, so the drawing
    // follows the mouse.
    m_panX += m_dragStart.x - windowPoint.x;
    m_panY += m_dragStart.y - windowPoint.y;
    // The pan now holds the whole drag.
    m_dragOffset = {0, 0};
    // Only the uncovered strips are repainted when the last paint allows it.
    RedrawPanned();
    UpdateCursor();
}

void CZumeoView::FinishWindowZoom(POINT viewPoint) {
    m_pTool->SetCorner2(viewPoint.x, viewPoint.y);
    // A frame dragged right to left or top to bottom has the same size.
    const double frameWidth = std::abs(static_cast<double>(viewPoint.x) - m_pTool->m_x1);
    const double frameHeight = std::abs(static_cast<double>(viewPoint.y) - m_pTool->m_y1);
    // A frame with no width or height zooms nothing.
    if (frameWidth == 0.0 || frameHeight == 0.0)
        return;
    SaveView();
    const POINT topLeft = ToViewSpace({0, 0});
    const POINT bottomRight = ToViewSpace({width(), height()});
    const double clientWidth = std::abs(static_cast<double>(bottomRight.x) - topLeft.x);
    const double clientHeight = std::abs(static_cast<double>(bottomRight.y) - topLeft.y);
    if (clientWidth == 0.0 || clientHeight == 0.0)
        return;
    // The frame's longer side relative to the view sets the factor: a 200x50 frame in a 1000x800
    // view gives 4 > 1.25, so 200/1000 = 0.2.
    const double factor = frameWidth / frameHeight > clientWidth / clientHeight
                              ? frameWidth / clientWidth
                              : frameHeight / clientHeight;
    // The sums use 64 bits so two large coordinates cannot overflow.
    m_zoomCentre = {static_cast<LONG>((std::int64_t{m_pTool->m_x1} + viewPoint.x) / 2),
                    static_cast<LONG>((std::int64_t{m_pTool->m_y1} + viewPoint.y) / 2)};
    m_pTool.reset();
    // ZoomByFactor puts m_zoomCentre, the frame's middle, at the client centre.
    ZoomByFactor(factor);
}
