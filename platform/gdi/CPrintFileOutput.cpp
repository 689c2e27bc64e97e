/*
 * Points a file-writing printer at a replacing file's temporary path and hands the chosen name
 * back afterwards. The constructor swaps in the temporary's path only when it opened. Commit
 * restores the name, rejects a PDF lacking its end marker, then lets the replacing file take the
 * name. The destructor restores the name in any case.
 */
#include "platform/gdi/CPrintFileOutput.h"

#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"

#include <QFile>
#include <QPrinter>

#include <algorithm>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the last 32 bytes at most with pread, which leaves the descriptor's offset alone; false
// when fstat fails or nothing is read.
bool EndsAsPdf(int descriptor) {
    struct stat st {};
    if (::fstat(descriptor, &st) != 0)
        return false;
    constexpr off_t kTail = 32;
    char tail[kTail] = {};
    // A 10-byte file reads from 0 for 10 bytes; a 1000-byte file reads from 968 for 32.
    const off_t from = std::max<off_t>(st.st_size - kTail, 0);
    const ssize_t read =
        ::pread(descriptor, tail, static_cast<std::size_t>(st.st_size - from), from);
    return read > 0 && std::string_view(tail, static_cast<std::size_t>(read)).find("%%EOF") !=
                           std::string_view::npos;
}

} // namespace

CPrintFileOutput::CPrintFileOutput(QPrinter& printer)
    : m_printer(printer), m_fileName(printer.outputFileName()) {
    // No output name means no file: m_file stays empty, so IsReady and Commit both succeed.
    if (m_fileName.isEmpty())
        return;
    m_file.emplace(QFile::encodeName(m_fileName).constData());
    if (m_file->IsOpen())
        printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(m_file->OpenPath())));
}

CPrintFileOutput::~CPrintFileOutput() {
    if (m_file)
        m_printer.setOutputFileName(m_fileName);
}

bool CPrintFileOutput::Commit() {
    if (!m_file)
        return true;
    // Restored before the check, so the printer holds the chosen name even when Commit fails.
    m_printer.setOutputFileName(m_fileName);
    // Qt does not tell when its writes fail: a PDF cut short by a full
    // disk lacks its end marker, and must not replace a good file.
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !EndsAsPdf(m_file->Descriptor()))
        return false;
    return m_file->Commit();
}

void CPrintFileOutput::ReportFailure() const {
    const CString path = CString::FromFilePath(m_fileName);
    if (m_file && m_file->IsRefused())
        AfxMessageBox(m_file->RefusalText(path), MB_ICONEXCLAMATION);
    else
        AfxMessageBox(CString::FromUtf8("印刷結果のファイルを書き込めませんでした。\n") +
                          PathForDisplay(path),
                      MB_ICONEXCLAMATION);
}
