/*
 * Runs the application object: it holds the single document, main frame, plug-in list, settings
 * and recent lists, and routes opening, help and about commands. The constructor registers the
 * instance, installs an event filter that mirrors key presses into CKeyState, and on X gives the
 * key state a server reader. InitInstance parses the command line, ends early for embedding or
 * shell registration, then builds the document and frame, wires the document to them and opens any
 * file named. Opening goes through OpenDocumentFile, which updates the recent list and the bars
 * only on success; ExitInstance writes the lists and profile back.
 */
#include "app/CZumeoApp.h"
#include "ui/CPaletteStyle.h"

#include "app/CCommandLineInfo.h"
#include "app/CDrawingOpener.h"
#include "app/CDwgConverter.h"
#include "app/CLayerBar.h"
#include "app/CMainFrame.h"
#include "app/CQtPrinterInfoSource.h"
#include "app/CSettingsProfile.h"
#include "app/CShellRegistration.h"
#include "app/CSplashWnd.h"
#include "app/CX11KeyReader.h"
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "app/CommandIds.h"
#include "app/KeyMapping.h"
#include "entities/CRukEntity.h"
#include "platform/win/CDialogService.h"
#include "platform/win/CKeyState.h"
#include "platform/win/CProfile.h"
#include "platform/win/CSessionFolder.h"
#include "platform/win/PathFunctions.h"
#include "settings/CDrawingKinds.h"
#include "ui/CAboutDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace {

// Set by each constructor; cleared by the destructor only when it still names that object.
CZumeoApp* g_app = nullptr;

// Font character set assumed for a face not in the font list.
constexpr UINT kShiftJisCharset = 128;

// Profile entry remembering the folder last chosen in the open dialog.
constexpr const char* kFileSection = "FILE";
constexpr const char* kPathKey = "PATH";

} // namespace

// The key filter and the X reader are hooked up only when a Qt application object exists. When
// ForApplication returns null, both adapters yield empty functions, so the key state gets no
// reader.
CZumeoApp::CZumeoApp()
    : m_recentFiles(CommandIds::kMruCount),
      m_printer(std::make_unique<CPrinterDefaults>(std::make_unique<CQtPrinterInfoSource>())) {
    g_app = this;
    if (qApp)
        qApp->installEventFilter(this);
    // On X the server tells the key state while a conversion runs.
    if (qGuiApp) {
        const std::shared_ptr<CX11KeyReader> keyboard = CX11KeyReader::ForApplication();
        CKeyState::SetReader(CX11KeyReader::AsKeyStateReader(keyboard),
                             CX11KeyReader::AsKeyStateListener(keyboard));
    }
}

CZumeoApp::~CZumeoApp() {
    // The frame is given the document's pointer, so it goes first and never sees a destroyed
    // document.
    m_frame.reset();
    m_document.reset();
    if (g_app == this) {
        g_app = nullptr;
        // Drops the reader callbacks, whose captured share keeps the X reader alive.
        CKeyState::SetReader({});
    }
}

CZumeoApp* CZumeoApp::Instance() {
    return g_app;
}

// Returns kEnd when the run ends after a completed action, kFail when that action failed, and kRun
// to enter the event loop.
CZumeoApp::StartResult CZumeoApp::InitInstance(const QByteArrayList& arguments) {
    // The splash is on from the program's start; the command line can only
    // turn it off, so whoever turned it off before the start keeps it off.
    CCommandLineInfo splashInfo;
    splashInfo.ParseCommandLine(arguments);
    if (!splashInfo.m_bShowSplash)
        CSplashWnd::EnableSplashScreen(false);

    m_recentFiles.ReadList();

    CCommandLineInfo cmdInfo;
    cmdInfo.ParseCommandLine(arguments);
    // A named file that is missing is reported and the start falls back to an empty drawing.
    if (!cmdInfo.m_strFileName.IsEmpty() && !FileExists(cmdInfo.m_strFileName)) {
        AfxMessageBox(PathForDisplay(cmdInfo.m_strFileName) +
                      CString::FromUtf8(" は存在しません。"));
        cmdInfo.m_strFileName.Empty();
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    }

    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return kEnd;

    // Case-insensitive, and matches only when the joined arguments are exactly this switch.
    if (arguments.join(' ').toUpper() == "/REGSERVER") {
        // The entry is UTF-8 text: a folder whose name is no text cannot be
        // written into it as itself.
        const CString folder = GetProgramDir();
        // A round trip through the file-path form that changes the folder string means it is no
        // text, and registration fails.
        if (CString::FromFilePath(folder.ToFilePath()) != folder)
            return kFail;
        const QString program = folder.ToFilePath() + QStringLiteral("zumeo");
        return CShellRegistration::Register(CShellRegistration::DataFolder(), program) ? kEnd
                                                                                       : kFail;
    }

    if (cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister)
        return CShellRegistration::Unregister(CShellRegistration::DataFolder()) ? kEnd : kFail;

    // Scanned before the document exists, so an opener can route to a plug-in from the first file.
    m_plugIns.Scan(GetProgramDir());
    // What a killed run of the program left in the temporary folder goes.
    CSessionFolder::RemoveLeftOvers();

    m_document = std::make_unique<CZumeoDoc>();
    m_frame = std::make_unique<CMainFrame>(*this);
    m_frame->SetDocument(m_document.get());
    // Wired once: batch conversion and continuous printing open drawings
    // into the document without going through a File > Open.
    m_document->SetSettings(&m_settings);
    m_document->SetStatusBar(m_frame->statusBar());
    m_document->SetFontCharSetSource([this](const CString& face) { return GetFontCharSet(face); });

    // The frame is shown only after the splash has gone.
    CSplashWnd::WaitUntilHidden();

    m_frame->ActivateFrame();
    m_printer->SetPrinterOrientation(m_settings, TRUE);
    // The drawing opens in the shown window, so its progress can be seen and
    // it fits the window's real size.
    if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileNew && !cmdInfo.m_strFileName.IsEmpty())
        OpenDocumentFile(cmdInfo.m_strFileName);
    return kRun;
}

