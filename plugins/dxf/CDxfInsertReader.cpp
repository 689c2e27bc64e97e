/*
 * Reads INSERT, DIMENSION and LEADER entities group by group up to the next code-0 group, moves
 * their points by the given base, and either hands a block reference to the insert emitter or
 * draws primitives directly. A dimension goes through its anonymous block when the emitter writes
 * it, and otherwise is drawn from its own groups by the dimension drawer; inside a BLOCK, that
 * drawing of its own is attached to the waiting reference. A leader becomes a polyline plus an
 * arrowhead, which is either a block reference or a filled triangle. The arrowhead's size and
 * block come from the leader's dimension style and from DSTYLE overrides in its extended data,
 * whichever is read later.
 */
#include "plugins/dxf/CDxfInsertReader.h"

#include "plugins/dxf/CDxfDimStyle.h"
#include "plugins/dxf/CDxfEntityGroups.h"
#include "plugins/dxf/CDxfEntityStyle.h"
#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfInsertEmitter.h"
#include "plugins/dxf/CDxfLineTypeTable.h"
#include "plugins/dxf/CDxfPrimitiveEmitter.h"
#include "plugins/dxf/CDxfStyleTables.h"
#include "plugins/dxf/CDxfTextDecoder.h"
#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/DxfFieldTable.h"
#include "plugins/dxf/DxfGeometry.h"
#include "plugins/dxf/DxfNumber.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Leader creation flag of a leader without annotation.
constexpr int NoAnnotation = 3;

// The style variables a leader's extended data may override.
constexpr int ArrowSizeVariable = 41;
constexpr int TextAboveVariable = 77;
constexpr int ArrowBlockVariable = 341;

// Defaults: an arrowhead is wanted unless group 71 gives 0, and no hook is added unless group 73
// gives something other than NoAnnotation. An arrow size of 0 keeps the start mark on any segment,
// since no distance is below 0.
struct LeaderValues {
    CDxfEntityGroups groups;
    std::vector<DPOINT> vertices;
    int arrowhead = 1;
    int creation = NoAnnotation;
    double arrowSize = 0.0;
    double hook = 0.0;
    int textAbove = 0;
    CString arrowBlock;
    const CDxfDimStyle* dimStyle = nullptr;
};

// The groups of INSERT and LEADER kept as they are; the common ones go to
// the entity's groups, the others are read by hand. Array groups (44, 45,
// 70, 71) are not read: a multiple insertion places its block once.
constexpr DxfField<CDxfPendingInsert> InsertFields[] = {
    {2, &CDxfPendingInsert::blockName},
    {41, &CDxfPendingInsert::xScale},
    {42, &CDxfPendingInsert::yScale},
    {50, &CDxfPendingInsert::rotation},
};
constexpr DxfField<LeaderValues> LeaderFields[] = {
    {41, &LeaderValues::hook},
    {71, &LeaderValues::arrowhead},
    {73, &LeaderValues::creation},
};

// The DSTYLE overrides of a leader's extended data: pairs of a 1070 naming
// a style variable and the group that gives its value.
class LeaderOverrides {
public:
    // The state goes per group: a 1000 opens the override list only when it reads DSTYLE and
    // closes it otherwise, a 1002 "{" starts the pairs only while open, and any other 1002 ends
    // them. For example, 1070 41 then 1040 2.5 sets the arrow size to 2.5, and 1070 77 then 1070 1
    // sets text above to 1.
    void Take(const CDxfGroup& group, LeaderValues& values) {
        if (group.code == 1000) {
            m_open = group.value == "DSTYLE";
            m_inPairs = false;
            m_awaited = 0;
            return;
        }
        if (group.code == 1002) {
            m_inPairs = m_open && group.value == "{";
            m_awaited = 0;
            return;
        }
        if (!m_inPairs) {
            return;
        }
        if (m_awaited == ArrowSizeVariable && group.code == 1040) {
            values.arrowSize = DxfToDouble(group.value);
        } else if (m_awaited == ArrowBlockVariable && group.code == 1005) {
            values.arrowBlock = CString(group.value);
        } else if (m_awaited == TextAboveVariable && group.code == 1070) {
            values.textAbove = DxfToInt(group.value);
        } else if (group.code == 1070) {
            m_awaited = DxfToInt(group.value);
            return;
        }
        // Any value group, whether it matched its variable or not, ends the pair, so a stray group
        // cannot set a later variable.
        m_awaited = 0;
    }

private:
    bool m_open = false;
    bool m_inPairs = false;
    int m_awaited = 0;
};

} // namespace

