/*
 * Implements a group entity that holds entities already in the document in m_children and passes
 * attribute setters, moves, scaling, drawing and hit tests on to them. Getters read the first
 * child, or the first filled child for the fill type, and fall back to fixed defaults when the
 * group is empty. CreateFromRecord looks up each member id of a record in the document and marks
 * every member it takes with m_childFlag 2, which MayJoin then uses to refuse that group to any
 * other group. After building, scaling or loading, the corners and extents are taken again from
 * the union of the children's boxes.
 */
#include "entities/CRukGroup.h"

#include "entities/CChildForest.h"
#include "entities/CEntityDocument.h"
#include "entities/EntityKinds.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CObList.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

// Stores schema 0; Serialize refuses to load any higher schema.
IMPLEMENT_SERIAL(CRukGroup, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// m_color holds this value when no group colour is set, as after construction and RestoreColor.
constexpr COLORREF kNoColor = 0xFFFFFFFF;
// Anonymous blocks of a drawing are named "*A<n>"; such a group takes a
// name made from its id instead.
constexpr const char* kAnonymousPrefix = "*A";

// fixed + trunc((value - fixed) x factor), saturating.
int ScaledFrom(int value, int fixed, double factor) {
    // Example: value 30, fixed 10, factor 1.5 gives 10 + trunc(20 × 1.5) = 40; value 5 gives 10 +
    // trunc(-7.5) = 3, truncating toward zero.
    return TruncInt(static_cast<double>(fixed) +
                    TruncInt((static_cast<double>(value) - fixed) * factor));
}

// How many groups stand one inside the other at and below the group,
// counting it; the walk gives up beyond CChildForest::kMaxDepth.
int NestedGroups(const CRukEntity& group) {
    // The walk uses an explicit stack instead of recursion; depths grow along each path, so even a
    // loop of groups ends once the limit is passed.
    int deepest = 0;
    std::vector<std::pair<const CRukEntity*, int>> pending{{&group, 1}};
    // Stops as soon as a depth beyond kMaxDepth is seen, so the result is at most kMaxDepth + 1.
    while (!pending.empty() && deepest <= CChildForest::kMaxDepth) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (POSITION position = node->GetHeadPosition(); position;) {
            const CRukEntity* child = node->GetNext(position);
            // Only group children add depth; null entries and other kinds are skipped.
            if (child && child->GetKind() == kKindGroup)
                pending.emplace_back(child, depth + 1);
        }
    }
    return deepest;
}

// A group of the drawing may hold another group, but only one that no other
// group holds yet and that keeps the nesting shallow: operations passed on
// to members would visit a shared group once per path to it (twice as often
// with each level) and recurse once per level.
bool MayJoin(const CRukEntity& member) {
    // Non-groups always pass. A group passes only if no group has marked it (flag 2, set in
    // CreateFromRecord) and its own nesting is below kMaxDepth, so with the new outer group the
    // nesting reaches at most kMaxDepth.
    return member.GetKind() != kKindGroup ||
           (member.m_childFlag != 2 && NestedGroups(member) < CChildForest::kMaxDepth);
}

// The kinds whose fill type GetFillType reports; lines, texts and other kinds are passed over.
bool HasFill(int kind) {
    return kind == kKindPolygon || kind == kKindCircle || kind == kKindEllipse ||
           kind == kKindCloud;
}

} // namespace

CRukGroup::CRukGroup() {
    m_kind = kKindGroup;
    m_color = kNoColor;
}

// Storing writes without a schema check; loading rejects a schema above 0 by an archive exception
// before any field is read.
void CRukGroup::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        SerializeLayout(ar);
        return;
    }
    if (ar.GetObjectSchema() > 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    SerializeLayout(ar);
}

void CRukGroup::SerializeLayout(CArchive& ar) {
    if (ar.IsStoring()) {
        // Field order and widths must match the read below exactly: colour as UINT, child flag as
        // BYTE.
        ar << m_x1 << m_y1 << m_x2 << m_y2 << m_layerName << static_cast<UINT>(m_color)
           << m_groupName << static_cast<BYTE>(m_childFlag) << m_tag << m_name << m_childCount;
        m_children.Serialize(ar);
        return;
    }
    // Colour and flag are read into temporaries of the written widths, then assigned.
    UINT color = 0;
    BYTE childFlag = 0;
    ar >> m_x1 >> m_y1 >> m_x2 >> m_y2 >> m_layerName >> color >> m_groupName >> childFlag >>
        m_tag >> m_name >> m_childCount;
    m_color = color;
    m_childFlag = childFlag;
    m_children.Serialize(ar);
    // Extents are not archived; they come from the loaded children.
    RecalcExtents();
}

// ---- Attributes passed on to the children

void CRukGroup::SetLineType(int lineType) {
    // The group keeps no line type of its own; each child gets the value.
    m_children.ForEach([lineType](CRukEntity& child) { child.SetLineType(lineType); });
}

int CRukGroup::GetLineType() const {
    const CRukEntity* first = m_children.GetFirst();
    // An empty group reports line type 1; the width, layer and scale getters below likewise fall
    // back to 0, an empty name and 1000.
    return first ? first->GetLineType() : 1;
}