void CZumeoApp::ExitInstance() {
    // The recent list is written before the frame is destroyed; the profile is flushed after.
    m_recentFiles.WriteList();
    m_frame.reset();
    CProfile::Flush();
    // The open drawing's stored pictures go with the folder, removed after
    // the program has ended rather than one by one before it may end.
    CSessionFolder::Leave();
}

void CZumeoApp::LoadSettings() {
    CSettingsProfile::Load(m_settings, m_recentTexts);
}

void CZumeoApp::SaveSettings() {
    CSettingsProfile::Save(m_settings, m_recentTexts);
}

// The list stays newest first with no duplicates: adding B to {A, B, C} gives {B, A, C}, and
// re-adding the front entry changes nothing. Joining lines encodes the text before the empty test
// and the comparisons, so the encoded form is what is stored.
void CZumeoApp::AddRecentText(std::vector<CString>& list, CString text, bool joinLines,
                              bool acceptEmpty) {
    if (joinLines)
        text = PilcrowText::Encode(text);
    if (text.IsEmpty() && !acceptEmpty)
        return;
    if (!list.empty() && list.front() == text)
        return;
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    list.insert(list.begin(), text);
    // At most one entry is added per call, so one removal keeps the list at kMaxEntries.
    if (list.size() > static_cast<std::size_t>(CRecentTexts::kMaxEntries))
        list.pop_back();
}

void CZumeoApp::AddRecentMarkupText(CString text) {
    AddRecentText(m_recentTexts.m_recentMarkupTexts, std::move(text), false, true);
}

void CZumeoApp::AddRecentRedlineText(CString text) {
    AddRecentText(m_recentTexts.m_recentRedlineTexts, std::move(text), true, true);
}

void CZumeoApp::AddRecentTooltipText(CString text) {
    // The only list that rejects empty text.
    AddRecentText(m_recentTexts.m_recentTooltipTexts, std::move(text), true, false);
}

void CZumeoApp::AddRecentLayerName(CString text) {
    AddRecentText(m_recentTexts.m_recentLayerNames, std::move(text), false, true);
}

// Parallel lists: the charset at each index belongs to the name at that index.
void CZumeoApp::SetFontList(std::vector<CString> names, std::vector<UINT> charSets) {
    m_fontNames = std::move(names);
    m_fontCharSets = std::move(charSets);
}

UINT CZumeoApp::GetFontCharSet(const CString& face) const {
    const auto found = std::find(m_fontNames.begin(), m_fontNames.end(), face);
    if (found == m_fontNames.end())
        return kShiftJisCharset;
    const auto index = static_cast<std::size_t>(found - m_fontNames.begin());
    // A name without a matching charset, because the second list is shorter, also falls back.
    return index < m_fontCharSets.size() ? m_fontCharSets[index] : kShiftJisCharset;
}

QString CZumeoApp::GetFileVersionString() {
    const QStringList parts = QStringLiteral(ZUMEO_VERSION).split(QLatin1Char('.'));
    int numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < 4 && i < parts.size(); ++i)
        numbers[i] = parts[i].toInt();
    return QString::asprintf("%d.%d.%d.%d", numbers[0], numbers[1], numbers[2], numbers[3]);
}

