/*
 * Builds Qt's non-native open dialog whose file list shows thumbnails, plus a new row below it
 * with a combo box of recent image files and their thumbnails. The constructor loads the recent
 * list and fills the box. Picking an entry stores its path, moves it to the list's top and ends
 * the dialog at once. An ordinary accept records the dialog's first selected file instead, and
 * ChosenPath prefers a picked entry over that selection.
 */
#include "controls/CFileHistDlg.h"

#include "controls/CImageThumbnail.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QSignalBlocker>

CFileHistDlg::CFileHistDlg(const QString& folder, const QString& filters, QWidget* parent)
    : QFileDialog(parent), m_thumbnails(palette().color(QPalette::Base)) {
    // The list lives inside the dialog, which only Qt's own dialog allows.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    // The file list as thumbnails.
    setIconProvider(&m_thumbnails);
    setViewMode(QFileDialog::List);
    // The inner list is found by its object name; when no child of that name exists, the list
    // keeps the plain list look.
    if (auto* files = findChild<QListView*>(QStringLiteral("listView"))) {
        files->setViewMode(QListView::IconMode);
        files->setIconSize(QSize(CImageThumbnail::kSide, CImageThumbnail::kSide));
        files->setWrapping(true);
        files->setWordWrap(true);
    }
    setNameFilter(filters);
    if (!folder.isEmpty())
        setDirectory(folder);
    auto* label = new QLabel(QStringLiteral("最近使ったﾌｧｲﾙ:"), this);
    label->setObjectName(QStringLiteral("id_%1").arg(kLabelId));
    m_recentBox = new QComboBox(this);
    m_recentBox->setObjectName(QStringLiteral("id_%1").arg(kRecentId));
    m_recentBox->setIconSize(QSize(CImageThumbnail::kSide, CImageThumbnail::kSide));
    // The new row goes below every existing row and spans every column after the label's; without
    // a grid layout both widgets are created but never placed.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_recentBox, row, 1, 1, grid->columnCount() - 1);
    }
    m_recent.Load();
    FillRecentList();
    connect(m_recentBox, &QComboBox::activated, this, [this](int index) { OnRecentPicked(index); });
}

CFileHistDlg::~CFileHistDlg() {
    // The file model outlives the thumbnails: it gets icons that last.
    static QFileIconProvider plain;
    setIconProvider(&plain);
}

void CFileHistDlg::FillRecentList() {
    // Signals are blocked so clearing and refilling report no index changes; each item's data
    // holds the full path, its text only the file name.
    const QSignalBlocker blocker(m_recentBox);
    m_recentBox->clear();
    const QColor window = palette().color(QPalette::Base);
    for (const CString& path : m_recent.Paths()) {
        const QString name = path.ToFilePath();
        m_recentBox->addItem(QPixmap::fromImage(CImageThumbnail::Make(path, window)),
                             QFileInfo(name).fileName(), name);
    }
    m_recentBox->setCurrentIndex(m_recentBox->count() > 0 ? 0 : -1);
}

void CFileHistDlg::OnRecentPicked(int index) {
    if (index < 0 || index >= m_recentBox->count())
        return;
    m_selectedPath = m_recentBox->itemData(index).toString();
    m_recent.Add(CString::FromFilePath(m_selectedPath));
    // Goes straight to QDialog::accept, skipping this class's accept and the file dialog's own, so
    // the dialog's selection is neither recorded nor checked.
    QDialog::accept();
}

QString CFileHistDlg::ChosenPath() const {
    if (!m_selectedPath.isEmpty())
        return m_selectedPath;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void CFileHistDlg::accept() {
    const QStringList files = selectedFiles();
    if (!files.isEmpty())
        m_recent.Add(CString::FromFilePath(files.first()));
    QFileDialog::accept();
}
