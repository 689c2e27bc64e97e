#pragma once
// The second dialog of continuous printing and batch conversion: the files
// of the folder with check boxes, and the loop that hands every checked one
// to the operation with a progress bar and an abort button. The loop keeps
// the window responsive between files so that "中止" is seen; the files
// that failed, those done with items left out of their drawing, those
// passed over and the files written are named in one message when it ends,
// and, when it was stopped, those done, the one stopped and those not
// reached.

#include "controls/CBkDialog.h"
#include "platform/mfc/CString.h"
#include "ui/CFolderFileList.h"

#include <span>

class QGridLayout;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class CFileLoopDlg : public CBkDialog {
public:
    enum ControlId { kFolderId = 1024, kProgressId = 1034, kListId = 1032 };
    // The result of a dialog closed by "中止" while idle: the folder dialog
    // is shown again.
    static constexpr int kAbortResult = 3;
    // What became of one file.
    // kCancelled: the run stops before the file's work began, so the file
    // counts as not reached.
    enum class Outcome { kDone, kFailed, kStop, kDoneWithLeftOut, kSkipped, kCancelled };
    // At most this many files of each kind are named; the rest are counted.
    static constexpr int kMaxNamedFailures = 10;

    // What the dialog asks before it starts, and the heads of the report's
    // lists of files: failed, passed over, done (named when the loop was
    // stopped), the one whose work was stopped, and those not reached.
    struct Texts {
        const char* question;
        const char* failure;
        const char* skipped;
        const char* done;
        const char* stopped;
        const char* notReached;
    };
    // Lists the files of the folder that the kind's entry keeps.
    CFileLoopDlg(const CString& folder, const CFileKindEntry& kind,
                 std::span<const CFileKindEntry> kinds, const Texts& texts, QWidget* parent);

    // "開始": asks, then runs the loop over the checked files.
    void OnStart();
    // "中止": closes the idle or stopped dialog, stops a running loop before
    // the next file. A stopped loop leaves only this way out.
    void OnAbort();
    // Escape or the window's close box while the loop runs stops it instead.
    void reject() override;

    int m_abort = 1;

protected:
    // Escape held down to stop a run stops it once: its repeats close
    // neither the stopped dialog nor stop the next run.
    void keyPressEvent(QKeyEvent* event) override;

    // The operation on one file; kStop stops the loop with the dialog open.
    virtual Outcome ProcessFile(const CString& path) = 0;
    // False, after saying why, when the loop cannot start.
    virtual bool CanStart() { return true; }
    // The dialog's own controls that may not change while the loop runs.
    virtual void EnableInputs(bool enable) { (void)enable; }

    // A file the operation wrote, for the report.
    void NoteWritten(const CString& path);

    // Where a dialog puts controls of its own, below the list.
    QGridLayout* m_grid;
    QPushButton* m_start;

private:
    struct Named {
        QStringList failed;
        QStringList leftOut;
        QStringList skipped;
        QStringList done;
        QStringList stopped;
        QStringList notReached;
        QStringList written;
    };
    void Report(const Named& named, bool wasStopped) const;
    // The checked files from the index on.
    QStringList CheckedFrom(int index) const;

    CString m_folder;
    Texts m_texts;
    QStringList m_written;
    QLineEdit* m_folderEdit;
    QListWidget* m_list;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QPushButton* m_abortButton;
};
