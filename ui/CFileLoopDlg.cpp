/*
 * Runs one operation over the checked files of a folder and reports what became of them. The
 * constructor fills a checkable list, and OnStart walks it, calling the virtual ProcessFile for
 * each checked row. OnStart sorts each name into a Named record by outcome and hands it to Report,
 * which shows one message. m_abort is shared by OnStart, OnAbort and reject: it is 0 only while
 * the loop runs, so the same button and Escape stop a run but close an idle or stopped dialog.
 * Subclasses supply ProcessFile, may refine CanStart and EnableInputs, and call NoteWritten for
 * the report.
 */
#include "ui/CFileLoopDlg.h"

#include "controls/CToolImages.h"
#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"
#include "ui/CFolderKindDlg.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kIdleCaption = QStringLiteral("閉じる");
const QString kAbortCaption = QStringLiteral("中止");
const char kLeftOutTitle[] = "次の図面は一部の要素を読み込めませんでした。";
const char kWrittenTitle[] = "次のファイルを書き出しました。";

// The title and the first names, one a line; empty without names.
QString Section(const char* title, const QStringList& names) {
    if (names.isEmpty())
        return {};
    QString text = QString::fromUtf8(title);
    for (const QString& name : names.mid(0, CFileLoopDlg::kMaxNamedFailures))
        text += QLatin1Char('\n') + name;
    if (names.size() > CFileLoopDlg::kMaxNamedFailures)
        text += QStringLiteral("\nほか %1 件").arg(names.size() - CFileLoopDlg::kMaxNamedFailures);
    return text;
}

