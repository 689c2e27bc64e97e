/*
 * Builds the main window around the view, a fixed tool bar, a docked layer bar and a status bar,
 * and wires them together through callbacks set in the constructor. Commands from the menu, either
 * bar or the view reach OnCommand, which maps bar button ids to menu command ids. It then looks up
 * kCommandRoutes for a predicate that enables the command and a handler; IsCommandEnabled reads
 * the same table. A timer and explicit UpdateBars calls keep menu checks, button states and the
 * title in step with the document. Bar visibility and window placement are restored on first show
 * and saved on destruction.
 */
#include "app/CMainFrame.h"

#include "app/CLayerBar.h"
#include "app/CSplashWnd.h"
#include "app/CToolBarState.h"
#include "app/CToolDlgBar.h"
#include "app/CWindowPlacement.h"
#include "app/CZumeoApp.h"
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "app/CommandIds.h"
#include "app/MainMenuTemplate.h"
#include "controls/CBkStatusBar.h"
#include "entities/CRukEntity.h"
#include "platform/win/CProfile.h"
#include "ui/CRedlinePalette.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSessionManager>
#include <QToolBar>

namespace {

// Period of the timer that refreshes the menu, bars and title, so state changes show up without
// every change reporting itself.
constexpr int kIdleMilliseconds = 200;
// Starting width in pixels of the layer dock.
constexpr int kLayerBarWidth = 180;
// Character-set codes sent with each font name: the Shift JIS code for a face that supports
// Japanese, the ANSI code otherwise.
constexpr UINT kShiftJisCharset = 128;
constexpr UINT kAnsiCharset = 0;
// The profile section of the bars' visibility.
constexpr const char* kBarStateSection = "ToolBarState";

// The tool-bar buttons that stand for a menu command.
UINT MenuCommandOf(UINT id) {
    // Ids without a case pass through unchanged, so OnCommand accepts both bar button ids and menu
    // ids.
    switch (id) {
    case CToolDlgBar::kOpen:
        return CommandIds::kFileOpen;
    case CToolDlgBar::kSave:
        return CommandIds::kFileSave;
    case CToolDlgBar::kPrint:
        return CommandIds::kFilePrint;
    case CToolDlgBar::kPreview:
        return CommandIds::kFilePrintPreview;
    case CToolDlgBar::kContinuousPrint:
        return CommandIds::kContinuousPrint;
    case CToolDlgBar::kCopyAll:
        return CommandIds::kCopyAll;
    case CToolDlgBar::kCopyVisible:
        return CommandIds::kEditCopy;
    case CToolDlgBar::kSettings:
        return CommandIds::kSettings;
    case CToolDlgBar::kHelp:
        return CommandIds::kHelp;
    case CToolDlgBar::kUndo:
        return CommandIds::kEditUndo;
    case CToolDlgBar::kRedo:
        return CommandIds::kEditRedo;
    case CLayerBar::kWindowZoom:
        return CommandIds::kWindowZoom;
    case CLayerBar::kZoom:
        return CommandIds::kZoom;
    case CLayerBar::kPan:
        return CommandIds::kPan;
    case CLayerBar::kFit:
        return CommandIds::kFit;
    default:
        return id;
    }
}

} // namespace

// The tool commands whose menu item is checked while their mode is on.
const CMainFrame::ToolCheck CMainFrame::kToolChecks[] = {
    {CommandIds::kPan, CZumeoView::kToolPan},
    {CommandIds::kZoom, CZumeoView::kToolDragZoom},
    {CommandIds::kWindowZoom, CZumeoView::kToolWindowZoom},
    {CommandIds::kSelectTool, CZumeoView::kToolSelect},
    {CommandIds::kMoveTool, CZumeoView::kToolMove},
    {CommandIds::kPointEditTool, CZumeoView::kToolNone},
    {CommandIds::kMeasureTool, CZumeoView::kToolMeasure},
};

