#pragma once
// Draws a DIMENSION from its own groups where the block that holds its
// picture is missing: from the definition points the dimension and
// extension lines of linear and aligned dimensions, the line of a radius or
// diameter, the arc of an angle and the leader of an ordinate, with the
// dimension style's arrowheads or ticks; and its text (group 1, or its
// measurement where that is empty or "<>"), centred on the text mid point,
// or where the dimension does not place it, where its style puts it: over
// the dimension line of a linear dimension, on the line or arc of a radius,
// diameter or angle the user did not move the text of, past the end of an
// ordinate's leader.

#include "plugins/dxf/CDxfDimension.h"
#include "plugins/dxf/CDxfEntityTag.h"
#include "plugins/dxf/CDxfPen.h"

#include <string>
#include <string_view>

class CDxfPrimitiveEmitter;
class CDxfTextDecoder;
class CDxfTextEmitter;
class CPorStream;
struct CDxfDimStyle;

class CDxfDimensionDrawer {
public:
    // The dimension's style, null for DXF's own defaults, with what the
    // style names resolved: its arrowhead block's name and its colours.
    struct Look {
        const CDxfDimStyle* style = nullptr;
        std::string_view arrowBlock;
        COLORREF lineColor = 0;
        COLORREF extensionColor = 0;
        COLORREF textColor = 0;
    };

    CDxfDimensionDrawer(const CDxfPrimitiveEmitter& emitter, const CDxfTextEmitter& texts,
                        const CDxfTextDecoder& decoder)
        : m_emitter(emitter), m_texts(texts), m_decoder(decoder) {}

    // Points relative to the block base; the pen's colour is not used.
    void Draw(const CDxfDimension& dimension, const Look& look, const CDxfPen& pen,
              const CDxfEntityTag& tag, CPorStream& target) const;

    // The text the dimension shows: group 1 with "<>" standing for the
    // measurement, the measurement alone where group 1 is empty; none where
    // group 1 is a single space or the measurement is wanted and not given.
    // A dimension without its measurement is measured from its points; a
    // length is shown times the style's length factor, rounded as the style
    // says.
    static std::string ShownText(const CDxfDimension& dimension, const CDxfDimStyle* style);

private:
    struct Ends;

    void DrawArrow(const DPOINT& tip, const DPOINT& from, const Ends& ends, const CDxfPen& pen,
                   const CDxfEntityTag& tag, CPorStream& target) const;
    // The line with an arrow at its end, or at both ends.
    void DrawLine(const DPOINT& from, const DPOINT& to, const Ends& ends, bool bothEnds,
                  const CDxfPen& pen, const CDxfEntityTag& tag, CPorStream& target) const;
    void DrawLinear(const CDxfDimension& dimension, const Ends& ends, double offset, double beyond,
                    const CDxfPen& pen, const CDxfPen& extensionPen, const CDxfEntityTag& tag,
                    CPorStream& target) const;
    void DrawAngle(const CDxfDimension& dimension, const Ends& ends, const CDxfPen& pen,
                   const CDxfPen& extensionPen, const CDxfEntityTag& tag, CPorStream& target) const;
    void DrawText(const CDxfDimension& dimension, const Look& look, double scale, const Ends& ends,
                  const CDxfEntityTag& tag, CPorStream& target) const;

    const CDxfPrimitiveEmitter& m_emitter;
    const CDxfTextEmitter& m_texts;
    const CDxfTextDecoder& m_decoder;
};
