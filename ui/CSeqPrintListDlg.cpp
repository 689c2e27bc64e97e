/*
 * Sets up the continuous-print file list on the file-loop dialog, with the print kinds and its
 * prompt and report texts, and prints each file through the stored routine on a page 297 by 210
 * millimetres.
 */
#include "ui/CSeqPrintListDlg.h"

#include "ui/CSeqPrintDlg.h"

CSeqPrintListDlg::CSeqPrintListDlg(const CString& folder, int kind, PrintRoutine print,
                                   QWidget* parent)
    : CFileLoopDlg(folder, KindEntryOf(CSeqPrintDlg::Kinds(), kind), CSeqPrintDlg::Kinds(),
                   Texts{"連続印刷を実行しますか？", "次の図面は印刷できませんでした。",
                         "次の図面は PDF ファイルが既にあるため印刷しませんでした。",
                         "中止するまでに次の図面を印刷しました。",
                         "次の図面は印刷の途中で中止しました。",
                         "次の図面は中止したため印刷していません。"},
                   parent),
      m_print(std::move(print)) {
    setWindowTitle(QStringLiteral("連続印刷ファイル一覧"));
}

CFileLoopDlg::Outcome CSeqPrintListDlg::ProcessFile(const CString& path) {
    // Length is passed before width, the order the routine takes; a file that was written to is
    // noted so the list can name it.
    const Printed printed = m_print(path, kPageLength, kPageWidth);
    if (!printed.written.IsEmpty())
        NoteWritten(printed.written);
    return printed.outcome;
}
