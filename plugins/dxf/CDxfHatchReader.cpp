/*
 * Reads a HATCH entity's groups up to the next group 0 and hands what they build to the hatch
 * writer. Frame groups go to a CDxfEntityGroups, from which the tag and colour come. Every other
 * group, and 62 as well, is turned into a double and given to HatchState. HatchState keeps the
 * boundary path, edge and pattern line being built, and moves each into the CDxfHatch when the
 * next one starts. Finish must run after the last group, or the path and line still open are lost.
 */
#include "plugins/dxf/CDxfHatchReader.h"

#include "geometry/Geometry.h"
#include "plugins/dxf/CDxfEntityGroups.h"
#include "plugins/dxf/CDxfEntityStyle.h"
#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfHatch.h"
#include "plugins/dxf/CDxfHatchWriter.h"
#include "plugins/dxf/DxfGeometry.h"
#include "plugins/dxf/DxfNumber.h"

#include <algorithm>
#include <optional>

namespace {

// The groups of the entity frame; every other code is hatch data.
bool IsFrameCode(int code) {
    // Group 62 is the one code that is both: Hatch also passes it to HatchState, to colour the
    // open pattern line.
    return code == 5 || code == 6 || code == 8 || code == 48 || code == 62 || code == 370;
}

// What has been read so far: the open path, edge and pattern line, and
// the polyline vertex being built.
class HatchState {
public:
    HatchState(const DPOINT& base, CDxfHatch& hatch, const CDxfFile& file)
        : m_base(base), m_hatch(hatch), m_file(file) {}

    void Take(int code, double value, COLORREF color);
    // Closes whatever is open.
    void Finish() {
        ClosePath();
        CloseLine();
    }

private:
    void ClosePath();
    void CloseLine();
    void PolylineGroup(int code, double value);
    void EdgeGroup(int code, double value);
    void LineGroup(int code, double value);
    // The vertex of a bulged path, with the arc from the previous one.
    void AddBulgedVertex(double bulge);

