/*
 * Cuts one selected area markup out of another. HollowOut checks that exactly two objects are
 * selected, that their kinds qualify and that their regions overlap. It then builds a new path
 * that owns the outer shape and the hole as children. When the outer shape is already a path, its
 * parts move into the new path and the old path is deleted, so cutting again adds holes to a
 * single path. The parts get role flags and leave their layers and the top-object list. The path
 * takes the outer shape's style and layer, an undo record captures the result, and OnHollowOut
 * turns the negative codes into messages.
 */
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "app/UndoLabels.h"
#include "app/UndoRecords.h"
#include "markups/CRukPath.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDeviceCaps.h"
#include "platform/gdi/CRgn.h"
#include "platform/win/CDialogService.h"

#include <algorithm>
#include <vector>

namespace {

// The roles of the parts of a cut-out.
constexpr int kOutlineRole = 3;
constexpr int kHoleRole = 4;

// Failure codes are negative, so none can be mistaken for the 1 returned on success.
constexpr int kNotTwo = -1;
constexpr int kKindRefused = -2;
constexpr int kNoOverlap = -3;

// The markups that enclose an area can be cut; a cut-out only as the
// outer shape.
bool TakesPart(const CRukEntity& markup, bool asHole) {
    return CCommonDoc::IsAreaMarkup(&markup) &&
           !(asHole && markup.GetKind() == CCommonDoc::kKindPath);
}

// Null children are skipped. The copy lets callers remove children while walking it.
std::vector<CRukEntity*> PartsOf(const CRukEntity& markup) {
    std::vector<CRukEntity*> parts;
    for (POSITION position = markup.GetHeadPosition(); position;)
        if (CRukEntity* part = markup.GetNext(position))
            parts.push_back(part);
    return parts;
}

// The markup and its outlines take the role; the outlines, drawn by the
// cut-out from now on, leave their layers unfilled.
void TakeRole(CZumeoDoc& document, CRukEntity& markup, int role) {
    markup.m_childFlag = role;
    for (CRukEntity* outline : PartsOf(markup)) {
        outline->m_childFlag = role;
        outline->SetFillType(0);
        outline->SetTransparent(1);
        document.RemoveFromLayer(outline);
    }
}

// An object not in the top list is left as it is.
void RemoveTop(CZumeoDoc& document, CRukEntity* object) {
    if (POSITION position = document.m_topObjects.Find(object))
        document.m_topObjects.RemoveAt(position);
}

// The line and fill attributes, name and tag the cut-out takes over.
struct Style {
    explicit Style(const CRukEntity& from)
        : layer(from.GetLayerName()), name(from.GetName()), tag(from.m_tag),
          fillType(from.GetFillType()), lineWidth(from.GetLineWidth()),
          lineType(from.GetLineType()), lineTypeScale(from.GetLineTypeScale()),
          transparent(from.GetTransparent()), color(from.GetColor()),
          fillColor(from.GetFillColor()), thirdColor(from.GetThirdColor()) {}

    void GiveTo(CRukEntity& to) const {
        to.SetLineWidth(lineWidth);
        to.SetLineType(lineType);
        to.SetLineTypeScale(lineTypeScale);
        to.SetFillType(fillType);
        to.SetColor(color);
        to.SetFillColor(fillColor);
        to.SetThirdColor(thirdColor);
        to.SetTransparent(transparent);
        to.SetName(name);
        to.m_tag = tag;
    }

    // The layer is not set by GiveTo. HollowOut gives it to the path with SetLayerName before the
    // path joins the document and its layer.
    CString layer;
    CString name;
    CString tag;
    int fillType;
    int lineWidth;
    int lineType;
    int lineTypeScale;
    int transparent;
    COLORREF color;
    COLORREF fillColor;
    COLORREF thirdColor;
};

} // namespace

