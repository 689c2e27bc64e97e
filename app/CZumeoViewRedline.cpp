// The view's start of the redline tools: the redline-kind commands, the
// palette they open with the stored style of the kind, and the palette's
// calls back into the view.
#include "app/CViewRedlineHost.h"
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "app/CommandIds.h"
#include "entities/CRukEntity.h"
#include "markups/CMarkupKinds.h"
#include "platform/gdi/CDeviceCaps.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/RectFunctions.h"
#include "platform/win/CDialogService.h"
#include "settings/CDrawDefaults.h"
#include "ui/CRedlineDlg.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The redline-kind commands of the menu and the kind each starts.
struct RedlineCommand {
    UINT id;
    int kind;
};
// Table order is the order RedlineCommandIds returns; each kind is the value RedlineKindOfCommand
// yields and m_markupKind stores.
constexpr RedlineCommand kRedlineCommands[] = {
    {CommandIds::kRedlineEllipseMark, 0}, {CommandIds::kRedlineSquareMark, 1},
    {CommandIds::kRedlineCircleMark, 2},  {CommandIds::kRedlineBalloon, 4},
    {CommandIds::kRedlineLine, 7},        {CommandIds::kRedlinePolyline, 11},
    {CommandIds::kRedlineSquare, 10},     {CommandIds::kRedlineEllipse, 9},
    {CommandIds::kRedlineCircle, 8},      {CommandIds::kRedlinePolygon, 6},
    {CommandIds::kRedlineCloud, 3},       {CommandIds::kRedlineNote, 5},
    {CommandIds::kRedlineFreehand, 12},   {CommandIds::kRedlineImage, 13},
};

// A new palette window with the drawing's size presets; given the kind of a
// tool, with the style stored for opening it.
CRedlinePalette* NewRedlinePalette(CZumeoView& view, const int* toolKind) {
    // Size presets come from the drawing's extent ratio; BeginRedlineTool passes its kind, so that
    // kind's opening keys are read, while EditSelectionInPalette passes null and leaves the
    // style's kind alone. A failed Create destroys the window and yields null.
    CRedlinePalette* palette =
        new CRedlineDlg(std::make_unique<CViewRedlineHost>(view), view.window());
    CPaletteStyle& style = palette->m_style;
    style.ComputePresets(view.GetDocument()->GetExtentRatio(), view.Settings());
    if (toolKind) {
        style.m_kind = *toolKind;
        style.ReadOpeningKeys(view.Settings());
    }
    if (palette->Create())
        return palette;
    palette->DestroyWindow();
    return nullptr;
}

// The redline kind that places a picture.
constexpr int kImageKind = CPaletteStyle::kImage;

} // namespace

std::vector<UINT> CZumeoView::RedlineCommandIds() {
    std::vector<UINT> ids;
    for (const RedlineCommand& row : kRedlineCommands)
        ids.push_back(row.id);
    return ids;
}

// Linear search over the table; an id not in it gives kNoKind, which the command handlers check
// first.
int CZumeoView::RedlineKindOfCommand(UINT id) {
    const auto found = std::find_if(std::begin(kRedlineCommands), std::end(kRedlineCommands),
                                    [id](const RedlineCommand& row) { return row.id == id; });
    return found == std::end(kRedlineCommands) ? CPaletteStyle::kNoKind : found->kind;
}

bool CZumeoView::CanStartRedlineKind(UINT id) const {
    const int kind = RedlineKindOfCommand(id);
    return kind != CPaletteStyle::kNoKind && HasDrawing() && CMarkupKinds::HasToolClass(kind);
}

bool CZumeoView::IsRedlineKindChecked(UINT id) const {
    const int kind = RedlineKindOfCommand(id);
    return kind != CPaletteStyle::kNoKind && m_document && m_toolMode == kToolRedline &&
           m_document->m_markupKind == kind;
}

