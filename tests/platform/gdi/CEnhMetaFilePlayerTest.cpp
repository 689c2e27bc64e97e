/*
 * Checks the enhanced-metafile player against the drawing context it mirrors: a scene recorded
 * through a metafile context and played back must match, pixel for pixel, the same scene drawn
 * straight into an image. Builders make whole files (a scene of many record kinds, a small file to
 * damage, a clip-path file, an empty one). WithRecordBeforeTheEnd splices hand-built records in
 * front of the end-of-file record and keeps the header's byte and record counts true. PlayInto
 * runs one play into a QImage target. The tests cover the header, stretching the frame onto the
 * target, leaving the caller's context as it was, and world transforms. They also cover truncated,
 * damaged, mutated and extreme files, which must either finish or stop without drawing outside the
 * target.
 */
#include "platform/gdi/CEnhMetaFilePlayer.h"

#include "EmfTestFiles.h"
#include "GdiTestImages.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CEnhMetaFileImage.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/CStockObjects.h"
#include "platform/gdi/EmfDefs.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/HeapCount.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace EmfTestFiles;
using GdiTestImages::At;
using GdiTestImages::CountChanged;
using GdiTestImages::Filled;
using GdiTestImages::Row;

// Images start as white paper and the checks count pixels that differ from it; black is the ink
// the hand-made records and the small file's last pen leave.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

using Mapping = std::function<void(CDC&)>;

// y upwards as the document draws into metafiles.
void DocumentMapping(CDC& dc) {
    // Under this mapping logical x 0..400 lands on device x 0..200 and y 150..-150 on rows 0..150,
    // so (20, 140) falls on pixel (10, 5).
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 150);
    dc.SetWindowExt(400, -300);
    dc.SetViewportExt(200, 150);
}

// A drawing that uses every kind of record the metafile context writes.
void DrawScene(CDC& dc, const Mapping& mapping = DocumentMapping) {
    // The mapping comes first so every coordinate below is in its logical units; in a metafile
    // context it is recorded too, so the played and direct pictures share it.
    mapping(dc);

    CPen thick;
    thick.CreatePen(PS_SOLID, 6, RGB(200, 0, 0));
    CBrush hatch;
    hatch.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
    // The caller's pen and brush are kept so the end of the function can select them again.
    CPen* oldPen = dc.SelectObject(&thick);
    CBrush* oldBrush = dc.SelectObject(&hatch);
    dc.Rectangle(20, 140, 120, 60);
    dc.Ellipse(140, 140, 240, 60);
    const POINT star[5] = {{300, 140}, {330, 60}, {260, 110}, {340, 110}, {270, 60}};
    // WINDING fills the star's centre, where the edges cross; ALTERNATE below leaves the inner
    // square 40..60 by 0..20 as a hole in the outer square 20..80 by -20..40.
    dc.SetPolyFillMode(WINDING);
    dc.Polygon(star, 5);
    const POINT squares[8] = {{20, 40}, {80, 40}, {80, -20}, {20, -20},
                              {40, 20}, {60, 20}, {60, 0},   {40, 0}};
    const int counts[2] = {4, 4};
    dc.SetPolyFillMode(ALTERNATE);
    dc.SelectStockObject(GRAY_BRUSH);
    dc.PolyPolygon(squares, counts, 2);

    CPen dashed;
    const DWORD dashes[2] = {6, 3};
    // A geometric pen of width 2 with a user style of 6 units on and 3 off and flat ends, so the
    // dashes are recorded as an extended pen.
    dashed.ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 2,
                        LOGBRUSH{BS_SOLID, RGB(0, 160, 0), 0}, 2, dashes);
    dc.SelectObject(&dashed);
    const POINT chain[4] = {{100, 40}, {180, -40}, {260, 40}, {380, -60}};
    // The same four points drawn as a polyline and then as one cubic Bézier segment: start, two
    // control points, end.
    dc.Polyline(chain, 4);
    dc.PolyBezier(chain, 4);
    dc.SelectStockObject(BLACK_PEN);
    dc.MoveTo(0, -140);
    dc.LineTo(390, -100);
    dc.SetPixel(390, 140, RGB(255, 0, 255));

    // SaveDC and RestoreDC fence the clip, the XOR raster operation and the stock pen and brush,
    // so the drawing after them sees none of these.
    dc.SaveDC();
    // The clip covers the left half of the logical picture, so only the left part of the rectangle
    // outline inverts what lies under it.
    dc.IntersectClipRect(0, 150, 200, 0);
    dc.SetROP2(R2_XORPEN);
    dc.SelectStockObject(WHITE_PEN);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(100, 100, 300, -100);
    dc.RestoreDC(-1);

    // Three 40-unit bands along the bottom: one filled with the hatch brush, one solid, and one
    // where DSTINVERT inverts the pixels already there and ignores the brush.
    const RECT band{0, -130, 40, -150};
    dc.FillRect(&band, &hatch);
    const RECT solid{40, -130, 80, -150};
    dc.FillSolidRect(&solid, RGB(255, 200, 0));
    dc.PatBlt(80, -130, 40, -20, DSTINVERT);

    dc.SelectStockObject(LTGRAY_BRUSH);
    // StrokeAndFillPath closes the open triangle before filling it with the light grey brush and
    // stroking it with the black pen.
    dc.BeginPath();
    dc.MoveTo(300, -20);
    dc.LineTo(380, -20);
    dc.LineTo(340, -100);
    dc.EndPath();
    dc.StrokeAndFillPath();

    // A figure drawn on from the current position and closed, under a
    // world transform that halves it and turns it a quarter about (200, 0).
    dc.SaveDC();
    // World transforms are accepted only in advanced graphics mode, so the mode is set before the
    // transform.
    dc.SetGraphicsMode(GM_ADVANCED);
    // x' = x·eM11 + y·eM21 + eDx and y' = x·eM12 + y·eM22 + eDy, so (-40, -40) becomes (220, -20).
    const XFORM turn{0, 0.5F, -0.5F, 0, 200, 0};
    dc.SetWorldTransform(&turn);
    dc.BeginPath();
    dc.MoveTo(-40, -40);
    const POINT edges[2] = {{40, -40}, {40, 40}};
    dc.PolylineTo(edges, 2);
    const POINT bulge[3] = {{0, 80}, {-40, 60}, {-40, 40}};
    dc.PolyBezierTo(bulge, 3);
    dc.CloseFigure();
    dc.EndPath();
    dc.StrokeAndFillPath();
    const XFORM shift{1, 0, 0, 1, 0, 100};
    // Left multiplying applies the shift before the turn: (-40, 0) becomes (-40, 100) and then
    // (150, -20).
    dc.ModifyWorldTransform(&shift, MWT_LEFTMULTIPLY);
    dc.MoveTo(-40, 0);
    dc.PolylineTo(edges, 2);
    dc.Ellipse(-20, -10, 20, 10);
    // The restore drops the world transform and the advanced graphics mode set after the save.
    dc.RestoreDC(-1);

    // A fixed pixel size with antialiasing off gives glyphs whose pixels are either ink or paper.
    QFont face("DejaVu Sans");
    face.setPixelSize(24);
    face.setStyleStrategy(QFont::NoAntialias);
    CFont font;
    font.CreateFromQFont(face);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 128));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    dc.TextOut(20, -120, "Ruk\x95\x5C", 5); // "Ruk表" in CP932

    // Selecting the caller's objects again leaves none of the local font, pens or brush selected
    // when they are destroyed at the end of the function.
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// 200 x 150 pixels at 96 dpi: 53 x 40 mm.
const CDeviceCaps kReference(200, 150, 96, 96);
// The frame is in hundredths of a millimetre, as the metafile header keeps it; ReadsTheHeader
// checks that it comes back as the reference's 200 x 150 pixels.
const RECT kFrame{0, 0, 5300, 4000};