// Returning null suppresses the context menu QMainWindow would otherwise offer for hiding the tool
// bar and the dock.
QMenu* CMainFrame::createPopupMenu() {
    return nullptr;
}

CMainFrame::CMainFrame(CZumeoApp& app)
    : m_app(app), m_view(new CZumeoView(app.m_settings, this)), m_toolBarHost(new QToolBar(this)),
      m_wndToolBar(new CToolDlgBar), m_layerDock(new QDockWidget(this)),
      m_wndLayerBar(new CLayerBar(app.m_settings)) {
    // The view and the layer bar already hold references to these settings, because member
    // initialisers run before this body.
    m_app.LoadSettings();
    setWindowTitle(QStringLiteral("Zumeo"));
    // EndSession decides whether the session may end; the manager is cancelled when it reports
    // that the drawing was not closed.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        const bool ended = EndSession(manager.allowsInteraction());
        manager.release();
        if (!ended)
            manager.cancel();
    });
    setWindowIcon(QIcon(QStringLiteral(":/zumeo.xpm")));
    setAcceptDrops(true);
    setCentralWidget(m_view);

    // Created before the bars so that statusBar() returns this bar for BarKeys and the menu
    // checks.
    CreateStatusBar();

    m_toolBarHost->setObjectName(QStringLiteral("ToolBar"));
    m_toolBarHost->setMovable(false);
    m_toolBarHost->addWidget(m_wndToolBar);
    addToolBar(Qt::TopToolBarArea, m_toolBarHost);
    // Tool-bar presses enter the same route as menu items.
    m_wndToolBar->SetCommandHandler([this](UINT id) { OnCommand(id); });

    m_layerDock->setObjectName(QStringLiteral("LayerBar"));
    // The dock cannot be moved, floated or closed, and the empty title widget hides its title bar,
    // so it acts as a fixed side panel.
    m_layerDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_layerDock->setTitleBarWidget(new QWidget(m_layerDock));
    m_layerDock->setWidget(m_wndLayerBar);
    addDockWidget(Qt::RightDockWidgetArea, m_layerDock);
    resizeDocks({m_layerDock}, {kLayerBarWidth}, Qt::Horizontal);
    m_wndLayerBar->SetCommandHandler([this](UINT id) { OnCommand(id); });
    // Showing or hiding a layer discards the view's current tool object before the view redraws.
    m_wndLayerBar->SetLayerChangedHandler([this](CRukLayer&) {
        m_view->m_pTool.reset();
        m_view->Redraw();
    });
    // Lets the layer bar know a redline tool is active, so it can keep the redlines visible.
    m_wndLayerBar->SetDrawingRedlineQuery(
        [this] { return m_view->m_toolMode == CZumeoView::kToolRedline; });
    // The view asks the layer bar to reset its redline boxes, passing keep through to ResetBoxes.
    m_view->SetLayerBoxesHandler([this](bool keep) { m_wndLayerBar->ResetBoxes(keep); });
    // After either redline box changes, the view's highlight timer gets 1 when the blink setting
    // is nonzero and 0 otherwise.
    m_wndLayerBar->SetRedlinesChangedHandler(
        [this] { m_view->SetHighlightTimer(m_app.m_settings.m_blinkRedlines != 0 ? 1 : 0); });
    m_view->SetStatusHandler([this](int pane, const CString& text) { SetStatusText(pane, text); });
    m_view->SetCommandRoute([this](UINT id) { OnCommand(id); },
                            [this](UINT id) { return IsCommandEnabled(id); });
    m_view->SetTooltipTextSink([this](const CString& text) { m_app.AddRecentTooltipText(text); });
    // The view asks for the layer list to be refilled whenever its layers may have changed.
    m_view->SetLayerBarRefresh([this] { m_wndLayerBar->FillLayers(); });
    m_view->SetBarsRefresh([this] { UpdateBars(); });
    m_view->SetPlugIns(&m_app.m_plugIns);

    m_menu.LoadMenu(menuBar(), MainMenuTemplate());
    m_menu.SetCommandHandler([this](UINT id) { OnCommand(id); });
    m_menu.SetUpdateHandler([this](CBitmapMenu& menu) { UpdateMenu(menu); });
    // Called once here so the items start in the right enabled and checked state before any update
    // request.
    UpdateMenu(m_menu);

    FillFontList();

    // Idle refresh: each timeout re-runs UpdateBars.
    connect(&m_idleUpdate, &QTimer::timeout, this, [this] { UpdateBars(); });
    m_idleUpdate.start(kIdleMilliseconds);
    UpdateBars();

    CSplashWnd::ShowSplashScreen(this);
}

