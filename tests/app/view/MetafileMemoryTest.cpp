#include "ViewFixture.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CEnhMetaFile.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CStockObjects.h"
#include "tests/support/HeapCount.h"
#include "tests/support/PdfPages.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <ostream>
#include <vector>

namespace {

// The picture is 1000 x 400 units; the triangles, two to each cell of 2 x 2
// units, cover its left half, 500 x 400 units, row by row.
constexpr int kWidth = 1000;
constexpr int kHeight = 400;
constexpr int kCell = 2;
constexpr int kColumns = 250;
constexpr int kRows = 200;

// How the triangles are drawn.
enum class Triangles {
    None,
    // Filled black in one call, as chart and map writers draw them.
    Filled,
    // The same under the winding rule.
    FilledWinding,
    // The same with a black cross hatch.
    Hatched,
    // Taken as the clip path, then the whole picture filled black.
    ClipPath,
    // The same with the upper right triangle of each cell alone, the cells
    // over the whole picture: a clip whose pixels are a rectangle per row of
    // each triangle.
    ClipPathApart,
};

std::vector<POINT> TrianglePoints(bool apart) {
    std::vector<POINT> points;
    const int columns = apart ? kWidth / kCell : kColumns;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int x = column * kCell;
            const int y = row * kCell;
            points.insert(points.end(), {{x, y}, {x + kCell, y}, {x + kCell, y + kCell}});
            if (!apart)
                points.insert(points.end(), {{x, y}, {x + kCell, y + kCell}, {x, y + kCell}});
        }
    return points;
}

// A metafile of the picture's frame, with the triangles drawn in one call.
std::vector<BYTE> TriangleMetafile(Triangles triangles) {
    CMetaFileDC dc;
    const RECT frame{0, 0, kWidth * 2540 / 96, kHeight * 2540 / 96};
    dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr);
    dc.SelectStockObject(BLACK_BRUSH);
    CBrush hatch;
    hatch.CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
    if (triangles == Triangles::Hatched)
        dc.SelectObject(&hatch);
    if (triangles == Triangles::FilledWinding)
        dc.SetPolyFillMode(WINDING);
    const bool clip = triangles == Triangles::ClipPath || triangles == Triangles::ClipPathApart;
    if (clip)
        dc.BeginPath();
    if (triangles != Triangles::None) {
        const std::vector<POINT> points = TrianglePoints(triangles == Triangles::ClipPathApart);
        const std::vector<int> counts(points.size() / 3, 3);
        dc.PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()));
    }
    if (clip) {
        dc.EndPath();
        dc.SelectClipPath(RGN_COPY);
        dc.PatBlt(0, 0, kWidth, kHeight, BLACKNESS);
    }
    HENHMETAFILE metafile = dc.CloseEnhanced();
    std::vector<BYTE> bytes = metafile->Bytes();
    DeleteEnhMetaFile(metafile);
    return bytes;
}

class MetafileMemoryTest : public ViewFixture {
protected:
    // The paint runs on this thread, where its blocks are counted.
    MetafileMemoryTest() { QThreadPool::globalInstance()->setMaxThreadCount(1); }
    ~MetafileMemoryTest() override { QThreadPool::globalInstance()->setMaxThreadCount(m_threads); }

    // The bytes the open of the file and the first paint of the view take.
    std::size_t OpenAndPaint(const std::vector<BYTE>& bytes) {
        const QString path = m_folder.path() + "/chart.emf";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        const HeapCount heap;
        EXPECT_EQ(m_document.OpenMetafile(CString::FromFilePath(path)), 1);
        m_view.Redraw();
        return heap.Bytes();
    }

    // What printing the open file costs.
    struct Printed {
        std::size_t allocated = 0;
        qint64 pdfBytes = 0;
    };
    Printed Print() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath());
        const HeapCount heap;
        EXPECT_TRUE(m_view.PrintPage(printer));
        return Printed{heap.Bytes(), QFileInfo(PdfPath()).size()};
    }
    QString PdfPath() const { return m_folder.path() + "/chart.pdf"; }

    const int m_threads = QThreadPool::globalInstance()->maxThreadCount();
    QTemporaryDir m_folder;
    ScriptedDialogs m_dialogs;
};

