#pragma once
// The progress of reading a file on a progress window, such as the status
// bar's: the bar's range is the file's length, and it moves to the file's
// position at every hundredth of it. A bar that moves repaints at once, and
// with it the window that holds it, as nothing pumps events while a drawing
// is read.

#include "platform/win/WinTypes.h"

class CFile;

class CFileReadProgress {
public:
    // A null window shows nothing.
    CFileReadProgress(HWND window, const CFile& file);

    // Moves the bar when the file's position has passed the next hundredth.
    void Poll();

private:
    // The bar's int range takes the longest file in units of 2^m_shift bytes.
    int ToBar(ULONGLONG bytes) const { return static_cast<int>(bytes >> m_shift); }

    HWND m_window;
    const CFile& m_file;
    int m_shift = 0;
    ULONGLONG m_step = 0;
    ULONGLONG m_nextMark = 0;
};