CMainFrame::~CMainFrame() {
    // Placement and bar visibility are written while the window still exists; the settings follow.
    CWindowPlacement::FromWindow(*this).Save();
    SaveBarState();
    m_app.SaveSettings();
}

std::vector<CMainFrame::BarKey> CMainFrame::BarKeys() const {
    // One profile key per bar, shared by loading and saving so both use the same keys.
    return {{"ToolBar", m_toolBarHost}, {"LayerBar", m_layerDock}, {"StatusBar", statusBar()}};
}

void CMainFrame::LoadBarState() {
    for (const BarKey& entry : BarKeys())
        entry.bar->setVisible(CProfile::GetProfileInt(kBarStateSection, entry.key, 1) != 0);
}

void CMainFrame::SaveBarState() const {
    for (const BarKey& entry : BarKeys())
        CProfile::WriteProfileInt(kBarStateSection, entry.key,
                                  entry.bar->isVisibleTo(this) ? 1 : 0);
}

void CMainFrame::CreateStatusBar() {
    auto* bar = new CBkStatusBar(this);
    // Second pane, filled by SetStatusText with pane 1.
    m_secondPane = new QLabel(bar);
    m_secondPane->setMinimumWidth(120);
    bar->addPermanentWidget(m_secondPane);
    setStatusBar(bar);
}

void CMainFrame::FillFontList() {
    std::vector<CString> names;
    std::vector<UINT> charSets;
    for (const QString& family : QFontDatabase::families()) {
        // Vertical-writing faces and bitmap faces are no choice for a drawing.
        if (family.startsWith(QLatin1Char('@')) || !QFontDatabase::isScalable(family))
            continue;
        names.push_back(CString::FromQString(family));
        // names and charSets stay parallel: index i of each describes the same family.
        charSets.push_back(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)
                               ? kShiftJisCharset
                               : kAnsiCharset);
    }
    m_app.SetFontList(std::move(names), std::move(charSets));
}

void CMainFrame::SetDocument(CZumeoDoc* document) {
    // The previous document's undo stack stops writing into the menu before the new document is
    // attached.
    if (m_document)
        m_document->m_undo.SetMenu(nullptr, 0, 0);
    m_document = document;
    if (m_document) {
        // The undo stack relabels and enables the Undo and Redo items through this callback.
        m_document->m_undo.SetMenu(
            [this](UINT id, const CString& text, bool enabled) {
                m_menu.ModifyODMenu(text.ToQString(), id);
                m_menu.EnableItem(id, enabled);
            },
            CommandIds::kEditUndo, CommandIds::kEditRedo);
        // Pushes the undo stack's current state into the menu at once.
        m_document->m_undo.UpdateMenu();
    }
    m_view->SetDocument(document);
    m_wndLayerBar->SetDocument(document);
    UpdateBars();
}

void CMainFrame::ActivateFrame() {
    // Bar visibility and placement are restored only on the first show, so later activations keep
    // what the user has set.
    if (m_bFirstShow) {
        m_bFirstShow = false;
        LoadBarState();
        CWindowPlacement::Load().Apply(*this);
    }
    show();
}

