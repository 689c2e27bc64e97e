// The drawing pipeline of the entity base: line widths, colours, pens, the
// styled recipe, the colour drawing entry, the dash emulation and grips, as
// recorded calls and as pixels.
#include "entities/CRukEntity.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDeviceCaps.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/CRgn.h"
#include "settings/CDrawDefaults.h"
#include "tests/entities/FakeDocument.h"
#include "tests/entities/TestGroup.h"
#include "tests/entities/TestShape.h"
#include "tests/platform/gdi/GdiTestImages.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

using GdiTestImages::At;
using GdiTestImages::Filled;
using GdiTestImages::Row;

using Calls = std::vector<std::string>;

// The clip rectangle spans 0..1000 both ways, which encloses every shape these tests draw, so
// clipping never decides what reaches the log.
constexpr RECT kClip{0, 0, 1000, 1000};

// A recording context whose pen and brush start as known stock objects, so
// that restoring them shows in the log.
class KnownRecordingDC : public CRecordingDC {
public:
    // The default caps give a 1000 by 1000 device, matching the clip rectangle.
    explicit KnownRecordingDC(const CDeviceCaps& caps = CDeviceCaps(1000, 1000))
        : CRecordingDC(caps) {
        // Selecting known stock objects before clearing the log makes the closing
        // SelectObject(BLACK_PEN) and SelectObject(WHITE_BRUSH) of a restore visible, which proves
        // the drawing code put back what it found.
        SelectStockObject(BLACK_PEN);
        SelectStockObject(WHITE_BRUSH);
        ClearCalls();
    }
};

// ---- Device line width

struct WidthCase {
    // Used as the case label by operator<< so a failing row is named rather than dumped as bytes.
    const char* name;
    bool printing;
    // Horizontal and vertical resolution both take this value; it only matters on the printer
    // rows.
    int dpi;
    // Selects a CMetaFileDC instead of a plain recording context, which switches the width to the
    // metafile rule.
    bool metafile;
    double lineScale;
    double metafileScale;
    // Logical units per device unit; any value other than 1 installs an isotropic mapping in the
    // test body.
    int logicalPerDevice;
    // Width in the entity's own units, before any device rule is applied.
    int width;
    int expected;
};

// Streams only the name, so gtest prints the case label when a parameterised assertion fails.
std::ostream& operator<<(std::ostream& out, const WidthCase& c) {
    return out << c.name;
}

class DeviceLineWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(DeviceLineWidth, FollowsTheDevice) {
    const WidthCase& c = GetParam();
    // The printer flag chooses both the device technology in the caps and, below, m_bPrinting; the
    // two are kept in step so each row describes one consistent device.
    const CDeviceCaps caps(1000, 1000, c.dpi, c.dpi, c.printing ? DT_RASPRINTER : DT_RASDISPLAY);
    std::unique_ptr<CRecordingDC> dc =
        c.metafile ? std::make_unique<CMetaFileDC>(caps) : std::make_unique<CRecordingDC>(caps);
    // Set directly on the context because the caps alone do not carry it; the printer rows rely on
    // it.
    dc->m_bPrinting = c.printing;
    // With a window extent of n over a viewport of 1, one device pixel covers n logical units, so
    // the expected width grows n-fold, as ScreenMapped and PrinterMapped show.
    if (c.logicalPerDevice != 1) {
        dc->SetMapMode(MM_ISOTROPIC);
        dc->SetWindowExt(c.logicalPerDevice, c.logicalPerDevice);
        dc->SetViewportExt(1, 1);
    }
    // Fresh defaults with only the two scales under test overridden.
    CDrawDefaults settings;
    settings.m_lineScale = c.lineScale;
    settings.m_metafileLineWidthScale = c.metafileScale;
    EXPECT_EQ(CRukEntity::GetDeviceLineWidth(dc.get(), c.width, &settings), c.expected);
}

// Read from the rows: on screen the width is width x lineScale / 100 truncated, so 25 x 7 / 100 =
// 1.75 gives 1 and 30 x 10 / 100 gives 3, capped at 15 (20 x 100 / 100 = 20 gives 15); with two
// logical units per pixel 10 becomes 20. A printer uses dpi x width / 2540, so 300 x 100 / 2540 =
// 11.8 gives 11, doubled to 10 when mapped. A metafile rounds width x metafileScale and is still
// capped at 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceLineWidth,
    testing::Values(WidthCase{"ScreenCappedAt15", false, 96, false, 100.0, 1.0, 1, 20, 15},
                    WidthCase{"ScreenTruncates", false, 96, false, 7.0, 1.0, 1, 25, 1},
                    WidthCase{"ScreenDefaultScale", false, 96, false, 10.0, 1.0, 1, 30, 3},
                    WidthCase{"ScreenMapped", false, 96, false, 100.0, 1.0, 2, 10, 20},
                    // 600 x 25 / 2540 = 5.9.
                    WidthCase{"Printer600Dpi", true, 600, false, 10.0, 1.0, 1, 25, 5},
                    // The printer ignores the line scale and the cap.
                    WidthCase{"Printer300Dpi", true, 300, false, 100.0, 1.0, 1, 100, 11},
                    WidthCase{"PrinterMapped", true, 600, false, 10.0, 1.0, 2, 25, 10},
                    // trunc(10 x 1.55 + 0.5).
                    WidthCase{"MetafileScaled", false, 96, true, 100.0, 1.55, 1, 10, 16},
                    WidthCase{"MetafileCapped", false, 96, true, 100.0, 1.0, 1, 20, 15}));