// The kind is stored before the palette is closed, with its position and state saved, and
// BeginRedlineTool then opens one for this kind.
void CZumeoView::OnRedlineKind(UINT id) {
    const int kind = RedlineKindOfCommand(id);
    if (kind == CPaletteStyle::kNoKind || !m_document || !EnsureRedlinesVisible())
        return;
    m_document->m_markupKind = kind;
    CloseRedlinePalette();
    BeginRedlineTool(kind);
}

// kNoKind shows the palette without changing the tool mode or asking for a picture.
void CZumeoView::OnLastRedlineTool() {
    if (m_document && EnsureRedlinesVisible())
        BeginRedlineTool(CPaletteStyle::kNoKind);
}

// TRUE when redlines already show or the user answers Yes; Yes also runs the layer-box callback,
// if set, and redraws.
BOOL CZumeoView::EnsureRedlinesVisible() {
    if (m_settings.m_showRedlines)
        return TRUE;
    const CString question =
        CString::FromUtf8("朱書きが非表示になっています。朱書きを表示しますか？\n"
                          "（朱書きを表示しないと朱書きの作図はできません）");
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    if (m_onResetLayerBoxes)
        m_onResetLayerBoxes(false);
    Redraw();
    return TRUE;
}

int CZumeoView::CloseRedlinePalette() {
    CRedlinePalette* palette = CRedlinePalette::Current();
    if (!palette)
        return 0;
    palette->SavePosition();
    palette->SaveState();
    palette->DestroyWindow();
    return 1;
}