// Records the scene through a metafile context over the reference device and returns the closed
// file's bytes.
Bytes SceneFile(const Mapping& mapping = DocumentMapping) {
    CMetaFileDC dc(kReference);
    dc.CreateEnhanced(nullptr, nullptr, &kFrame, "Ruk");
    DrawScene(dc, mapping);
    return Close(dc);
}

// A small file whose records a test can damage.
Bytes SmallFile() {
    // A 40 x 30 pixel reference; the window extent 40 by -30 over a viewport of 40 by 30 turns y
    // upwards at one pixel per unit, so (1, -1) lands on pixel (1, 1).
    CMetaFileDC dc(CDeviceCaps(40, 30, 96, 96));
    const RECT frame{0, 0, 1100, 800};
    dc.CreateEnhanced(nullptr, nullptr, &frame, "Ruk");
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(40, -30);
    dc.SetViewportExt(40, 30);
    CPen pen;
    const DWORD dashes[2] = {2, 1};
    pen.ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 1, LOGBRUSH{BS_SOLID, RGB(255, 0, 0), 0}, 2,
                     dashes);
    CBrush brush;
    brush.CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    // The polygon, the two two-point figures of the poly-polygon, the curve and the clip region
    // all sit between SaveDC and RestoreDC, so the clip is recorded and then undone.
    dc.SaveDC();
    const POINT points[4] = {{1, -1}, {30, -5}, {20, -25}, {2, -20}};
    const int counts[2] = {2, 2};
    dc.Polygon(points, 4);
    dc.PolyPolygon(points, counts, 2);
    dc.PolyBezier(points, 4);
    CRgn region;
    region.CreateRectRgn(0, 0, 30, 20);
    dc.SelectClipRgn(&region);
    dc.RestoreDC(-1);
    QFont face("DejaVu Sans");
    face.setPixelSize(10);
    CFont font;
    font.CreateFromQFont(face);
    dc.SelectObject(&font);
    // After the restore, the text and the fills draw without the clip.
    dc.TextOut(2, -2, "Ab", 2);
    const RECT rect{20, -12, 28, -20};
    dc.FillRect(&rect, &brush);
    dc.FillSolidRect(&rect, RGB(0, 255, 0));
    // PATINVERT XORs the hatch brush into a 4 x 4 corner of the rectangle just filled.
    dc.PatBlt(20, -12, 4, -4, PATINVERT);
    dc.SelectStockObject(BLACK_PEN);
    return Close(dc);
}

