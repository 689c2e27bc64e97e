/*
 * Reads one SPLINE entity's groups up to the next code-0 group, which it pushes back for the
 * caller, gathering control points, fit points, knots, weights and degree itself and handing every
 * other group to the shared entity groups. Each point is stored relative to base. Once the groups
 * run out, the entity style turns the shared groups into a pen. The primitive emitter then writes
 * a NURBS curve when there are control points, or a curve through the fit points when there are
 * none.
 */
#include "plugins/dxf/CDxfSplineReader.h"

#include "plugins/dxf/CDxfEntityGroups.h"
#include "plugins/dxf/CDxfEntityStyle.h"
#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfGroup.h"
#include "plugins/dxf/CDxfPrimitiveEmitter.h"
#include "plugins/dxf/DxfNumber.h"

#include <algorithm>
#include <span>

namespace {

// Used when the entity has no group 71.
constexpr int kDefaultDegree = 3;
// Masked from the entity's flags, so closed below is 0 or 1.
constexpr int kClosedBit = 1;

} // namespace

void CDxfSplineReader::Spline(CDxfFile& file, CPorStream& target, const DPOINT& base) {
    CDxfEntityGroups groups;
    std::vector<DPOINT> controlPoints;
    std::vector<DPOINT> fitPoints;
    std::vector<double> knots;
    // Weights count once group 73 has counted the control points; a weight
    // before it, or beyond the count, is dropped.
    std::vector<double> weights;
    bool weighted = false;
    std::size_t declaredWeights = 0;
    int degree = kDefaultDegree;
    double controlX = 0.0;
    double fitX = 0.0;
    CDxfGroup group;
    while (file.ReadGroup(group)) {
        if (group.code == 0) {
            file.UngetGroup();
            break;
        }
        switch (group.code) {
        // An X waits here until its Y arrives; a 20 with no 10 before it reuses the last X, or 0.
        case 10:
            controlX = DxfToDouble(group.value);
            break;
        case 20:
            // Points are made relative to base: with base (5,2), groups 10=7 and 20=3 store (2,1).
            controlPoints.push_back({controlX - base.x, DxfToDouble(group.value) - base.y});
            break;
        case 11:
            fitX = DxfToDouble(group.value);
            break;
        case 21:
            fitPoints.push_back({fitX - base.x, DxfToDouble(group.value) - base.y});
            break;
        case 40:
            knots.push_back(DxfToDouble(group.value));
            break;
        case 41:
            // Before any 73, declaredWeights is 0, so every weight is dropped.
            if (weights.size() < declaredWeights)
                weights.push_back(DxfToDouble(group.value));
            break;
        case 71:
            degree = DxfToInt(group.value);
            break;
        case 73:
            // Nothing is sized by the count: the weights are kept as they
            // come, and those missing are 1 when written.
            declaredWeights = static_cast<std::size_t>(std::max(DxfToInt(group.value), 0));
            // A repeated 73 throws away the weights kept so far. A negative count is clamped to 0,
            // which keeps no weights yet still marks the curve weighted.
            weights.clear();
            weighted = true;
            break;
        default:
            groups.Take(group, m_decoder);
            break;
        }
    }
    const int closed = groups.flags & kClosedBit;
    const CDxfPen pen = m_style.Pen(groups);
    // Control points take precedence; fit points are drawn only when no control point came.
    // Without a 73 the emitter gets an empty weight span.
    if (!controlPoints.empty())
        m_emitter.WriteNurbs(controlPoints, knots,
                             weighted ? std::span<const double>(weights)
                                      : std::span<const double>(),
                             degree, closed, pen, {groups.handle, groups.layer}, target, 0);
    else
        m_emitter.WriteSpline(fitPoints, closed, pen, {groups.handle, groups.layer}, target, 0);
}
