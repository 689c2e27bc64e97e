// The view's scale printing: the scale-print dialog over the open drawing,
// with the application's printer, or a PDF file of a standard paper where
// the system has no printer.
#include "app/CPrintHeader.h"
#include "app/CPrinterDefaults.h"
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "entities/CRukEntity.h"
#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"
#include "settings/CDrawDefaults.h"
#include "ui/CScalePrintDlg.h"
#include "ui/CScalePrintHost.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace {

// The papers of the PDF file that stands in for a missing printer.
const CScalePaper kPdfPapers[] = {
    {8, QStringLiteral("A3"), {2970, 4200}},        {9, QStringLiteral("A4"), {2100, 2970}},
    {11, QStringLiteral("A5"), {1480, 2100}},       {12, QStringLiteral("B4 (JIS)"), {2570, 3640}},
    {13, QStringLiteral("B5 (JIS)"), {1820, 2570}},
};

// The PDF file's printable area keeps this far from the paper's edges,
// about what printers leave blank, so that the label and the page texts
// survive the file's own printing.
constexpr double kPdfMarginMm = 5.0;

} // namespace

// Answers CScalePrintDlg's questions from the view: painting, centre, job name and margin texts
// from the document, and printer, paper and orientation from the application's printer defaults
// when one is named, otherwise from the settings with the PDF papers.
class CViewScalePrintHost final : public CScalePrintHost {
public:
    // m_printer stays null when the view has no printer defaults or their printer name is empty;
    // every printer question then falls back.
    explicit CViewScalePrintHost(CZumeoView& view)
        : m_view(view), m_document(*view.m_document), m_settings(view.m_settings),
          m_printer(view.m_printer && !view.m_printer->GetPrinterName().isEmpty() ? view.m_printer
                                                                                  : nullptr) {}

    void PaintDrawing(CDC* dc, const RECT& clip, double factor) override {
        m_document.PaintEntitiesForOutput(dc, clip, m_settings, factor);
    }
    DPOINT DrawingCentre() const override {
        // The sheet by the fit range, else what the shown layers hold now.
        const POINT centre = m_document.GetPaperCenter(m_settings.m_useSheetExtent == 1);
        // Divides by the unit divisor; a centre x of 15000 with a divisor of 100 gives 150.
        const double unit = m_document.UnitDivisor();
        return DPOINT{centre.x / unit, centre.y / unit};
    }
    QString JobName() const override {
        return GetFileTitleExt(m_document.m_drawingPath).ToFilePath();
    }
    CMarginTexts MarginTexts() const override {
        // The page's header and footer texts, in the order of the corners.
        static constexpr CPrintHeader::Place kOrder[CMarginTexts::kCount] = {
            CPrintHeader::kTopLeft,    CPrintHeader::kTopRight,    CPrintHeader::kTopCentre,
            CPrintHeader::kBottomLeft, CPrintHeader::kBottomRight, CPrintHeader::kBottomCentre};
        const CPrintHeader& header = m_document.m_printHeader;
        CMarginTexts texts;
        // Slot i takes the header's place kOrder[i]; the font height is shared by all slots.
        for (int i = 0; i < CMarginTexts::kCount; ++i) {
            texts.texts[i] = header.m_texts[kOrder[i]];
            texts.colours[i] = header.m_colors[kOrder[i]];
        }
        texts.height = header.m_fontHeight;
        return texts;
    }
    QString PrinterName() const override {
        return m_printer ? m_printer->GetPrinterName() : QStringLiteral("PDF");
    }
    // The three printer lists are zipped by index up to the shortest, so extra ids, names or sizes
    // are dropped.
    std::vector<CScalePaper> Papers() const override {
        if (!m_printer)
            return {std::begin(kPdfPapers), std::end(kPdfPapers)};
        const QString device = m_printer->GetPrinterName();
        const std::vector<WORD> ids = m_printer->GetPapers(device);
        const QStringList names = m_printer->GetPaperNames(device);
        const std::vector<POINT> sizes = m_printer->GetPaperSizes(device);
        std::vector<CScalePaper> papers;
        for (size_t i = 0; i < ids.size() && i < sizes.size() && i < size_t(names.size()); ++i)
            papers.push_back({ids[i], names[static_cast<int>(i)], sizes[i]});
        return papers;
    }
    // Without a printer, paper and orientation live in the settings.
    int PrinterPaper() const override {
        return m_printer ? m_printer->GetPrinterPaper() : m_settings.m_paperSize;
    }
    void SetPrinterPaper(int paper) override {
        if (m_printer)
            m_printer->SetPrinterPaper(m_settings, paper, 0, 0);
        else
            m_settings.m_paperSize = paper;
    }
    int PrinterOrientation() const override {
        if (m_printer)
            return m_printer->GetPrinterOrientation();
        return m_settings.m_printLandscape ? kLandscape : kPortrait;
    }
    void SetPrinterOrientation(bool landscape) override {
        if (m_printer)
            m_printer->SetPrinterOrientation(m_settings, landscape);
        else
            m_settings.m_printLandscape = landscape ? 1 : 0;
    }
    // Each margin starts at kPdfMarginMm; GetPrinterMargins can overwrite them when a printer is
    // named.
    void PrinterMargins(double& left, double& top, double& right, double& bottom) const override {
        left = top = right = bottom = kPdfMarginMm;
        if (m_printer)
            m_printer->GetPrinterMargins(left, top, right, bottom);
    }
    void PrinterSetup() override { m_view.OnPrinterSetup(); }
    // After the view's setup, the paper whose id matches PrinterPaper sets the page size, its
    // tenth-millimetre size divided by ten; 2100 by 2970 becomes 210 by 297 mm. With no match the
    // size stays as it was.
    void SetUpPrinter(QPrinter& printer) const override {
        m_view.SetUpPrinter(printer);
        for (const CScalePaper& paper : Papers())
            if (paper.id == PrinterPaper())
                printer.setPageSize(QPageSize(QSizeF(paper.size.x / 10.0, paper.size.y / 10.0),
                                              QPageSize::Millimeter, paper.name));
        // For the PDF, 5 mm margins are set and full-page mode puts the painter's origin at the
        // paper corner.
        if (!m_printer) {
            printer.setPageMargins(
                QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                QPageLayout::Millimeter);
            printer.setFullPage(true);
        }
    }
    CString PrintFileRefusal(const QPrinter& printer) const override {
        return m_view.PrintFileRefusal(printer);
    }

private:
    CZumeoView& m_view;
    CZumeoDoc& m_document;
    CDrawDefaults& m_settings;
    CPrinterDefaults* m_printer;
};