// A small file that clips to a path of several figures under the winding
// rule and fills a hatched box through it.
Bytes ClipPathFile() {
    CMetaFileDC dc(CDeviceCaps(40, 30, 96, 96));
    const RECT frame{0, 0, 1100, 800};
    dc.CreateEnhanced(nullptr, nullptr, &frame, "Ruk");
    // WINDING decides which pixels are inside the clip where the three triangles overlap.
    dc.SetPolyFillMode(WINDING);
    const POINT points[9] = {{1, 1},   {20, 2}, {3, 25}, {15, 5}, {38, 9},
                             {30, 28}, {5, 5},  {35, 5}, {20, 20}};
    const int counts[3] = {3, 3, 3};
    dc.BeginPath();
    dc.PolyPolygon(points, counts, 3);
    dc.EndPath();
    // RGN_AND intersects the path with the current clip, and no clip was set before, so the clip
    // becomes the three triangles.
    dc.SelectClipPath(RGN_AND);
    CBrush brush;
    brush.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
    dc.SelectObject(&brush);
    // The rectangle covers the whole 40 x 30 picture, so only the hatch inside the triangles
    // shows.
    dc.Rectangle(0, 0, 40, 30);
    // A stock brush is selected last so the local brush is no longer selected when it is
    // destroyed.
    dc.SelectStockObject(BLACK_BRUSH);
    return Close(dc);
}

// Plays the whole file into the target rectangle of the image and returns Play's result, which the
// tests below expect to be false when the header is refused or a record stops the play.
bool PlayInto(QImage& image, const Bytes& file, const RECT& target) {
    CImageDC dc(image);
    CEnhMetaFilePlayer player(file.data(), file.size());
    return player.Play(dc, target);
}

// The file with one more record before the end-of-file record.
Bytes WithRecordBeforeTheEnd(Bytes file, const Bytes& record) {
    // The end-of-file record without a palette is the file's last 20 bytes, so the new record goes
    // right before it; then the header's total size (offset 48) and record count (offset 52) are
    // raised, e.g. by 24 bytes and one record for a rectangle.
    file.insert(file.end() - 20, record.begin(), record.end());
    PutDword(file, 48, static_cast<DWORD>(file.size()));
    PutDword(file, 52, Dword(file, 52) + 1);
    return file;
}

// One mapping to apply before the scene, with a name gtest prints for it.
struct MappingCase {
    const char* name;
    Mapping mapping;
};

// Lets gtest print a case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const MappingCase& c) {
    return out << c.name;
}

class PlayedPixels : public testing::TestWithParam<MappingCase> {};

// Draws the scene straight into an image, and also plays a metafile recorded under the same
// mapping; the two must be equal pixel for pixel.
TEST_P(PlayedPixels, AreThoseOfDrawingDirectly) {
    QImage direct = Filled(200, 150, kWhite);
    {
        CImageDC dc(direct);
        DrawScene(dc, GetParam().mapping);
    }
    const CEnhMetaFile metafile(SceneFile(GetParam().mapping));
    // The played image must come out at the direct image's 200 x 150 size before the pixels are
    // compared.
    const QImage played = CEnhMetaFileImage::Render(metafile);

    ASSERT_EQ(played.size(), direct.size());
    // More than 2000 inked pixels make sure the equality is not of two blank pictures.
    EXPECT_GT(CountChanged(direct, kWhite), 2000);
    EXPECT_TRUE(played == direct);
}

// The cases differ only in the mapping: text mode with shifted origins, isotropic mode with
// unequal extents, and a metric mode with y upwards.
INSTANTIATE_TEST_SUITE_P(CEnhMetaFilePlayerTest, PlayedPixels,
                         testing::Values(MappingCase{"document", DocumentMapping},
                                         MappingCase{"text with origins",
                                                     [](CDC& dc) {
                                                         // No map mode is set here, so text mode applies,
                                                         // with the window origin (-10, -80) placed on device
                                                         // pixel (5, 5).
                                                         dc.SetWindowOrg(-10, -80);
                                                         dc.SetViewportOrg(5, 5);
                                                     }},
                                         MappingCase{"isotropic",
                                                     [](CDC& dc) {
                                                         dc.SetMapMode(MM_ISOTROPIC);
                                                         dc.SetWindowOrg(0, 150);
                                                         dc.SetWindowExt(400, -300);
                                                         // The viewport is short in height; isotropic mode
                                                         // makes both axes use one scale, so the picture
                                                         // shrinks in x as well.
                                                         dc.SetViewportExt(200, 100);
                                                     }},
                                         MappingCase{"metric",
                                                     [](CDC& dc) {
                                                         dc.SetMapMode(MM_LOMETRIC);
                                                         // MM_LOMETRIC counts tenths of a millimetre with y
                                                         // upwards; the viewport origin puts logical y 0 on
                                                         // row 75, the middle of the picture.
                                                         dc.SetViewportOrg(0, 75);
                                                     }}),
                         [](const testing::TestParamInfo<MappingCase>& info) {
                             // Cases are named by index because their display names contain
                             // spaces, which gtest does not allow in test names.
                             return "case" + std::to_string(info.index);
                         });