void CMainFrame::SetStatusText(int pane, const CString& text) {
    // Pane 0 is the status bar's message area and pane 1 the permanent label; any other pane is
    // ignored.
    if (pane == 0)
        statusBar()->showMessage(text.ToQString());
    else if (pane == 1)
        m_secondPane->setText(text.ToQString());
}

QString CMainFrame::GetStatusText(int pane) const {
    if (pane == 0)
        return statusBar()->currentMessage();
    // An unknown pane reads as an empty string.
    return pane == 1 ? m_secondPane->text() : QString();
}

QWidget* CMainFrame::ToolBarWindow() const {
    return m_toolBarHost;
}

QWidget* CMainFrame::LayerBarWindow() const {
    return m_layerDock;
}

QString CMainFrame::TitleText() const {
    QString title = QStringLiteral("Zumeo");
    // With no document, or one without a path, the title is the bare application name.
    if (!m_document || m_document->GetPathName().IsEmpty())
        return title;
    title += QStringLiteral(" - ") + m_document->GetTitle().ToFilePath();
    // The read-only mark appears only when the document has objects.
    if (!m_document->m_objects.IsEmpty() && m_document->IsReadOnly())
        title += QStringLiteral(" （読み取り専用）");
    if (m_document->m_partial)
        title += QStringLiteral(" （一部のみ）");
    return title;
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(TitleText());
}

void CMainFrame::UpdateBars() {
    UpdateMenu(m_menu);
    // Without a document only the menu is refreshed; the title, buttons and layer bar keep their
    // last state.
    if (!m_document)
        return;
    UpdateTitle();
    m_wndToolBar->UpdateButtons(CToolBarState::FromDocument(*m_document));
    // Each tool-bar button is checked through its mapped menu command; for example kUndo is tested
    // as kEditUndo, which CanUndo enables.
    m_wndToolBar->KeepEnabledOnly([this](UINT id) { return IsCommandEnabled(MenuCommandOf(id)); });
    m_wndLayerBar->UpdateControls();
}

void CMainFrame::UpdateMenu(CBitmapMenu& menu) {
    // Every item's enabled state comes from the route table, and an id without a route is
    // disabled.
    for (UINT id : menu.ItemIds())
        menu.EnableItem(id, IsCommandEnabled(id));
    // isVisibleTo is used so the checks show the bars' own setting even while the frame is hidden.
    menu.CheckItem(CommandIds::kViewToolBar, m_toolBarHost->isVisibleTo(this));
    menu.CheckItem(CommandIds::kViewLayerBar, m_layerDock->isVisibleTo(this));
    menu.CheckItem(CommandIds::kViewStatusBar, statusBar()->isVisibleTo(this));
    // Each tool item is checked while its view mode is the one in use.
    for (const ToolCheck& check : kToolChecks)
        menu.CheckItem(check.id, m_view->IsToolChecked(check.mode));
    for (UINT id : CZumeoView::RedlineCommandIds())
        menu.CheckItem(id, m_view->IsRedlineKindChecked(id));
    const CRecentFileList& recent = m_app.m_recentFiles;
    // Items past the recent-file count are hidden; the others get a numbered accelerator, so the
    // first reads "&1" followed by its path.
    for (int i = 0; i < CommandIds::kMruCount; ++i) {
        QAction* item = menu.FindItem(CommandIds::kFileMru1 + static_cast<UINT>(i));
        if (!item)
            continue;
        item->setVisible(i < recent.GetSize());
        if (i < recent.GetSize())
            item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(recent[i].ToFilePath()));
    }
}

// A half-drawn markup would not survive the change of the view's size.
void CMainFrame::ToggleBar(QWidget* bar) {
    m_view->m_pTool.reset();
    bar->setVisible(!bar->isVisible());
}

