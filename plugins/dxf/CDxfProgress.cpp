/*
 * Moves the caller's progress bar through the file and watches Escape.
 */
#include "plugins/dxf/CDxfProgress.h"

#include "platform/win/CKeyState.h"
#include "platform/win/PlatformWindow.h"

void CDxfProgress::Start(std::size_t length) {
    // The step is a hundredth of the length; below 100 bytes it is 0, and each poll past the mark
    // moves the bar.
    m_step = length / 100;
    m_nextMark = 0;
    SendMessage(m_window, PBM_SETRANGE32, 0, static_cast<LPARAM>(length));
}

bool CDxfProgress::Poll(std::size_t position) {
    if (!m_continue) {
        return false;
    }
    if (position > m_nextMark) {
        m_nextMark += m_step;
        SendMessage(m_window, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    }
    return Continue();
}

bool CDxfProgress::Continue() {
    if (m_continue && (GetAsyncKeyState(VK_ESCAPE) & kKeyDownOrPressed)) {
        m_continue = false;
    }
    return m_continue;
}