// A frame of about 100 pixels stretched onto a 200-pixel target roughly doubles the picture: the
// box's left and top edges at 10 land on column and row 120, and its ink spans 19 pixels each way.
TEST(CEnhMetaFilePlayerTest, StretchesTheFrameOntoTheTarget) {
    CMetaFileDC dc(CDeviceCaps(100, 100, 96, 96)); // 26 mm
    const RECT frame{0, 0, 2600, 2600};
    dc.CreateEnhanced(nullptr, nullptr, &frame, "Ruk");
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    // Without a pen, GDI leaves out the right and bottom edges once more.
    dc.Rectangle(10, 10, 20, 20);
    const Bytes file = Close(dc);

    QImage image = Filled(300, 300, kWhite);
    ASSERT_TRUE(PlayInto(image, file, RECT{100, 100, 300, 300}));
    // Row 130 from column 115 to 144: five paper pixels, 19 inked and six paper.
    EXPECT_EQ(Row(image, 130, kWhite, 115, 145), ".....###################......");
    EXPECT_EQ(GdiTestImages::Column(image, 130, kWhite).substr(115, 30),
              ".....###################......");
    // 19 × 19 = 361 changed pixels in all, so nothing is drawn outside the box.
    EXPECT_EQ(CountChanged(image, kWhite), 19 * 19);
}

// The caller's context has its own map mode, pen and one saved level; after the play all three
// must be as they were.
TEST(CEnhMetaFilePlayerTest, LeavesTheContextAsItWas) {
    QImage image = Filled(50, 50, kWhite);
    CImageDC dc(image);
    dc.SetMapMode(MM_LOMETRIC);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    dc.SelectObject(&pen);
    dc.SaveDC();
    // A restore past the file's own saves must not reach the caller's.
    const Bytes file = WithRecordBeforeTheEnd(SceneFile(), Words({EMR_RESTOREDC, 12, -1}));
    CEnhMetaFilePlayer player(file.data(), file.size());
    EXPECT_TRUE(player.Play(dc, RECT{0, 0, 50, 50}));
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    // Exactly one saved level remains: the caller's own SaveDC restores once and a second restore
    // fails, so the file's extra restore of -1 reached none of it.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(CEnhMetaFilePlayerTest, ReadsTheHeader) {
    const Bytes file = SceneFile();
    CEnhMetaFilePlayer player(file.data(), file.size());
    ASSERT_TRUE(player.Header());
    // The description comes back as UTF-16 with its terminating zeros kept, five characters in
    // all.
    EXPECT_EQ(player.Header()->description, (std::u16string{u'R', u'u', u'k', 0, 0}));
    // fileSize is the header's total byte count and must equal the bytes handed to the player.
    EXPECT_EQ(player.Header()->fileSize, file.size());
    // FramePixels turns the header frame of 5300 by 4000 hundredths of a millimetre back into the
    // reference device's 200 x 150 pixels.
    const RECT pixels = player.FramePixels();
    EXPECT_EQ(Words({pixels.left, pixels.top, pixels.right, pixels.bottom}),
              Words({0, 0, 200, 150}));
}

TEST(CEnhMetaFilePlayerTest, PlaysAHeaderWithoutExtensionsOrDescription) {
    const Bytes file = SmallFile();
    // Keeps only the first 88 header bytes, the fixed part without extensions, then appends the
    // records, which start at the original header's size (offset 4).
    Bytes bare(file.begin(), file.begin() + 88);
    bare.insert(bare.end(), file.begin() + Dword(file, 4), file.end());
    // The header size, file size, description length (offset 60) and description offset (offset
    // 64) are rewritten so the shortened header stays consistent.
    PutDword(bare, 4, 88);
    PutDword(bare, 48, static_cast<DWORD>(bare.size()));
    PutDword(bare, 60, 0);
    PutDword(bare, 64, 0);
    CEnhMetaFilePlayer player(bare.data(), bare.size());
    ASSERT_TRUE(player.Header());
    // With no extension bytes there is nothing to set micrometres from, so it reads false.
    EXPECT_FALSE(player.Header()->micrometres);
    EXPECT_TRUE(player.Header()->description.empty());

    QImage original = Filled(40, 30, kWhite);
    QImage image = Filled(40, 30, kWhite);
    EXPECT_TRUE(PlayInto(original, file, RECT{0, 0, 40, 30}));
    EXPECT_TRUE(PlayInto(image, bare, RECT{0, 0, 40, 30}));
    EXPECT_GT(CountChanged(image, kWhite), 0);
    // The bare file must draw something, and exactly what the full file draws.
    EXPECT_TRUE(image == original);
}

TEST(CEnhMetaFilePlayerTest, SkipsRecordsOfUnknownKinds) {
    // A 16-byte record of kind 70 with two body words; splicing it in must change nothing in the
    // rendered picture.
    const Bytes comment = Words({70, 16, 4, 0x12345678});
    const Bytes file = WithRecordBeforeTheEnd(SceneFile(), comment);
    const CEnhMetaFile metafile(file);
    const CEnhMetaFile plain(SceneFile());
    EXPECT_TRUE(CEnhMetaFileImage::Render(metafile) == CEnhMetaFileImage::Render(plain));
}