// One row per command: its id, its handler, and a predicate that both enables the menu item and
// gates the handler in OnCommand. FindRoute takes the first row with a matching id. kLastTool is a
// bar id that MenuCommandOf leaves unchanged, so it has a row of its own.
const CMainFrame::CommandRoute CMainFrame::kCommandRoutes[] = {
    {CommandIds::kFileOpen, &CMainFrame::OnFileOpen, &CMainFrame::Always},
    {CommandIds::kFileMru1, &CMainFrame::OnOpenRecentFile, &CMainFrame::HasRecentFile},
    {CommandIds::kFileMru1 + 1, &CMainFrame::OnOpenRecentFile, &CMainFrame::HasRecentFile},
    {CommandIds::kFileMru1 + 2, &CMainFrame::OnOpenRecentFile, &CMainFrame::HasRecentFile},
    {CommandIds::kFileMru1 + 3, &CMainFrame::OnOpenRecentFile, &CMainFrame::HasRecentFile},
    {CommandIds::kAppExit, &CMainFrame::OnAppExit, &CMainFrame::Always},
    {CommandIds::kHelp, &CMainFrame::OnHelp, &CMainFrame::Always},
    {CommandIds::kAppAbout, &CMainFrame::OnAppAbout, &CMainFrame::Always},
    {CommandIds::kViewToolBar, &CMainFrame::OnViewToolBar, &CMainFrame::Always},
    {CommandIds::kViewLayerBar, &CMainFrame::OnViewLayerBar, &CMainFrame::Always},
    {CommandIds::kViewStatusBar, &CMainFrame::OnViewStatusBar, &CMainFrame::Always},
    {CommandIds::kFit, &CMainFrame::OnZoomFit, &CMainFrame::HasDrawing},
    {CommandIds::kPan, &CMainFrame::OnPanTool, &CMainFrame::HasDrawing},
    {CommandIds::kZoom, &CMainFrame::OnZoomTool, &CMainFrame::HasDrawing},
    {CommandIds::kWindowZoom, &CMainFrame::OnWindowZoomTool, &CMainFrame::HasDrawing},
    {CommandIds::kPreviousView, &CMainFrame::OnPreviousView, &CMainFrame::CanPreviousView},
    {CommandIds::kRedraw, &CMainFrame::OnRedraw, &CMainFrame::HasDrawing},
    {CToolDlgBar::kLastTool, &CMainFrame::OnLastRedlineTool, &CMainFrame::Always},
    {CommandIds::kRedlineEllipseMark, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineSquareMark, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineCircleMark, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineBalloon, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineLine, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlinePolyline, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineSquare, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineEllipse, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineCircle, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlinePolygon, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineCloud, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineNote, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineFreehand, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kRedlineImage, &CMainFrame::OnRedlineKind, &CMainFrame::CanRedlineKind},
    {CommandIds::kProperties, &CMainFrame::OnProperties, &CMainFrame::CanShowProperties},
    {CommandIds::kSelectTool, &CMainFrame::OnSelectTool, &CMainFrame::HasDrawing},
    {CommandIds::kMoveTool, &CMainFrame::OnMoveTool, &CMainFrame::HasDrawing},
    {CommandIds::kPointEditTool, &CMainFrame::OnPointEditTool, &CMainFrame::HasDrawing},
    {CommandIds::kMeasureTool, &CMainFrame::OnMeasureTool, &CMainFrame::HasDrawing},
    {CommandIds::kSettings, &CMainFrame::OnSettings, &CMainFrame::Always},
    {CommandIds::kFilePrint, &CMainFrame::OnFilePrint, &CMainFrame::CanPrint},
    {CommandIds::kFilePrintPreview, &CMainFrame::OnFilePrintPreview, &CMainFrame::HasDrawing},
    {CommandIds::kFilePrintSetup, &CMainFrame::OnFilePrintSetup, &CMainFrame::HasDrawing},
    {CommandIds::kCopyAll, &CMainFrame::OnCopyAll, &CMainFrame::HasDrawing},
    {CommandIds::kEditCopy, &CMainFrame::OnCopyVisible, &CMainFrame::HasDrawing},
    {CommandIds::kImageExport, &CMainFrame::OnImageExport, &CMainFrame::HasDrawing},
    {CommandIds::kFileSave, &CMainFrame::OnFileSave, &CMainFrame::CanSaveRedlines},
    {CommandIds::kFileSaveAs, &CMainFrame::OnFileSaveAs, &CMainFrame::HasDrawing},
    {CommandIds::kOpenWithApp, &CMainFrame::OnOpenWithApp, &CMainFrame::CanOpenWithApp},
    {CommandIds::kEditSelectAll, &CMainFrame::OnSelectAll, &CMainFrame::Always},
    {CommandIds::kEditDelete, &CMainFrame::OnEditDelete, &CMainFrame::CanEditSelection},
    {CommandIds::kBringToFront, &CMainFrame::OnBringToFront, &CMainFrame::CanEditSelection},
    {CommandIds::kSendToBack, &CMainFrame::OnSendToBack, &CMainFrame::CanEditSelection},
    {CommandIds::kConvertToOwn, &CMainFrame::OnConvertToOwn, &CMainFrame::CanConvert},
    {CommandIds::kBatchConvert, &CMainFrame::OnBatchConvert, &CMainFrame::Always},
    {CommandIds::kContinuousPrint, &CMainFrame::OnContinuousPrint, &CMainFrame::Always},
    {CommandIds::kScalePrint, &CMainFrame::OnScalePrint, &CMainFrame::HasDrawing},
    {CommandIds::kEditUndo, &CMainFrame::OnEditUndo, &CMainFrame::CanUndo},
    {CommandIds::kEditRedo, &CMainFrame::OnEditRedo, &CMainFrame::CanRedo},
    {CommandIds::kHollowOut, &CMainFrame::OnHollowOut, &CMainFrame::CanHollowOut},
};

