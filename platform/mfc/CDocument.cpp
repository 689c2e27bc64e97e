/*
 * Loads and saves a document through a binary archive and reports any failure in one message box.
 * Loading reads the file through a loading archive, and saving writes through a temporary file
 * that replaces the target only once everything is written. Both set the archive's m_pDocument to
 * this document before Serialize runs, and both turn any CException into a message and a FALSE
 * return.
 */
#include "platform/mfc/CDocument.h"

#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/win/CDialogService.h"
#include "platform/win/CReplacingFile.h"
#include "platform/win/PathFunctions.h"

IMPLEMENT_DYNAMIC(CDocument, CObject)

BOOL CDocument::OnOpenDocument(const char* pathName) {
    CFile file;
    CFileException openError;
    if (!file.Open(pathName, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        ReportSaveLoadException(pathName, openError, FALSE);
        return FALSE;
    }
    try {
        // With bNoFlushOnDelete the destructor does not close the archive after a throw, and the
        // explicit Close lets its errors reach the handler below.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (const CException& error) {
        ReportSaveLoadException(pathName, error, FALSE);
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* pathName) {
    CReplacingFile target(pathName);
    if (target.IsRefused()) {
        AfxMessageBox(target.RefusalText(pathName), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    try {
        if (!target.IsOpen())
            CFileException::ThrowOsError(target.Error(), pathName);
        // The archive writes through a file that borrows the temporary
        // file's descriptor; the replacing file keeps it.
        CFile file;
        file.m_hFile = target.Descriptor();
        file.SetFilePath(pathName);
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        // Gives the borrowed descriptor back, so that only the replacing file holds it when Commit
        // runs.
        file.m_hFile = CFile::hFileNull;
        // Commit is reached only when Serialize and Close have both succeeded.
        if (!target.Commit())
            CFileException::ThrowOsError(target.Error(), pathName);
    } catch (const CException& error) {
        ReportSaveLoadException(pathName, error, TRUE);
        return FALSE;
    }
    return TRUE;
}

void CDocument::SetPathName(const CString& pathName) {
    m_strPathName = pathName;
    CFile named;
    named.SetFilePath(pathName.c_str());
    // The title is the file-name part of the path, as CFile derives it.
    m_strTitle = named.GetFileName();
}

void CDocument::ReportSaveLoadException(const char* pathName, const CException& error,
                                        BOOL saving) {
    CString text;
    // A stored schema that a class does not have gets its own newer-version message; every other
    // failure gets a generic save or load message.
    if (const auto* archive = dynamic_cast<const CArchiveException*>(&error);
        archive && archive->m_cause == CArchiveException::badSchema)
        text = CString::FromUtf8(
            "このファイルには新しいバージョンのデータが含まれているため読み込めません。");
    else
        text = saving ? CString::FromUtf8(
                            "ファイルを保存できませんでした。ファイルは保存されていません。")
                      : CString::FromUtf8("読み込みエラー");
    AfxMessageBox(text + "\n" + PathForDisplay(pathName), MB_OK | MB_ICONEXCLAMATION);
}
