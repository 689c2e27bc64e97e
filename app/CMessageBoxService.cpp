/*
 * Puts message boxes and file dialogs over the active window. MessageBox and MessageBoxWithCheck
 * turn the Windows-style type flags into a Qt icon and buttons, run the box modally, and turn the
 * button pressed back into an ID code. The other methods pass straight to Qt's file dialogs, exec
 * and desktop services.
 */
#include "app/CMessageBoxService.h"

#include "app/CHeldKeyFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

// Only the icon bits count; a type with none of the four listed icons shows no icon.
QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// MB_OK, and any button set not listed, gives a lone Ok; MB_YESNO | MB_ICONQUESTION, for instance,
// gives Yes and No under the question icon.
QMessageBox::StandardButtons ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

// Cancel, or any result other than Ok, Yes and No, is answered by CautiousAnswer for the type.
int AnswerOf(int button, UINT type) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return CautiousAnswer(type);
    }
}

} // namespace

int CMessageBoxService::MessageBox(const CString& text, const CString& caption, UINT type) {
    QMessageBox box(IconOf(type), caption.ToQString(), text.ToQString(), ButtonsOf(type),
                    QApplication::activeWindow());
    const CHeldKeyFilter heldKeys(box);
    return AnswerOf(box.exec(), type);
}

int CMessageBoxService::MessageBoxWithCheck(const CString& text, const CString& checkText,
                                            const CString& caption, UINT type, BOOL* checked) {
    QMessageBox box(IconOf(type), caption.ToQString(), text.ToQString(), ButtonsOf(type),
                    QApplication::activeWindow());
    // The check box belongs to the box, so it still lives when its state is read after exec;
    // checked is written whatever the answer and must not be null.
    auto* check = new QCheckBox(checkText.ToQString(), &box);
    box.setCheckBox(check);
    const CHeldKeyFilter heldKeys(box);
    const int answer = AnswerOf(box.exec(), type);
    *checked = check->isChecked() ? TRUE : FALSE;
    return answer;
}

QString CMessageBoxService::GetOpenFileName(const QString& folder, const QString& filters) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), folder, filters);
}

QString CMessageBoxService::GetSaveFileName(const QString& path, const QString& filters) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), path, filters);
}

int CMessageBoxService::RunModal(QDialog& dialog) {
    return dialog.exec();
}

bool CMessageBoxService::OpenWithShell(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
