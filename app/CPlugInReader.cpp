#include "app/CPlugInReader.h"

#include "app/CStatusProgress.h"
#include "platform/win/CDialogService.h"
#include "platform/win/CKeyState.h"
#include "platform/win/Modules.h"
#include "platform/win/PathFunctions.h"

#include <QStatusBar>

namespace {

using GetPORDataFunction = HGLOBAL (*)(const char* path, HWND progressWindow);
using GetErrorTextFunction = const char* (*)();

// CP932: "DLL呼び出しエラー", "読み込みエラー".
constexpr const char* kCallError =
    "\x44\x4C\x4C\x8C\xC4\x82\xD1\x8F\x6F\x82\xB5\x83\x47\x83\x89\x81\x5B";
constexpr const char* kReadError = "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x83\x47\x83\x89\x81\x5B";

} // namespace

CPlugInReader::CPlugInReader(QStatusBar* statusBar) : m_statusBar(statusBar) {}

HGLOBAL CPlugInReader::GetPORData(const CString& libraryName, const CString& drawingPath,
                                  const CString& shownPath) {
    m_stopped = false;
    m_note.Empty();
    if (!FileExists(drawingPath))
        return nullptr;
    HMODULE module = LoadLibraryA(libraryName);
    if (!module) {
        AfxMessageBox(kCallError);
        return nullptr;
    }
    auto getPORData = reinterpret_cast<GetPORDataFunction>(GetProcAddress(module, "VP_GetPORData"));
    if (!getPORData) {
        AfxMessageBox(kCallError);
        FreeLibrary(module);
        return nullptr;
    }
    CStatusProgress progress(m_statusBar);
    progress.ShowInPane(0, CStatusProgress::kReading, 0);
    // The plug-in stops on Escape without saying so; what it found is seen
    // here, and the bar says at once that the reading stops.
    const CKeyState::Watch escape(VK_ESCAPE, [&progress] { progress.ShowStopping(); });
    HGLOBAL block = getPORData(drawingPath, progress.GetSafeHwnd());
    m_stopped = escape.SeenDown();
    progress.SetPaneText(0, "");
    progress.DestroyWindow();
    // Why, from a plug-in that tells, before its text goes with it; with a
    // drawing, what it says of it.
    CString words;
    const auto getErrorText =
        reinterpret_cast<GetErrorTextFunction>(GetProcAddress(module, "VP_GetErrorText"));
    if (getErrorText) {
        if (const char* text = getErrorText())
            words = text;
    }
    FreeLibrary(module);
    if (block)
        m_note = words;
    else if (!m_stopped)
        TellRefusal(shownPath.IsEmpty() ? drawingPath : shownPath, words);
    return block;
}

void CPlugInReader::TellRefusal(const CString& shownPath, const CString& reason) {
    // The text stays first; the file follows, so that a user who opened
    // several knows which one failed, and then why.
    AfxMessageBox(kReadError + ("\n" + PathForDisplay(shownPath)) +
                  (reason.IsEmpty() ? CString() : "\n" + reason));
}
