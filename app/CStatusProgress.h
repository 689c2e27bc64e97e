#pragma once
// The progress bar an import puts into the message pane of the status bar,
// behind a caption. Its window handle goes to the plug-in, whose
// PBM_SETRANGE32 and PBM_SETPOS messages move the bar; the bar repaints at
// once, as nothing pumps events while a drawing is read.

#include "platform/mfc/CString.h"
#include "platform/win/PlatformWindow.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

class CStatusProgress final : public PlatformWindow {
public:
    // The caption while a drawing's file is read: CP932 "読み込み中・・・".
    static constexpr const char* kReading =
        "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x92\x86\x81\x45\x81\x45\x81\x45";
    // The caption once the user has asked the work to stop: CP932
    // "中止しています・・・".
    static constexpr const char* kStopping =
        "\x92\x86\x8E\x7E\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x45\x81\x45\x81\x45";

    // Without a status bar nothing is ever shown and the handle stays null.
    explicit CStatusProgress(QStatusBar* statusBar);
    ~CStatusProgress() override;
    CStatusProgress(const CStatusProgress&) = delete;
    CStatusProgress& operator=(const CStatusProgress&) = delete;

    // Shows the caption and a bar of range 0..maximum in the pane (the
    // message pane, 0, is the only one). A positive maximum also limits the
    // bar's width to that many pixels. Returns 1, or 0 when the bar is
    // already shown, there is no status bar or no such pane.
    int ShowInPane(int pane, const CString& caption, int maximum);
    // Writes the pane's text (the caption while the bar is shown); returns 1,
    // or 0 without a status bar or for another pane.
    int SetPaneText(int pane, const CString& text);
    // Says at once that the work is stopping: the caption becomes
    // kStopping and the pane repaints, as nothing pumps events meanwhile.
    void ShowStopping();
    // Removes the bar and its caption.
    void DestroyWindow();

    // The handle the plug-ins send to: this control while it is shown,
    // otherwise null.
    HWND GetSafeHwnd();

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    QPointer<QStatusBar> m_statusBar;
    QPointer<QWidget> m_pane;
    QPointer<QLabel> m_caption;
    QPointer<QProgressBar> m_bar;
};