bool CZumeoApp::OpenDocumentFile(const CString& given) {
    // False before InitInstance has built the document and frame, or after ExitInstance has reset
    // the frame.
    if (!m_document || !m_frame)
        return false;
    // Kept in the recent-file list, the path must name the file from any
    // folder the program is started in.
    const CString path = GetAbsolutePath(given);
    CDrawingOpener opener(*m_document, m_plugIns, m_settings);
    // A path the program reads itself but whose kind is not 1 is refused with a message before the
    // view tries it.
    if (opener.RouteOf(path) == CDrawingOpener::Route::OwnFile &&
        CCommonDoc::GetFileKind(path) != 1) {
        AfxMessageBox(PathForDisplay(path) +
                          CString::FromUtf8(
                              " を開けません。\nこの種類のファイルを読み込む手段がありません。"),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_frame->GetActiveView()->OpenDrawing(path))
        return false;
    // The recent list, layer bar, bars and title change only after a successful open.
    m_recentFiles.Add(path);
    m_frame->LayerBar()->FillLayers();
    m_frame->UpdateBars();
    m_frame->UpdateTitle();
    return true;
}

bool CZumeoApp::OnOpenRecentFile(UINT id) {
    const int index = static_cast<int>(id - CommandIds::kFileMru1);
    // Unsigned subtraction cast to int; an id below the first entry gives a negative index and is
    // ignored.
    if (index < 0 || index >= m_recentFiles.GetSize())
        return false;
    if (m_frame)
        m_frame->GetActiveView()->m_pTool.reset();
    // The current tool is dropped before asking, and a refused close leaves everything as it was.
    if (!QueryCloseDrawing())
        return false;
    const CString path = m_recentFiles[index];
    if (OpenDocumentFile(path))
        return true;
    // A reading the user stopped says nothing against the file.
    if (!m_document || !m_document->ReadingStopped())
        m_recentFiles.Remove(index);
    return false;
}

bool CZumeoApp::QueryCloseDrawing() {
    // With no document there is nothing to keep, so closing is allowed.
    return !m_document || m_document->QueryCloseDrawing(m_settings);
}

void CZumeoApp::OnFileOpen() {
    if (m_frame)
        m_frame->GetActiveView()->m_pTool.reset();
    if (!QueryCloseDrawing())
        return;
    // DWG drawings are offered only while their converter would run.
    const bool dwg = CDwgConverter::IsAvailable(m_settings.m_converterPath);
    QStringList every;
    for (const CDrawingKinds::Extension& known : CDrawingKinds::Extensions())
        if (known.kind != 0 && (dwg || known.kind != CDrawingKinds::kDwgKind))
            every.append(QStringLiteral("*") + QLatin1String(known.name));
    QStringList filters{QtNameFilter(QStringLiteral("すべての図面"), every.join(QLatin1Char(';'))),
                        QStringLiteral("Zumeo ファイル (*.zmd)")};
    for (int i = 0; i < m_plugIns.GetCount(); ++i) {
        const QStringList parts =
            m_plugIns.GetAt(i).GetFilter().ToQString().split(QLatin1Char('|'));
        // A plug-in filter is read as description and pattern pairs split on '|'; a trailing odd
        // part, and pairs with an empty description, are skipped.
        for (qsizetype j = 0; j + 1 < parts.size(); j += 2)
            if (!parts[j].isEmpty())
                filters << QtNameFilter(parts[j], parts[j + 1]);
    }
    if (dwg)
        filters << QStringLiteral("DWG ファイル (*.dwg)");
    // The types the program reads itself, after the plug-ins'.
    filters << QStringLiteral("BMP ファイル (*.bmp)") << QStringLiteral("JPEG ファイル (*.jpg)")
            << QStringLiteral("TIFF ファイル (*.tif *.tiff)")
            << QStringLiteral("メタファイル (*.wmf *.emf)")
            << QStringLiteral("PDF ファイル (*.pdf)") << QStringLiteral("すべてのファイル (*)");
    const QString folder = CProfile::GetProfilePath(kFileSection, kPathKey).ToFilePath();
    const QString path =
        CDialogService::Current().GetOpenFileName(folder, filters.join(QStringLiteral(";;")));
    if (!path.isEmpty()) {
        const CString chosen = CString::FromFilePath(path);
        // The folder is remembered as soon as a file is chosen, whether or not it then opens.
        CProfile::WriteProfilePath(kFileSection, kPathKey, GetFileDir(chosen));
        OpenDocumentFile(chosen);
    }
    // Focus returns to the view whether the dialog was confirmed or cancelled.
    if (m_frame)
        m_frame->GetActiveView()->setFocus();
}

void CZumeoApp::OnHelp() {
    const QString folder = GetProgramDir().ToFilePath() + QStringLiteral("help/");
    const QString index = folder + QStringLiteral("index.html");
    // The help opens in the desktop's browser and is looked for only in the help folder beside the
    // program.
    if (!QFileInfo::exists(index)) {
        AfxMessageBox(CString::FromUtf8("ヘルプが見つかりません。\n") +
                          PathForDisplay(CString::FromFilePath(index)),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(index));
}

void CZumeoApp::OnAppAbout() {
    CAboutDlg dialog(GetFileVersionString(), m_frame.get());
    CDialogService::Current().RunModal(dialog);
}

void CZumeoApp::SetPrinterInfoSource(std::unique_ptr<CPrinterInfoSource> source) {
    m_printer = std::make_unique<CPrinterDefaults>(std::move(source));
}

bool CZumeoApp::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Mirrors every key press and release the application sees into the key state.
        CKeyState::SetKeyDown(VirtualKeyFromQt(key->key()), event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::ApplicationDeactivate:
        // A key released while another program has the focus sends no release here, so all keys
        // are marked up.
        CKeyState::Clear();
        break;
    default:
        break;
    }
    // The splash may consume the event; returning true then stops its delivery.
    if (CSplashWnd::PreTranslateAppMessage(event))
        return true;
    return QObject::eventFilter(watched, event);
}