void CRukGroup::SetColor(COLORREF color) {
    m_children.SetColor(color);
    // The group records the colour too, so RestoreColor can set it back to kNoColor.
    m_color = color;
}

void CRukGroup::RestoreColor() {
    m_children.RestoreColor();
    m_color = kNoColor;
}

void CRukGroup::SetFillColor(COLORREF color) {
    m_children.SetFillColor(color);
    m_fillColor = color;
}

void CRukGroup::RestoreFillColor() {
    m_children.RestoreFillColor();
    m_fillColor = kNoColor;
}

void CRukGroup::SetFillType(int fillType) {
    m_children.ForEach([fillType](CRukEntity& child) { child.SetFillType(fillType); });
}

int CRukGroup::GetFillType() const {
    for (POSITION position = m_children.GetHeadPosition(); position;) {
        const CRukEntity* child = m_children.GetNext(position);
        // The first child of a filled kind decides; 0 when there is none.
        if (HasFill(child->GetKind()))
            return child->GetFillType();
    }
    return 0;
}

void CRukGroup::SetLineWidth(int width) {
    m_children.ForEach([width](CRukEntity& child) { child.SetLineWidth(width); });
}

int CRukGroup::GetLineWidth() const {
    const CRukEntity* first = m_children.GetFirst();
    return first ? first->GetLineWidth() : 0;
}

const CSharedString& CRukGroup::GetLayerName() const {
    // A static, so the returned reference stays valid when the group has no children.
    static const CSharedString none;
    const CRukEntity* first = m_children.GetFirst();
    return first ? first->GetLayerName() : none;
}

void CRukGroup::SetLineTypeScale(int scale) {
    m_children.ForEach([scale](CRukEntity& child) { child.SetLineTypeScale(scale); });
}

int CRukGroup::GetLineTypeScale() const {
    const CRukEntity* first = m_children.GetFirst();
    return first ? first->GetLineTypeScale() : 1000;
}

void CRukGroup::SetVisible(int visible) {
    m_children.ForEach([visible](CRukEntity& child) { child.SetVisible(visible); });
    // Unlike the line setters, visibility and the third colour are also kept on the group.
    m_visible = visible;
}

void CRukGroup::SetThirdColor(COLORREF color) {
    m_children.ForEach([color](CRukEntity& child) { child.SetThirdColor(color); });
    m_thirdColor = color;
}

// ---- Extents and editing

void CRukGroup::RecalcExtents() {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The group's extents are the children's union; its stored corners play no part here.
    m_children.UnionExtents(&minX, &minY, &maxX, &maxY);
    m_minX = minX;
    m_minY = minY;
    m_maxX = maxX;
    m_maxY = maxY;
}

void CRukGroup::SetCorners(int minX, int minY, int maxX, int maxY) {
    // Corners in top-left/bottom-right form: a box 0..10 by 0..5 gives origin (0, 5) and second
    // corner (10, 0).
    SetOrigin(minX, maxY);
    m_x2 = maxX;
    m_y2 = minY;
}

void CRukGroup::Offset(int dx, int dy) {
    // The children move first, so that the box taken from them is the new one.
    m_children.ForEach([dx, dy](CRukEntity& child) { child.Offset(dx, dy); });
    CRukEntity::Offset(dx, dy);
}

void CRukGroup::ScaleFromCorner(int corner, double sx, double sy) {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The fixed corner comes from the extents before scaling.
    GetExtents(&minX, &minY, &maxX, &maxY);
    POINT fixed{};
    // Corner 0 fixes (minX, maxY), 1 fixes (minX, minY), 2 fixes (maxX, minY), 3 fixes (maxX,
    // maxY); any other value leaves the group unchanged.
    switch (corner) {
    case 0:
        fixed = POINT{minX, maxY};
        break;
    case 1:
        fixed = POINT{minX, minY};
        break;
    case 2:
        fixed = POINT{maxX, minY};
        break;
    case 3:
        fixed = POINT{maxX, maxY};
        break;
    default:
        return;
    }
    m_children.ForEach(
        [&fixed, sx, sy](CRukEntity& child) { child.ScaleAbout(fixed.x, fixed.y, sx, sy); });
    // The box of the scaled children; a box that started from the old
    // extents could only grow, and would keep a shrunk group at its old size.
    m_children.UnionExtents(&minX, &minY, &maxX, &maxY);
    // The group's own points scale about the same fixed point: with corner 1 over 0..100 and sx
    // 0.5, a point at x = 80 moves to 40.
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i) {
        POINT& point = m_points[i];
        point = POINT{ScaledFrom(point.x, fixed.x, sx), ScaledFrom(point.y, fixed.y, sy)};
    }
    SetCorners(minX, minY, maxX, maxY);
    RecalcExtents();
}

void CRukGroup::ComputeGroupExtents(CDC* dc, int originX, int originY, double scale,
                                    double textScale) {
    // Only text children are measured with the device context; the other children keep their
    // boxes.
    m_children.ForEach([&](CRukEntity& child) {
        if (child.GetKind() == kKindText)
            child.GetTextExtent(dc, originX, originY, scale, textScale);
    });
    FitToChildren();
}

