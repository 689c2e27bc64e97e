/*
 * Builds the batch-conversion version of the file loop dialog. It adds a destination folder field,
 * a browse button and an "すべて上書き" check box to the grid that the base dialog leaves for subclass
 * controls. It refuses to start unless the destination is an existing writable folder. For each
 * checked file it hands the conversion routine the file's path, the destination and the overwrite
 * flag. The routine's outcome goes back to the loop unchanged.
 */
#include "ui/CBatchConvListDlg.h"

#include "platform/win/CDialogService.h"
#include "ui/CBatchConvDlg.h"
#include "ui/CFolderKindDlg.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CBatchConvListDlg::CBatchConvListDlg(const CString& folder, int kind, ConvertRoutine convert,
                                     QWidget* parent)
    : CFileLoopDlg(folder, KindEntryOf(CBatchConvDlg::Kinds(), kind), CBatchConvDlg::Kinds(),
                   Texts{"一括変換を実行しますか？", "次の図面は変換できませんでした。",
                         "次の図面は変換先のファイルが既にあるため変換しませんでした。",
                         "中止するまでに次の図面を変換しました。",
                         "次の図面は変換の途中で中止しました。",
                         "次の図面は中止したため変換していません。"},
                   parent),
      m_convert(std::move(convert)) {
    setWindowTitle(QStringLiteral("一括変換ファイル一覧"));
    auto* label = new QLabel(QStringLiteral("変換先フォルダ："), this);
    label->setObjectName(ControlName(kDestinationLabelId));
    m_destination = new QLineEdit(folder.ToFilePath(), this);
    m_destination->setObjectName(ControlName(kDestinationId));
    m_destination->setMaxLength(CFolderKindDlg::kMaxFolderLength);
    m_browse = new QPushButton(QStringLiteral("参照..."), this);
    m_browse->setObjectName(ControlName(kBrowseId));
    // Without this, Enter in the dialog could press "参照..." as the default button.
    m_browse->setAutoDefault(false);
    m_overwriteAll = new QCheckBox(QStringLiteral("すべて上書き"), this);
    m_overwriteAll->setObjectName(ControlName(kOverwriteAllId));
    // Overwriting is the default, so existing targets are replaced unless the user clears the box.
    m_overwriteAll->setChecked(true);
    for (QWidget* text : std::initializer_list<QWidget*>{label, m_overwriteAll})
        text->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    m_grid->addWidget(label, 0, 0);
    m_grid->addWidget(m_destination, 0, 1);
    m_grid->addWidget(m_browse, 0, 2);
    // Row 0 holds the label, field and button, and the check box sits under the field in column 1.
    m_grid->addWidget(m_overwriteAll, 1, 1);
    connect(m_browse, &QPushButton::clicked, this, [this] { BrowseFolderInto(m_destination); });
}

bool CBatchConvListDlg::CanStart() {
    const QFileInfo destination(m_destination->text());
    // The destination must be non-empty, a directory and writable; anything else is reported and
    // blocks the run.
    if (!m_destination->text().isEmpty() && destination.isDir() && destination.isWritable())
        return true;
    AfxMessageBox(CString::FromUtf8("変換先フォルダが見つからないか、書き込みできません。"),
                  MB_ICONEXCLAMATION);
    // Selecting the text and focusing the field lets the user retype the path at once, and the
    // false return makes OnStart quit before asking its question.
    m_destination->selectAll();
    m_destination->setFocus();
    return false;
}

CFileLoopDlg::Outcome CBatchConvListDlg::ProcessFile(const CString& path) {
    // The destination is read from the field on every call, and the check box decides whether
    // existing targets are overwritten.
    return m_convert(path, CString::FromFilePath(m_destination->text()),
                     m_overwriteAll->isChecked());
}

void CBatchConvListDlg::EnableInputs(bool enable) {
    m_browse->setEnabled(enable);
}