// ---- Colours

struct ColorCase {
    // Case label, streamed by operator<< below.
    const char* name;
    COLORREF color;
    COLORREF fill;
    COLORREF third;
    // The background the caller passes in; the printer rows show it is overridden there.
    COLORREF background;
    // When TRUE the pen and third colour are forced to black, or to white on a black background.
    BOOL drawBlack;
    bool printing;
    // Expected pen colour; the two fields after it give the expected fill and third colours.
    COLORREF pen;
    COLORREF expectedFill;
    COLORREF expectedThird;
};

std::ostream& operator<<(std::ostream& out, const ColorCase& c) {
    return out << c.name;
}

class ResolveColors : public testing::TestWithParam<ColorCase> {};

// Each row feeds the shape's three colours and a background through ResolveColors and checks all
// three outputs.
TEST_P(ResolveColors, OnTheBackground) {
    const ColorCase& c = GetParam();
    TestShape shape(0, 0, 1, 1);
    shape.m_color = c.color;
    shape.m_fillColor = c.fill;
    shape.m_thirdColor = c.third;
    CRecordingDC dc;
    dc.m_bPrinting = c.printing;
    // The outputs start at 1, which no row expects, so an output the method fails to write shows
    // up as a mismatch.
    COLORREF pen = 1, fill = 1, third = 1;
    shape.ResolveColors(&dc, &pen, &fill, &third, c.background, c.drawBlack);
    EXPECT_EQ(pen, c.pen);
    EXPECT_EQ(fill, c.expectedFill);
    EXPECT_EQ(third, c.expectedThird);
    COLORREF penOnly = 1, fillOnly = 1;
    // The third colour is optional: passing nullptr for it must leave the pen result unchanged.
    shape.ResolveColors(&dc, &penOnly, &fillOnly, nullptr, c.background, c.drawBlack);
    EXPECT_EQ(penOnly, c.pen);
}

// Shorthand for the entity's no-fill marker, so the rows stay readable.
constexpr COLORREF kNoFill = CRukEntity::kNoFillColor;

// Rows of note: a missing fill takes the background (0x123456); a white pen on white turns black,
// and so does a white third colour; with drawBlack the pen and third colour go black, or white on
// black; a real fill under drawBlack turns the grey 0x4C4C4C instead of black; a printer treats
// the background as white, so a missing fill becomes white and white lines black.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveColors,
    testing::Values(ColorCase{"OwnColours", 0x0000FF, 0x00FF00, 0xFF0000, 0x000000, FALSE, false,
                              0x0000FF, 0x00FF00, 0xFF0000},
                    ColorCase{"NoFillTakesTheBackground", 0x0000FF, kNoFill, 0xFF0000, 0x123456,
                              FALSE, false, 0x0000FF, 0x123456, 0xFF0000},
                    ColorCase{"ContrastWithTheBackground", 0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF,
                              FALSE, false, 0x000000, 0x000000, 0x000000},
                    ColorCase{"BlackOnWhite", 0x0000FF, kNoFill, 0xFF0000, 0xFFFFFF, TRUE, false,
                              0x000000, 0xFFFFFF, 0x000000},
                    // Black on a black background turns white; the missing fill is the
                    // background's grey.
                    ColorCase{"BlackOnBlack", 0x0000FF, kNoFill, 0xFF0000, 0x000000, TRUE, false,
                              0xFFFFFF, 0x000000, 0xFFFFFF},
                    ColorCase{"BlackTurnsTheFillGrey", 0x0000FF, 0x0000FF, 0xFF0000, 0xFFFFFF, TRUE,
                              false, 0x000000, 0x4C4C4C, 0x000000},
                    // A printer's background is white whatever the caller passes.
                    ColorCase{"PrinterNoFillIsWhite", 0x0000FF, kNoFill, 0xFF0000, 0x000000, FALSE,
                              true, 0x0000FF, 0xFFFFFF, 0xFF0000},
                    ColorCase{"PrinterWhiteTurnsBlack", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000,
                              FALSE, true, 0x000000, 0x000000, 0x000000}));

