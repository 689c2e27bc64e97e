#pragma once
// Reads one drawing through an import plug-in: loads the library, asks it
// for the drawing's POR data with a progress bar in the status bar, and
// unloads it again before anything else happens.

#include "platform/mfc/CString.h"
#include "platform/win/GlobalMemory.h"

#include <QPointer>

class QStatusBar;

class CPlugInReader {
public:
    // The progress goes to the status bar; without one the plug-in gets no
    // progress window and reads all the same.
    explicit CPlugInReader(QStatusBar* statusBar);

    // The unlocked POR block the library (a name such as "RukDXF.DLL" from
    // the program's folder, or a path) makes of the drawing; the caller owns
    // it. Null when the drawing does not exist, without a message, or after
    // telling the user that the library could not be called or read nothing.
    // That message names shownPath, the file the user chose, when the
    // drawing read is a conversion of it, then the reason the library gives.
    // Escape may end the reading early: the block then holds what was read,
    // and a reading that Escape left with nothing is no error to tell.
    HGLOBAL GetPORData(const CString& libraryName, const CString& drawingPath,
                       const CString& shownPath = CString());
    // Whether Escape ended the last reading early.
    bool Stopped() const { return m_stopped; }
    // The words the library gave with the drawing of the last reading, in
    // CP932: where a file that ends early ends; empty when it gave none.
    const CString& Note() const { return m_note; }

    // "読み込みエラー", the file and, when given, why it could not be read.
    static void TellRefusal(const CString& shownPath, const CString& reason);

private:
    QPointer<QStatusBar> m_statusBar;
    bool m_stopped = false;
    CString m_note;
};
