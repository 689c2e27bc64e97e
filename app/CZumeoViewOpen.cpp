// The view's opening of drawings: the one dispatcher every route goes
// through, the merge of an SXF redline file into its base drawing, and the
// batch conversion and continuous printing of one file.

#include "app/CDrawingOpener.h"
#include "app/COpenMemoryGuard.h"
#include "app/COutputTarget.h"
#include "app/CPlugIn.h"
#include "app/CPlugInList.h"
#include "app/CUnshownPictures.h"
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "platform/win/CDialogService.h"
#include "platform/win/CKeyState.h"
#include "platform/win/PathFunctions.h"
#include "settings/CDrawDefaults.h"
#include "ui/CFolderFileList.h"

#include <QApplication>
#include <QPrinter>

#include <utility>

namespace {

// The wait cursor for as long as it lives.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

const CPlugInList& NoPlugIns() {
    static const CPlugInList none;
    return none;
}

} // namespace

int CZumeoView::OpenDrawing(const CString& path) {
    if (!m_document)
        return 0;
    m_document->ForgetUntold();
    // The open empties the document before it reads; where the new drawing
    // runs out of memory, this one is opened again.
    const CString before =
        m_document->m_openState != CZumeoDoc::kOpenNew ? m_document->GetPathName() : CString();
    int opened = 0;
    {
        // A tap of Escape at any time of the reading is kept for the plug-in
        // and the analysis to find.
        const CKeyState::Sampling escape(VK_ESCAPE);
        opened = OpenDrawingRoute(path);
    }
    if (!opened && m_document->TakeRanOutOfMemory() && !before.IsEmpty()) {
        // The Escape that closed the refusal stops nothing of this reading.
        const CKeyState::Sampling escape(VK_ESCAPE);
        OpenDrawingRoute(before);
        // What its first open told stays told.
        m_document->ForgetUntold();
        return 0;
    }
    if (m_document->ReadingStopped())
        CZumeoDoc::TellStopped(GetFileTitleExt(path), opened != 0);
    const CString name = GetFileTitleExt(path);
    const bool cutShort = m_document->TakeCutShort();
    const bool tooMuch = m_document->TakePlacesTooMuch();
    const bool tooDeep = m_document->TakeNestsTooDeep();
    CZumeoDoc::TellLeftOut(m_document->TakeLeftOut(), cutShort ? name : CString(),
                           tooMuch ? name : CString(), m_document->TakeCutShortWhere(),
                           tooDeep ? name : CString());
    if (opened)
        CUnshownPictures::Tell(CUnshownPictures::Of(*m_document));
    // Said at once, not first when the redlines cannot be saved.
    if (opened && m_document->IsHeldElsewhere())
        AfxMessageBox(CString::FromUtf8("「") + PathForDisplay(m_document->GetTitle()) +
                          CString::FromUtf8("」は他で開かれているため読み取り専用で開きます。\n"
                                            "朱書きは名前を付けて保存できます。"),
                      MB_ICONINFORMATION);
    return opened;
}

int CZumeoView::OpenDrawingRoute(const CString& path) {
    const CWaitCursor wait;
    CDrawingOpener opener(*m_document, m_plugIns ? *m_plugIns : NoPlugIns(), m_settings);
    const CDrawingOpener::Route route = opener.RouteOf(path);
    if (!opener.IsSxfFile(path) ||
        (route != CDrawingOpener::Route::PlugIn && route != CDrawingOpener::Route::Sxf))
        return opener.Open(path);
    CDrawingOpener::EnterWorkingFolder(path);
    CString base;
    if (route != CDrawingOpener::Route::PlugIn || !CDrawingOpener::FindBaseDrawing(path, &base))
        return opener.Open(path);
    base = CDrawingOpener::FindExistingSxfBase(base);
    if (base.IsEmpty()) {
        AfxMessageBox(CString::FromUtf8("朱書きファイルに対する元図が見つかりません。"),
                      MB_ICONEXCLAMATION);
        return 0;
    }
    if (!opener.Open(base))
        return 0;
    // The base drawing is open; a red file that cannot be read has said so.
    MergeRedlineDrawing(path);
    return 1;
}

bool CZumeoView::MergeRedlineDrawing(const CString& path) {
    if (!m_document || !m_plugIns)
        return false;
    const CWaitCursor wait;
    const CPlugIn* plugIn = m_plugIns->FindByExt(path);
    if (!plugIn || !COpenMemoryGuard::Run(*m_document, path, [&] {
            return m_document->MergeByPlugin(plugIn->GetPath(), path);
        }))
        return false;
    m_windowExtX = m_document->GetDeviceWidth();
    m_windowExtY = m_document->GetDeviceHeight();
    m_panX = m_panY = 0;
    Redraw();
    return true;
}