// ---- Pens

class Pens : public testing::Test {
protected:
    // Selects the shape's pen into a fresh known context and returns the last logged call, which
    // is the pen selection, so each test compares one formatted pen description.
    std::string SelectedPen(TestShape& shape, int width = 3) {
        KnownRecordingDC dc;
        CPen pen;
        CPen* old = shape.SelectPen(&m_document, &dc, &pen, m_scale, width, 0x0000FF, &m_settings);
        // A non-null old pen shows the black stock pen that KnownRecordingDC selected was handed
        // back.
        EXPECT_NE(old, nullptr);
        return dc.Calls().empty() ? "" : dc.Calls().back();
    }

    // The document supplies the scale and the line patterns that the pen tests change.
    FakeDocument m_document;
    CDrawDefaults m_settings;
    // Passed to SelectPen as its scale argument; no test here changes it.
    double m_scale = 1.0;
};

// Line type 0 gives a null pen unless m_outlineInvisibleLines is set, in which case the outline is
// drawn solid at the same width and colour.
TEST_F(Pens, InvisibleLinesDrawSolidOnlyWhenAsked) {
    TestShape shape(0, 0, 1, 1);
    shape.m_lineType = 0;
    EXPECT_EQ(SelectedPen(shape), "SelectObject(pen PS_NULL 3 0x0000FF)");
    m_settings.m_outlineInvisibleLines = 1;
    EXPECT_EQ(SelectedPen(shape), "SelectObject(pen PS_SOLID 3 0x0000FF)");
}

// Line type 2 produces a geometric user-style pen with flat caps and round joins carrying the dash
// lengths; line type 5 at scale 300 falls back to a solid pen.
TEST_F(Pens, DashedPensCarryTheDashes) {
    TestShape shape(0, 0, 1, 1);
    shape.m_lineType = 2;
    EXPECT_EQ(SelectedPen(shape),
              "SelectObject(pen PS_GEOMETRIC|PS_USERSTYLE|PS_ENDCAP_FLAT|PS_JOIN_ROUND 3 0x0000FF "
              "{6600,2500})");
    shape.m_lineType = 5;
    shape.m_lineTypeScale = 300;
    EXPECT_EQ(SelectedPen(shape), "SelectObject(pen PS_SOLID 3 0x0000FF)");
}

// The dash lengths scale with both the line-type scale and the document factor: {1320,500} is
// {6600,2500} x 0.2, and with markup scaling off the factor drops to 1.0, halving them to
// {660,250}.
TEST_F(Pens, TheDocumentGivesThePatternFactor) {
    TestShape shape(0, 0, 1, 1);
    shape.m_lineType = 2;
    shape.m_lineTypeScale = 100;
    m_document.m_scale = 2.0;
    EXPECT_EQ(SelectedPen(shape),
              "SelectObject(pen PS_GEOMETRIC|PS_USERSTYLE|PS_ENDCAP_FLAT|PS_JOIN_ROUND 3 0x0000FF "
              "{1320,500})");
    // Redline objects drawn at the fixed factor of a metric drawing: 1.0.
    m_document.m_scaleMarkups = 0;
    EXPECT_EQ(SelectedPen(shape),
              "SelectObject(pen PS_GEOMETRIC|PS_USERSTYLE|PS_ENDCAP_FLAT|PS_JOIN_ROUND 3 0x0000FF "
              "{660,250})");
}

// Line types of 1000 and above are looked up in the document's patterns; with no entry the pen is
// solid.
TEST_F(Pens, OwnLineTypesNeedAPattern) {
    TestShape shape(0, 0, 1, 1);
    shape.m_lineType = 1000;
    EXPECT_EQ(SelectedPen(shape), "SelectObject(pen PS_SOLID 3 0x0000FF)");
    // The gaps are given as negative numbers; the pen carries every element as a positive length,
    // each 100 times the pattern value: {5,-5,1,-5} becomes {500,500,100,500}.
    m_document.m_linePatterns.Add(1000, std::vector<LONG>{5, -5, 1, -5});
    EXPECT_EQ(SelectedPen(shape),
              "SelectObject(pen PS_GEOMETRIC|PS_USERSTYLE|PS_ENDCAP_FLAT|PS_JOIN_ROUND 3 0x0000FF "
              "{500,500,100,500})");
}

