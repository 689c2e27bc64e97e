#pragma once
// The POR records of one section: the drawing (main stream) or one BLOCK.
// Besides the record bytes it keeps their number and bounding box, the XLINE
// and RAY entries that wait for the drawing's extent and the block
// references that wait for their block.

#include "platform/mfc/CString.h"
#include "platform/win/WinTypes.h"
#include "plugins/dxf/CDxfInfiniteLine.h"
#include "plugins/dxf/CDxfPendingInsert.h"
#include "plugins/dxf/CPorBounds.h"
#include "por/PorBlockWriter.h"
#include "por/PorRecordBuilder.h"

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class CPorTransform;

class CPorStream {
public:
    // A BLOCK's records start small: a drawing may define many thousands.
    static constexpr std::size_t BlockStep = 256;

    CPorStream() = default;
    // The records' storage grows in steps of that many bytes.
    explicit CPorStream(std::size_t growthStep) : m_body(growthStep) {}

    void SetName(const CString& name) { m_name = name; }
    const CString& Name() const { return m_name; }
    bool IsBlock() const { return !m_name.IsEmpty(); }

    // Appends one record and counts it.
    void AppendRecord(const PorRecordBuilder& record);
    // Appends one complete record taken as it is and counts it.
    void AppendRecordBytes(std::span<const BYTE> record);
    // Appends every record of the other stream, with its bounds.
    void AppendRecords(const CPorStream& other);
    std::span<const BYTE> Data() const { return m_body.Data(); }
    std::size_t ByteCount() const { return m_body.Data().size(); }
    unsigned RecordCount() const { return m_recordCount; }
    // The records with the copies nested in the block references among
    // them: what the program makes an object of each.
    std::size_t NestedRecordCount() const { return m_nestedRecordCount; }
    // Hands the records over to become the block given to the program; the
    // stream holds no records afterwards.
    PorBlockWriter TakeRecords();

    void ExtendBounds(LONG x, LONG y) { m_bounds.Extend(x, y); }
    // By the four corners of a box where the transform places them.
    void ExtendBounds(const CPorBounds& box, const CPorTransform& transform);
    const CPorBounds& Bounds() const { return m_bounds; }

    void AddInfiniteLine(const CDxfInfiniteLine& line) { m_infiniteLines.push_back(line); }
    const std::vector<CDxfInfiniteLine>& InfiniteLines() const { return m_infiniteLines; }

    // The block name is cut to CDxfPendingInsert::MaxNameLength bytes.
    void AddPendingInsert(CDxfPendingInsert insert);
    const std::vector<CDxfPendingInsert>& PendingInserts() const { return m_pending; }

    // Gives back the room past what the stream holds, once it is read in
    // full: most of a drawing's blocks are never placed.
    void Fit();

    // The colour a BLOCK gives its layer-0 lines that have none of their own.
    void SetBlockColor(COLORREF color) { m_blockColor = color; }
    std::optional<COLORREF> BlockColor() const { return m_blockColor; }

    // The sampling work of the NURBS curves the records hold, nested copies
    // included: a block's curves cost it again wherever the block is placed.
    void AddCurveWork(double work, std::size_t curves) {
        m_curveWork += work;
        m_curveCount += curves;
    }
    double CurveWork() const { return m_curveWork; }
    std::size_t CurveCount() const { return m_curveCount; }

    // A copy of the records with every counted record placed by the transform.
    std::vector<BYTE> Transform(const CPorTransform& transform) const;
    // Places the first count records of the span by the transform, in place.
    static void Place(std::span<BYTE> records, unsigned count, const CPorTransform& transform);

    // Appends a block reference holding a copy of the block's records, with
    // the identifier and layer, laid out as PorRecordBuilder lays it out,
    // and counts it. Gives the copy in place, for the caller to place it: a
    // copy made only once, within this stream, as the copies of a block
    // placed many times are most of a large drawing.
    std::span<BYTE> AppendReference(const CPorStream& block, const CString& id,
                                    const CString& layer);

private:
    CString m_name;
    PorBlockWriter m_body;
    unsigned m_recordCount = 0;
    std::size_t m_nestedRecordCount = 0;
    CPorBounds m_bounds;
    std::vector<CDxfPendingInsert> m_pending;
    std::vector<CDxfInfiniteLine> m_infiniteLines;
    std::optional<COLORREF> m_blockColor;
    double m_curveWork = 0.0;
    std::size_t m_curveCount = 0;
};