void CRukGroup::FitToChildren() {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    m_children.UnionExtents(&minX, &minY, &maxX, &maxY);
    // Same corner convention as SetCorners, through SetOrigin and SetCorner2.
    SetOrigin(minX, maxY);
    SetCorner2(maxX, minY);
    RecalcExtents();
}

void CRukGroup::CollectShownExtents(CEntityDocument* document, CObList* list, int* minX, int* minY,
                                    int* maxX, int* maxY, const CDrawDefaults* settings) {
    // With cursor mode 1, an untagged group is skipped; settings and document must both be
    // non-null.
    if (settings->m_cursorMode == 1 && m_tag.IsEmpty())
        return;
    // The group joins the list only when UnionShownExtents returns true.
    if (m_children.UnionShownExtents(*document, minX, minY, maxX, maxY))
        list->AddTail(this);
}

// ---- Building from a record

int CRukGroup::CreateFromRecord(const PorRecord* record, CEntityDocument* document, int) {
    // A null record or one of another type builds nothing and returns 0.
    if (!record || record->Type() != PorGroup::Type)
        return 0;
    m_groupName = record->Get(PorGroup::Name);
    m_id = record->Get(PorGroup::Id);
    // Example: group name "*A12" with id "7" keeps "*A12" as block name and becomes "7_NONAME".
    if (m_groupName.str().starts_with(kAnonymousPrefix)) {
        m_blockName = m_groupName;
        m_groupName = m_id + "_NONAME";
    }
    // A member listed twice is taken once: it would be moved or scaled twice.
    std::unordered_set<const CRukEntity*> taken;
    for (const CString& id : record->Get(PorGroup::Members)) {
        // Without a document no member is found, and the group is built empty yet still returns 1.
        CRukEntity* member = document ? document->FindEntityById(id) : nullptr;
        if (!member || !MayJoin(*member) || !taken.insert(member).second)
            continue;
        // Marks the member as held, so MayJoin refuses it to any later group.
        member->m_childFlag = 2;
        AddChild(member);
    }
    // The archived count is set to the members actually taken, which may be fewer than listed.
    SetChildCount(m_children.GetCount());
    // The layer is the first member's; an empty group gets an empty name.
    m_layerName = GetLayerName();
    m_sourceLayer = m_layerName;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    m_children.UnionExtents(&minX, &minY, &maxX, &maxY);
    SetCorners(minX, minY, maxX, maxY);
    RecalcExtents();
    return 1;
}

// ---- Drawing and hit tests through the children

void CRukGroup::DrawStyled(CEntityDocument*, CDC*, int, int, double, double, const CDrawDefaults*,
                           BOOL, const RECT&) {}

void CRukGroup::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) {
    // Drawing and tracing go to every child in list order; the group draws nothing of its own.
    m_children.ForEach([&](CRukEntity& child) { child.TraceB(dc, unitDivisor, scale, settings); });
}

void CRukGroup::TraceA(CDC* dc, int originX, int originY, double scale,
                       const CDrawDefaults* settings, const RECT& clip, BOOL boxOnly) const {
    m_children.ForEach([&](CRukEntity& child) {
        child.TraceA(dc, originX, originY, scale, settings, clip, boxOnly);
    });
}

void CRukGroup::DrawMoved(CEntityDocument* document, CDC* dc, int dx, int dy,
                          const CDrawDefaults* settings) {
    m_children.ForEach([&](CRukEntity& child) { child.DrawMoved(document, dc, dx, dy, settings); });
}

int CRukGroup::HitTest(CDC* dc, CEntityDocument* document, int x, int y) {
    for (POSITION position = m_children.GetHeadPosition(); position;) {
        CRukEntity* child = m_children.GetNext(position);
        // A hit counts only on a child whose layer the document reports in state 1; the first such
        // child ends the search.
        if (child->HitTest(dc, document, x, y) &&
            document->GetLayerState(child->GetLayerName()) == 1)
            return 1;
    }
    return 0;
}

// ---- The child list

POSITION CRukGroup::GetHeadPosition() const {
    // These list accessors let code that sees only CRukEntity, such as NestedGroups, walk a
    // group's members.
    return m_children.GetHeadPosition();
}

CRukEntity* CRukGroup::GetNext(POSITION& position) const {
    return m_children.GetNext(position);
}

POSITION CRukGroup::GetTailPosition() const {
    return m_children.GetTailPosition();
}

CRukEntity* CRukGroup::GetPrev(POSITION& position) const {
    return m_children.GetPrev(position);
}

int CRukGroup::GetCount() const {
    // The live list size, which can differ from m_childCount after AddChild or RemoveChild.
    return m_children.GetCount();
}

void CRukGroup::SetChildCount(int count) {
    m_childCount = count;
}

void CRukGroup::AddChild(CRukEntity* child) {
    m_children.Add(child);
}

bool CRukGroup::RemoveChild(const CRukEntity* child) {
    return m_children.Remove(child);
}
