/*
 * Builds a block reference from its record, then passes drawing, tracing, hit tests, colour
 * changes and list walking on to the child list. CreateFromRecord calls Build, which makes each
 * nested record through the entity factory, or through a further Build one level deeper for a
 * nested insert. Every entity built goes into one parts vector and only then reaches the document,
 * which owns it; the insert's child list keeps pointers to the same entities. Serialize writes the
 * corners, attributes and children, and reading recomputes the extents.
 */
#include "entities/CRukInsert.h"

#include "entities/CEntityDocument.h"
#include "entities/CEntityFactory.h"
#include "entities/EntityKinds.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CObList.h"
#include "por/PorRecord.h"
#include "por/PorRecordWalker.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

IMPLEMENT_SERIAL(CRukInsert, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Marks the colour as unset; RestoreColor and RestoreFillColor put it back.
constexpr COLORREF kNoColor = 0xFFFFFFFF;
const char* const kDefaultLayer = "0";

} // namespace

CRukInsert::CRukInsert() {
    m_kind = kKindInsert;
    m_color = kNoColor;
}

void CRukInsert::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_x1 << m_y1 << m_x2 << m_y2 << m_layerName << static_cast<UINT>(m_color)
           << static_cast<BYTE>(m_childFlag) << m_tag << m_name << m_childCount;
        m_children.Serialize(ar);
        return;
    }
    // Only schema 0 is read; a higher schema throws badSchema rather than reading an unknown
    // layout.
    if (ar.GetObjectSchema() > 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Read through temporaries of the UINT and BYTE types the fields were stored as.
    UINT color = 0;
    BYTE childFlag = 0;
    ar >> m_x1 >> m_y1 >> m_x2 >> m_y2 >> m_layerName >> color >> childFlag >> m_tag >> m_name >>
        m_childCount;
    m_color = color;
    m_childFlag = childFlag;
    m_children.Serialize(ar);
    // Extents are not archived, so they are rebuilt from the corners just read.
    RecalcExtents();
}

void CRukInsert::SetColor(COLORREF color) {
    m_children.SetColor(color);
    m_color = color;
}

void CRukInsert::RestoreColor() {
    m_children.RestoreColor();
    m_color = kNoColor;
}

void CRukInsert::SetFillColor(COLORREF color) {
    m_children.SetFillColor(color);
    m_fillColor = color;
}

void CRukInsert::RestoreFillColor() {
    m_children.RestoreFillColor();
    m_fillColor = kNoColor;
}

// ---- Building from a record

int CRukInsert::CreateFromRecord(const PorRecord* record, CEntityDocument* document, int) {
    // A null record or document, or a record of another type, adds nothing and returns 0.
    if (!record || !document || record->Type() != PorInsert::Type)
        return 0;
    Parts parts;
    Build(*record, document, 0, &parts);
    // release hands ownership to the document, while m_children still points at the same objects.
    for (std::unique_ptr<CRukEntity>& part : parts)
        document->AddRecordEntity(part.release());
    return 1;
}

void CRukInsert::Build(const PorRecord& record, CEntityDocument* document, int depth,
                       Parts* parts) {
    m_id = record.Get(PorInsert::Id);
    m_layerName = record.Get(PorInsert::Layer);
    m_sourceLayer = m_layerName;
    PorRecordWalker walker = PorRecordWalker::Nested(record, PorInsert::Children);
    // Children that build to null (factory failure, or nesting too deep) are skipped and never
    // counted.
    while (const auto nested = walker.Next()) {
        std::unique_ptr<CRukEntity> child = BuildChild(*nested, document, depth, parts);
        if (!child)
            continue;
        child->m_childFlag = 1;
        m_children.Add(child.get());
        // The list takes the raw pointer before the move; moving the unique_ptr leaves the object
        // where it is. A nested insert's own children were pushed during its Build, so they come
        // ahead of it.
        parts->push_back(std::move(child));
    }
    m_children.Fit();
    SetChildCount(m_children.GetCount());

    // A block drawn wholly on layer "0" takes the layer of its reference.
    // The children reach the document only after this, so they are filed
    // under the layer they carry and hiding the reference's layer hides them.
    bool allOnDefaultLayer = true;
    // Children on "0" and "0" are all moved to the insert's layer; if one is on any other layer,
    // none are. An empty list leaves the flag true, with nothing to move.
    m_children.ForEach([&allOnDefaultLayer](const CRukEntity& child) {
        allOnDefaultLayer = allOnDefaultLayer && child.GetLayerName() == kDefaultLayer;
    });
    if (allOnDefaultLayer)
        m_children.ForEach([this](CRukEntity& child) { child.SetLayerName(m_layerName); });

    // Corner 1 takes the top y and corner 2 the bottom: children spanning x 10..50 and y 20..80
    // give (10,80) and (50,20).
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    m_children.UnionExtents(&minX, &minY, &maxX, &maxY);
    m_x1 = minX;
    m_y1 = maxY;
    m_x2 = maxX;
    m_y2 = minY;
    RecalcExtents();
}

std::unique_ptr<CRukEntity> CRukInsert::BuildChild(const PorRecord& record,
                                                   CEntityDocument* document, int depth,
                                                   Parts* parts) const {
    // Any record other than an insert goes to the factory with a default width of 0.
    if (record.Type() != PorInsert::Type)
        return CEntityFactory::Make(record, document, 0);
    // The outermost insert builds at depth 0, and each nested one builds one deeper. A reference
    // met at depth MaxNesting or more builds nothing and is counted through LeaveOut.
    if (depth >= PorInsert::MaxNesting) {
        document->LeaveOut();
        return nullptr;
    }
    auto insert = std::make_unique<CRukInsert>();
    insert->Build(record, document, depth + 1, parts);
    return insert;
}

// ---- Drawing and hit tests: each child draws itself through its layer

void CRukInsert::DrawStyled(CEntityDocument*, CDC*, int, int, double, double, const CDrawDefaults*,
                            BOOL, const RECT&) {}

void CRukInsert::DrawForward(CDC* dc, int originX, int originY, double scale,
                             const CDrawDefaults* settings, const RECT& clip, BOOL boxOnly) const {
    m_children.ForEach([&](CRukEntity& child) {
        child.DrawForward(dc, originX, originY, scale, settings, clip, boxOnly);
    });
}

void CRukInsert::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) {
    m_children.ForEach([&](CRukEntity& child) { child.TraceB(dc, unitDivisor, scale, settings); });
}

int CRukInsert::HitTest(CDC* dc, CEntityDocument* document, int x, int y) {
    // The first child that reports a hit ends the walk; an insert with no children never hits.
    for (POSITION position = m_children.GetHeadPosition(); position;) {
        if (m_children.GetNext(position)->HitTest(dc, document, x, y))
            return 1;
    }
    return 0;
}

POSITION CRukInsert::GetHeadPosition() const {
    return m_children.GetHeadPosition();
}

CRukEntity* CRukInsert::GetNext(POSITION& position) const {
    return m_children.GetNext(position);
}

void CRukInsert::CollectShownExtents(CEntityDocument* document, CObList* list, int* minX, int* minY,
                                     int* maxX, int* maxY, const CDrawDefaults* settings) {
    // In cursor mode 1, inserts without a tag are left out of the collected extents.
    if (settings->m_cursorMode == 1 && m_tag.IsEmpty())
        return;
    // The insert joins the list only when the child list reports an extent it has shown.
    if (m_children.UnionShownExtents(*document, minX, minY, maxX, maxY))
        list->AddTail(this);
}

void CRukInsert::SetChildCount(int count) {
    m_childCount = count;
}