// Linear search of the table.
const CMainFrame::CommandRoute* CMainFrame::FindRoute(UINT id) {
    for (const CommandRoute& route : kCommandRoutes)
        if (route.id == id)
            return &route;
    return nullptr;
}

bool CMainFrame::IsCommandEnabled(UINT id) const {
    const CommandRoute* route = FindRoute(id);
    // An id without a route counts as disabled.
    return route && (this->*route->enabled)(id);
}

void CMainFrame::OnCommand(UINT id) {
    // Bar ids are translated first, so a button and its menu item share one route and one
    // predicate.
    id = MenuCommandOf(id);
    const CommandRoute* route = FindRoute(id);
    // The predicate is checked again here, so a command from a stale button or a shortcut does
    // nothing while it is disabled.
    if (route && (this->*route->enabled)(id))
        (this->*route->handler)(id);
}

bool CMainFrame::HasRecentFile(UINT id) const {
    // Only the MRU routes call this, and the offset from kFileMru1 is the recent-list index; for
    // example kFileMru1 + 2 is enabled while at least three files are listed.
    return static_cast<int>(id - CommandIds::kFileMru1) < m_app.m_recentFiles.GetSize();
}

bool CMainFrame::HasDrawing(UINT) const {
    return m_view->HasDrawing();
}

bool CMainFrame::CanPrint(UINT) const {
    // Printing also needs the menu bar to be visible.
    return m_view->HasDrawing() && menuBar()->isVisibleTo(this);
}

bool CMainFrame::CanPreviousView(UINT) const {
    return m_view->CanPreviousView();
}

bool CMainFrame::CanSaveRedlines(UINT) const {
    // Saving needs a drawing and a document that is not read only.
    return m_view->HasDrawing() && !m_document->IsReadOnly();
}

bool CMainFrame::CanOpenWithApp(UINT) const {
    return m_view->CanOpenWithApp();
}

bool CMainFrame::CanEditSelection(UINT) const {
    return m_view->CanEditSelection();
}

bool CMainFrame::CanConvert(UINT) const {
    return m_document && m_document->CanConvert();
}

