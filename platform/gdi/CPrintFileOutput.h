#pragma once
// A printer that writes a file (the PDF that stands in for a missing
// printer, or a printer's own "print to file") writes it the program's one
// safe way: Qt's output goes into the replacing file's temporary, which
// takes the chosen name only once the whole document is written. A printer
// that writes no file is left alone.

#include "platform/mfc/CString.h"
#include "platform/win/CReplacingFile.h"

#include <QString>

#include <optional>

class QPrinter;

class CPrintFileOutput {
public:
    explicit CPrintFileOutput(QPrinter& printer);
    // Gives the printer its file name back.
    ~CPrintFileOutput();
    CPrintFileOutput(const CPrintFileOutput&) = delete;
    CPrintFileOutput& operator=(const CPrintFileOutput&) = delete;

    // False when the printer writes a file that cannot be written; the
    // user has not been told.
    bool IsReady() const { return !m_file || m_file->IsOpen(); }
    // Call once the printed document is finished (its painter has ended).
    // False when the file could not be put in place.
    bool Commit();
    // Tells the user why the file was not written.
    void ReportFailure() const;

private:
    QPrinter& m_printer;
    QString m_fileName;
    std::optional<CReplacingFile> m_file;
};