// The printer pen omits PS_JOIN_ROUND, unlike the screen pens, and its dashes come out as
// {660,250} for line type 2.
TEST_F(Pens, PrinterPensUseThePrinterRule) {
    TestShape shape(0, 0, 1, 1);
    CPen pen;
    shape.CreateLinePenPrinter(&m_document, &pen, 2, 4, 0x000000, 1000, 1.0, 1.0, &m_settings);
    ExtLogPen description;
    ASSERT_TRUE(pen.GetExtLogPen(&description));
    EXPECT_EQ(description.style, PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_USERSTYLE);
    EXPECT_EQ(description.userStyle, (std::vector<DWORD>{660, 250}));

    // Line type 0 gives a null pen on the printer path as well.
    CPen none;
    shape.CreateLinePenPrinter(&m_document, &none, 0, 4, 0x000000, 1000, 1.0, 1.0, &m_settings);
    ASSERT_TRUE(none.GetExtLogPen(&description));
    EXPECT_EQ(description.style, PS_NULL);
}

// A user-style pen 5 pixels wide draws its dashes and gaps at their lengths.
TEST_F(Pens, WideDashedPenPixels) {
    // A pattern of 20 on and 10 off at a line-type scale of 10 should come out as 20 and 10 pixel
    // runs.
    m_document.m_linePatterns.Add(1000, std::vector<LONG>{20, 10});
    TestShape shape(0, 0, 1, 1);
    shape.m_lineType = 1000;
    shape.m_lineTypeScale = 10;
    QImage image = Filled(100, 20, 0xFFFFFF);
    {
        CImageDC dc(image);
        CPen pen;
        // The pen is made directly rather than through SelectPen, so the pixels depend only on
        // CreateLinePen.
        shape.CreateLinePen(&m_document, &pen, 1000, 5, 0x000000, 1.0, 1.0, &m_settings, 10000);
        // The inner scope lets CImageDC finish before the image is read, and the old pen goes back
        // in first.
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(0, 10);
        dc.LineTo(100, 10);
        dc.SelectObject(old);
    }
    // Over 100 pixels the 30-pixel cycle repeats three times (90 pixels) and the fourth dash is
    // cut to 10 at the line's end.
    const std::string dashed = std::string(20, '#') + std::string(10, '.') + std::string(20, '#') +
                               std::string(10, '.') + std::string(20, '#') + std::string(10, '.') +
                               std::string(10, '#');
    // A 5-pixel pen centred on row 10 covers rows 8 to 12 and nothing in rows 7 or 13, which the
    // next two checks confirm.
    for (int y = 8; y <= 12; ++y)
        EXPECT_EQ(Row(image, y, 0xFFFFFF), dashed) << "row " << y;
    EXPECT_EQ(Row(image, 7, 0xFFFFFF), std::string(100, '.'));
    EXPECT_EQ(Row(image, 13, 0xFFFFFF), std::string(100, '.'));
}

// ---- The styled recipe

struct StyledCase {
    // Case label; the integer fields set the shape's fill type, transparency flag, line type and
    // the styled-pen setting.
    const char* name;
    int fillType;
    int transparent;
    int lineType;
    // Copied to m_bWindowsNT; 0 makes DrawStyled emulate the dashes with short lines instead of
    // using a styled pen.
    int windowsNT;
    Calls expected;
};

std::ostream& operator<<(std::ostream& out, const StyledCase& c) {
    return out << c.name;
}

class DrawStyled : public testing::TestWithParam<StyledCase> {};

TEST_P(DrawStyled, RecordsTheRecipe) {
    const StyledCase& c = GetParam();
    FakeDocument document;
    CDrawDefaults settings;
    // The rows show m_bWindowsNT decides whether dashes come from the pen or from the
    // MoveTo/LineTo emulation.
    settings.m_bWindowsNT = c.windowsNT;
    TestShape shape(10, 20, 50, 40);
    shape.m_color = 0x0000FF;
    shape.m_fillColor = 0x00FF00;
    shape.m_thirdColor = 0xFF0000;
    shape.m_fillType = c.fillType;
    shape.m_transparent = c.transparent;
    shape.m_lineType = c.lineType;
    // A width of 20 reaches the context as a 2-pixel pen in every row.
    shape.m_lineWidth = 20;
    shape.m_lineTypeScale = 100;
    KnownRecordingDC dc;
    // Every recipe ends by restoring text colour, background mode, ROP2, the stock pen and the
    // stock brush; an opaque hatch also restores the background colour.
    shape.DrawStyled(&document, &dc, 0, 0, 1.0, 0.1, &settings, FALSE, kClip);
    EXPECT_EQ(dc.Calls(), c.expected);
}

