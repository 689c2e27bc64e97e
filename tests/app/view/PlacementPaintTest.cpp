// A drawing of block placements paints at the cost of the lines it shows: a
// placement sets no pixel itself (its children are entities of the document
// and draw through their layers), so the paint's walk hands the bands the
// lines in view and nothing more, and draws each of them once. Placements
// are laid out on a grid, nested some levels deep, fitted and zoomed in so
// that part of them falls out of view.

#include "ImportedViewFixture.h"

#include "app/CEntityBands.h"
#include "entities/CEntityDrawer.h"
#include "entities/CRukEntity.h"
#include "entities/CRukLayer.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDeviceCaps.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/RectFunctions.h"
#include "por/PorBlockWriter.h"
#include "tests/entities/ContainerRecords.h"
#include "tests/por/PorTestData.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Drawing units of a grid cell; the block's line spans most of its cell.
constexpr LONG kCell = 1000;

struct PlacementCase {
    std::string name;
    int viewOrder;
    // Placements on a grid of grid x grid cells.
    int grid;
    // Levels of placements down to the line: 1 places the line itself,
    // each further level places the next fanOut times.
    int levels;
    int fanOut;
    // 1 keeps the fit; less zooms in about the centre.
    double zoom;
};

void PrintTo(const PlacementCase& placement, std::ostream* out) {
    *out << placement.name;
}

// The size of a placement of that many levels: each level lays its copies
// of the next across and up in turn.
SIZE PlacementSize(int levels, int fanOut) {
    SIZE size{kCell, kCell};
    for (int level = 2; level <= levels; ++level)
        (level % 2 == 0 ? size.cx : size.cy) *= fanOut;
    return size;
}

// A placement of that many levels at the corner, its children already
// placed, as the plug-ins write them.
RecordBytes Placement(int levels, int fanOut, POINT corner) {
    if (levels == 1)
        return InsertRecord(
            "", "0",
            {LineRecord("", "0", corner, POINT{corner.x + kCell * 4 / 5, corner.y + kCell / 3})});
    PorRecordBuilder record(PorInsert::Type);
    const SIZE step = PlacementSize(levels - 1, fanOut);
    for (int i = 0; i < fanOut; ++i) {
        const POINT at = levels % 2 == 0 ? POINT{corner.x + i * step.cx, corner.y}
                                         : POINT{corner.x, corner.y + i * step.cy};
        record.Append(PorInsert::Children, Placement(levels - 1, fanOut, at));
    }
    record.Set(PorInsert::Id, "");
    record.Set(PorInsert::Layer, "0");
    return RecordBytes(record.Bytes().begin(), record.Bytes().end());
}

std::vector<BYTE> Drawing(const PlacementCase& placement) {
    const SIZE size = PlacementSize(placement.levels, placement.fanOut);
    PorBlockWriter block;
    block.Append(MakeHeader());
    block.Append(MakeLayer("0", 1));
    for (int row = 0; row < placement.grid; ++row)
        for (int column = 0; column < placement.grid; ++column)
            block.Append(Placement(placement.levels, placement.fanOut,
                                   POINT{column * size.cx, row * size.cy}));
    block.Append(MakeEnd());
    const auto data = block.Data();
    return std::vector<BYTE>(data.begin(), data.end());
}

// Calls of a recording context that put a line's pixels.
int LineCalls(const CRecordingDC& dc) {
    int lines = 0;
    for (const std::string& call : dc.Calls()) {
        const std::string_view name = std::string_view(call).substr(0, call.find('('));
        if (name == "LineTo" || name == "Polyline" || name == "PolylineTo")
            ++lines;
    }
    return lines;
}

class PlacementPaintTest : public ImportedViewFixture<PlacementCase> {
protected:
    PlacementPaintTest() : ImportedViewFixture(kWidth, kHeight) {}

    // The cull rectangle of a paint of the whole view, in view space.
    RECT ViewClip() {
        QImage picture(kWidth, kHeight, QImage::Format_RGB32);
        CImageDC dc(picture);
        m_view.PrepareDC(&dc);
        RECT clip{};
        dc.GetClipBox(&clip);
        return NormalizedRect(clip);
    }

    // The document's lines, and those of them whose box meets the clip.
    void CountLines(const RECT& clip, int* lines, int* inView) const {
        *lines = 0;
        *inView = 0;
        for (POSITION position = m_document.m_objects.GetHeadPosition(); position;) {
            const auto* object =
                static_cast<const CRukEntity*>(m_document.m_objects.GetNext(position));
            if (object->GetKind() != kKindLine)
                continue;
            ++*lines;
            if (CRukLayer::MeetsClip(*object, clip, m_document.m_extent.m_minX,
                                     m_document.m_extent.m_minY, m_document.m_scaleX))
                ++*inView;
        }
    }
};

TEST_P(PlacementPaintTest, VisitsAndDrawsOnlyTheLinesInView) {
    const PlacementCase& placement = GetParam();
    m_settings.m_viewOrder = placement.viewOrder;
    ASSERT_TRUE(ImportPor(Drawing(placement)));
    if (placement.zoom != 1.0)
        m_view.ZoomByFactor(placement.zoom);
    const RECT clip = ViewClip();
    int lines = 0;
    int inView = 0;
    CountLines(clip, &lines, &inView);
    ASSERT_GT(inView, 0);
    if (placement.zoom != 1.0)
        ASSERT_LT(inView, lines) << "the zoom leaves some lines out of view";
    else
        ASSERT_EQ(inView, lines);

    CEntityBands bands(std::vector<RECT>{clip});
    bands.Collect(m_document, clip, m_settings, false);
    int visited = 0;
    bands.ForEach(0, [&visited](const CRukEntity&, double, BOOL) { ++visited; });
    EXPECT_EQ(visited, inView) << "objects the paint visits, of " << lines << " lines";

    CRecordingDC dc(CDeviceCaps(kWidth, kHeight));
    m_view.PrepareDC(&dc);
    const CEntityDrawer drawer(&m_document, &dc, clip, m_document.m_extent.m_minX,
                               m_document.m_extent.m_minY, m_document.m_scaleX, &m_settings);
    bands.Draw(0, drawer);
    EXPECT_EQ(LineCalls(dc), inView) << "lines the paint draws";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementPaintTest,
    ::testing::Values(PlacementCase{"grid_fitted", 1, 12, 1, 1, 1.0},
                      PlacementCase{"grid_zoomed_in", 1, 12, 1, 1, 0.4},
                      PlacementCase{"grid_by_layer_zoomed_in", 0, 12, 1, 1, 0.4},
                      PlacementCase{"nested_fitted", 1, 2, 4, 3, 1.0},
                      PlacementCase{"nested_zoomed_in", 1, 2, 4, 3, 0.4},
                      PlacementCase{"nested_by_layer_zoomed_in", 0, 2, 4, 3, 0.4}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

} // namespace