// Only the orientation is kept from the page setup dialog, written to the printer defaults when
// they exist, else to the settings.
void CZumeoView::OnPrinterSetup() {
    QPrinter printer;
    SetUpPrinter(printer);
    QPageSetupDialog setup(&printer, this);
    if (CDialogService::Current().RunModal(setup) != QDialog::Accepted)
        return;
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (m_printer)
        m_printer->SetPrinterOrientation(m_settings, landscape);
    else
        m_settings.m_printLandscape = landscape ? 1 : 0;
}

// Opens at a 1:1 ratio over the view.
void CZumeoView::OnScalePrint() {
    DoScalePrint(nullptr, 1.0, 1.0);
}

// Drops any half-made tool and opens the dialog centred where the view is looking, with the given
// ratio.
void CZumeoView::DoScalePrint(QWidget* owner, double numerator, double denominator) {
    if (!m_document)
        return;
    m_pTool.reset();
    CViewScalePrintHost host(*this);
    CScalePrintDlg dialog(host, owner ? owner : this);
    // A fitted view is placed by the drawing's centre, any other by the
    // drawing point under the centre of the window.
    const bool fitted = m_windowExtX == m_document->GetDeviceWidth() &&
                        m_windowExtY == m_document->GetDeviceHeight() && m_panX == 0 && m_panY == 0;
    // Fitted means the window extents equal the document's device size with no pan; the centre
    // then comes from the sheet or the shown layers, as DrawingCentre gives it.
    if (fitted) {
        const DPOINT centre = host.DrawingCentre();
        dialog.m_centreX = centre.x;
        dialog.m_centreY = centre.y;
    } else {
        // The window's middle pixel goes through view space into drawing coordinates, then into
        // the dialog's units by the unit divisor.
        const POINT centre = ToDrawing(ToViewSpace(POINT{width() / 2, height() / 2}));
        const double unit = m_document->UnitDivisor();
        dialog.m_centreX = centre.x / unit;
        dialog.m_centreY = centre.y / unit;
    }
    dialog.m_numerator = numerator;
    dialog.m_denominator = denominator;
    // Initialised after the centre and ratio are filled in, then run modally.
    dialog.OnInitDialog();
    CDialogService::Current().RunModal(dialog);
}