// The paint held every figure of the call several times over: a Qt path,
// the painter's outline of it and a polygon per figure for the pen, some
// hundred times the file on each of the paint's threads. The figures now
// cost a few times their bytes in the file, and are drawn as one path
// draws them.
TEST_F(MetafileMemoryTest, ManyFiguresOpenInMemoryOfTheFilesSize_Mended) {
    const std::size_t empty = OpenAndPaint(TriangleMetafile(Triangles::None));
    const std::vector<BYTE> bytes = TriangleMetafile(Triangles::Filled);
    ASSERT_GT(bytes.size(), std::size_t{1} << 20);
    const std::size_t taken = OpenAndPaint(bytes);
    EXPECT_LE(taken, empty + 40 * bytes.size())
        << "bytes allocated, " << empty << " for the empty picture, by a file of " << bytes.size();
    // 1000 units span the 200 pixels of the drawing area from (10, 10);
    // the picture's 400 units are centred in its height.
    EXPECT_EQ(Pixel(60, 110), QColor(Qt::black));
    EXPECT_EQ(Pixel(160, 110), QColor(Qt::white));
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

// The other fills of the triangles held every figure as the alternate
// solid fill did: a winding or hatched fill took one Qt path of them all,
// and a clip path a Qt path, polygons and a region of each figure. Each
// costs a few times the file's bytes now, and shows the triangles on the
// left half.
struct TrianglesCase {
    const char* name;
    Triangles triangles;
};

void PrintTo(const TrianglesCase& c, std::ostream* os) {
    *os << c.name;
}

class ManyFiguresMemoryTest : public MetafileMemoryTest,
                              public ::testing::WithParamInterface<TrianglesCase> {};

TEST_P(ManyFiguresMemoryTest, OpenInMemoryOfTheFilesSize_Mended) {
    const std::size_t empty = OpenAndPaint(TriangleMetafile(Triangles::None));
    const std::vector<BYTE> bytes = TriangleMetafile(GetParam().triangles);
    ASSERT_GT(bytes.size(), std::size_t{1} << 20);
    const std::size_t taken = OpenAndPaint(bytes);
    EXPECT_LE(taken, empty + 40 * bytes.size())
        << "bytes allocated, " << empty << " for the empty picture, by a file of " << bytes.size();
    int left = 0;
    int right = 0;
    for (int y = 95; y < 125; ++y)
        for (int x = 15; x < 205; ++x)
            if (x < 105 || x > 115)
                (x < 110 ? left : right) += Pixel(x, y) == QColor(Qt::black);
    EXPECT_GT(left, 0);
    EXPECT_EQ(right, 0);
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

// A clip of many figures went to paper as its pixels at the printer's
// resolution, a rectangle for each row of each figure: 30 MB of PDF for
// this file, and some hundred times the file in memory on the way. Paper
// takes the figures' outline now, and shows the fill through them only.
TEST_F(MetafileMemoryTest, ClipOfManyFiguresPrintsInMemoryOfTheFilesSize_Mended) {
    OpenAndPaint(TriangleMetafile(Triangles::None));
    const Printed empty = Print();
    const std::vector<BYTE> bytes = TriangleMetafile(Triangles::ClipPathApart);
    ASSERT_GT(bytes.size(), std::size_t{1} << 20);
    OpenAndPaint(bytes);
    const Printed printed = Print();
    EXPECT_LE(printed.allocated, empty.allocated + 40 * bytes.size())
        << "bytes allocated, " << empty.allocated << " for the empty picture, by a file of "
        << bytes.size();
    EXPECT_LE(printed.pdfBytes, empty.pdfBytes + static_cast<qint64>(2 * bytes.size()))
        << "bytes of PDF, " << empty.pdfBytes << " for the empty picture";
    // At 300 dpi a cell of the picture is some pixels a side.
    const QImage page = RenderPdfPage(PdfPath(), 300);
    ASSERT_FALSE(page.isNull());
    QRect black;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) == qRgb(0, 0, 0))
                black |= QRect(x, y, 1, 1);
    ASSERT_GT(black.width(), 1000) << "the picture is printed";
    EXPECT_NEAR(black.width() * 2, black.height() * 5, black.height() / 4) << "the whole picture";
    // The fill shows in the upper right half of each cell, and paper in the
    // lower left half: sampled a quarter of a cell from two corners.
    const double cell = black.width() / (kWidth / static_cast<double>(kCell));
    int cells = 0;
    int shown = 0;
    for (int row = 0; row < kRows; row += 7)
        for (int column = 0; column < kWidth / kCell; column += 7) {
            const double left = black.left() + column * cell;
            const double top = black.top() + row * cell;
            const QPoint upperRight(static_cast<int>(left + 0.75 * cell),
                                    static_cast<int>(top + 0.25 * cell));
            const QPoint lowerLeft(static_cast<int>(left + 0.25 * cell),
                                   static_cast<int>(top + 0.75 * cell));
            ++cells;
            shown += page.pixel(upperRight) == qRgb(0, 0, 0) &&
                     page.pixel(lowerLeft) == qRgb(255, 255, 255);
        }
    EXPECT_GE(shown, cells * 95 / 100) << "cells showing the fill through the triangle only";
}

INSTANTIATE_TEST_SUITE_P(Triangles, ManyFiguresMemoryTest,
                         ::testing::Values(TrianglesCase{"WindingFill", Triangles::FilledWinding},
                                           TrianglesCase{"HatchedFill", Triangles::Hatched},
                                           TrianglesCase{"ClipPath", Triangles::ClipPath}),
                         [](const ::testing::TestParamInfo<TrianglesCase>& info) {
                             return info.param.name;
                         });

} // namespace