// The rows map fill types to brushes: 0 selects the null brush, 1 and 3 a solid fill-colour brush,
// 6 and 9 and 4 hatches in the third colour; the transparent flag picks TRANSPARENT or OPAQUE
// mode, though the translucent fill draws in TRANSPARENT mode with its flag at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawStyled,
    testing::Values(
        StyledCase{"NoFill",
                   0,
                   1,
                   1,
                   1,
                   {"SetTextColor(0x0000FF)", "SelectStockObject(NULL_BRUSH)",
                    "SetBkMode(TRANSPARENT)", "SetROP2(R2_COPYPEN)",
                    "SelectObject(pen PS_SOLID 2 0x0000FF)", "Rectangle(10,20,50,40)",
                    "SetTextColor(0x000000)", "SetBkMode(OPAQUE)", "SetROP2(R2_COPYPEN)",
                    "SelectObject(BLACK_PEN)", "SelectObject(WHITE_BRUSH)"}},
        // Masked fill, then the outline again without the brush.
        StyledCase{"Translucent",
                   1,
                   0,
                   1,
                   1,
                   {"SetTextColor(0x0000FF)", "SelectObject(brush BS_SOLID 0x00FF00)",
                    "SetBkMode(TRANSPARENT)", "SetROP2(R2_MASKPEN)",
                    "SelectObject(pen PS_SOLID 2 0x0000FF)", "Rectangle(10,20,50,40)",
                    "SetROP2(R2_COPYPEN)", "SelectStockObject(NULL_BRUSH)",
                    "Rectangle(10,20,50,40)", "SetTextColor(0x000000)", "SetBkMode(OPAQUE)",
                    "SetROP2(R2_COPYPEN)", "SelectObject(BLACK_PEN)", "SelectObject(WHITE_BRUSH)"}},
        StyledCase{"OpaqueWithADashedOutline",
                   3,
                   0,
                   2,
                   1,
                   {"SetTextColor(0x0000FF)", "SelectObject(brush BS_SOLID 0x00FF00)",
                    "SetBkMode(OPAQUE)", "SetROP2(R2_COPYPEN)",
                    "SelectObject(pen PS_GEOMETRIC|PS_USERSTYLE|PS_ENDCAP_FLAT|PS_JOIN_ROUND 2 "
                    "0x0000FF {66,25})",
                    "Rectangle(10,20,50,40)", "SetTextColor(0x000000)", "SetBkMode(OPAQUE)",
                    "SetROP2(R2_COPYPEN)", "SelectObject(BLACK_PEN)", "SelectObject(WHITE_BRUSH)"}},
        // An opaque hatch paints its background in the fill colour, its lines
        // in the third colour.
        StyledCase{"OpaqueHatch",
                   6,
                   0,
                   1,
                   1,
                   {"SetTextColor(0x0000FF)", "SetBkColor(0x00FF00)",
                    "SelectObject(brush BS_HATCHED HS_DIAGCROSS 0xFF0000)", "SetBkMode(OPAQUE)",
                    "SetROP2(R2_COPYPEN)", "SelectObject(pen PS_SOLID 2 0x0000FF)",
                    "Rectangle(10,20,50,40)", "SetTextColor(0x000000)", "SetBkMode(OPAQUE)",
                    "SetROP2(R2_COPYPEN)", "SetBkColor(0xFFFFFF)", "SelectObject(BLACK_PEN)",
                    "SelectObject(WHITE_BRUSH)"}},
        StyledCase{"TransparentHatch",
                   9,
                   1,
                   1,
                   1,
                   {"SetTextColor(0x0000FF)", "SelectObject(brush BS_HATCHED HS_CROSS 0xFF0000)",
                    "SetBkMode(TRANSPARENT)", "SetROP2(R2_COPYPEN)",
                    "SelectObject(pen PS_SOLID 2 0x0000FF)", "Rectangle(10,20,50,40)",
                    "SetTextColor(0x000000)", "SetBkMode(OPAQUE)", "SetROP2(R2_COPYPEN)",
                    "SelectObject(BLACK_PEN)", "SelectObject(WHITE_BRUSH)"}},
        // Without styled pens: a fill pass with no pen, then the outline
        // dashed by the emulation (dashes 66, 25 along the rectangle).
        StyledCase{"EmulatedDashes",
                   4,
                   1,
                   2,
                   0,
                   {"SetTextColor(0x0000FF)",
                    "SelectObject(brush BS_HATCHED HS_BDIAGONAL 0xFF0000)",
                    "SetBkMode(TRANSPARENT)",
                    "SetROP2(R2_COPYPEN)",
                    "SelectObject(pen PS_NULL 2 0x0000FF)",
                    "Rectangle(10,20,50,40)",
                    "SelectObject(BLACK_PEN)",
                    "SelectObject(pen PS_SOLID 2 0x0000FF)",
                    "MoveTo(10,20)",
                    "LineTo(50,20)",
                    "MoveTo(50,20)",
                    "LineTo(50,40)",
                    "MoveTo(50,40)",
                    "LineTo(44,40)",
                    "MoveTo(19,40)",
                    "LineTo(10,40)",
                    "MoveTo(10,40)",
                    "LineTo(10,20)",
                    "SetTextColor(0x000000)",
                    "SetBkMode(OPAQUE)",
                    "SetROP2(R2_COPYPEN)",
                    "SelectObject(BLACK_PEN)",
                    "SelectObject(WHITE_BRUSH)"}},
        StyledCase{"EmulatedInvisibleLine",
                   0,
                   1,
                   0,
                   0,
                   {"SetTextColor(0x0000FF)", "SelectStockObject(NULL_BRUSH)",
                    "SetBkMode(TRANSPARENT)", "SetROP2(R2_COPYPEN)",
                    "SelectObject(pen PS_NULL 2 0x0000FF)", "Rectangle(10,20,50,40)",
                    "SetTextColor(0x000000)", "SetBkMode(OPAQUE)", "SetROP2(R2_COPYPEN)",
                    "SelectObject(BLACK_PEN)", "SelectObject(WHITE_BRUSH)"}}));

