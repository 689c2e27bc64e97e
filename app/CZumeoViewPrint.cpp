// The view's printing: one page with the drawing and its redlines, fitted
// into the print margins or showing the window's visible area, with the
// header and footer texts of the document.
#include "app/COutputTarget.h"
#include "app/CPrintHeader.h"
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "entities/CRukEntity.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDeviceCaps.h"
#include "platform/gdi/CPrintFileOutput.h"
#include "platform/gdi/CPrinterDC.h"
#include "platform/gdi/RectFunctions.h"
#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"
#include "settings/CDrawDefaults.h"

#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

// Device units added on every side of the whole-drawing paint rectangle; a rectangle from 0 to 500
// across becomes -100 to 600.
constexpr int kPaintMargin = 100;

// The document's and the view's state that printing raises to the print
// precision, put back when the page is done.
class SavedScreenState {
public:
    // Copies the document's screen span, extent and scales and the view's window extents when
    // built; OnPrint keeps one on the stack, so the destructor writes them back when the page
    // ends, also when painting throws.
    explicit SavedScreenState(CZumeoView& view)
        : m_view(view), m_document(*view.GetDocument()), m_deviceSpan(m_document.m_deviceSpanX),
          m_extent(m_document.m_extent), m_scaleX(m_document.m_scaleX),
          m_scaleY(m_document.m_scaleY), m_windowExtX(view.m_windowExtX),
          m_windowExtY(view.m_windowExtY) {}
    ~SavedScreenState() {
        m_document.m_deviceSpanX = m_deviceSpan;
        m_document.m_extent = m_extent;
        m_document.m_scaleX = m_scaleX;
        m_document.m_scaleY = m_scaleY;
        m_view.m_windowExtX = m_windowExtX;
        m_view.m_windowExtY = m_windowExtY;
    }
    SavedScreenState(const SavedScreenState&) = delete;
    SavedScreenState& operator=(const SavedScreenState&) = delete;

private:
    CZumeoView& m_view;
    CZumeoDoc& m_document;
    int m_deviceSpan;
    CDocExtent m_extent;
    double m_scaleX;
    double m_scaleY;
    int m_windowExtX;
    int m_windowExtY;
};

// The page's size, resolution, unprintable offset and print margins in
// printer pixels.
struct PageGeometry {
    // Reads the physical page size and offsets from the printer DC and converts the four
    // millimetre margins from the settings with the horizontal resolution only, so top and bottom
    // use LOGPIXELSX too.
    explicit PageGeometry(const CDC& dc, const CDrawDefaults& settings) {
        pw = dc.GetDeviceCaps(PHYSICALWIDTH);
        ph = dc.GetDeviceCaps(PHYSICALHEIGHT);
        const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
        ox = dc.GetDeviceCaps(PHYSICALOFFSETX);
        oy = dc.GetDeviceCaps(PHYSICALOFFSETY);
        left = CPrintHeader::MillimetresToPixels(settings.m_printMarginLeft, dpi);
        top = CPrintHeader::MillimetresToPixels(settings.m_printMarginTop, dpi);
        right = CPrintHeader::MillimetresToPixels(settings.m_printMarginRight, dpi);
        bottom = CPrintHeader::MillimetresToPixels(settings.m_printMarginBottom, dpi);
    }
    // Width between the left and right margins; with pw 4960 and both margins 118 it is 4724.
    int InnerWidth() const { return pw - right - left; }
    int InnerHeight() const { return ph - top - bottom; }

    int pw;
    int ph;
    int ox;
    int oy;
    int left;
    int top;
    int right;
    int bottom;
};

} // namespace

// Drops any half-made tool, redraws, and records the window size so MapVisibleArea can rebuild the
// window's mapping even when a preview repaints after the window has changed.
void CZumeoView::StartPrintJob(QPrinter& printer) {
    m_pTool.reset();
    Redraw();
    m_printClientSize = size();
    SetUpPrinter(printer);
}

bool CZumeoView::PrinterExists() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void CZumeoView::SetUpPrinter(QPrinter& printer) const {
    SetUpPrinter(printer, PrinterExists());
}