TEST(CEnhMetaFilePlayerTest, StopsAtAHandleOutsideTheTableButKeepsWhatItDrew) {
    // Device pixels 32..39 across and 22..29 down, clear of the small drawing.
    const Bytes rectangle = Words({EMR_RECTANGLE, 24, 32, -22, 40, -30});
    // The rectangle alone, spliced into the sound file, inks pixel (32, 25), which shows the check
    // below would see it.
    QImage sound = Filled(40, 30, kWhite);
    EXPECT_TRUE(PlayInto(sound, WithRecordBeforeTheEnd(SmallFile(), rectangle), {0, 0, 40, 30}));
    EXPECT_EQ(At(sound, 32, 25), kBlack);

    // Selects object handle 99, beyond the file's handle table, just before the rectangle.
    const Bytes select = Words({EMR_SELECTOBJECT, 12, 99});
    const Bytes file =
        WithRecordBeforeTheEnd(WithRecordBeforeTheEnd(SmallFile(), select), rectangle);
    QImage image = Filled(40, 30, kWhite);
    // The play reports failure, keeps the small drawing already made, and never reaches the
    // rectangle after the bad select.
    EXPECT_FALSE(PlayInto(image, file, RECT{0, 0, 40, 30}));
    EXPECT_GT(CountChanged(image, kWhite), 0);
    EXPECT_EQ(At(image, 32, 25), kWhite);
}

TEST(CEnhMetaFilePlayerTest, RefusesAFileWithoutASoundHeader) {
    Bytes file = SmallFile();
    // Byte 0 is the low byte of the first record's type; 2 makes that record something other than
    // a header.
    file[0] = 2;
    QImage image = Filled(40, 30, kWhite);
    EXPECT_FALSE(PlayInto(image, file, RECT{0, 0, 40, 30}));
    // A refused file draws nothing, and Render gives a null image rather than a blank one.
    EXPECT_EQ(CountChanged(image, kWhite), 0);
    EXPECT_TRUE(CEnhMetaFileImage::Render(CEnhMetaFile(file)).isNull());
}

TEST(CEnhMetaFilePlayerTest, EveryTruncationPlaysWithoutHarm) {
    const Bytes file = SmallFile();
    const std::size_t headerSize = Dword(file, 4);
    // Every prefix from zero bytes up to the whole file is played; only the whole file may report
    // success.
    for (std::size_t length = 0; length <= file.size(); ++length) {
        Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        // The header claims the prefix, so the records themselves end early.
        if (length >= headerSize)
            PutDword(prefix, 48, static_cast<DWORD>(length));
        QImage image = Filled(40, 30, kWhite);
        // Prefixes shorter than the header keep the original size claim, larger than the bytes
        // given, and must be refused as well.
        EXPECT_EQ(PlayInto(image, prefix, RECT{0, 0, 40, 30}), length == file.size())
            << "length " << length;
    }
}

// Whatever a damaged record says, the play stays inside its target, and a
// byte "damaged" to its own value plays as the sound file.
TEST(CEnhMetaFilePlayerTest, EveryDamagedByteInTheRecordsPlaysWithoutHarm) {
    const Bytes file = SmallFile();
    // The target sits 10 pixels in from the top left of a 60 x 50 image, so any ink that escapes
    // the 40 x 30 target lands on paper that can be checked.
    const RECT target{10, 10, 50, 40};
    QImage sound = Filled(60, 50, kWhite);
    ASSERT_TRUE(PlayInto(sound, file, target));
    // Offsets run from the end of the header to the end of the file, so only record bytes are
    // damaged.
    for (std::size_t offset = Dword(file, 4); offset < file.size(); ++offset) {
        // Zero, the largest and smallest signed byte, and all ones push sizes, counts and
        // coordinates to their extremes.
        for (const BYTE value : {BYTE{0x00}, BYTE{0x7F}, BYTE{0x80}, BYTE{0xFF}}) {
            Bytes damaged = file;
            damaged[offset] = value;
            QImage image = Filled(60, 50, kWhite);
            const bool played = PlayInto(image, damaged, target);
            // The changed pixels inside the target and in the whole image are the same number only
            // when no pixel outside the target changed.
            EXPECT_EQ(CountChanged(image.copy(10, 10, 40, 30), kWhite), CountChanged(image, kWhite))
                << "ink outside the target, offset " << offset << " value " << int{value};
            // A value equal to the original byte leaves the file sound, so it must play and match
            // the undamaged picture.
            if (value == file[offset]) {
                EXPECT_TRUE(played) << "offset " << offset;
                EXPECT_TRUE(image == sound) << "offset " << offset;
            }
        }
    }
}

// An empty 40 x 30 file whose frame fills a 40 x 30 target pixel for pixel.
Bytes EmptyFile() {
    CMetaFileDC dc(CDeviceCaps(40, 30, 96, 96));
    const RECT frame{0, 0, 1100, 800};
    dc.CreateEnhanced(nullptr, nullptr, &frame, "Ruk");
    return Close(dc);
}

// A point of the 16-bit record forms as one word.
LONG Point16(int x, int y) {
    // y goes in the high word and x in the low, each cut to 16 bits: Point16(35, 5) is 5 · 65536 +
    // 35 = 327715, and -32768 becomes 0x8000.
    return static_cast<LONG>((static_cast<DWORD>(static_cast<WORD>(y)) << 16) |
                             static_cast<WORD>(x));
}