QPushButton* Button(const QString& text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(ControlName(id));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CFileLoopDlg::CFileLoopDlg(const CString& folder, const CFileKindEntry& kind,
                           std::span<const CFileKindEntry> kinds, const Texts& texts,
                           QWidget* parent)
    : CBkDialog(parent), m_folder(folder), m_texts(texts) {
    SetBkBitmapHandle(CToolImages::BarTile());
    m_folderEdit = new QLineEdit(folder.ToFilePath(), this);
    m_folderEdit->setObjectName(ControlName(kFolderId));
    m_folderEdit->setMaxLength(CFolderKindDlg::kMaxFolderLength);
    m_folderEdit->setReadOnly(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(ControlName(kListId));
    for (const QString& name : ListFolderFiles(folder, kind, kinds)) {
        auto* item = new QListWidgetItem(name, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(ControlName(kProgressId));
    m_progress->hide();
    m_start = Button(QStringLiteral("開始"), 1, this);
    // A folder with no matching files leaves nothing to start.
    m_start->setEnabled(m_list->count() > 0);
    m_cancel = Button(QStringLiteral("キャンセル"), 2, this);
    // While idle this button reads "閉じる" and closes with kAbortResult; OnStart relabels it "中止".
    m_abortButton = Button(kIdleCaption, kAbortResult, this);

    // m_grid is left empty here, for subclass controls placed below the list.
    m_grid = new QGridLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_abortButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_folderEdit);
    layout->addWidget(m_list);
    layout->addLayout(m_grid);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    connect(m_start, &QPushButton::clicked, this, [this] { OnStart(); });
    // This calls the base reject directly, so it closes regardless of m_abort; the button is
    // disabled during a run.
    connect(m_cancel, &QPushButton::clicked, this, [this] { CBkDialog::reject(); });
    connect(m_abortButton, &QPushButton::clicked, this, [this] { OnAbort(); });
}

void CFileLoopDlg::OnStart() {
    if (!CanStart())
        return;
    if (AfxMessageBox(CString::FromUtf8(m_texts.question), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The range counts every row, checked or not, because the bar advances once per row.
    const int count = m_list->count();
    m_progress->setRange(0, count);
    m_progress->setValue(0);
    // A zero marks the loop as running, so OnAbort and reject only set the flag back to 1 instead
    // of closing.
    m_abort = 0;
    m_progress->show();
    m_start->setEnabled(false);
    m_cancel->setEnabled(false);
    EnableInputs(false);
    m_abortButton->setText(kAbortCaption);
    // Names from an earlier run must not reach this run's report.
    m_written.clear();
    Named named;
    const auto stop = [&](bool wasStopped) {
        // Restoring 1 makes the next "中止" or Escape close the stopped dialog.
        m_abort = 1;
        m_progress->hide();
        named.written = m_written;
        Report(named, wasStopped);
    };
    for (int i = 0; i < count; ++i) {
        // The clicks of the last file's time arrive here.
        QCoreApplication::processEvents();
        // A stop requested during the previous file counts this file and every later checked file
        // as not reached.
        if (m_abort == 1) {
            named.notReached = CheckedFrom(i);
            stop(true);
            return;
        }
        QListWidgetItem* item = m_list->item(i);
        if (item->checkState() == Qt::Checked) {
            m_list->setCurrentItem(item);
            switch (ProcessFile(JoinFolderPath(m_folder, item->text()))) {
            case Outcome::kFailed:
                named.failed.append(item->text());
                break;
            // A file with left-out items is named both as left out and as done.
            case Outcome::kDoneWithLeftOut:
                named.leftOut.append(item->text());
                named.done.append(item->text());
                break;
            case Outcome::kSkipped:
                named.skipped.append(item->text());
                break;
            case Outcome::kStop:
                // An Escape that ended the file's work is still on its way:
                // taken while the loop runs it stops the loop, as it would
                // have, instead of closing the report or the dialog.
                QCoreApplication::processEvents();
                named.stopped.append(item->text());
                named.notReached = CheckedFrom(i + 1);
                stop(true);
                return;
            case Outcome::kCancelled:
                // The cancelled file itself is counted as not reached, unlike kStop.
                named.notReached = CheckedFrom(i);
                stop(true);
                return;
            case Outcome::kDone:
                named.done.append(item->text());
                break;
            }
        }
        // Unchecked rows still advance the bar, so it reaches count at the end.
        m_progress->setValue(i + 1);
    }
    // Only a finished run closes the dialog after its report; stopped runs return with it open.
    stop(false);
    accept();
}

void CFileLoopDlg::NoteWritten(const CString& path) {
    // Only the file's name and extension are kept for the report.
    m_written.append(GetFileTitleExt(path).ToFilePath());
}

QStringList CFileLoopDlg::CheckedFrom(int index) const {
    QStringList names;
    for (int i = index; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            names.append(m_list->item(i)->text());
    return names;
}

void CFileLoopDlg::Report(const Named& named, bool wasStopped) const {
    QStringList sections{Section(m_texts.failure, named.failed),
                         Section(kLeftOutTitle, named.leftOut),
                         Section(m_texts.skipped, named.skipped)};
    // A stopped run says how far it came, even when nothing went wrong.
    if (wasStopped)
        sections << Section(m_texts.done, named.done) << Section(m_texts.stopped, named.stopped)
                 << Section(m_texts.notReached, named.notReached);
    sections << Section(kWrittenTitle, named.written);
    // Empty sections are dropped so the blank-line join leaves no gaps.
    sections.removeAll(QString());
    if (sections.isEmpty())
        return;
    // A report of written files alone tells of no trouble.
    const bool trouble =
        !named.failed.isEmpty() || !named.leftOut.isEmpty() || !named.skipped.isEmpty();
    AfxMessageBox(CString::FromQString(sections.join(QStringLiteral("\n\n"))),
                  trouble ? MB_ICONEXCLAMATION : MB_ICONINFORMATION);
}

void CFileLoopDlg::OnAbort() {
    // While running this only sets the flag, which the loop reads after its next processEvents.
    if (m_abort == 1)
        done(kAbortResult);
    else
        m_abort = 1;
}

void CFileLoopDlg::keyPressEvent(QKeyEvent* event) {
    // Only repeats are swallowed; the first Escape reaches the base handler, which leads to
    // reject.
    if (event->key() == Qt::Key_Escape && event->isAutoRepeat())
        event->accept();
    else
        CBkDialog::keyPressEvent(event);
}

void CFileLoopDlg::reject() {
    // During a run, closing is turned into a stop request.
    if (m_abort == 1)
        CBkDialog::reject();
    else
        m_abort = 1;
}
