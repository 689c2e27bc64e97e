// A picture of two pixels by two, black on the left and white on the right,
// with a red line drawn on its colour edge, zoomed with the wheel one step
// at a time about a point of the line, 1 to 40 steps: at every zoom each
// row shows one colour up to the line and the other after it. Upright, as
// the picture opened as the drawing, that holds device pixel for device
// pixel; turned by a quarter or by 30 degrees in a frame of its own, the
// colour edge stays within a device pixel of the line. The picture comes as
// other programs write it: a 24-bit and a 16-bit BMP, an LZW-compressed
// TIFF and a one-bit Group 4 TIFF. A quarter turn went through a fixed-point
// stretch of the enlarged picture and left the edge two pixels off the line
// from the tenth step on.
#include "ImportedViewFixture.h"
#include "PictureFiles.h"
#include "ViewEvents.h"

#include "entities/CRukIFrame.h"
#include "entities/CRukLine.h"

#include <QImage>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
// The background: neither side of the picture.
constexpr COLORREF kBackground = RGB(0, 160, 0);
constexpr QRgb kBackgroundShown = qRgb(0, 160, 0);
constexpr int kSteps = 40;

using picturefiles::Format;

struct EdgeCase {
    std::string name;
    Format format;
    // The turn of the picture, counter-clockwise in the drawing.
    int degrees;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

// The first and last column of the first run of that colour in the row;
// -1, -1 when none.
std::pair<int, int> RunOf(const QImage& image, int row, QRgb colour) {
    int first = 0;
    while (first < image.width() && image.pixel(first, row) != colour)
        ++first;
    if (first == image.width())
        return {-1, -1};
    int last = first;
    while (last + 1 < image.width() && image.pixel(last + 1, row) == colour)
        ++last;
    return {first, last};
}

// The image with its rows and columns swapped.
QImage Transposed(const QImage& image) {
    QImage swapped(image.height(), image.width(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            swapped.setPixel(y, x, image.pixel(x, y));
    return swapped;
}

class PictureEdgeZoom : public ImportedViewFixture<EdgeCase> {
protected:
    PictureEdgeZoom() : ImportedViewFixture(420, 320) { m_settings.m_bkColor = kBackground; }

    // The screen widens 16-bit pixels by shifting each channel up.
    QRgb White() const {
        return GetParam().format == Format::Bmp16 ? qRgb(248, 248, 248) : qRgb(255, 255, 255);
    }

    // A quarter turn lays the colour edge across the window: its columns
    // are looked at as rows then, so that the line always runs down.
    bool Across() const { return GetParam().degrees == 90; }

    QImage Shown() const {
        const QImage shown = m_view.Surface().convertToFormat(QImage::Format_RGB32);
        return Across() ? Transposed(shown) : shown;
    }

    QPoint OnWindow(int column, int row) const {
        return Across() ? QPoint(row, column) : QPoint(column, row);
    }

    void OpenWithEdgeLine() {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, kBlack);
        picture.setPixel(0, 1, kBlack);
        const Format format = GetParam().format;
        const QString path =
            m_folder.filePath(QStringLiteral("edge") + picturefiles::ExtensionOf(format));
        ASSERT_TRUE(picturefiles::Write(picture, path, format));
        ASSERT_EQ(m_document.OpenRaster(CString::FromFilePath(path)), 1);
        if (GetParam().degrees == 0)
            AddUprightLine();
        else
            TurnWithLine(*static_cast<CRukIFrame*>(m_document.m_objects.GetHead()));
        m_view.ZoomFit(m_settings.m_useSheetExtent);
    }

    // The line from the picture's lower to its upper side.
    void AddUprightLine() {
        const CDocExtent extent = m_document.m_extent;
        const int middle = (extent.m_minX + extent.m_maxX) / 2;
        AddLine(POINT{middle, extent.m_minY}, POINT{middle, extent.m_maxY});
    }

    // The picture's frame turned about its middle, its corners held to
    // whole units with its x axis halved exactly, and the line from the
    // middle of its lower side to that of its upper side.
    void TurnWithLine(CRukIFrame& frame) {
        const double turn = GetParam().degrees * std::numbers::pi / 180;
        const LONG side = frame.m_maxX - frame.m_minX;
        const LONG acrossX = 2 * std::lround(side / 2.0 * std::cos(turn));
        const LONG acrossY = 2 * std::lround(side / 2.0 * std::sin(turn));
        const LONG upX = std::lround(-side * std::sin(turn));
        const LONG upY = std::lround(side * std::cos(turn));
        const LONG middleX = (frame.m_minX + frame.m_maxX) / 2;
        const LONG middleY = (frame.m_minY + frame.m_maxY) / 2;
        const POINT lowerLeft{middleX - acrossX / 2 - upX / 2, middleY - acrossY / 2 - upY / 2};
        const POINT upperLeft{lowerLeft.x + upX, lowerLeft.y + upY};
        const POINT corners[] = {lowerLeft, upperLeft,
                                 POINT{upperLeft.x + acrossX, upperLeft.y + acrossY},
                                 POINT{lowerLeft.x + acrossX, lowerLeft.y + acrossY}};
        frame.m_points.SetSize(0);
        for (const POINT& corner : corners)
            frame.m_points.Add(corner);
        frame.RecalcExtents();
        AddLine(POINT{lowerLeft.x + acrossX / 2, lowerLeft.y + acrossY / 2},
                POINT{upperLeft.x + acrossX / 2, upperLeft.y + acrossY / 2});
    }

    void AddLine(POINT from, POINT to) {
        auto* line = new CRukLine;
        line->m_layerName = "edge";
        line->m_color = line->m_savedColor = RGB(255, 0, 0);
        line->m_x1 = from.x;
        line->m_y1 = from.y;
        line->m_x2 = to.x;
        line->m_y2 = to.y;
        line->RecalcExtents();
        m_document.AddEntity(line);
        m_document.AddToLayer(line);
    }

    // Each row the line crosses shows `before` from the line back to the
    // background or the window's edge and `after` from it on; a turned
    // picture's edge may lie a device pixel beside the line's, so the pixel
    // next to the line may show either there. Rows where the picture lies
    // on one side of the line only are its ends; all but a few rows of the
    // line show the picture on both sides.
    ::testing::AssertionResult SidesKept(const QImage& shown, QRgb before, QRgb after) const {
        const int slack = GetParam().degrees == 0 ? 0 : 1;
        int lineRows = 0;
        int rows = 0;
        for (int y = 0; y < shown.height(); ++y) {
            const auto [first, last] = RunOf(shown, y, kRed);
            if (first < 0)
                continue;
            ++lineRows;
            const auto picture = [&](int x) {
                return x >= 0 && x < shown.width() && shown.pixel(x, y) != kBackgroundShown;
            };
            if (!picture(first - 1 - slack) || !picture(last + 1 + slack))
                continue;
            ++rows;
            for (int x = first - 1; picture(x); --x) {
                const QRgb colour = shown.pixel(x, y);
                if (colour != before && !(x >= first - slack && colour == after))
                    return ::testing::AssertionFailure()
                           << "row " << y << ", line from " << first << " to " << last
                           << ": column " << x << " is " << std::hex << colour;
            }
            for (int x = last + 1; picture(x); ++x) {
                const QRgb colour = shown.pixel(x, y);
                if (colour != after && !(x <= last + slack && colour == before))
                    return ::testing::AssertionFailure()
                           << "row " << y << ", line from " << first << " to " << last
                           << ": column " << x << " is " << std::hex << colour;
            }
        }
        const int ends = GetParam().degrees == 0 ? 1 : 6;
        if (rows == 0 || rows < lineRows - ends)
            return ::testing::AssertionFailure() << "the picture shows on both sides of " << rows
                                                 << " of " << lineRows << " rows of the line";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(PictureEdgeZoom, BlackAndWhiteStayOnTheirSidesOfTheLine) {
    OpenWithEdgeLine();
    const QImage fitted = Shown();
    // The point zoomed into: on the line, a little below its upper end.
    int top = 0;
    while (top < fitted.height() && RunOf(fitted, top, kRed).first < 0)
        ++top;
    ASSERT_LT(top, fitted.height());
    const int row = top + 30;
    const int fittedLine = RunOf(fitted, row, kRed).first;
    ASSERT_GE(fittedLine, 3);
    // Black lies on the line's left upright, on either side turned.
    const QRgb before = fitted.pixel(fittedLine - 3, row);
    ASSERT_TRUE(before == kBlack || before == White()) << std::hex << before;
    const QRgb after = before == kBlack ? White() : kBlack;
    EXPECT_TRUE(SidesKept(fitted, before, after)) << "fitted";
    for (int step = 1; step <= kSteps; ++step) {
        // The cursor on the line, wherever the last step left it.
        const int line = RunOf(Shown(), row, kRed).first;
        ASSERT_GE(line, 0) << "step " << step;
        SendWheel(m_view, OnWindow(line, row), 120);
        ASSERT_TRUE(SidesKept(Shown(), before, after)) << "step " << step;
    }
    // Zoomed in as far as the view goes, the picture fills the window.
    const QImage shown = Shown();
    int background = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            background += shown.pixel(x, y) == kBackgroundShown ? 1 : 0;
    EXPECT_EQ(background, 0);
}

std::vector<EdgeCase> EdgeCases() {
    static const struct {
        const char* name;
        Format format;
    } formats[] = {{"Bmp24", Format::Bmp24},
                   {"Bmp16", Format::Bmp16},
                   {"LzwTiff", Format::LzwTiff},
                   {"OneBitTiff", Format::OneBitTiff}};
    static const struct {
        const char* name;
        int degrees;
    } turns[] = {{"Upright", 0}, {"TurnedQuarter_Mended", 90}, {"Turned30", 30}};
    std::vector<EdgeCase> cases;
    for (const auto& format : formats)
        for (const auto& turn : turns)
            cases.push_back(
                EdgeCase{std::string(format.name) + turn.name, format.format, turn.degrees});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureEdgeZoom, ::testing::ValuesIn(EdgeCases()),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return info.param.name;
                         });

} // namespace