struct MaskCase {
    const char* name;
    int windowsNT;
    int lineType;
};

std::ostream& operator<<(std::ostream& out, const MaskCase& c) {
    return out << c.name;
}

class TranslucentFill : public testing::TestWithParam<MaskCase> {};

// Fill type 1 ANDs the fill colour into the background on both paths.
TEST_P(TranslucentFill, MasksTheBackground) {
    const MaskCase& c = GetParam();
    constexpr COLORREF kBackground = RGB(0, 255, 255);
    constexpr COLORREF kFill = RGB(255, 0, 255);
    FakeDocument document;
    CDrawDefaults settings;
    settings.m_bWindowsNT = c.windowsNT;
    TestShape shape(10, 10, 50, 50);
    shape.m_color = 0x000000;
    shape.m_fillType = 1;
    shape.m_fillColor = kFill;
    shape.m_lineType = c.lineType;
    // A 60 by 60 image leaves a 10-pixel margin around the 10..50 square.
    QImage image = Filled(60, 60, kBackground);
    {
        CImageDC dc(image);
        // A scale of 1.0 here, unlike 0.1 in DrawStyled above, so the outline reaches the image as
        // drawn pixels.
        shape.DrawStyled(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE, kClip);
    }
    EXPECT_EQ(At(image, 30, 30), RGB(0, 0, 255));
    // (11,11) sits just inside the outline, showing the fill reaches the edge.
    EXPECT_EQ(At(image, 11, 11), RGB(0, 0, 255));
    // Column 10 and row 49 are the outline, since a GDI rectangle from 10 to 50 stops one pixel
    // short of 50 on its right and bottom.
    EXPECT_EQ(At(image, 10, 30), 0x000000u);
    EXPECT_EQ(At(image, 30, 49), 0x000000u);
    EXPECT_EQ(At(image, 55, 30), kBackground);
}

// The mask must hold whether the outline is a solid pen, a styled dashed pen or the emulated
// dashes drawn after a null-pen fill.
INSTANTIATE_TEST_SUITE_P(Cases, TranslucentFill,
                         testing::Values(MaskCase{"StyledPen", 1, 1},
                                         MaskCase{"StyledDashedPen", 1, 2},
                                         MaskCase{"EmulatedDashes", 0, 2}));

// ---- The colour drawing entry

class ColourDraw : public testing::Test {
protected:
    // The two children differ only in position and layer, so each test can see which child a draw
    // mode reaches.
    ColourDraw() : m_shown(10, 10, 20, 20), m_hidden(30, 30, 40, 40) {
        m_hidden.m_layerName = "hidden";
        m_group.AddChild(&m_shown);
        m_group.AddChild(&m_hidden);
        // The group's own width and colour: the calls show a 3-pixel pen and the colour passed to
        // Draw, never 0x0000FF.
        m_group.m_lineWidth = 30;
        m_group.m_color = 0x0000FF;
    }

    // A fresh known context per call keeps each log separate, so a test may call Draw several
    // times.
    Calls Draw() {
        KnownRecordingDC dc;
        m_group.Draw(&m_document, &dc, 0, 0, 1.0, 0x00FF00, &m_settings, kClip);
        return dc.Calls();
    }

    FakeDocument m_document;
    CDrawDefaults m_settings;
    TestShape m_shown;
    TestShape m_hidden;
    TestGroup m_group;
};

// Only the child on the shown layer is drawn, with the group's width and the colour passed in; the
// brush and text colour are set once around all children and restored afterwards.
TEST_F(ColourDraw, DrawsTheChildrenOnShownLayersInOneColour) {
    EXPECT_EQ(Draw(), (Calls{"SelectStockObject(NULL_BRUSH)", "SetTextColor(0x00FF00)",
                             "SelectObject(pen PS_SOLID 3 0x00FF00)", "Rectangle(10,10,20,20)",
                             "SelectObject(BLACK_PEN)", "SelectObject(WHITE_BRUSH)",
                             "SetTextColor(0x000000)"}));
}

