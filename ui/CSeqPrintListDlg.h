#pragma once
// Continuous printing's file list: prints the checked files one after
// another. A file that cannot be printed is passed over and named at the end,
// as are one printed with items left out of its drawing, one passed over
// and the files printed into.

#include "ui/CFileLoopDlg.h"

#include <functional>
#include <utility>

class CSeqPrintListDlg : public CFileLoopDlg {
public:
    // What became of one file, and the file it was printed into (empty for
    // a printer).
    struct Printed {
        Printed(Outcome result, CString file = {}) : outcome(result), written(std::move(file)) {}
        Outcome outcome;
        CString written;
    };
    // The routine prints one file on a page of the given length and width
    // in millimetres; kFailed when nothing was printed.
    using PrintRoutine = std::function<Printed(const CString& path, int length, int width)>;
    static constexpr int kPageLength = 297;
    static constexpr int kPageWidth = 210;

    CSeqPrintListDlg(const CString& folder, int kind, PrintRoutine print,
                     QWidget* parent = nullptr);

protected:
    Outcome ProcessFile(const CString& path) override;

private:
    PrintRoutine m_print;
};
