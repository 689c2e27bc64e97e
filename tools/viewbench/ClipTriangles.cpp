/*
 * Draws the clip picture into a metafile context. All the triangles go into one path through a
 * single PolyPolygon, and that path becomes the clip region. The blue rectangle is drawn only
 * after that, so it paints through the triangles alone. MetafileFile then closes the metafile and
 * writes it.
 */
#include "tools/viewbench/ClipTriangles.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CMetaFileDC.h"
#include "tools/viewbench/MetafileFile.h"

#include <vector>

namespace {

// The picture is 1000 x 400 units, cells of 2 x 2 units cover it, and each
// cell holds the triangle of its upper right half.
constexpr int kWidth = 1000;
constexpr int kHeight = 400;
constexpr int kCell = 2;
// 500 columns by 200 rows give 100,000 cells, each with one triangle.
constexpr int kColumns = kWidth / kCell;
constexpr int kRows = kHeight / kCell;

std::vector<POINT> TrianglePoints() {
    std::vector<POINT> points;
    points.reserve(std::size_t{3} * kColumns * kRows);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int x = column * kCell;
            const int y = row * kCell;
            // Three corners per cell with no closing point: (x, y), (x + 2, y) and (x + 2, y + 2).
            points.insert(points.end(), {{x, y}, {x + kCell, y}, {x + kCell, y + kCell}});
        }
    return points;
}

} // namespace

bool ClipTriangles::WriteMetafile(const std::filesystem::path& path) {
    CMetaFileDC dc;
    // Times 2540 over 96: 1000 units become 26458 in the frame and 400 become 10583.
    const RECT frame{0, 0, kWidth * 2540 / 96, kHeight * 2540 / 96};
    if (!dc.CreateEnhanced(nullptr, nullptr, &frame, "viewbench"))
        return false;
    const std::vector<POINT> points = TrianglePoints();
    const std::vector<int> counts(points.size() / 3, 3);
    dc.BeginPath();
    dc.PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()));
    dc.EndPath();
    // RGN_COPY replaces any earlier clip region with the path.
    dc.SelectClipPath(RGN_COPY);
    CBrush blue;
    blue.CreateSolidBrush(RGB(0, 0, 255));
    dc.SelectObject(&blue);
    dc.Rectangle(0, 0, kWidth, kHeight);
    return MetafileFile::CloseAndWrite(dc, path);
}