// Orientation comes from the settings and the range is fixed to page 1, the only page OnPrint
// paints; without a printer the output becomes a PDF file named after the drawing, and a drawing
// with no path leaves the output file name unset here.
void CZumeoView::SetUpPrinter(QPrinter& printer, bool printerExists) const {
    printer.setPageOrientation(m_settings.m_printLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
    printer.setFromTo(1, 1);
    if (!printerExists) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        const CString file =
            PrintFileOf(m_document ? m_document->GetPathName() : CString(), printerExists);
        if (!file.IsEmpty())
            printer.setOutputFileName(file.ToFilePath());
    }
}

// Empty when the drawing has no path or a printer exists; otherwise the drawing's path with its
// extension replaced by .pdf.
CString CZumeoView::PrintFileOf(const CString& drawing, bool printerExists) {
    if (drawing.IsEmpty() || printerExists)
        return {};
    return ReplaceExtension(drawing, ".pdf");
}

void CZumeoView::OnFilePrint() {
    if (!m_document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    StartPrintJob(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    // The drawing's files and every file not a PDF keep their bytes; the
    // dialog comes back for another name.
    for (;;) {
        if (CDialogService::Current().RunModal(dialog) != QDialog::Accepted)
            return;
        // An empty refusal means the chosen file may be written; otherwise the refusal is shown
        // with a request for another name and the dialog runs again.
        const CString refusal = PrintFileRefusal(printer);
        if (refusal.IsEmpty())
            break;
        AfxMessageBox(refusal + CString::FromUtf8("\n別の名前を指定してください。"),
                      MB_ICONEXCLAMATION);
    }
    PrintPageToOutput(printer, true);
}

// Preview pages are painted with PrintPage; only when the print button sends the page to a PDF
// engine does it go through PrintPageToOutput, which checks and commits the file.
void CZumeoView::OnFilePrintPreview() {
    if (!m_document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    StartPrintJob(printer);
    QPrintPreviewDialog preview(&printer, this);
    // The preview paints onto its own pages; its print button paints onto
    // the printer, which may write a file.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* pages) {
        if (pages->paintEngine() && pages->paintEngine()->type() == QPaintEngine::Pdf)
            PrintPageToOutput(*pages, true);
        else
            PrintPage(*pages);
    });
    CDialogService::Current().RunModal(preview);
}

bool CZumeoView::PrintPage(QPrinter& printer) {
    if (!m_document)
        return false;
    if (m_printClientSize.isEmpty())
        m_printClientSize = size();
    CPrinterDC dc(printer);
    if (!dc.IsPainting() || dc.GetDeviceCaps(PHYSICALWIDTH) <= 0)
        return false;
    OnPrint(&dc);
    return true;
}

CString CZumeoView::PrintFileRefusal(const QPrinter& printer) const {
    const QString file = printer.outputFileName();
    if (!m_document || file.isEmpty())
        return {};
    return COutputTarget(COutputTarget::Kind::kPdf, *m_document)
        .Refusal(CString::FromFilePath(file));
}

// Steps run in order: the file's refusal check, the output's readiness, the page, then Commit;
// report only governs the messages of the last three, and any failed step returns false.
bool CZumeoView::PrintPageToOutput(QPrinter& printer, bool report) {
    const QString file = printer.outputFileName();
    if (m_document && !file.isEmpty() &&
        COutputTarget(COutputTarget::Kind::kPdf, *m_document)
            .TellRefusal(CString::FromFilePath(file)))
        return false;
    CPrintFileOutput output(printer);
    if (!output.IsReady()) {
        if (report)
            output.ReportFailure();
        return false;
    }
    if (!PrintPage(printer)) {
        if (report)
            AfxMessageBox(CString::FromUtf8("印刷を開始できませんでした。"), MB_ICONEXCLAMATION);
        return false;
    }
    if (output.Commit())
        return true;
    if (report)
        output.ReportFailure();
    return false;
}

void CZumeoView::OnPrint(CDC* dc) {
    if (!m_document)
        return;
    m_document->m_printHeader.Print(dc);

    const SavedScreenState saved(*this);
    // m_deviceSpanY serves as the print span and m_deviceSpanX as the screen span; the span and
    // window extents grow only when the screen span is positive and smaller.
    const int printSpan = m_document->m_deviceSpanY;
    const int screenSpan = m_document->m_deviceSpanX;
    if (screenSpan > 0 && screenSpan < printSpan) {
        // With a screen span of 1000 and a print span of 4000 the factor is 4, so a window extent
        // of 250 becomes 1000.
        const double factor = static_cast<double>(printSpan) / screenSpan;
        m_document->m_deviceSpanX = printSpan;
        m_document->ComputeScale();
        m_windowExtX = static_cast<int>(m_windowExtX * factor + 0.5);
        m_windowExtY = static_cast<int>(m_windowExtY * factor + 0.5);
    }
    const RECT paint = m_settings.m_printRange == 1 ? MapWholeDrawing(dc) : MapVisibleArea(dc);
    m_document->PaintEntitiesForOutput(dc, paint, m_settings, m_document->m_extent.m_minX,
                                       m_document->m_extent.m_minY, m_document->m_scaleX);
}

RECT CZumeoView::MapWholeDrawing(CDC* dc) {
    m_document->RecomputeVisibleExtent(m_settings.m_useSheetExtent == 1);
    const CDocExtent& extent = m_document->m_extent;
    const POINT low = m_document->LogicalToDevicePoint(extent.m_minX, extent.m_minY);
    const POINT high = m_document->LogicalToDevicePoint(extent.m_maxX, extent.m_maxY);
    const int w = std::abs(high.x - low.x);
    const int h = std::abs(high.y - low.y);
    const PageGeometry page(*dc, m_settings);
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(w, h);
    // The negative height, top + bottom - ph, is minus InnerHeight and turns y upward on the page.
    dc->SetViewportExt(page.InnerWidth(), page.top + page.bottom - page.ph);
    const POINT offset = GetCenteringOffset(w, h, page.InnerWidth(), page.InnerHeight());
    // The origin is the inner area's lower left, shifted back by the unprintable offsets because
    // margins count from the paper edge; with left 118, ox 100 and no centring offset, x is 17.
    dc->SetViewportOrg(offset.x + page.left - page.ox - 1,
                       page.ph - offset.y - page.bottom - page.oy - 1);
    RECT paint = NormalizedRect(RECT{low.x, low.y, high.x, high.y});
    InflateRect(&paint, kPaintMargin, kPaintMargin);
    return paint;
}

// Rebuilds the window's screen mapping on a scratch DC of the recorded size, turns the client
// rectangle into logical units to get the visible area, then maps that area centred into the
// page's margins and clips to it.
RECT CZumeoView::MapVisibleArea(CDC* dc) {
    // The window's mapping as it stood when printing started.
    const int clientRight = m_printClientSize.width();
    const int clientBottom = m_printClientSize.height();
    CDC screen(CDeviceCaps(std::max(clientRight, 1), std::max(clientBottom, 1)));
    screen.SetMapMode(MM_ISOTROPIC);
    screen.SetWindowExt(m_windowExtX, m_windowExtY);
    screen.SetViewportExt(clientRight - m_settings.m_marginRight - m_settings.m_marginLeft - 1,
                          m_settings.m_marginBottom + m_settings.m_marginTop - clientBottom + 1);
    screen.SetViewportOrg(m_viewportOrgX, m_viewportOrgY);
    RECT visible{0, 0, clientRight, clientBottom};
    // With y turned upward, visible.top now holds the higher logical y, which is why h subtracts
    // bottom from top.
    screen.DPtoLP(&visible);

    const PageGeometry page(*dc, m_settings);
    const int w = visible.right - visible.left - 1;
    const int h = visible.top - visible.bottom + 1;
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(w, h);
    dc->SetViewportExt(page.InnerWidth(), page.top + page.bottom - page.ph);
    const POINT offset = GetCenteringOffset(w, h, page.InnerWidth(), page.InnerHeight());
    POINT corners[2] = {{visible.left, visible.top}, {visible.right, visible.bottom}};
    // The corners in device units under the new extents, taken before the origin is set, are
    // subtracted from it so the visible left and bottom edges land on the inner area's left and
    // bottom.
    dc->LPtoDP(corners, 2);
    dc->SetViewportOrg(offset.x + page.left - corners[0].x - page.ox,
                       page.ph - offset.y - corners[1].y - page.bottom - page.oy);
    const RECT clip = NormalizedRect(visible);
    dc->IntersectClipRect(&clip);
    return clip;
}