// The result of WriteInsert is not used: a reference that the emitter drops simply draws nothing.
void CDxfInsertReader::Insert(CDxfFile& file, CPorStream& target, const DPOINT& base) {
    CDxfEntityGroups groups;
    CDxfPendingInsert insert;
    CDxfGroup group;
    while (file.ReadGroup(group)) {
        if (group.code == 0) {
            file.UngetGroup();
            break;
        }
        // Groups 2, 41, 42 and 50 fill the reference; every other group goes to the common groups,
        // which give the layer, handle, style and insertion point.
        if (!TakeField<CDxfPendingInsert>(InsertFields, group, m_decoder, insert)) {
            groups.Take(group, m_decoder);
        }
    }
    insert.x = groups.points[0].x - base.x;
    insert.y = groups.points[0].y - base.y;
    insert.lineType = m_style.LineType(groups);
    insert.color = m_style.Color(groups);
    m_inserts.WriteInsert(insert, groups.layer, groups.handle, target);
}

// The block is placed at the dimension's third point, which the loop below has already moved by
// the base.
void CDxfInsertReader::Dimension(CDxfFile& file, CPorStream& target, const DPOINT& base) {
    CDxfEntityGroups groups;
    CDxfDimension dimension;
    CDxfGroup group;
    while (file.ReadGroup(group)) {
        if (group.code == 0) {
            file.UngetGroup();
            break;
        }
        if (!dimension.Take(group)) {
            groups.Take(group, m_decoder);
        }
    }
    for (DPOINT& point : dimension.points) {
        point = {point.x - base.x, point.y - base.y};
    }
    const CDxfDimStyle* dimStyle =
        m_tables.FindDimStyle(m_decoder.Decode(dimension.styleName).view());
    CDxfPendingInsert insert;
    insert.blockName = m_decoder.Decode(dimension.blockName);
    insert.lineType = m_style.LineType(groups);
    // With no dimension style found, the colour starts as by block and so becomes the entity's own
    // colour.
    insert.color = StyleColor(dimStyle ? dimStyle->lineColor : PorByBlockColor, groups);
    // Many writers leave the dimension's block out: the dimension is drawn
    // from its own groups then. In a BLOCK the blocks are not all read yet:
    // the reference waits with that drawing, for a block found missing.
    const bool inBlock = target.IsBlock() && !insert.blockName.IsEmpty();
    if (inBlock) {
        auto own = std::make_shared<CPorStream>();
        DrawOwn(dimension, groups, dimStyle, *own);
        insert.missingBlockDrawing = std::move(own);
    }
    insert.x = dimension.points[2].x;
    insert.y = dimension.points[2].y;
    // Outside a block, the reference is tried first and the own drawing is used only when
    // WriteInsert returns false. In a block without a block name, no reference is made and the own
    // drawing goes straight into the block.
    if ((inBlock || !target.IsBlock()) &&
        m_inserts.WriteInsert(insert, groups.layer, groups.handle, target)) {
        return;
    }
    DrawOwn(dimension, groups, dimStyle, target);
}

COLORREF CDxfInsertReader::StyleColor(COLORREF color, const CDxfEntityGroups& groups) const {
    // By block, the dimension's own colour is the block's; by layer leaves it.
    return color == PorByBlockColor || color == PorByLayerColor ? m_style.Color(groups) : color;
}

void CDxfInsertReader::DrawOwn(const CDxfDimension& dimension, const CDxfEntityGroups& groups,
                               const CDxfDimStyle* dimStyle, CPorStream& target) const {
    // With no style found, a default-constructed style supplies every value, and the look gets a
    // null style pointer.
    const CDxfDimStyle absent;
    const CDxfDimStyle& style = dimStyle ? *dimStyle : absent;
    // Newer files name the arrowhead's block by its record's handle.
    const CString arrowBlock = style.arrowBlock.IsEmpty()
                                   ? style.arrowBlockName
                                   : m_tables.GetBlockNameByHandle(style.arrowBlock.view());
    // The look holds a view of arrowBlock's bytes, so that local must outlive the Draw call; it
    // does, as both sit in this scope.
    const CDxfDimensionDrawer::Look look{
        dimStyle, arrowBlock.view(), StyleColor(style.lineColor, groups),
        StyleColor(style.extensionColor, groups), StyleColor(style.textColor, groups)};
    m_dimensions.Draw(dimension, look, m_style.Pen(groups), {groups.handle, groups.layer}, target);
}

