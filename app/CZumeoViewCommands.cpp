// The view's commands on the selected redlines: select all, delete, bring
// to front and send to back, and handing the drawing to another program.

#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "app/UndoLabels.h"
#include "app/UndoRecords.h"
#include "entities/CRukEntity.h"
#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"
#include "settings/CDrawDefaults.h"

#include <vector>

namespace {

// These are the tool modes in which a click picks objects instead of drawing, measuring or moving
// the view.
bool IsPickMode(int mode) {
    return mode == CZumeoView::kToolSelect || mode == CZumeoView::kToolMove ||
           mode == CZumeoView::kToolNone;
}

// A member of another object (a cut-out's outline or hole, a stored part)
// is selected only through its owner.
bool IsPartOfAnother(const CRukEntity* object) {
    return object->m_childFlag == 1 || object->m_childFlag == 3 || object->m_childFlag == 4;
}

// Copies the list's pointers in list order, so callers can empty the selection or delete the
// objects while walking the copy.
std::vector<CRukEntity*> Entities(const CObList& list) {
    std::vector<CRukEntity*> entities;
    for (POSITION position = list.GetHeadPosition(); position;)
        entities.push_back(static_cast<CRukEntity*>(list.GetNext(position)));
    return entities;
}

} // namespace

void CZumeoView::RefreshLayerBar() {
    if (m_onLayersChanged)
        m_onLayersChanged();
}

// Only the first selected object is tested for being a markup; the rest of the selection is not
// checked.
bool CZumeoView::CanEditSelection() const {
    return HasDrawing() && IsPickMode(m_toolMode) && !m_document->m_selection.IsEmpty() &&
           CCommonDoc::IsMarkup(static_cast<const CRukEntity*>(m_document->m_selection.GetHead()));
}

void CZumeoView::OnSelectAll() {
    if (!m_document)
        return;
    // Leaving a drawing or view tool discards its tool object, and the view returns to plain
    // picking before the selection grows.
    if (!IsPickMode(m_toolMode)) {
        DeleteTool();
        m_toolMode = kToolNone;
        RestartSelectionBlink();
        UpdateCursor();
    }
    if (m_settings.m_showRedlines) {
        // Walks the draw order, so the added objects follow the drawing order. With redlines
        // hidden nothing is added, but the view is still redrawn.
        for (CRukEntity* object : Entities(m_document->m_drawOrder)) {
            // An object already selected stays there once: a second entry
            // would be deleted twice.
            if (CCommonDoc::IsMarkup(object) && !IsPartOfAnother(object) &&
                object->IsVisible() == 1 &&
                m_document->GetLayerState(object->GetLayerName()) == 1 &&
                !m_document->m_selection.Find(object))
                m_document->m_selection.AddTail(object);
        }
    }
    Redraw();
}

void CZumeoView::OnEditDelete() {
    if (!m_document)
        return;
    if (AfxMessageBox(CString::FromUtf8("選択されたオブジェクトを削除しますか？"),
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        DeleteSelection();
    // The palette is reset whether or not the deletion was confirmed.
    ResetRedlinePalette();
}

void CZumeoView::DeleteSelection() {
    if (!m_document || m_document->m_selection.IsEmpty())
        return;
    DeleteTool();
    // The undo record is given the selection before it is cleared, since that list is what it
    // records.
    m_document->m_undo.Push(
        new CUndoDelete(m_document, UndoLabels::Delete(), m_document->m_selection));
    const std::vector<CRukEntity*> selected = Entities(m_document->m_selection);
    // The selection is emptied before any deletion, so it never holds a pointer to a deleted
    // object.
    m_document->ClearSelection();
    for (CRukEntity* object : selected)
        m_document->DeleteEntity(object);
    // Deleting can leave layers with no objects; they are dropped, and the layer bar is told.
    m_document->RemoveEmptyLayers();
    RefreshLayerBar();
    Redraw();
    if (m_onBarsChanged)
        m_onBarsChanged();
}

void CZumeoView::OnBringToFront() {
    ReorderSelection(false);
}

void CZumeoView::OnSendToBack() {
    ReorderSelection(true);
}

void CZumeoView::ReorderSelection(bool toBack) {
    if (!m_document || m_document->m_selection.IsEmpty())
        return;
    // The record is made before anything moves, so it sees the old order. CaptureResult below
    // stores the new one.
    auto* record = new CUndoReorder(
        m_document, toBack ? UndoLabels::ToBack() : UndoLabels::ToFront(), m_document->m_selection);
    const std::vector<CRukEntity*> selected = Entities(m_document->m_selection);
    // Sent to the back last first, so that the selection keeps its own order.
    if (toBack)
        for (auto object = selected.rbegin(); object != selected.rend(); ++object)
            m_document->SendToBack(*object);
    else
        for (CRukEntity* object : selected)
            m_document->BringToFront(object);
    record->CaptureResult();
    m_document->m_undo.Push(record);
    m_document->RemoveEmptyLayers();
    RefreshLayerBar();
    // The moved objects leave the selection once the layers are tidied.
    m_document->ClearSelection();
    Redraw();
    ResetRedlinePalette();
}

bool CZumeoView::CanOpenWithApp() const {
    // Drawings whose name the document counts as its own are not offered to another program.
    return HasDrawing() && !CCommonDoc::IsOwnDrawingName(m_document->m_drawingPath);
}

void CZumeoView::OnOpenWithApp() {
    const CString& path = m_document->m_drawingPath;
    if (!FileExists(path))
        return;
    // A missing file ends the command silently; the message appears only when the shell cannot
    // open an existing file.
    if (!CDialogService::Current().OpenWithShell(path.ToFilePath()))
        AfxMessageBox(
            CString::FromUtf8("関連付けされたアプリケーションで開くことができませんでした。"));
}