// In select mode 2, once "hidden" is marked shown, each child is drawn and then marked with a
// single-space TextOut in TRANSPARENT mode, and the stock pen goes back after each child.
TEST_F(ColourDraw, ModeTwoMarksEachChild) {
    m_settings.m_selectMode = 2;
    m_document.m_layerStates["hidden"] = 1;
    EXPECT_EQ(Draw(), (Calls{"SelectStockObject(NULL_BRUSH)", "SetTextColor(0x00FF00)",
                             "SelectObject(pen PS_SOLID 3 0x00FF00)", "Rectangle(10,10,20,20)",
                             "SetBkMode(TRANSPARENT)", "TextOut(0,0,\" \")", "SetBkMode(OPAQUE)",
                             "SelectObject(BLACK_PEN)", "SelectObject(pen PS_SOLID 3 0x00FF00)",
                             "Rectangle(30,30,40,40)", "SetBkMode(TRANSPARENT)",
                             "TextOut(0,0,\" \")", "SetBkMode(OPAQUE)", "SelectObject(BLACK_PEN)",
                             "SelectObject(WHITE_BRUSH)", "SetTextColor(0x000000)"}));
}

TEST_F(ColourDraw, SpecialFillInModeOneInverts) {
    m_settings.m_selectMode = 1;
    // Captured before the fill type changes, so it records mode 1 without the special fill.
    const Calls normal = Draw();
    m_group.m_fillType = 99;
    // The inverting recipe: a black brush, R2_NOT and TRANSPARENT mode, each undone after the
    // child is drawn.
    const Calls inverted = {"SetBkMode(TRANSPARENT)",
                            "SelectStockObject(BLACK_BRUSH)",
                            "SetTextColor(0xFFFF00)",
                            "SetROP2(R2_NOT)",
                            "SelectObject(pen PS_SOLID 3 0x00FF00)",
                            "Rectangle(10,10,20,20)",
                            "SelectObject(BLACK_PEN)",
                            "SetROP2(R2_COPYPEN)",
                            "SetBkMode(OPAQUE)",
                            "SelectObject(WHITE_BRUSH)",
                            "SetTextColor(0x000000)"};
    EXPECT_EQ(Draw(), inverted);
    m_group.m_fillType = 0;
    // Mode 3 inverts even with fill type 0, giving exactly the same log.
    m_settings.m_selectMode = 3;
    EXPECT_EQ(Draw(), inverted);
    // Shows that mode 1 without fill type 99 takes the ordinary path, starting with the null
    // brush.
    EXPECT_EQ(normal[0], "SelectStockObject(NULL_BRUSH)");
}

// With no children no pen is ever selected, so the log holds only the brush and text colour and
// their restores.
TEST(ColourDrawWithoutChildren, OnlySetsAndRestoresTheContext) {
    FakeDocument document;
    CDrawDefaults settings;
    TestShape shape(0, 0, 10, 10);
    KnownRecordingDC dc;
    shape.Draw(&document, &dc, 0, 0, 1.0, 0x00FF00, &settings, kClip);
    EXPECT_EQ(dc.Calls(), (Calls{"SelectStockObject(NULL_BRUSH)", "SetTextColor(0x00FF00)",
                                 "SelectObject(WHITE_BRUSH)", "SetTextColor(0x000000)"}));
}

// ---- Dash emulation output

TEST(DashEmulation, SegmentsDrawPairwiseAndNegateYInMetafiles) {
    // A dash of 4 and a gap of 3 along a 10-unit line: dash 0..4, gap 4..7, then a dash from 7 cut
    // off at 10.
    TestShape shape(0, 0, 1, 1);
    shape.m_dashes[0] = 4;
    shape.m_dashes[1] = 3;
    shape.m_dashCount = 2;
    const std::vector<DPOINT> chain = {{0, 5}, {10, 5}};
    shape.BuildDashSegments(chain.data(), static_cast<int>(chain.size()));
    CRecordingDC screen;
    // Each segment is drawn as its own MoveTo/LineTo pair.
    shape.DrawDashSegments(&screen);
    EXPECT_EQ(screen.Calls(), (Calls{"MoveTo(0,5)", "LineTo(4,5)", "MoveTo(7,5)", "LineTo(10,5)"}));
    CMetaFileDC metafile;
    // The same segments are replayed into a metafile, where every y is negated.
    shape.DrawDashSegments(&metafile);
    EXPECT_EQ(metafile.Calls(),
              (Calls{"MoveTo(0,-5)", "LineTo(4,-5)", "MoveTo(7,-5)", "LineTo(10,-5)"}));
}

