// The bands of a paint are sorted on several threads, each taking a run of
// the pass; whatever the runs, each band must hold, in the pass's order, the
// very objects the one-thread pass draws whose box meets the band.

#include "ViewFixture.h"

#include "app/CEntityBands.h"
#include "entities/CRukEntity.h"
#include "entities/CRukLayer.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Drawn {
    const CRukEntity* entity;
    double patternFactor;
    BOOL drawBlack;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

// What the one-thread pass hands on, with the boxes.
class Recorder final : public CDrawnEntitySink {
public:
    void Add(const CRukEntity& entity, const RECT& box, double patternFactor,
             BOOL drawBlack) override {
        m_drawn.push_back(Drawn{&entity, patternFactor, drawBlack});
        m_boxes.push_back(box);
    }

    std::vector<Drawn> m_drawn;
    std::vector<RECT> m_boxes;
};

struct PassCase {
    std::string name;
    int viewOrder;
    int showRedlines;
    int mono;
};

void PrintTo(const PassCase& pass, std::ostream* out) {
    *out << pass.name;
}

class EntityBandsTest : public ViewFixture, public ::testing::WithParamInterface<PassCase> {
protected:
    // Lines and redlines over four layers, one of them hidden and one drawn
    // black by its layer, lying all over the drawing so that the bands take
    // different objects; two redlines are parts their owners draw. A layer
    // without objects lies between the fixture's two and the rest, so that
    // a run walks over an empty list of the layer pass.
    EntityBandsTest() {
        auto* empty = new CRukLayer;
        empty->m_name = "empty";
        m_document.m_layers.Add(empty);
        const char* layers[] = {"across", "up", "third", "hidden"};
        for (int i = 0; i < 60; ++i) {
            const int x = (i * 137) % 1000;
            const int y = (i * 61) % 1000;
            const char* layer = layers[i % 4];
            CRukLine* line = i % 3 == 2 ? Redline(layer, kGreen, x, y, x + 40, y + 90)
                                        : Line(layer, kRed, x, y, x + 90, y + 20);
            if (i == 14 || i == 29)
                line->m_childFlag = 3;
        }
        m_document.FindLayer("third")->m_monochrome = 1;
        Hide("hidden");
        m_view.ZoomFit(1);
    }
};

TEST_P(EntityBandsTest, EveryRunLengthSortsTheObjectsOfTheOneThreadPass) {
    const PassCase& pass = GetParam();
    m_settings.m_viewOrder = pass.viewOrder;
    m_settings.m_showRedlines = pass.showRedlines;
    m_settings.m_mono = pass.mono;
    const RECT whole{-1000000, -1000000, 1000000, 1000000};
    Recorder oneThread;
    m_document.CollectEntities(whole, m_settings, false, oneThread);
    ASSERT_GT(oneThread.m_drawn.size(), 20U);
    // Three overlapping bands across the middle of what was drawn.
    LONG top = oneThread.m_boxes.front().top;
    LONG bottom = oneThread.m_boxes.front().bottom;
    for (const RECT& box : oneThread.m_boxes) {
        top = std::min(top, box.top);
        bottom = std::max(bottom, box.bottom);
    }
    const LONG third = (bottom - top) / 3;
    const std::vector<RECT> clips = {RECT{whole.left, top, whole.right, top + third},
                                     RECT{whole.left, top + third - 5, whole.right, bottom - third},
                                     RECT{whole.left, bottom - third, whole.right, bottom}};
    for (const std::size_t runLength : {1, 2, 7, 1000}) {
        CEntityBands bands(clips, runLength);
        bands.Collect(m_document, whole, m_settings, false);
        for (std::size_t band = 0; band < clips.size(); ++band) {
            std::vector<Drawn> expected;
            for (std::size_t i = 0; i < oneThread.m_drawn.size(); ++i)
                if (CRukLayer::BoxMeetsClip(oneThread.m_boxes[i], clips[band]))
                    expected.push_back(oneThread.m_drawn[i]);
            std::vector<Drawn> sorted;
            bands.ForEach(band, [&](const CRukEntity& entity, double factor, BOOL black) {
                sorted.push_back(Drawn{&entity, factor, black});
            });
            EXPECT_TRUE(sorted == expected) << "runs of " << runLength << ", band " << band;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Passes, EntityBandsTest,
    ::testing::Values(PassCase{"by_layer", 0, 1, 0}, PassCase{"drawing_first", 1, 1, 0},
                      PassCase{"redlines_first", 2, 1, 0}, PassCase{"redlines_hidden", 1, 0, 0},
                      PassCase{"black_by_layer", 1, 1, 3}, PassCase{"black_but_redlines", 2, 1, 2}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

} // namespace
