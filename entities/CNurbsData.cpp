/*
 * Holds the NURBS data that sits beside a control-point list and converts it between the integer
 * words of records and archives and the doubles used in evaluation, always dividing or multiplying
 * by m_scale. ReadRecord and LoadTail fill it and both finish with IsUsable. Evaluation therefore
 * relies on a nonzero scale, a weight for each control point and at least degree + 2 knots.
 * Sampling is left to SampleNurbs within a point budget, with the control polygon returned when
 * the budget is 0.
 */
#include "entities/CNurbsData.h"

#include "geometry/CurveMath.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArchiveException.h"
#include "por/PorCursor.h"
#include "por/PorRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// Each record word divided by the scale: 1500 with scale 1000 gives 1.5.
std::vector<double> Divided(const std::vector<LONG>& values, UINT scale) {
    std::vector<double> out;
    out.reserve(values.size());
    for (LONG value : values)
        out.push_back(static_cast<double>(value) / scale);
    return out;
}

// A count word of the archive; a negative one cannot be read.
std::size_t ReadCount(CArchive& ar) {
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::generic);
    return static_cast<std::size_t>(count);
}

// A count word, then that many signed words, each divided by the scale.
std::vector<double> ReadValues(CArchive& ar, UINT scale) {
    const std::size_t count = ReadCount(ar);
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i) {
        int word = 0;
        ar >> word;
        values.push_back(static_cast<double>(word) / scale);
    }
    return values;
}

} // namespace

// For example, degree 3 needs at least 5 knots, and 5 control points need at least 5 weights.
bool CNurbsData::IsUsable(std::size_t controlCount) const {
    return m_scale != 0 && m_weights.size() >= controlCount && m_degree >= 0 &&
           static_cast<std::size_t>(m_degree) + 2 <= m_knots.size();
}

std::vector<DPOINT> CNurbsData::Evaluate(const CPointArray& control, bool appendLast,
                                         double tolerance) const {
    // One span for each pair of neighbouring knots, so 8 knots give 7; no knots give 0, and the
    // count is clamped to int range.
    const int spans = static_cast<int>(std::min<std::size_t>(
        m_knots.empty() ? 0 : m_knots.size() - 1, static_cast<std::size_t>(INT32_MAX)));
    return EvaluateSpans(control, appendLast, spans, tolerance);
}

std::vector<DPOINT> CNurbsData::EvaluateSpans(const CPointArray& control, bool appendLast,
                                              int spanLimit, double tolerance) const {
    const std::vector<POINT> points(control.GetData(), control.GetData() + control.GetSize());
    // A curve asking for more work than a sampling may cost is sampled more
    // coarsely; one whose single point costs more, or of a degree no
    // drawing uses, is drawn as its control polygon.
    const int maxPoints = NurbsPointBudget(points.size(), m_knots, m_degree);
    // A budget of 0 means no sampling at all: the control points come back as doubles, with
    // weights ignored.
    if (maxPoints == 0) {
        std::vector<DPOINT> polygon;
        polygon.reserve(points.size());
        for (const POINT& point : points)
            polygon.push_back({static_cast<double>(point.x), static_cast<double>(point.y)});
        return polygon;
    }
    return SampleNurbs(points, m_weights, m_knots, m_degree, spanLimit, appendLast, tolerance,
                       maxPoints);
}

// With scale 1000, the value -0.5 gives -500, which wraps to 4294966796; read back as a signed
// word and divided by 1000, it is -0.5 again.
UINT CNurbsData::StoredWord(double value, UINT scale) {
    const double scaled = std::trunc(static_cast<double>(scale) * value);
    if (!std::isfinite(scaled))
        return 0;
    constexpr double kWrap = 4294967296.0;
    double wrapped = std::fmod(scaled, kWrap);
    if (wrapped < 0)
        wrapped += kWrap;
    return static_cast<UINT>(wrapped);
}

void CNurbsData::StoreTail(CArchive& ar) const {
    ar << m_degree << m_scale << static_cast<int>(m_knots.size());
    for (double knot : m_knots)
        ar << StoredWord(knot, m_scale);
    ar << static_cast<int>(m_weights.size());
    for (double weight : m_weights)
        ar << StoredWord(weight, m_scale);
}

void CNurbsData::LoadTail(CArchive& ar, std::size_t controlCount) {
    ar >> m_degree >> m_scale;
    // Nothing can be divided by a scale of 0.
    if (m_scale == 0)
        AfxThrowArchiveException(CArchiveException::generic);
    m_knots = ReadValues(ar, m_scale);
    m_weights = ReadValues(ar, m_scale);
    if (!IsUsable(controlCount))
        AfxThrowArchiveException(CArchiveException::generic);
}

bool CNurbsData::ReadRecord(const PorRecord& record, PorIntField degreeField,
                            PorPointListField controlField, UINT scale) {
    const auto degree = record.Get(degreeField);
    // The control points start at the field's word index times 4 bytes; the weight list and then
    // the knot list follow on the same cursor.
    PorCursor cursor = record.CursorAt(static_cast<std::size_t>(controlField.word) * 4);
    const auto control = cursor.PointList();
    if (!degree || !control || scale == 0)
        return false;
    const auto weights = cursor.LongList();
    // The knots are read only when the weights were, since they lie after them.
    const auto knots = weights ? cursor.LongList() : std::nullopt;
    if (!knots)
        return false;
    // The members are overwritten before the usability check, so a false result here leaves the
    // new values in place.
    m_degree = *degree;
    m_scale = scale;
    m_weights = Divided(*weights, scale);
    m_knots = Divided(*knots, scale);
    return IsUsable(control->size());
}