LONG FloatWord(float value) {
    // Keeps a float's bits unchanged in a 32-bit word, the form XFORM fields take in the records.
    return std::bit_cast<LONG>(value);
}

Bytes Joined(std::initializer_list<Bytes> records) {
    // Concatenates the records in the order given.
    Bytes joined;
    for (const Bytes& record : records)
        joined.insert(joined.end(), record.begin(), record.end());
    return joined;
}

// Most hand-made drawings start from (5, 5); a move-to record is 16 bytes, its type and size plus
// one point.
const Bytes kMoveTo5 = Words({EMR_MOVETOEX, 16, 5, 5});

struct HandMadeCase {
    const char* name;
    Bytes records;
    // Pixels the records must draw and pixels they must leave.
    std::vector<POINT> drawn;
    std::vector<POINT> left;
};

// Prints a case by its name in gtest's messages.
void PrintTo(const HandMadeCase& c, std::ostream* out) {
    *out << c.name;
}

class HandMadeRecords : public testing::TestWithParam<HandMadeCase> {};

// The records of each case are spliced into the empty file and played into 40 x 30 paper; the
// listed pixels must come out black or stay white.
TEST_P(HandMadeRecords, DrawWhatTheyDescribe) {
    const HandMadeCase& c = GetParam();
    QImage image = Filled(40, 30, kWhite);
    ASSERT_TRUE(PlayInto(image, WithRecordBeforeTheEnd(EmptyFile(), c.records), {0, 0, 40, 30}));
    for (const POINT& p : c.drawn)
        EXPECT_EQ(At(image, p.x, p.y), kBlack) << p.x << "," << p.y;
    for (const POINT& p : c.left)
        EXPECT_EQ(At(image, p.x, p.y), kWhite) << p.x << "," << p.y;
}

// Sizes count the 8-byte type and size, a 16-byte bounds rectangle and the body, so a count and
// two 16-bit points make 8 + 16 + 4 + 8 = 36 bytes. A curve-to takes its points in threes, so a
// count of 2 draws nothing. The flat matrix {1, 2, 2, 4} has determinant 1 · 4 − 2 · 2 = 0. Right
// multiplying maps (2, 2) and (5, 2) to (9, 4) and (15, 4). The block transfer's bitmap header
// sits at byte 108, and its two padded 24-bit rows sit at 148, ending the 156-byte record.
const std::vector<HandMadeCase> kHandMadeCases{
    HandMadeCase{"LinesToIn16Bits",
                 Joined({kMoveTo5, Words({EMR_POLYLINETO16, 36, 5, 5, 35, 25, 2, Point16(35, 5),
                                          Point16(35, 25)})}),
                 {{20, 5}, {35, 15}},
                 {{20, 15}}},
    HandMadeCase{"LinesToIn32Bits",
                 Joined({kMoveTo5, Words({EMR_POLYLINETO, 44, 5, 5, 35, 25, 2, 35, 5, 35, 25})}),
                 {{20, 5}, {35, 15}},
                 {{20, 15}}},
    // Control points on the line: the curve is the line itself.
    HandMadeCase{"CurveToIn16Bits",
                 Joined({kMoveTo5, Words({EMR_POLYBEZIERTO16, 40, 5, 5, 35, 5, 3, Point16(15, 5),
                                          Point16(25, 5), Point16(35, 5)})}),
                 {{10, 5}, {30, 5}},
                 {{10, 10}}},
    HandMadeCase{
        "CurveToIn32Bits",
        Joined({kMoveTo5, Words({EMR_POLYBEZIERTO, 52, 5, 5, 35, 5, 3, 15, 5, 25, 5, 35, 5})}),
        {{10, 5}, {30, 5}},
        {{10, 10}}},
    HandMadeCase{"CurveShortOfAPointDrawsNothing",
                 Joined({kMoveTo5, Words({EMR_POLYBEZIERTO16, 36, 5, 5, 35, 5, 2, Point16(15, 5),
                                          Point16(35, 5)})}),
                 {},
                 {{10, 5}, {30, 5}}},
    // The closing edge runs back along the diagonal.
    HandMadeCase{
        "ClosedFigureInAPath",
        Joined({Words({EMR_BEGINPATH, 8}), kMoveTo5,
                Words({EMR_POLYLINETO16, 36, 5, 5, 35, 25, 2, Point16(35, 5), Point16(35, 25)}),
                Words({EMR_CLOSEFIGURE, 8}), Words({EMR_ENDPATH, 8}),
                Words({EMR_STROKEPATH, 24, 5, 5, 35, 25})}),
        {{20, 5}, {35, 15}, {20, 15}},
        {{10, 20}}},
    HandMadeCase{
        "OpenFigureInAPath",
        Joined({Words({EMR_BEGINPATH, 8}), kMoveTo5,
                Words({EMR_POLYLINETO16, 36, 5, 5, 35, 25, 2, Point16(35, 5), Point16(35, 25)}),
                Words({EMR_ENDPATH, 8}), Words({EMR_STROKEPATH, 24, 5, 5, 35, 25})}),
        {{20, 5}, {35, 15}},
        {{20, 15}}},
    HandMadeCase{"WorldTransformDoubles",
                 Joined({Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(2), 0, 0, FloatWord(2), 0, 0}),
                         Words({EMR_MOVETOEX, 16, 2, 2}), Words({EMR_LINETO, 16, 10, 2})}),
                 {{5, 4}, {18, 4}},
                 {{5, 2}, {22, 4}}},
    // The shift acts first, then the doubling: 2 (x + 10).
    HandMadeCase{"WorldTransformLeftMultiplied",
                 Joined({Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(2), 0, 0, FloatWord(2), 0, 0}),
                         Words({EMR_MODIFYWORLDTRANSFORM, 36, FloatWord(1), 0, 0, FloatWord(1),
                                FloatWord(5), 0, MWT_LEFTMULTIPLY}),
                         Words({EMR_MOVETOEX, 16, 2, 2}), Words({EMR_LINETO, 16, 5, 2})}),
                 {{15, 4}, {19, 4}},
                 {{5, 4}, {9, 4}}},
    // The doubling acts first, then the shift: 2 x + 5.
    HandMadeCase{"WorldTransformRightMultiplied",
                 Joined({Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(2), 0, 0, FloatWord(2), 0, 0}),
                         Words({EMR_MODIFYWORLDTRANSFORM, 36, FloatWord(1), 0, 0, FloatWord(1),
                                FloatWord(5), 0, MWT_RIGHTMULTIPLY}),
                         Words({EMR_MOVETOEX, 16, 2, 2}), Words({EMR_LINETO, 16, 5, 2})}),
                 {{10, 4}, {14, 4}},
                 {{5, 4}, {16, 4}}},
    // A flat transform is refused and the one before stays.
    HandMadeCase{"FlatWorldTransformIsPassedOver",
                 Joined({Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(2), 0, 0, FloatWord(2), 0, 0}),
                         Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(1), FloatWord(2), FloatWord(2),
                                FloatWord(4), 0, 0}),
                         Words({EMR_MOVETOEX, 16, 2, 2}), Words({EMR_LINETO, 16, 10, 2})}),
                 {{5, 4}, {18, 4}},
                 {{5, 2}}},
    // A block transfer names its source from the top row: the lower
    // row of a bitmap kept bottom row first, black.
    HandMadeCase{"StretchBltSourceFromTheTop",
                 Joined({Words({EMR_STRETCHBLT, 156, 10, 10, 19, 19, 10, 10, 10, 10}),
                         Words({SRCCOPY, 0, 1, FloatWord(1), 0, 0, FloatWord(1), 0, 0, 0}),
                         Words({DIB_RGB_COLORS, 108, 40, 148, 8, 1, 1}),
                         Words({40, 1, 2, 1 | (24 << 16), BI_RGB, 8, 0, 0, 0, 0}),
                         Words({0x000000, 0xFFFFFF})}),
                 {{14, 14}},
                 {{25, 25}}},
    // A saved state keeps the transform it had.
    HandMadeCase{"WorldTransformRestored",
                 Joined({Words({EMR_SAVEDC, 8}),
                         Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(2), 0, 0, FloatWord(2), 0, 0}),
                         Words({EMR_RESTOREDC, 12, -1}), Words({EMR_MOVETOEX, 16, 2, 2}),
                         Words({EMR_LINETO, 16, 10, 2})}),
                 {{5, 2}},
                 {{5, 4}}}};