bool CMainFrame::CanRedlineKind(UINT id) const {
    return m_view->CanStartRedlineKind(id);
}

// The palette edits a selected markup only when it is opened for it.
bool CMainFrame::CanShowProperties(UINT) const {
    return m_view->CanEditSelection() && !CRedlinePalette::Current();
}

bool CMainFrame::CanUndo(UINT) const {
    return m_document && m_document->m_undo.CanUndo();
}

bool CMainFrame::CanRedo(UINT) const {
    return m_document && m_document->m_undo.CanRedo();
}

void CMainFrame::OnFileOpen(UINT) {
    m_app.OnFileOpen();
}

void CMainFrame::OnOpenRecentFile(UINT id) {
    m_app.OnOpenRecentFile(id);
}

void CMainFrame::OnAppExit(UINT) {
    close();
}

bool CMainFrame::EndSession(bool canAsk) {
    // When the session manager allows no interaction, nothing can be asked, so the session may end
    // only if the redlines are unmodified.
    if (!canAsk)
        return !m_document || !m_document->m_redlineModified;
    // Otherwise the usual close query runs, and its result says whether the window closed.
    return close();
}

void CMainFrame::OnHelp(UINT) {
    m_app.OnHelp();
}

void CMainFrame::OnAppAbout(UINT) {
    m_app.OnAppAbout();
}

void CMainFrame::OnViewToolBar(UINT) {
    ToggleBar(m_toolBarHost);
}

void CMainFrame::OnViewLayerBar(UINT) {
    ToggleBar(m_layerDock);
}

void CMainFrame::OnViewStatusBar(UINT) {
    ToggleBar(statusBar());
}

void CMainFrame::OnZoomFit(UINT) {
    m_view->OnZoomFit();
}

void CMainFrame::OnPanTool(UINT) {
    m_view->OnPanTool();
}

void CMainFrame::OnZoomTool(UINT) {
    m_view->OnZoomTool();
}

void CMainFrame::OnWindowZoomTool(UINT) {
    m_view->OnWindowZoomTool();
}

void CMainFrame::OnPreviousView(UINT) {
    m_view->OnPreviousView();
}

void CMainFrame::OnRedraw(UINT) {
    m_view->OnRedraw();
}

void CMainFrame::OnSelectTool(UINT) {
    m_view->OnSelectTool();
}

// Moving and reshaping work on the selection, not on the palette's style.
void CMainFrame::OnMoveTool(UINT) {
    m_view->OnMoveTool();
    m_view->CloseRedlinePalette();
}

void CMainFrame::OnPointEditTool(UINT) {
    m_view->OnPointEditTool();
    m_view->CloseRedlinePalette();
}

void CMainFrame::OnMeasureTool(UINT) {
    m_view->OnMeasureTool();
    // Measuring resets the palette rather than closing it.
    m_view->ResetRedlinePalette();
}

// Both workers empty the document, so the open drawing is closed first.
void CMainFrame::OnBatchConvert(UINT) {
    m_view->m_pTool.reset();
    // The worker runs only if the user agrees to close the open drawing; the title is updated in
    // either case.
    if (m_app.QueryCloseDrawing())
        m_view->OnBatchConvert();
    UpdateTitle();
}

void CMainFrame::OnContinuousPrint(UINT) {
    m_view->m_pTool.reset();
    // The view receives the application's current printer before the query and the print run.
    m_view->SetPrinter(&m_app.Printer());
    if (m_app.QueryCloseDrawing())
        m_view->OnContinuousPrint();
    UpdateTitle();
}

// The application may have changed its printer since the last command.
void CMainFrame::OnScalePrint(UINT) {
    m_view->SetPrinter(&m_app.Printer());
    m_view->OnScalePrint();
}

void CMainFrame::OnSettings(UINT) {
    // The bars are refreshed at once because the dialog may change what they show.
    m_view->DoSettingsDialog(0);
    UpdateBars();
}