    DPOINT m_base;
    CDxfHatch& m_hatch;
    const CDxfFile& m_file;
    std::optional<CHatchBoundary> m_path;
    std::optional<CHatchEdge> m_edge;
    std::optional<CHatchPatternLine> m_line;
    // A point arrives as group 10 then group 20, so x waits here for its y.
    double m_x = 0.0;
    double m_y = 0.0;
    // The bulge read with the previous vertex, which bends the segment from that vertex to the
    // next one.
    double m_previousBulge = 0.0;
    // The path's group 93, and the vertices added since the path began; when the two meet, that
    // vertex is the last.
    int m_vertexCount = 0;
    int m_vertexNumber = 0;
};

void HatchState::ClosePath() {
    if (!m_path) {
        return;
    }
    if (m_edge) {
        m_path->edges.push_back(std::move(*m_edge));
        m_edge.reset();
    }
    m_hatch.paths.push_back(std::move(*m_path));
    m_path.reset();
}

void HatchState::CloseLine() {
    if (m_line) {
        m_hatch.lines.push_back(std::move(*m_line));
        m_line.reset();
    }
}

// Every group arrives as a double; the integer ones saturate through
// TruncInt rather than overflow.
void HatchState::Take(int code, double value, COLORREF color) {
    switch (code) {
    case 62:
        if (m_line) {
            m_line->color = color;
        }
        return;
    case 70:
        m_hatch.solid = TruncInt(value);
        return;
    // Group 92 starts a path: the open one, with its pending edge, goes into the hatch first, and
    // the vertex numbering and bulge start over.
    case 92:
        ClosePath();
        m_path = CHatchBoundary{};
        m_path->flags = TruncInt(value);
        m_vertexNumber = 0;
        m_previousBulge = 0.0;
        return;
    case 97:
        // Inside a spline edge the first 97 counts its fit points; any
        // other ends the path, so that the handles that follow are not
        // taken for boundary data.
        if (m_edge && m_edge->type == CHatchEdge::SplineType && !m_edge->fitCountRead) {
            m_edge->fitCountRead = true;
            return;
        }
        ClosePath();
        return;
    case 53:
        CloseLine();
        m_line = CHatchPatternLine{};
        m_line->angle = value;
        m_line->color = color;
        return;
    // Pattern groups are taken whether or not a path is open; LineGroup drops them while no line
    // is open.
    case 43:
    case 44:
    case 45:
    case 46:
    case 49:
        LineGroup(code, value);
        return;
    default:
        break;
    }
    if (!m_path) {
        return;
    }
    if (m_path->IsPolyline()) {
        PolylineGroup(code, value);
    } else {
        EdgeGroup(code, value);
    }
}

// Group 72 must come before the vertices: while it is set, a vertex is added only at its 42, so a
// vertex lacking one is never added.
void HatchState::PolylineGroup(int code, double value) {
    switch (code) {
    case 72:
        m_path->hasBulge = TruncInt(value);
        break;
    case 73:
        m_path->closed = TruncInt(value);
        break;
    case 93:
        m_vertexCount = TruncInt(value);
        break;
    case 10:
        m_x = value;
        break;
    case 20:
        m_y = value;
        if (!m_path->hasBulge) {
            m_path->vertices.push_back({m_x - m_base.x, m_y - m_base.y});
            ++m_vertexNumber;
        }
        break;
    case 42:
        if (m_path->hasBulge) {
            AddBulgedVertex(value);
        }
        break;
    default:
        break;
    }
}

void HatchState::AddBulgedVertex(double bulge) {
    std::vector<DPOINT>& vertices = m_path->vertices;
    const DPOINT vertex{m_x - m_base.x, m_y - m_base.y};
    if (m_previousBulge != 0.0 && !vertices.empty()) {
        const DPOINT last = vertices.back();
        BulgeArcPoints(vertices, last, vertex, m_previousBulge, CDxfHatchReader::BulgeStep);
    }
    vertices.push_back(vertex);
    ++m_vertexNumber;
    if (m_vertexNumber == m_vertexCount && bulge != 0.0) {
        const DPOINT last = vertices.back();
        const DPOINT first = vertices.front();
        BulgeArcPoints(vertices, last, first, bulge, CDxfHatchReader::BulgeStep);
    }
    m_previousBulge = bulge;
}

void HatchState::EdgeGroup(int code, double value) {
    // Group 72 starts an edge, and the previous edge joins the path; groups before the first 72
    // are ignored.
    if (code == 72) {
        if (m_edge) {
            m_path->edges.push_back(std::move(*m_edge));
        }
        m_edge = CHatchEdge{};
        m_edge->type = TruncInt(value);
        return;
    }
    if (!m_edge) {
        return;
    }
    CHatchEdge& edge = *m_edge;
    const bool spline = edge.type == CHatchEdge::SplineType;
    switch (code) {
    case 73:
        edge.ccw = TruncInt(value);
        break;
    case 10:
        // x is kept as well, for the control point that a spline's next 20 completes.
        m_x = value;
        edge.first.x = value - m_base.x;
        break;
    case 20:
        if (spline) {
            edge.controlPoints.push_back({m_x - m_base.x, value - m_base.y});
        } else {
            edge.first.y = value - m_base.y;
        }
        break;
    case 11:
        // A line's end is a point; an ellipse's major axis is a vector.
        edge.second.x = edge.type == CHatchEdge::LineType ? value - m_base.x : value;
        break;
    case 21:
        edge.second.y = edge.type == CHatchEdge::LineType ? value - m_base.y : value;
        break;
    case 40:
        if (spline) {
            edge.knots.push_back(value);
        } else {
            edge.radius = value;
        }
        break;
    case 42:
        // Weights past the declared count are dropped, as are all weights read before any 96.
        if (spline && edge.weights.size() < edge.declaredWeights) {
            edge.weights.push_back(value);
        }
        break;
    case 50:
        edge.startAngle = value;
        break;
    case 51:
        edge.endAngle = value;
        break;
    case 94:
        edge.degree = TruncInt(value);
        break;
    case 96:
        if (spline) {
            // Nothing is sized by the count: the weights are kept as they come.
            edge.declaredWeights = static_cast<std::size_t>(std::max(TruncInt(value), 0));
            // A repeated 96 starts the weights over; a negative count, clamped to 0, admits none.
            edge.weights.clear();
        }
        break;
    default:
        break;
    }
}

void HatchState::LineGroup(int code, double value) {
    if (!m_line) {
        return;
    }
    switch (code) {
    // The base is a point and is made relative to the block base; the offset of 45 and 46 is a
    // vector and is kept as read.
    case 43:
        m_line->base.x = value - m_base.x;
        break;
    case 44:
        m_line->base.y = value - m_base.y;
        break;
    case 45:
        m_line->offset.x = value;
        break;
    case 46:
        m_line->offset.y = value;
        break;
    default:
        m_line->dashes.push_back(value);
        break;
    }
}

} // namespace

void CDxfHatchReader::Hatch(CDxfFile& file, CPorStream& target, const DPOINT& base) {
    CDxfEntityGroups groups;
    CDxfHatch hatch;
    HatchState state(base, hatch, file);
    CDxfGroup group;
    while (file.ReadGroup(group)) {
        if (group.code == 0) {
            file.UngetGroup();
            break;
        }
        if (IsFrameCode(group.code)) {
            groups.Take(group, m_decoder);
            if (group.code != 62) {
                continue;
            }
        }
        // Pattern lines take the entity's colour as it stands when they start.
        const bool colored = group.code == 53 || group.code == 62;
        // The colour is worked out only for 53 and 62; every other group gets 0, which Take does
        // not use.
        state.Take(group.code, DxfToDouble(group.value), colored ? m_style.Color(groups) : 0);
    }
    state.Finish();
    // Tag and colour are set from the groups after the loop, so frame groups that follow the hatch
    // data still count.
    hatch.tag = {groups.handle, groups.layer};
    hatch.color = m_style.Color(groups);
    m_writer.Write(hatch, target);
}
