// Printing the view's drawing to a PDF file, looked at as pdftoppm renders it.
#include "ViewFixture.h"
#include "app/CPrintHeader.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/support/PdfPages.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Pages are rendered at 127 dpi: 5 pixels to the millimetre.
constexpr int kRenderDpi = 127;
// 127 dots to the inch over 25.4 mm to the inch is exactly 5, so this must change together with
// kRenderDpi or every millimetre check shifts.
constexpr double kPixelsPerMm = 5.0;
// An A4 sheet in millimetres, the frame the margins and header places are measured from.
constexpr double kSheetWidthMm = 210.0;
constexpr double kSheetHeightMm = 297.0;
// How far a printed edge may lie from where it belongs: the width of a
// hairline and the rounding of two resolutions.
constexpr double kToleranceMm = 0.6;

// The box of the pixels of one colour; empty for none.
QRect BoundsOf(const QImage& page, QColor colour) {
    // A default QRect is empty and united with each matching pixel's 1×1 rect it grows to their
    // bounding box; colours are compared exactly, so blended edge shades are not counted.
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (QColor(page.pixel(x, y)) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Turns a rendered pixel offset or count into millimetres, e.g. 75 pixels is 15 mm; callers pass
// right() + 1 or bottom() + 1 because QRect's right and bottom are inclusive.
double Mm(int pixels) {
    return pixels / kPixelsPerMm;
}

// Each test starts from the whole drawing fitted, 15 mm margins on every side, colour mode 1 and
// print range 1, the range the visible-area test below switches to 0.
class PrintTest : public ViewFixture {
protected:
    PrintTest() {
        m_view.ZoomFit(1);
        SetMargins(15, 15, 15, 15);
        m_settings.m_printColorMode = 1;
        m_settings.m_printRange = 1;
    }

    // Margins are in millimetres from the sheet's edges, as the margin test measures them.
    void SetMargins(int left, int top, int right, int bottom) {
        m_settings.m_printMarginLeft = left;
        m_settings.m_printMarginTop = top;
        m_settings.m_printMarginRight = right;
        m_settings.m_printMarginBottom = bottom;
    }

    // Every print of a test goes to this one file in the fixture's own temporary folder.
    QString PdfPath() const { return m_folder.filePath(QStringLiteral("page.pdf")); }

    // A4 upright at 300 dpi; the printable area starts 10 mm from the left
    // and 8 mm from the top of the sheet.
    void SetUpPdf(QPrinter& printer) const {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath());
        // At 300 dpi a 15 mm margin becomes 177 printer pixels, as the units test below shows.
        printer.setResolution(300);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(10, 8, 10, 8), QPageLayout::Millimeter));
    }

    // The printer lives in its own scope, so it is destroyed and the PDF finished before the file
    // is rendered.
    QImage Print() {
        {
            QPrinter printer(QPrinter::HighResolution);
            SetUpPdf(printer);
            EXPECT_TRUE(m_view.PrintPage(printer));
        }
        return Rendered();
    }

    // Renders at kRenderDpi so that Mm applies; a null image means the PDF was missing or
    // unreadable.
    QImage Rendered() const {
        QImage page = RenderPdfPage(PdfPath(), kRenderDpi);
        EXPECT_FALSE(page.isNull());
        return page;
    }

    TempProfile m_profile;
    // Removed with the fixture; holds page.pdf and, in the refusal tests, the drawing files.
    QTemporaryDir m_folder;
};

// The conversion truncates: 15 / 25.4 × 600 = 354.33 gives 354, at 300 dpi 177.17 gives 177, and 5
// / 25.4 × 300 = 59.06 gives 59.
TEST(PrintUnitsTest, MillimetresBecomePrinterPixelsCutTowardZero) {
    EXPECT_EQ(CPrintHeader::MillimetresToPixels(15, 600), 354);
    EXPECT_EQ(CPrintHeader::MillimetresToPixels(15, 300), 177);
    EXPECT_EQ(CPrintHeader::MillimetresToPixels(5.0, 300), 59);
    EXPECT_EQ(CPrintHeader::MillimetresToPixels(0, 600), 0);
}

