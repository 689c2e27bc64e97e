// Drawings 200 times longer than high, or higher than long, zoomed with the
// wheel, the drag zoom and the window zoom: every step in brings the two
// lines farther apart about the point zoomed into, and a zoom at the limit
// leaves the view where it is.
#include "ViewEvents.h"
#include "ViewFixture.h"

#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "entities/CRukLine.h"
#include "settings/CDrawDefaults.h"

#include <QImage>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr int kLength = 20000;
constexpr int kApart = 100;
// The window's long side and short side; the drawing runs along the long one.
constexpr int kLong = 1620;
constexpr int kShort = 420;

enum class Tool { Wheel, DragZoom, WindowZoom };

struct ThinCase {
    const char* name;
    bool tall;
    Tool tool;
};

void PrintTo(const ThinCase& c, std::ostream* out) {
    *out << c.name;
}

class ThinDrawingZoom : public ::testing::TestWithParam<ThinCase> {
protected:
    ThinDrawingZoom() {
        UseFixtureViewSettings(m_settings);
        for (const int at : {0, kApart}) {
            auto* line = new CRukLine;
            line->m_layerName = "0";
            line->m_color = line->m_savedColor = kRed;
            if (Tall()) {
                line->m_x1 = line->m_x2 = at;
                line->m_y2 = kLength;
            } else {
                line->m_y1 = line->m_y2 = at;
                line->m_x2 = kLength;
            }
            line->RecalcExtents();
            m_document.AddEntity(line);
            m_document.AddToLayer(line);
            m_document.ExtendExtent(line->m_minX, line->m_minY, line->m_maxX, line->m_maxY);
        }
        m_document.m_fullExtent = m_document.m_extent;
        if (Tall())
            m_view.resize(kShort, kLong);
        else
            m_view.resize(kLong, kShort);
        m_view.SetDocument(&m_document);
        m_view.ZoomFit(1);
        if (GetParam().tool == Tool::DragZoom)
            m_view.OnZoomTool();
        if (GetParam().tool == Tool::WindowZoom)
            m_view.OnWindowZoomTool();
    }

    bool Tall() const { return GetParam().tall; }

    // Where the lines cross the window's middle, across them: the first
    // pixel of each red run.
    std::vector<int> LinesAcross() const {
        const QImage& shown = m_view.Surface();
        std::vector<int> runs;
        const int count = Tall() ? shown.width() : shown.height();
        bool inRun = false;
        for (int i = 0; i < count; ++i) {
            const QRgb pixel =
                Tall() ? shown.pixel(i, shown.height() / 2) : shown.pixel(shown.width() / 2, i);
            const bool red = pixel == qRgb(255, 0, 0);
            if (red && !inRun)
                runs.push_back(i);
            inRun = red;
        }
        return runs;
    }

    // The point on the window's middle line, between the two lines.
    QPoint Between() const {
        const std::vector<int> lines = LinesAcross();
        const int middle = lines.size() == 2 ? (lines[0] + lines[1]) / 2 : 0;
        return Tall() ? QPoint(middle, m_view.height() / 2) : QPoint(m_view.width() / 2, middle);
    }

    // One step in by about a fifth, about the point between the lines.
    void StepIn(QPoint at) {
        const QPoint centre(m_view.width() / 2, m_view.height() / 2);
        switch (GetParam().tool) {
        case Tool::Wheel:
            SendWheel(m_view, at, 120);
            break;
        case Tool::DragZoom:
            // Eleven pixels up: 0.98^11.
            SendMouse(m_view, QEvent::MouseButtonPress, Qt::LeftButton, centre);
            SendMouse(m_view, QEvent::MouseMove, Qt::LeftButton, centre - QPoint(0, 11));
            SendMouse(m_view, QEvent::MouseButtonRelease, Qt::LeftButton, centre - QPoint(0, 11));
            break;
        case Tool::WindowZoom: {
            // A flat frame over four fifths of the window's long side.
            const QPoint half = Tall() ? QPoint(2, kLong * 2 / 5) : QPoint(kLong * 2 / 5, 2);
            SendMouse(m_view, QEvent::MouseButtonPress, Qt::LeftButton, centre - half);
            SendMouse(m_view, QEvent::MouseMove, Qt::NoButton, centre + half);
            SendMouse(m_view, QEvent::MouseButtonRelease, Qt::LeftButton, centre + half);
            break;
        }
        }
    }

    struct Mapping {
        int extentX, extentY, panX, panY, span;
        friend bool operator==(const Mapping&, const Mapping&) = default;
    };

    Mapping Current() const {
        return {m_view.m_windowExtX, m_view.m_windowExtY, m_view.m_panX, m_view.m_panY,
                m_document.m_deviceSpanX};
    }

    CDrawDefaults m_settings;
    CZumeoDoc m_document;
    CZumeoView m_view{m_settings};
};

TEST_P(ThinDrawingZoom, EveryStepInBringsTheLinesFartherApart) {
    std::vector<int> lines = LinesAcross();
    ASSERT_EQ(lines.size(), 2u);
    // About 8 pixels apart at the fit: 100 of 20000 units over 1600 pixels.
    EXPECT_NEAR(lines[1] - lines[0], 8, 1);
    const QPoint at = Between();
    const int along = Tall() ? at.x() : at.y();
    for (int step = 1; step <= 10; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int apart = lines[1] - lines[0];
        StepIn(at);
        lines = LinesAcross();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_GT(lines[1] - lines[0], apart);
        // The point zoomed into stays between the lines.
        EXPECT_LT(lines[0], along);
        EXPECT_GT(lines[1], along);
    }
}

TEST_P(ThinDrawingZoom, AStepBeyondTheLimitLeavesTheViewWhereItIs) {
    const QPoint at = Between();
    // 0.8^80 is far past the deepest zoom.
    for (int step = 0; step < 80; ++step)
        StepIn(at);
    const Mapping deepest = Current();
    const QImage shown = m_view.Surface().copy();
    StepIn(at);
    EXPECT_EQ(Current(), deepest);
    EXPECT_TRUE(m_view.Surface() == shown);
    // The deepest zoom maps about a view unit to a pixel of the long side.
    EXPECT_LE(std::max(deepest.extentX, deepest.extentY), deepest.span / 600 * 2);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, ThinDrawingZoom,
    ::testing::Values(ThinCase{"WideDrawingWheel", false, Tool::Wheel},
                      ThinCase{"WideDrawingDragZoom", false, Tool::DragZoom},
                      ThinCase{"WideDrawingWindowZoom", false, Tool::WindowZoom},
                      ThinCase{"TallDrawingWheel", true, Tool::Wheel},
                      ThinCase{"TallDrawingDragZoom", true, Tool::DragZoom},
                      ThinCase{"TallDrawingWindowZoom", true, Tool::WindowZoom}),
    [](const ::testing::TestParamInfo<ThinCase>& info) { return std::string(info.param.name); });

} // namespace