INSTANTIATE_TEST_SUITE_P(Table, HandMadeRecords, testing::ValuesIn(kHandMadeCases),
                         [](const testing::TestParamInfo<HandMadeCase>& info) {
                             // Each case is named by its own name, which has no spaces.
                             return std::string(info.param.name);
                         });

// Damaged and hostile files: mutated copies of a file of every record the
// metafile context writes, of a file that clips to a path, and of files of
// each record played by hand.
TEST(CEnhMetaFilePlayerTest, MutatedFilesPlayOrStopWithoutHarm) {
    // Adds a rotation, since 0.8² + 0.6² = 1, shifted by (3, 4), on top of the document mapping.
    const Mapping turned = [](CDC& dc) {
        DocumentMapping(dc);
        dc.SetGraphicsMode(GM_ADVANCED);
        const XFORM turn{0.8F, 0.6F, -0.6F, 0.8F, 3, 4};
        dc.SetWorldTransform(&turn);
    };
    // The seeds are the scene twice, plain and turned, the clip-path file, and the empty file with
    // each hand-made case spliced in.
    std::vector<Bytes> seeds{SceneFile(), SceneFile(turned), ClipPathFile()};
    for (const HandMadeCase& c : kHandMadeCases)
        seeds.push_back(WithRecordBeforeTheEnd(EmptyFile(), c.records));
    ByteMutator mutator(20261215);
    mutator.Feed(seeds, 2000, [](const Bytes& bytes) {
        QImage image = Filled(40, 30, kWhite);
        // The result is ignored: each mutated file only has to finish playing into its target,
        // whether it succeeds or stops.
        PlayInto(image, bytes, RECT{0, 0, 40, 30});
    });
}