// Gives 0 only when there is no document or the user declines editing a read-only file, whose
// question says whether the file is held elsewhere or sits in a read-only folder; otherwise it
// returns 1.
int CZumeoView::BeginRedlineTool(int kind) {
    if (!m_document)
        return 0;
    if (m_document->IsReadOnly()) {
        const CString question =
            CString::FromUtf8(m_document->IsHeldElsewhere()
                                  ? "オープン中のファイルは他で開かれているため、\n"
                                  : "オープン中のファイルは読み取り専用フォルダにあるため、\n") +
            CString::FromUtf8("朱書きデータを保存／更新することができません。\n"
                              "朱書き作成／編集を行いますか？");
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    CRedlinePalette* palette = CRedlinePalette::Current();
    if (!palette)
        palette = NewRedlinePalette(*this, &kind);
    if (palette) {
        // The page follows the kind, and its keys are read before the page is shown.
        const int page = CPaletteStyle::PageOfKind(kind);
        palette->m_style.ReadToolPageKeys(page, m_settings);
        palette->ShowPage(page);
        palette->SetEditMode(0);
        palette->ShowWindow();
    }
    // A half-drawn object of the tool before does not survive the change.
    DeleteTool();
    if (kind != CPaletteStyle::kNoKind) {
        m_toolMode = kToolRedline;
        UpdateCursor();
    }
    SetRectEmpty(&m_rcHighlight);
    // The selection's area is collected before the selection is cleared, so RedrawDirtyRect
    // repaints where it was.
    AccumulateDirtyRect(m_document->m_selection);
    ClearSelection();
    RedrawDirtyRect();
    // Tests the stored kind, not the argument, which OnRedlineKind set just before; when
    // InsertImage returns false, AskForImage ends the tool.
    if (m_document->m_markupKind == kImageKind && kind != CPaletteStyle::kNoKind)
        AskForImage();
    if (m_onResetLayerBoxes)
        m_onResetLayerBoxes(false);
    // The highlight blink stops with its phase back at 0.
    m_highlightBlink.stop();
    m_highlightPhase = 0;
    return 1;
}

// Returns 0 and resets the palette on an empty selection; one selected entity becomes the
// palette's target, several leave it null, and the palette shows in edit mode 1.
int CZumeoView::EditSelectionInPalette() {
    if (!m_document)
        return 0;
    if (m_document->m_selection.IsEmpty()) {
        ResetRedlinePalette();
        return 0;
    }
    CRedlinePalette* palette = CRedlinePalette::Current();
    if (!palette)
        palette = NewRedlinePalette(*this, nullptr);
    if (!palette)
        return 0;
    palette->m_selected = m_document->m_selection.GetCount() == 1
                              ? static_cast<CRukEntity*>(m_document->m_selection.GetHead())
                              : nullptr;
    palette->SetEditMode(1);
    palette->ShowWindow();
    return 1;
}

// When InsertImage returns false, the palette is reset and the view leaves the redline tool with
// no tool mode.
void CZumeoView::AskForImage() {
    if (InsertImage())
        return;
    ResetRedlinePalette();
    m_toolMode = kToolNone;
    UpdateCursor();
}

// Keeps the palette open but with no target, no kind and edit mode 0.
void CZumeoView::ResetRedlinePalette() {
    CRedlinePalette* palette = CRedlinePalette::Current();
    if (!palette)
        return;
    palette->m_selected = nullptr;
    palette->m_style.m_kind = CPaletteStyle::kNoKind;
    palette->SetEditMode(0);
}

// A single pick with no tool active opens edit mode; several picks, or one while a tool is active,
// only show the selection's style.
void CZumeoView::ShowPickInPalette() {
    CRedlinePalette* palette = CRedlinePalette::Current();
    if (!palette || !m_document)
        return;
    const CObList& selection = m_document->m_selection;
    if (selection.IsEmpty()) {
        ResetRedlinePalette();
        return;
    }
    palette->m_selected =
        selection.GetCount() == 1 ? static_cast<CRukEntity*>(selection.GetHead()) : nullptr;
    if (palette->m_selected && m_toolMode == kToolNone)
        palette->SetEditMode(1);
    else
        palette->ShowSelectionStyle();
}

void CZumeoView::RefreshPaletteSizes() {
    CRedlinePalette* palette = CRedlinePalette::Current();
    if (!palette || !m_document)
        return;
    palette->m_style.ComputePresets(m_document->GetExtentRatio(), m_settings);
    palette->ReapplyTextPresets();
    palette->RecreatePaintBrush();
    palette->RedrawStylePreview();
}

// Draws the pending redline's track at the last mouse point onto the surface image; the braces end
// the image DC before update() asks for a repaint.
void CZumeoView::RedrawPendingTrack() {
    if (m_toolMode != kToolRedline || !m_pTool || !m_document || m_surface.isNull())
        return;
    {
        CImageDC dc(m_surface);
        PrepareDC(&dc);
        const POINT last = ToDrawing(m_lastPoint);
        m_pTool->TrackAt(m_document, &dc, last.x, last.y, &m_settings);
    }
    update();
}

void CZumeoView::RelayoutMarkLabel(CRukEntity* markup, int boxFrame) {
    if (!m_document)
        return;
    CDC dc(CDeviceCaps(std::max(width(), 1), std::max(height(), 1)));
    PrepareDC(&dc);
    markup->RefitLabel(m_document, &dc, boxFrame, &m_settings);
}

// Scales value by the unit divisor, scale and text scale, rounds, and converts through the view's
// mapping; with 1, 2, 1 and 3.3 the length is 7. The absolute height is returned because the
// mapping may turn y, and 0 when PrepareDC fails.
int CZumeoView::LogicalToDeviceSize(double value) const {
    if (!m_document)
        return 0;
    const double unit = m_document->UnitDivisor();
    const int length =
        static_cast<int>(unit * m_document->m_scaleX * m_settings.m_textScale * value + 0.5);
    CDC dc(CDeviceCaps(std::max(width(), 1), std::max(height(), 1)));
    if (!PrepareDC(&dc))
        return 0;
    SIZE size{length, length};
    dc.LPtoDP(&size);
    return std::abs(static_cast<int>(size.cy));
}

void CZumeoView::CancelPendingMarkup() {
    if (m_toolMode == kToolRedline)
        DeleteTool();
}