CZumeoView::ConvertResult CZumeoView::ConvertFileWorker(const CString& path, const CString& folder,
                                                        bool overwriteAll) {
    if (!m_document)
        return kFailed;
    const CString name = GetFileTitleExt(path);
    const CString output = ReplaceExtension(JoinFolderPath(folder, name.ToFilePath()), ".zmd");
    // Only an own drawing file is written over; the user is told before
    // anything is asked or read.
    if (COutputTarget(COutputTarget::Kind::kOwnDrawing).TellRefusal(output))
        return kFailed;
    if (!overwriteAll && FileExists(output)) {
        switch (AfxMessageBox(PathForDisplay(output) +
                                  CString::FromUtf8(" は既に存在します。\n上書きしますか？"),
                              MB_YESNOCANCEL)) {
        case IDYES:
            break;
        case IDNO:
            return kSkipped;
        default:
            return kCancelled;
        }
    }
    ConvertResult result = kFailed;
    CDrawingOpener opener(*m_document, m_plugIns ? *m_plugIns : NoPlugIns(), m_settings);
    m_document->TakeLeftOut();
    m_document->ForgetStopped();
    const CKeyState::Sampling escape(VK_ESCAPE);
    const bool opened = opener.Open(path) != 0;
    // Escape stopped the reading: what was read, written, would replace a
    // good file with a part of one.
    if (m_document->ReadingStopped()) {
        result = kStopBatch;
    } else if (opened && !m_document->m_partial &&
               !COutputTarget(COutputTarget::Kind::kOwnDrawing, *m_document).TellRefusal(output)) {
        m_document->m_saveAsControl = 0;
        if (m_document->OnSaveDocument(output.c_str()))
            result = m_document->TakeLeftOut() > 0 ? kConvertedWithLeftOut : kConverted;
    }
    DiscardWorkerDrawing();
    return result;
}

CZumeoView::PrintRun CZumeoView::StartPrintRun() {
    PrintRun run;
    run.printerExists = PrinterExists();
    // The printer a QPrinter made without one would find for itself.
    if (run.printerExists)
        run.printer = QPrinterInfo::defaultPrinter();
    return run;
}

CZumeoView::PrintResult CZumeoView::PrintFileWorker(const CString& path, PrintRun& run) {
    if (!m_document)
        return PrintResult::kNotPrinted;
    const CString output = PrintFileOf(path, run.printerExists);
    // Only a PDF file is written over; the user is told before anything is
    // asked or read. The drawing's own files are spared once it is open.
    if (!output.IsEmpty() && COutputTarget(COutputTarget::Kind::kPdf).TellRefusal(output))
        return PrintResult::kNotPrinted;
    if (!output.IsEmpty() && FileExists(output)) {
        if (run.existing == ExistingOutput::kAsk) {
            switch (AfxMessageBox(
                CString::FromUtf8("印刷結果の PDF ファイルが既にあります。\n") +
                    PathForDisplay(output) +
                    CString::FromUtf8(
                        "\n\nこの連続印刷で既にある PDF ファイルを上書きしますか？\n"
                        "「はい」ですべて上書き、「いいえ」でその図面を印刷せずに飛ばし、"
                        "「キャンセル」で連続印刷を中止します。"),
                MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDYES:
                run.existing = ExistingOutput::kOverwrite;
                break;
            case IDNO:
                return PrintResult::kSkipped;
            default:
                return PrintResult::kCancelled;
            }
        }
    }
    // Each drawing prints whole and turned to its own shape; the user's
    // choices come back afterwards.
    const int range = std::exchange(m_settings.m_printRange, 1);
    const int landscape = m_settings.m_printLandscape;
    bool printed = false;
    CDrawingOpener opener(*m_document, m_plugIns ? *m_plugIns : NoPlugIns(), m_settings);
    m_document->TakeLeftOut();
    m_document->ForgetStopped();
    const CKeyState::Sampling escape(VK_ESCAPE);
    const bool opened = opener.Open(path) != 0;
    // A drawing whose reading Escape stopped is only a part of it.
    const bool stopped = m_document->ReadingStopped();
    if (opened && !stopped) {
        m_windowExtX = m_document->GetDeviceWidth();
        m_windowExtY = m_document->GetDeviceHeight();
        m_panX = m_panY = 0;
        const CDocExtent& extent = m_document->m_extent;
        m_settings.m_printLandscape =
            extent.m_maxX - extent.m_minX >= extent.m_maxY - extent.m_minY ? 1 : 0;
        m_printClientSize = size();
        QPrinter printer(run.printer, QPrinter::HighResolution);
        SetUpPrinter(printer, run.printerExists);
        printed = PrintPageToOutput(printer, false);
    }
    const std::size_t leftOut = m_document->TakeLeftOut();
    DiscardWorkerDrawing();
    m_settings.m_printRange = range;
    m_settings.m_printLandscape = landscape;
    if (stopped)
        return PrintResult::kStopped;
    if (!printed)
        return PrintResult::kNotPrinted;
    return leftOut > 0 ? PrintResult::kPrintedWithLeftOut : PrintResult::kPrinted;
}

void CZumeoView::DiscardWorkerDrawing() {
    m_document->DropDrawing();
    Redraw();
}