TEST(DashEmulation, StepsDrawTheirRunsAsPolylines) {
    // Three dash values give an odd count, so the on/off pairs shift each cycle: (2,1), (1,2),
    // (1,1).
    TestShape shape(0, 0, 1, 1);
    shape.m_dashes[0] = 2;
    shape.m_dashes[1] = 1;
    shape.m_dashes[2] = 1;
    shape.m_dashCount = 3;
    const std::vector<DPOINT> chain = {{0, 0}, {8, 0}};
    // One point per unit step along the chain: 8 steps for a length of 8.
    shape.BuildUnitSteps(chain.data(), static_cast<int>(chain.size()));
    ASSERT_EQ(shape.m_dashPoints.GetSize(), 8);
    CRecordingDC screen;
    shape.DrawDashedSteps(&screen);
    // Steps 1..8; pairs (2, 1), (1, 2), (1, 1): runs 0-2, 3-4, 6-7.
    EXPECT_EQ(screen.Calls(),
              (Calls{"Polyline(1,0 2,0 3,0)", "Polyline(4,0 5,0)", "Polyline(7,0 8,0)"}));
    CMetaFileDC metafile;
    // Moving the first point to (1,3) makes the negation visible; the other points have y 0 and
    // look the same after it.
    shape.m_dashPoints[0] = POINT{1, 3};
    shape.DrawDashedSteps(&metafile);
    EXPECT_EQ(metafile.Calls().front(), "Polyline(1,-3 2,0 3,0)");
}

// ---- Brushes and grips

struct BrushCase {
    // A fill type and the brush style and hatch it should map to.
    int fillType;
    UINT style;
    ULONG hatch;
};

class FillBrush : public testing::TestWithParam<BrushCase> {};

// Every brush keeps the colour given; the hatch is checked only for hatched styles.
TEST_P(FillBrush, ByFillType) {
    CBrush brush;
    CRukEntity::CreateFillBrush(&brush, GetParam().fillType, 0x123456);
    LOGBRUSH description;
    ASSERT_TRUE(brush.GetLogBrush(&description));
    EXPECT_EQ(description.lbStyle, GetParam().style);
    EXPECT_EQ(description.lbColor, 0x123456u);
    if (GetParam().style == BS_HATCHED) {
        EXPECT_EQ(description.lbHatch, GetParam().hatch);
    }
}

// Fill types 4 to 9 map to the six hatch styles in turn; 1, 3 and the values outside that range,
// 10 and 99, give a solid brush.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillBrush,
    testing::Values(BrushCase{4, BS_HATCHED, HS_BDIAGONAL}, BrushCase{5, BS_HATCHED, HS_FDIAGONAL},
                    BrushCase{6, BS_HATCHED, HS_DIAGCROSS}, BrushCase{7, BS_HATCHED, HS_VERTICAL},
                    BrushCase{8, BS_HATCHED, HS_HORIZONTAL}, BrushCase{9, BS_HATCHED, HS_CROSS},
                    BrushCase{1, BS_SOLID, 0}, BrushCase{3, BS_SOLID, 0},
                    BrushCase{99, BS_SOLID, 0}, BrushCase{10, BS_SOLID, 0}));

// With two logical units per device pixel, five device units are ten logical units, so (100,100)
// gets the box 90..110 and (0,-20) the box -10..10 by -30..-10.
TEST(Grips, BoxesReachFiveDeviceUnitsEachWay) {
    KnownRecordingDC dc;
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    // Clears the mapping calls so the log holds only what DrawGripBoxes does.
    dc.ClearCalls();
    const POINT points[] = {{100, 100}, {0, -20}};
    CRukEntity::DrawGripBoxes(&dc, points, 2);
    EXPECT_EQ(
        dc.Calls(),
        (Calls{"SelectObject(pen PS_SOLID 1 0x0000FF)", "SelectStockObject(NULL_BRUSH)",
               "SetBkMode(TRANSPARENT)", "Rectangle(90,90,110,110)", "Rectangle(-10,-30,10,-10)",
               "SetBkMode(OPAQUE)", "SelectObject(WHITE_BRUSH)", "SelectObject(BLACK_PEN)"}));
}

// With the default mapping, offsets of (-4,-4) and (+20,-20) from the grip hit, while (+40,-40)
// and (-10,-10) miss.
TEST(Grips, HitAlongTheBandOfTheBoxDiagonal) {
    CRecordingDC dc;
    TestShape shape(0, 0, 1, 1);
    const POINT grip{100, 100};
    EXPECT_EQ(shape.HitGripBox(&dc, grip, POINT{100, 100}), 1);
    EXPECT_EQ(shape.HitGripBox(&dc, grip, POINT{96, 96}), 1);
    EXPECT_EQ(shape.HitGripBox(&dc, grip, POINT{120, 80}), 1);
    EXPECT_EQ(shape.HitGripBox(&dc, grip, POINT{140, 60}), 0);
    EXPECT_EQ(shape.HitGripBox(&dc, grip, POINT{90, 90}), 0);
}

} // namespace