void CMainFrame::OnFilePrint(UINT) {
    m_view->OnFilePrint();
}

void CMainFrame::OnFilePrintPreview(UINT) {
    m_view->OnFilePrintPreview();
}

void CMainFrame::OnFilePrintSetup(UINT) {
    m_view->SetPrinter(&m_app.Printer());
    // The view receives the application's current printer before the setup dialog opens.
    m_view->OnPrinterSetup();
}

void CMainFrame::OnCopyAll(UINT) {
    m_view->CopyToClipboard();
}

void CMainFrame::OnCopyVisible(UINT) {
    m_view->CopyVisibleToClipboard();
}

void CMainFrame::OnImageExport(UINT) {
    m_view->OnImageExport();
}

void CMainFrame::OnFileSave(UINT) {
    m_document->OnFileSave();
}

void CMainFrame::OnFileSaveAs(UINT) {
    m_document->SaveControlFileAs();
}

void CMainFrame::OnOpenWithApp(UINT) {
    m_view->OnOpenWithApp();
}

void CMainFrame::OnSelectAll(UINT) {
    m_view->OnSelectAll();
}

void CMainFrame::OnEditDelete(UINT) {
    m_view->OnEditDelete();
    // Deleting or reordering changes which commands are enabled, so the bars are refreshed now
    // instead of at the next tick.
    UpdateBars();
}

void CMainFrame::OnBringToFront(UINT) {
    m_view->OnBringToFront();
    UpdateBars();
}

void CMainFrame::OnSendToBack(UINT) {
    m_view->OnSendToBack();
    UpdateBars();
}

void CMainFrame::OnConvertToOwn(UINT) {
    m_document->ConvertToOwnDocument();
    // The title is rebuilt from the document after the conversion.
    UpdateTitle();
}

void CMainFrame::OnRedlineKind(UINT id) {
    m_view->OnRedlineKind(id);
}

void CMainFrame::OnLastRedlineTool(UINT) {
    m_view->OnLastRedlineTool();
}

void CMainFrame::OnProperties(UINT) {
    m_view->EditSelectionInPalette();
}

void CMainFrame::ShowChangedRedlines() {
    // The objects the palette showed may have been replaced.
    if (CRedlinePalette* palette = CRedlinePalette::Current()) {
        palette->m_selected = nullptr;
        palette->ShowSelectionStyle();
    }
    m_view->Redraw();
    // The layer list is refilled because layers may have changed along with the objects.
    m_wndLayerBar->FillLayers();
    UpdateBars();
}

void CMainFrame::OnEditUndo(UINT) {
    // Any tool in progress is dropped before the document changes under it.
    m_view->m_pTool.reset();
    // Nothing is refreshed when Undo reports that it did nothing.
    if (m_document->m_undo.Undo())
        ShowChangedRedlines();
}

void CMainFrame::OnHollowOut(UINT) {
    m_view->m_pTool.reset();
    m_view->OnHollowOut();
    ShowChangedRedlines();
}

bool CMainFrame::CanHollowOut(UINT) const {
    return m_view->CanHollowOut();
}

void CMainFrame::OnEditRedo(UINT) {
    m_view->m_pTool.reset();
    // As with undo, a redo that does nothing triggers no refresh.
    if (m_document->m_undo.Redo())
        ShowChangedRedlines();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // m_bCanClose can veto the close outright; otherwise the user is asked about the open drawing,
    // and the event is ignored if that is refused.
    if (!m_bCanClose || !m_app.QueryCloseDrawing()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; dropEvent then turns away non-local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Only the first of several dropped files opens.
void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // If the user refuses to close the current drawing, the drop has already been accepted but
    // nothing opens.
    if (!m_app.QueryCloseDrawing())
        return;
    m_app.OpenDocumentFile(CString::FromFilePath(urls.first().toLocalFile()));
    // Focus returns to the view so keyboard commands reach it after the drop.
    m_view->setFocus();
}
