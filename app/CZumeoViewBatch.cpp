// The view's batch conversion and continuous printing: a folder dialog and
// a file list that hands every chosen file to the view's worker.
#include "app/CDwgConverter.h"
#include "app/CZumeoView.h"
#include "platform/win/CDialogService.h"
#include "settings/CDrawDefaults.h"
#include "ui/CBatchConvDlg.h"
#include "ui/CBatchConvListDlg.h"
#include "ui/CSeqPrintDlg.h"
#include "ui/CSeqPrintListDlg.h"

// Loops so that an abort from the file list brings the folder dialog back for a new choice.
// Cancelling the folder dialog, or any other end of the list, leaves the command. Whether DWG
// files are offered is decided once, from the configured converter path, before the loop starts.
void CZumeoView::OnBatchConvert() {
    const bool dwg = CDwgConverter::IsAvailable(m_settings.m_converterPath);
    for (;;) {
        CBatchConvDlg folder(dwg, this);
        if (CDialogService::Current().RunModal(folder) != QDialog::Accepted)
            return;
        CBatchConvListDlg list(
            folder.m_folder, folder.m_kind,
            [this](const CString& path, const CString& destination, bool overwriteAll) {
                // Each file the list reaches goes through ConvertFileWorker, and its result
                // becomes the list's outcome. Any result not named here, plain success included,
                // counts as done.
                switch (ConvertFileWorker(path, destination, overwriteAll)) {
                case kFailed:
                    return CFileLoopDlg::Outcome::kFailed;
                case kStopBatch:
                    return CFileLoopDlg::Outcome::kStop;
                case kCancelled:
                    return CFileLoopDlg::Outcome::kCancelled;
                case kConvertedWithLeftOut:
                    return CFileLoopDlg::Outcome::kDoneWithLeftOut;
                case kSkipped:
                    return CFileLoopDlg::Outcome::kSkipped;
                default:
                    return CFileLoopDlg::Outcome::kDone;
                }
            },
            this);
        // Only kAbortResult goes round again, building a new list from the newly chosen folder and
        // kind.
        if (CDialogService::Current().RunModal(list) != CFileLoopDlg::kAbortResult)
            return;
    }
}

void CZumeoView::OnContinuousPrint() {
    const bool dwg = CDwgConverter::IsAvailable(m_settings.m_converterPath);
    // The folder dialog can open printer setup through this callback while it is shown.
    const auto printerSetup = [this] { OnPrinterSetup(); };
    for (;;) {
        CSeqPrintDlg folder(dwg, printerSetup, this);
        if (CDialogService::Current().RunModal(folder) != QDialog::Accepted)
            return;
        // A new print run is made for each pass. The lambda holds it by reference, and both live
        // only for this pass, so the run outlives every call the list makes.
        PrintRun run = StartPrintRun();
        CSeqPrintListDlg list(
            folder.m_folder, folder.m_kind,
            [this, &run](const CString& path, int, int) -> CSeqPrintListDlg::Printed {
                switch (PrintFileWorker(path, run)) {
                case PrintResult::kNotPrinted:
                    return CFileLoopDlg::Outcome::kFailed;
                case PrintResult::kSkipped:
                    return CFileLoopDlg::Outcome::kSkipped;
                case PrintResult::kStopped:
                    return CFileLoopDlg::Outcome::kStop;
                case PrintResult::kCancelled:
                    return CFileLoopDlg::Outcome::kCancelled;
                case PrintResult::kPrintedWithLeftOut:
                    return {CFileLoopDlg::Outcome::kDoneWithLeftOut,
                            PrintFileOf(path, run.printerExists)};
                // Printed breaks out to the shared return below. Only the two printed results
                // carry a print file from PrintFileOf.
                case PrintResult::kPrinted:
                    break;
                }
                return {CFileLoopDlg::Outcome::kDone, PrintFileOf(path, run.printerExists)};
            },
            this);
        if (CDialogService::Current().RunModal(list) != CFileLoopDlg::kAbortResult)
            return;
    }
}
