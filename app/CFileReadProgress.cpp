/*
 * Drives a progress bar from a file's read position, only when the position passes the next
 * hundredth of the file. Both the length and the position are shifted right, so the length fits
 * the bar's int range.
 */
#include "app/CFileReadProgress.h"

#include "platform/mfc/CFile.h"
#include "platform/win/PlatformWindow.h"

#include <climits>

namespace {

constexpr ULONGLONG kProgressSteps = 100;

} // namespace

CFileReadProgress::CFileReadProgress(HWND window, const CFile& file)
    : m_window(window), m_file(file) {
    if (!m_window)
        return;
    const ULONGLONG length = m_file.GetLength();
    // Example: a 5 GiB file is 5368709120 bytes, which is still above INT_MAX after one shift and
    // fits after two, so m_shift is 2.
    while ((length >> m_shift) > static_cast<ULONGLONG>(INT_MAX))
        ++m_shift;
    m_step = length / kProgressSteps;
    SendMessage(m_window, PBM_SETRANGE32, 0, ToBar(length));
    SendMessage(m_window, PBM_SETPOS, 0, 0);
}

void CFileReadProgress::Poll() {
    if (!m_window)
        return;
    const ULONGLONG position = m_file.GetPosition();
    if (position <= m_nextMark)
        return;
    // The next hundredth above, however far the read went since the last.
    m_nextMark = m_step > 0 ? (position / m_step + 1) * m_step : position;
    SendMessage(m_window, PBM_SETPOS, static_cast<WPARAM>(ToBar(position)), 0);
}