// Transforms at the edges of what a float holds, under every shape.
TEST(CEnhMetaFilePlayerTest, ExtremeWorldTransformsPlayWithoutHarm) {
    const float huge = 3e38F;
    const float tiny = 1e-38F;
    // The shapes reach ±30000 logical units and the curve uses the 16-bit limits -32768 and 32767,
    // so each transform multiplies large coordinates.
    const Bytes shapes = Joined({Words({EMR_RECTANGLE, 24, -30000, -30000, 30000, 30000}),
                                 Words({EMR_ELLIPSE, 24, -30000, -30000, 30000, 30000}), kMoveTo5,
                                 Words({EMR_POLYBEZIERTO16, 40, 0, 0, 0, 0, 3, Point16(-32768, 5),
                                        Point16(32767, 5), Point16(35, -32768)}),
                                 Words({EMR_INTERSECTCLIPRECT, 24, -30000, -30000, 30000, 30000}),
                                 Words({EMR_SETPIXELV, 20, 30000, 30000, 0})});
    // All terms huge; all tiny; a tiny diagonal with huge turning terms; x huge and y tiny. Each
    // must still play to the end.
    for (const XFORM& world :
         {XFORM{huge, huge, -huge, huge, huge, -huge}, XFORM{tiny, 0, 0, tiny, 0, 0},
          XFORM{tiny, huge, -huge, tiny, 0, 0}, XFORM{huge, 0, 0, tiny, 0, 0}}) {
        const Bytes transform =
            Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(world.eM11), FloatWord(world.eM12),
                   FloatWord(world.eM21), FloatWord(world.eM22), FloatWord(world.eDx),
                   FloatWord(world.eDy)});
        QImage image = Filled(40, 30, kWhite);
        EXPECT_TRUE(PlayInto(image,
                             WithRecordBeforeTheEnd(EmptyFile(), Joined({transform, shapes})),
                             RECT{0, 0, 40, 30}));
    }
}

// A clip box turned under a large world transform became a region of one
// rectangle per scan line of its whole turned height, far beyond the
// picture: tens of seconds for a box 30,000 pixels high, and a clip that
// lost the picture for one beyond what a region's scan lines hold. The
// frame maps the file into the target at twice its size. The rectangles
// are the work: the clip now holds only those of the target's rows.
TEST(CEnhMetaFilePlayerTest, MendedAHugeTurnedClipBoxPlaysAtOnce) {
    // The angle is in radians for cos and sin; with the scale of 10, the clip box's edges land
    // ±15000 or ±3000000 units around the offset (20, 15), far beyond the picture.
    const float turn = 0.5235988F;
    const float scale = 10;
    for (const LONG half : {1500, 300000}) {
        // The stock-object flag 0x80000000 selects the black brush with no table handle; the box
        // -1..1 lands around (20, 15) after the transform, then at twice that, pixel (40, 30), in
        // the 80 x 60 image.
        const Bytes records =
            Joined({Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(scale * std::cos(turn)),
                           FloatWord(scale * std::sin(turn)), FloatWord(-scale * std::sin(turn)),
                           FloatWord(scale * std::cos(turn)), FloatWord(20), FloatWord(15)}),
                    Words({EMR_INTERSECTCLIPRECT, 24, -half, -half, half, half}),
                    Words({EMR_SELECTOBJECT, 12, static_cast<LONG>(0x80000000u | BLACK_BRUSH)}),
                    Words({EMR_RECTANGLE, 24, -1, -1, 1, 1})});
        QImage image = Filled(80, 60, kWhite);
        const Bytes file = WithRecordBeforeTheEnd(EmptyFile(), records);
        // The heap used during the play must stay below 1 MiB for both box sizes, so the clip's
        // size does not follow the turned box's height.
        const HeapCount heap;
        EXPECT_TRUE(PlayInto(image, file, RECT{0, 0, 80, 60}));
        ASSERT_LT(heap.Bytes(), 1u << 20) << half;
        EXPECT_EQ(At(image, 40, 30), kBlack) << half;
        // (2, 2) lies outside the small rectangle, so it stays white.
        EXPECT_EQ(At(image, 2, 2), kWhite) << half;
    }
}

TEST(CEnhMetaFilePlayerTest, ShortWorldTransformRecordStopsPlaying) {
    // A modify-world-transform record needs 36 bytes with its mode word; this one is 32 bytes and
    // must stop the play.
    const Bytes file = WithRecordBeforeTheEnd(
        EmptyFile(), Words({EMR_MODIFYWORLDTRANSFORM, 32, FloatWord(1), 0, 0, FloatWord(1), 0, 0}));
    QImage image = Filled(40, 30, kWhite);
    EXPECT_FALSE(PlayInto(image, file, RECT{0, 0, 40, 30}));
}

TEST(CEnhMetaFilePlayerTest, WorldTransformOfTheFileStaysInTheFile) {
    QImage image = Filled(40, 30, kWhite);
    CImageDC dc(image);
    const Bytes file = WithRecordBeforeTheEnd(
        EmptyFile(), Words({EMR_SETWORLDTRANSFORM, 32, FloatWord(3), 0, 0, FloatWord(3), 0, 0}));
    CEnhMetaFilePlayer player(file.data(), file.size());
    EXPECT_TRUE(player.Play(dc, RECT{0, 0, 40, 30}));
    // After the play the context is back in compatible mode, and a logical point maps to itself;
    // under the file's 3x transform, x 4 would become 12.
    EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
    POINT point{4, 4};
    dc.LPtoDP(&point);
    EXPECT_EQ(point.x, 4);
}

} // namespace