void CDxfInsertReader::Leader(CDxfFile& file, CPorStream& target, const DPOINT& base) {
    LeaderValues values;
    LeaderOverrides overrides;
    double x = 0.0;
    CDxfGroup group;
    while (file.ReadGroup(group)) {
        if (group.code == 0) {
            file.UngetGroup();
            break;
        }
        // Every extended-data group goes to the override reader, including those outside a DSTYLE
        // list, so none of them reaches the common groups.
        if (group.code >= 1000) {
            overrides.Take(group, values);
            continue;
        }
        if (TakeField<LeaderValues>(LeaderFields, group, m_decoder, values)) {
            continue;
        }
        switch (group.code) {
        case 3:
            // The style replaces the arrow block and sets the size as the style's arrow size times
            // its overall scale, e.g. 0.18 × 2 = 0.36. An override that comes later sets the size
            // itself, with no scale applied.
            values.dimStyle = m_tables.FindDimStyle(m_decoder.Decode(group.value).view());
            if (values.dimStyle) {
                values.arrowBlock = values.dimStyle->leaderArrowBlock;
                values.arrowSize = values.dimStyle->arrowSize * values.dimStyle->overallScale;
            }
            break;
        case 10:
            // The x waits for its 20; a 20 with no 10 before it reuses the last x, or 0.
            x = DxfToDouble(group.value);
            break;
        case 20:
            values.vertices.push_back({x - base.x, DxfToDouble(group.value) - base.y});
            break;
        default:
            values.groups.Take(group, m_decoder);
            break;
        }
    }

    std::vector<DPOINT>& vertices = values.vertices;
    // Whether an arrowhead is wanted is kept apart from the polyline's start mark, which may be
    // cleared below while the arrowhead is still drawn.
    const bool wantsArrowhead = values.arrowhead != 0;
    int startMark = values.arrowhead;
    if (vertices.size() >= 2) {
        const DPOINT& first = vertices[0];
        const DPOINT& second = vertices[1];
        // A first segment shorter than twice the arrow size loses the polyline's start flag: with
        // size 0.36, a segment of 0.5 is below 0.72.
        if (PointDistance(first.x, first.y, second.x, second.y) < 2.0 * values.arrowSize) {
            startMark = 0;
        }
        // With annotation and text above, the last segment is extended by the hook length in its
        // own direction: before (0,0), last (4,0), hook 1 gives a new vertex (5,0). A zero-length
        // last segment adds nothing, which avoids a division by zero.
        if (values.creation != NoAnnotation && values.textAbove == 1) {
            const DPOINT& last = vertices[vertices.size() - 1];
            const DPOINT& before = vertices[vertices.size() - 2];
            const double length = PointDistance(before.x, before.y, last.x, last.y);
            if (length > 0.0) {
                vertices.push_back({last.x + (last.x - before.x) / length * values.hook,
                                    last.y + (last.y - before.y) / length * values.hook});
            }
        }
    }

    CDxfPen pen = m_style.Pen(values.groups);
    // The style's line colour, by block or by layer, falls back to the entity's colour through
    // StyleColor.
    if (values.dimStyle) {
        pen.color = StyleColor(values.dimStyle->lineColor, values.groups);
    }
    const CDxfEntityTag tag{values.groups.handle, values.groups.layer};
    m_emitter.WritePolyline(vertices, 0, pen, tag, false, target,
                            startMark != 0 ? CDxfPrimitiveEmitter::ArrowAtStart : 0);
    // Fewer than two vertices give no direction to point an arrowhead along.
    if (vertices.size() < 2 || !wantsArrowhead) {
        return;
    }

    const DPOINT tip = vertices[0];
    const DPOINT& second = vertices[1];
    // The arrow block is held as a handle. Empty or "0" means no block, and a triangle is drawn
    // instead.
    if (!values.arrowBlock.IsEmpty() && values.arrowBlock != "0") {
        CDxfPendingInsert arrow;
        arrow.blockName = m_tables.GetBlockNameByHandle(values.arrowBlock.view());
        // A handle that names no block draws no arrowhead at all, not even the triangle.
        if (arrow.blockName.IsEmpty()) {
            return;
        }
        arrow.x = tip.x;
        arrow.y = tip.y;
        arrow.xScale = values.arrowSize;
        arrow.yScale = values.arrowSize;
        // The rotation points from the second vertex to the tip, and both scales equal the arrow
        // size. The result of WriteInsert is not used.
        arrow.rotation = DirectionDegrees(tip.x - second.x, tip.y - second.y);
        arrow.lineType = CDxfLineTypeTable::Solid;
        arrow.color = pen.color;
        m_inserts.WriteInsert(arrow, tag.layer, tag.handle, target);
        return;
    }
    // The triangle is always drawn with a solid pen of width 1.0 in the leader's colour.
    const CDxfPen arrowPen{CDxfLineTypeTable::Solid, 1.0, 0, pen.color};
    m_emitter.WriteSolid(ArrowHead(tip, second, values.arrowSize), arrowPen, tag, target);
}
