// An SXF text reaches the program with its reference point for both corners
// of its box. The import measures the box, so that a text whose reference
// point lies just outside the view while its glyphs reach in is drawn, not
// culled by a box of one point.

#include "ImportedViewFixture.h"

#include "entities/CRukEntity.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDeviceCaps.h"
#include "por/PorBlockWriter.h"
#include "tests/por/PorTestData.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kTextBlue = RGB(0, 0, 255);

// A text as the SXF plug-in writes it: the reference point twice, bottom
// left aligned, 5000 units high.
PorRecordBuilder SxfText(POINT at, const char* text) {
    PorRecordBuilder record(PorText::Type);
    record.Set(PorText::First, at);
    record.Set(PorText::Second, at);
    record.Set(PorText::VerticalAlign, 1);
    record.Set(PorText::HorizontalAlign, 0);
    record.Set(PorText::TextKind, PorText::TextKindValue);
    record.Set(PorText::TextLengthPlus88, static_cast<LONG>(std::string(text).size()) + 88);
    record.Set(PorText::Height, 5000);
    record.Set(PorText::Color, kTextBlue);
    record.Set(PorText::WidthFactor, 1000);
    record.Set(PorText::Layer, "0");
    record.Set(PorText::FaceName, "IPAGothic");
    record.Set(PorText::Text, text);
    return record;
}

// A black line across a 100000 x 20000 box with the text at its bottom
// left corner.
std::vector<BYTE> Drawing() {
    PorBlockWriter block;
    block.Append(MakeHeader());
    block.Append(MakeLayer("0", 1));
    PorRecordBuilder line(PorLine::Type);
    line.Set(PorLine::Start, POINT{0, 0});
    line.Set(PorLine::End, POINT{100000, 20000});
    line.Set(PorLine::Pen, PorPen{1, 1000, 0, RGB(0, 0, 0)});
    line.Set(PorLine::Layer, "0");
    block.Append(line);
    block.Append(SxfText({0, 0}, "WWWWWWWW"));
    block.Append(MakeEnd());
    const auto data = block.Data();
    return {data.begin(), data.end()};
}

bool IsTextBlue(QColor colour) {
    return colour.blue() > 150 && colour.red() < 100 && colour.green() < 100;
}

bool ShowsText(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsTextBlue(QColor(image.pixel(x, y))))
                return true;
    return false;
}

struct OutsideCase {
    std::string name;
    // Pixels the reference point is moved past the view's left or bottom
    // edge.
    int left;
    int below;
};

void PrintTo(const OutsideCase& outside, std::ostream* out) {
    *out << outside.name;
}

class TextBoxCullTest : public ImportedViewFixture<OutsideCase> {
protected:
    TextBoxCullTest() : ImportedViewFixture(400, 300) {}

    const CRukEntity* ImportedText() const {
        for (POSITION position = m_document.m_objects.GetHeadPosition(); position;) {
            const auto* object =
                static_cast<const CRukEntity*>(m_document.m_objects.GetNext(position));
            if (object->GetKind() == kKindText)
                return object;
        }
        return nullptr;
    }

    // The reference point in window pixels.
    POINT ReferencePixel() {
        CDC dc(CDeviceCaps(400, 300));
        m_view.PrepareDC(&dc);
        POINT point = m_document.LogicalToDevicePoint(0, 0);
        dc.LPtoDP(&point);
        return point;
    }
};

TEST_P(TextBoxCullTest, TextReachingIntoTheViewFromOutsideIsDrawn_Mended) {
    ASSERT_TRUE(ImportPor(Drawing()));
    const CRukEntity* text = ImportedText();
    ASSERT_NE(text, nullptr);
    // Measured on import: 5000 units high, eight wide letters across.
    EXPECT_GT(text->m_maxY - text->m_minY, 4000);
    EXPECT_GE(text->m_maxX - text->m_minX, 8 * 2000);
    ASSERT_TRUE(ShowsText(m_view.Surface()));

    const POINT at = ReferencePixel();
    if (GetParam().left > 0)
        m_view.m_panX += at.x + GetParam().left;
    if (GetParam().below > 0)
        m_view.m_panY -= m_view.height() - at.y + GetParam().below;
    m_view.Redraw();
    const POINT moved = ReferencePixel();
    ASSERT_TRUE(moved.x < 0 || moved.y >= m_view.height()) << moved.x << ", " << moved.y;
    EXPECT_TRUE(ShowsText(m_view.Surface()));
}

INSTANTIATE_TEST_SUITE_P(View, TextBoxCullTest,
                         ::testing::Values(OutsideCase{"LeftOfTheView", 4, 0},
                                           OutsideCase{"BelowTheView", 0, 3}),
                         [](const auto& info) { return info.param.name; });

} // namespace