// The document's reset leaves every text empty: a page without a text gets
// no header font, colour or background set up.
TEST(PrintHeaderSetUpTest, AnEmptyHeaderLeavesThePrinterContextAlone) {
    // The recording context logs every call, so an empty log shows nothing at all was set up.
    CRecordingDC dc;
    CPrintHeader header;
    header.Print(&dc);
    EXPECT_TRUE(dc.Calls().empty());
    // The same header object is printed again with one text set, so the earlier empty print cannot
    // be hiding the calls.
    header.m_texts[CPrintHeader::kBottomCentre] = "Zumeo";
    header.Print(&dc);
    EXPECT_FALSE(dc.Calls().empty());
}

// Margins in millimetres from the sheet's left, top, right and bottom edges.
struct MarginCase {
    const char* name;
    int left;
    int top;
    int right;
    int bottom;
};

void PrintTo(const MarginCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintMarginTest : public PrintTest, public testing::WithParamInterface<MarginCase> {};

// Margins count from the sheet's edge, not from the printable area's.
TEST_P(PrintMarginTest, TheWholeDrawingIsCentredInsideTheMargins) {
    const MarginCase& c = GetParam();
    SetMargins(c.left, c.top, c.right, c.bottom);
    const QImage page = Print();
    // The drawing is a square: its side is the smaller inner side.
    const double innerWidth = kSheetWidthMm - c.left - c.right;
    const double innerHeight = kSheetHeightMm - c.top - c.bottom;
    const double side = std::min(innerWidth, innerHeight);
    const double left = c.left + (innerWidth - side) / 2;
    const double top = c.top + (innerHeight - side) / 2;
    const QRect across = BoundsOf(page, Qt::red);
    const QRect up = BoundsOf(page, Qt::blue);
    ASSERT_FALSE(across.isEmpty());
    ASSERT_FALSE(up.isEmpty());
    EXPECT_NEAR(Mm(across.left()), left, kToleranceMm);
    EXPECT_NEAR(Mm(across.right() + 1), left + side, kToleranceMm);
    EXPECT_NEAR(Mm(across.top()), top + side / 2, kToleranceMm);
    EXPECT_NEAR(Mm(up.top()), top, kToleranceMm);
    EXPECT_NEAR(Mm(up.bottom() + 1), top + side, kToleranceMm);
    EXPECT_NEAR(Mm(up.left()), left + side / 2, kToleranceMm);
}

// printer_edges matches the page layout's own 10 and 8 mm margins, and deep_top's zero bottom
// margin lies inside the layout's 8 mm bottom margin.
INSTANTIATE_TEST_SUITE_P(Margins, PrintMarginTest,
                         testing::Values(MarginCase{"even_15", 15, 15, 15, 15},
                                         MarginCase{"printer_edges", 10, 8, 10, 8},
                                         MarginCase{"wide_left", 30, 15, 10, 15},
                                         MarginCase{"deep_top", 15, 30, 15, 0}),
                         [](const testing::TestParamInfo<MarginCase>& info) {
                             return std::string(info.param.name);
                         });

// place indexes the header's texts and colours; x and y are checked against the text's bounding
// box on the rendered page.
struct HeaderCase {
    const char* name;
    int place;
    // Where the text's box must touch, in millimetres from the sheet's
    // top left: its left, centre or right side, and its top or bottom.
    double x;
    double y;
    enum Side { kLeft, kCentre, kRight } horizontal;
    bool top;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintHeaderTest : public PrintTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(PrintHeaderTest, EachTextSitsInItsPlaceInItsColourAndEmptyOnesAreLeftOut) {
    const HeaderCase& c = GetParam();
    // A green unlike any colour in the drawing, so BoundsOf finds only the header text.
    const QColor colour(0, 160, 0);
    CPrintHeader& header = m_document.m_printHeader;
    // With these margins the expected places follow: left 6, right 210 − 8 = 202, centre 210 / 2 =
    // 105, top 7 and bottom 297 − 9 = 288 mm.
    header.m_marginLeft = 6;
    header.m_marginTop = 7;
    header.m_marginRight = 8;
    header.m_marginBottom = 9;
    header.m_fontHeight = 5.0;
    header.m_texts[c.place] = "Zumeo";
    header.m_colors[c.place] = RGB(colour.red(), colour.green(), colour.blue());
    const QImage page = Print();
    const QRect text = BoundsOf(page, colour);
    ASSERT_FALSE(text.isEmpty());
    // The glyphs stand a little inside their cell: the letters' side
    // bearings, and the space above capitals and below the baseline.
    constexpr double kCellSlackMm = 1.6;
    // Left and right places allow the glyphs to sit up to the slack inside the cell but no further
    // than the tolerance outside it; the centre uses the box's midpoint, where both side bearings
    // fall away, so a tighter bound applies.
    switch (c.horizontal) {
    case HeaderCase::kLeft:
        EXPECT_NEAR(Mm(text.left()), c.x, kCellSlackMm);
        EXPECT_GE(Mm(text.left()), c.x - kToleranceMm);
        break;
    case HeaderCase::kCentre:
        EXPECT_NEAR(Mm(text.left() + text.right() + 1) / 2, c.x, kToleranceMm * 2);
        break;
    case HeaderCase::kRight:
        EXPECT_NEAR(Mm(text.right() + 1), c.x, kCellSlackMm);
        EXPECT_LE(Mm(text.right() + 1), c.x + kToleranceMm);
        break;
    }
    // A top text's box may start at most the slack below its margin; a bottom text's box may end
    // at most the slack above it.
    if (c.top) {
        EXPECT_GE(Mm(text.top()), c.y - kToleranceMm);
        EXPECT_LE(Mm(text.top()), c.y + kCellSlackMm);
    } else {
        EXPECT_LE(Mm(text.bottom() + 1), c.y + kToleranceMm);
        EXPECT_GE(Mm(text.bottom() + 1), c.y - kCellSlackMm);
    }
    // About 5 mm high: capitals are most of the cell.
    EXPECT_GT(Mm(text.height()), 2.5);
    EXPECT_LT(Mm(text.height()), 5.0);
    // The drawing is still printed, and nothing else in the text's colour.
    EXPECT_FALSE(BoundsOf(page, Qt::red).isEmpty());
    // A second patch of the text's colour anywhere on the page would widen its box past 30 mm.
    EXPECT_LT(Mm(text.width()), 30.0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PrintHeaderTest,
    testing::Values(
        HeaderCase{"top_left", CPrintHeader::kTopLeft, 6, 7, HeaderCase::kLeft, true},
        HeaderCase{"top_centre", CPrintHeader::kTopCentre, 105, 7, HeaderCase::kCentre, true},
        HeaderCase{"top_right", CPrintHeader::kTopRight, 202, 7, HeaderCase::kRight, true},
        HeaderCase{"bottom_left", CPrintHeader::kBottomLeft, 6, 288, HeaderCase::kLeft, false},
        HeaderCase{"bottom_centre", CPrintHeader::kBottomCentre, 105, 288, HeaderCase::kCentre,
                   false},
        HeaderCase{"bottom_right", CPrintHeader::kBottomRight, 202, 288, HeaderCase::kRight,
                   false}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

struct ColourModeCase {
    const char* name;
    int mode;
    bool drawingInColour;
    bool redlineInColour;
};

void PrintTo(const ColourModeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintColourModeTest : public PrintTest, public testing::WithParamInterface<ColourModeCase> {};

// Mode 0 prints everything black, mode 1 everything in colour, and mode 2 only the drawing black
// while the green redline keeps its colour.
TEST_P(PrintColourModeTest, TheColourModeDecidesWhatPrintsBlack) {
    const ColourModeCase& c = GetParam();
    Redline("marks", kGreen, 100, 900, 900, 900);
    m_settings.m_printColorMode = c.mode;
    // The screen's mode does not count on paper.
    m_settings.m_mono = c.mode == 1 ? 1 : 0;
    const QImage page = Print();
    EXPECT_EQ(!BoundsOf(page, Qt::red).isEmpty(), c.drawingInColour);
    EXPECT_EQ(!BoundsOf(page, Qt::blue).isEmpty(), c.drawingInColour);
    EXPECT_EQ(!BoundsOf(page, Qt::green).isEmpty(), c.redlineInColour);
    // Black appears whenever at least one of the two is turned black; only colour mode 1 expects
    // none.
    EXPECT_EQ(!BoundsOf(page, Qt::black).isEmpty(), !c.drawingInColour || !c.redlineInColour);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintColourModeTest,
                         testing::Values(ColourModeCase{"monochrome", 0, false, false},
                                         ColourModeCase{"colour", 1, true, true},
                                         ColourModeCase{"drawing_only_black", 2, false, true}),
                         [](const testing::TestParamInfo<ColourModeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PrintTest, TheVisibleAreaPrintsWhatTheWindowShowsAndNothingBeyond) {
    Line("corner", kGreen, 0, 0, 100, 100);
    // The full extent is set to the extent as it stands after the corner line is added, before
    // fitting.
    m_document.m_fullExtent = m_document.m_extent;
    m_view.ZoomFit(1);
    EXPECT_FALSE(BoundsOf(Print(), Qt::green).isEmpty()) << "the whole drawing has the corner";
    m_view.ZoomByFactor(0.5);
    m_view.Redraw();
    // These two assertions make sure the zoom really hides the corner and still shows the red
    // line, before the visible area is printed.
    ASSERT_FALSE(Shows(m_view.Surface(), Qt::green)) << "the window must not show the corner";
    ASSERT_TRUE(Shows(m_view.Surface(), Qt::red));
    m_settings.m_printRange = 0;
    const QImage page = Print();
    EXPECT_TRUE(BoundsOf(page, Qt::green).isEmpty());
    // The square window fills the page's width inside the margins, as the
    // line across it fills the window's.
    const QRect across = BoundsOf(page, Qt::red);
    ASSERT_FALSE(across.isEmpty());
    // 15 to 195 mm is the 180 mm between the left and right margins; the line sits at half the
    // sheet's height, 148.5 mm.
    EXPECT_NEAR(Mm(across.left()), 15.0, 1.0);
    EXPECT_NEAR(Mm(across.right() + 1), 195.0, 1.0);
    EXPECT_NEAR(Mm(across.top()), kSheetHeightMm / 2, 1.0);
}

TEST_F(PrintTest, TheScreenViewIsUnchangedAfterPrinting) {
    m_view.ZoomByFactor(0.7);
    m_view.Redraw();
    const QImage before = m_view.Surface().copy();
    const int windowExtX = m_view.m_windowExtX;
    const int windowExtY = m_view.m_windowExtY;
    const int span = m_document.m_deviceSpanX;
    const CDocExtent extent = m_document.m_extent;
    const double scale = m_document.m_scaleX;
    // Both ranges are printed in turn, so each print path must leave the view's extents, device
    // span, document extent and scale as they were.
    for (int range : {0, 1}) {
        m_settings.m_printRange = range;
        Print();
        EXPECT_EQ(m_view.m_windowExtX, windowExtX) << range;
        EXPECT_EQ(m_view.m_windowExtY, windowExtY) << range;
        EXPECT_EQ(m_document.m_deviceSpanX, span) << range;
        EXPECT_EQ(m_document.m_extent.m_maxX, extent.m_maxX) << range;
        EXPECT_EQ(m_document.m_scaleX, scale) << range;
    }
    m_view.Redraw();
    EXPECT_EQ(m_view.Surface(), before);
}

// The dialog must offer only page 1; the answer then sends the dialog's printer to the test's PDF,
// and blue on the rendered page shows the drawing went there.
TEST_F(PrintTest, ThePrintCommandPrintsWhereThePrintDialogSays) {
    ScriptedDialogs dialogs;
    dialogs.AnswerDialog([this](QDialog& shown) {
        auto& dialog = dynamic_cast<QPrintDialog&>(shown);
        EXPECT_EQ(dialog.printer()->fromPage(), 1);
        EXPECT_EQ(dialog.maxPage(), 1);
        SetUpPdf(*dialog.printer());
        return int(QDialog::Accepted);
    });
    m_view.OnFilePrint();
    EXPECT_FALSE(BoundsOf(Rendered(), Qt::blue).isEmpty());
}

// No answer is scripted, so the one dialog shown ends without acceptance and no PDF may appear.
TEST_F(PrintTest, ACancelledPrintDialogPrintsNothing) {
    ScriptedDialogs dialogs;
    m_view.OnFilePrint();
    EXPECT_EQ(dialogs.DialogsShown(), 1);
    EXPECT_FALSE(QFileInfo::exists(PdfPath()));
}

TEST_F(PrintTest, PreviewPaintsThePageItShows) {
    ScriptedDialogs dialogs;
    int pages = -1;
    // Any dialog other than a preview with its widget is rejected untouched; updatePreview makes
    // the widget lay out its pages, so pageCount counts what was painted, and pages stays −1 if no
    // preview appeared.
    dialogs.AnswerDialog([&pages](QDialog& shown) {
        auto* preview = shown.findChild<QPrintPreviewWidget*>();
        if (!dynamic_cast<QPrintPreviewDialog*>(&shown) || !preview)
            return int(QDialog::Rejected);
        preview->updatePreview();
        pages = preview->pageCount();
        return int(QDialog::Rejected);
    });
    m_view.OnFilePrintPreview();
    EXPECT_EQ(pages, 1);
}

// ---- A print to file never lands on a file it may not write.

const QByteArray kDxfText("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
// Sixteen header bytes each, written into the control and own drawing files so their contents can
// be compared after the refused print.
const QByteArray kControlHeader("RukC\x14\0\x01\0\0\0\0\0\0\0\0\0", 16);
const QByteArray kOwnHeader("RukD\x10\0\x01\0\0\0\0\0\0\0\0\0", 16);

// file is the print target in the temporary folder; cause is the reason phrase the refusal message
// must contain.
struct PrintRefusalCase {
    const char* name;
    const char* file;
    const char* cause;
};

void PrintTo(const PrintRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintRefusalTest : public PrintTest, public ::testing::WithParamInterface<PrintRefusalCase> {
protected:
    // plan.dxf open, with its markups saved, converted to an own drawing,
    // its work file held, and another drawing beside it.
    PrintRefusalTest() {
        // The document's drawing, control, own and work paths all point into the temporary folder;
        // each file is written there and its bytes kept in m_before, along with one drawing the
        // document does not reference.
        const QString folder = m_folder.path() + QStringLiteral("/");
        const auto path = [&](const char* name) {
            return CString::FromFilePath(folder + QString::fromUtf8(name));
        };
        m_document.m_drawingPath = path("plan.dxf");
        m_document.SetPathName(path("plan.dxf"));
        m_document.m_controlPath = path("plan.zcd");
        m_document.m_ownDocPath = path("plan.zmd");
        m_document.m_workPath = path("plan.$$$");
        const std::pair<const char*, QByteArray> files[] = {{"plan.dxf", kDxfText},
                                                            {"plan.zcd", kControlHeader},
                                                            {"plan.zmd", kOwnHeader},
                                                            {"plan.$$$", QByteArray()},
                                                            {"other.dxf", kDxfText}};
        for (const auto& [name, bytes] : files) {
            // The QFile closes at the end of each pass, so the bytes are on disk before the test
            // reads them back.
            QFile file(folder + QString::fromUtf8(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            m_before[name] = bytes;
        }
    }

    QString Target() const { return m_folder.filePath(QString::fromUtf8(GetParam().file)); }

    QByteArray Contents(const QString& path) const {
        QFile file(path);
        // An absent file reads as "(missing)", so a deleted file cannot pass as the empty work
        // file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // The user is told which file and why, and asked for another name.
    void ExpectRefusalTold(const ScriptedDialogs& dialogs) const {
        // Exactly one message: the refusal is told once before the dialog comes back.
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].text.ToQString(),
                  QStringLiteral("「") + QString::fromUtf8(GetParam().file) +
                      QStringLiteral("」は") + QString::fromUtf8(GetParam().cause) +
                      QStringLiteral("上書きできません。\n別の名前を指定してください。"));
        // Only the icon bits are compared, so the message's buttons and other flags do not matter.
        EXPECT_EQ(dialogs.Messages()[0].type & MB_ICONMASK, UINT{MB_ICONEXCLAMATION});
    }

    std::map<std::string, QByteArray> m_before;
};

// The file keeps its bytes, the user is told which and why, and the print
// dialog comes back; cancelled then, nothing is printed anywhere.
TEST_P(PrintRefusalTest, ThePrintDialogComesBackAndTheFileKeepsItsBytes) {
    ScriptedDialogs dialogs;
    dialogs.AnswerDialog([this](QDialog& shown) {
        auto& dialog = dynamic_cast<QPrintDialog&>(shown);
        SetUpPdf(*dialog.printer());
        dialog.printer()->setOutputFileName(Target());
        return int(QDialog::Accepted);
    });
    m_view.OnFilePrint();
    // Two dialogs: the accepted one whose target is refused and the one shown again after the
    // message.
    EXPECT_EQ(dialogs.DialogsShown(), 2);
    ExpectRefusalTold(dialogs);
    for (const auto& [name, bytes] : m_before)
        EXPECT_EQ(Contents(m_folder.filePath(QString::fromStdString(name))), bytes) << name;
    // The folder still holds only the five files written by the fixture, so no PDF or other file
    // was created beside them.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), int(m_before.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PrintRefusalTest,
    ::testing::Values(
        PrintRefusalCase{"OpenDrawing", "plan.dxf", "開いている図面のため"},
        PrintRefusalCase{"ControlFile", "plan.zcd", "開いている図面の朱書きファイルのため"},
        PrintRefusalCase{"OwnDrawing", "plan.zmd", "開いている図面のオリジナルデータのため"},
        PrintRefusalCase{"WorkFile", "plan.$$$", "開いている図面の作業ファイルのため"},
        PrintRefusalCase{"AnotherDrawing", "other.dxf", "PDF ファイルではないため"}),
    [](const auto& info) { return std::string(info.param.name); });

// A PDF file is replaced as the print dialog says.
TEST_F(PrintTest, AnotherPdfIsReplaced) {
    {
        QFile old(PdfPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // A minimal PDF header and end marker, so the target is a PDF file and its replacement
        // needs no message.
        old.write("%PDF-1.4\n%%EOF\n");
    }
    ScriptedDialogs dialogs;
    dialogs.AnswerDialog([this](QDialog& shown) {
        SetUpPdf(*dynamic_cast<QPrintDialog&>(shown).printer());
        return int(QDialog::Accepted);
    });
    m_view.OnFilePrint();
    EXPECT_TRUE(dialogs.Messages().empty());
    // Blue on the rendered page shows the old contents were replaced by the printed drawing.
    EXPECT_FALSE(BoundsOf(Rendered(), Qt::blue).isEmpty());
}

} // namespace