bool CZumeoView::MarkupsOverlap(CRukEntity& first, CRukEntity& second) const {
    // The context serves only to map coordinates; both regions are built with the document's
    // extent origin and its X scale.
    CDC dc(CDeviceCaps(std::max(width(), 1), std::max(height(), 1)));
    PrepareDC(&dc);
    const int originX = m_document->m_extent.m_minX;
    const int originY = m_document->m_extent.m_minY;
    const double scale = m_document->m_scaleX;
    CRgn outer;
    CRgn hole;
    // If either region cannot be built, the pair counts as not overlapping, and HollowOut reports
    // kNoOverlap.
    if (!CRukPath::RegionOf(first, &dc, originX, originY, scale, &m_settings, &outer) ||
        !CRukPath::RegionOf(second, &dc, originX, originY, scale, &m_settings, &hole))
        return false;
    // The hole must meet the shape and leave some of it: a shape wholly
    // inside its hole would make a cut-out with nothing to draw.
    const auto leaves = [&](int mode) {
        CRgn result;
        // CombineRgn yields NULLREGION for an empty result and ERROR on failure; neither counts as
        // leaving an area.
        const int kind = result.CombineRgn(&outer, &hole, mode);
        return kind == SIMPLEREGION || kind == COMPLEXREGION;
    };
    // A hole wholly outside the shape fails the AND test, and a shape wholly inside the hole fails
    // the DIFF test.
    return leaves(RGN_AND) && leaves(RGN_DIFF);
}

int CZumeoView::HollowOut() {
    if (!m_document || m_document->m_selection.GetCount() != 2)
        return kNotTwo;
    CZumeoDoc& document = *m_document;
    // The selection's order decides the roles: the head is cut, and the tail becomes the hole.
    auto* outer = static_cast<CRukEntity*>(document.m_selection.GetHead());
    auto* hole = static_cast<CRukEntity*>(document.m_selection.GetTail());
    if (!TakesPart(*outer, false) || !TakesPart(*hole, true))
        return kKindRefused;
    if (!MarkupsOverlap(*outer, *hole))
        return kNoOverlap;

    // The record is built before anything changes, so it holds the state before the cut.
    auto* record = new CUndoCutOut(&document, UndoLabels::CutOut(), outer, hole);
    // The style is read before TakeRole changes the outer shape's fill and transparency.
    const Style style(*outer);
    const bool recut = outer->GetKind() == CCommonDoc::kKindPath;
    TakeRole(document, *hole, kHoleRole);
    // A path being cut again keeps its flags, since it is deleted below once emptied.
    if (!recut)
        TakeRole(document, *outer, kOutlineRole);

    auto* path = new CRukPath();
    if (recut) {
        // The old cut-out's parts move over; it leaves with an empty list.
        auto* old = static_cast<CRukGroup*>(outer);
        for (CRukEntity* part : PartsOf(*old)) {
            old->RemoveChild(part);
            path->AddChild(part);
        }
    } else {
        path->AddChild(outer);
    }
    path->AddChild(hole);
    // Extents are recomputed after every child is added and before the path joins the document and
    // its layer.
    path->RecalcExtents();
    path->SetLayerName(style.layer);
    document.AddMarkup(path);
    document.AddToLayer(path);
    document.m_topObjects.AddTail(path);
    // The shape and the hole are now reached only through the path.
    RemoveTop(document, outer);
    RemoveTop(document, hole);

    SetRectEmpty(&m_rcHighlight);
    // The old selection's area is collected before the selection is cleared, so that area gets
    // repainted.
    AccumulateDirtyRect(document.m_selection);
    document.ClearSelection();
    style.GiveTo(*path);
    // The old path is deleted only after its parts have moved out, so deleting it does not take
    // them along.
    if (recut)
        document.DeleteEntity(outer);

    record->CaptureResult(path);
    document.m_undo.Push(record);
    // OnHollowOut shows no message for this value.
    return 1;
}

void CZumeoView::OnHollowOut() {
    const char* message = nullptr;
    switch (HollowOut()) {
    case kNotTwo:
        message = "2つの要素を選択してください。";
        break;
    case kKindRefused:
        message = "選択要素が不正です。";
        break;
    case kNoOverlap:
        message = "図形が重なっていません。";
        break;
    default:
        return;
    }
    AfxMessageBox(CString::FromUtf8(message), MB_OK | MB_ICONEXCLAMATION);
}

// Only the count is checked here; the kinds and the overlap are tested when the command runs.
bool CZumeoView::CanHollowOut() const {
    return HasDrawing() && m_document->m_selection.GetCount() == 2;
}
