#include "entities/CStoredPicture.h"

#include "image/CContentShelf.h"
#include "image/CPictureShelf.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/SeededHash.h"
#include "platform/win/CReplacingFile.h"
#include "platform/win/PathFunctions.h"

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

CContentShelf<CStoredPicture>& Written() {
    static CContentShelf<CStoredPicture> shelf;
    return shelf;
}

std::size_t HashOf(const CString& fileName, std::span<const BYTE> bytes) {
    return qHashMulti(
        0, SeededHash(fileName.view()),
        SeededHash(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

CString FileNameOf(const CString& path) {
    const std::string& text = path.str();
    return CString(text.substr(text.rfind('/') + 1));
}

} // namespace

std::shared_ptr<const CStoredPicture> CStoredPicture::Open(const CString& storedName,
                                                           std::span<const BYTE> bytes, bool keep) {
    // Only the stored name's last part, and only inside a folder of our own:
    // a name from a file never reaches outside it.
    const CString fileName = FileNameFromStored(storedName);
    if (fileName.IsEmpty() || fileName == "." || fileName == "..")
        return nullptr;
    const std::size_t hash = HashOf(fileName, bytes);
    if (auto held = Written().Find(hash, [&](const CStoredPicture& stored) {
            return stored.Holds(fileName, bytes, keep);
        }))
        return held;
    QTemporaryDir folder(QDir::tempPath() + "/ztmpXXXXXX");
    if (!folder.isValid())
        return nullptr;
    folder.setAutoRemove(false);
    std::shared_ptr<CStoredPicture> stored(
        new CStoredPicture(CString::FromFilePath(folder.path()) + "/" + fileName, keep));
    stored->Write(bytes);
    return Written().Keep(hash, std::move(stored));
}

CStoredPicture::~CStoredPicture() {
    if (m_keep)
        return;
    // The name is the file system's bytes (a stored CP932 name need not be
    // valid UTF-8), so it goes to the system as it is.
    const std::string& path = m_path.str();
    ::unlink(path.c_str());
    ::rmdir(path.substr(0, path.rfind('/')).c_str());
}

void CStoredPicture::Write(std::span<const BYTE> bytes) {
    CReplacingFile written(m_path.c_str());
    if (!written.Write(bytes.data(), bytes.size()) || !written.Commit())
        return;
    CFile file;
    auto picture = std::make_unique<CRasterImage>();
    if (file.Open(m_path, CFile::modeRead | CFile::shareDenyNone) && picture->LoadFile(file, 1))
        m_picture = CPictureShelf::Common().Share(std::move(picture));
}

bool CStoredPicture::Holds(const CString& fileName, std::span<const BYTE> bytes, bool keep) const {
    if (keep != m_keep || FileNameOf(m_path) != fileName)
        return false;
    // The file is read back rather than its bytes kept: a large scan is held
    // once, as its picture.
    CFile file;
    if (!file.Open(m_path, CFile::modeRead | CFile::shareDenyNone) ||
        file.GetLength() != bytes.size())
        return false;
    std::array<BYTE, 1 << 16> chunk;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const UINT wanted = static_cast<UINT>(std::min(chunk.size(), bytes.size() - offset));
        if (file.Read(chunk.data(), wanted) != wanted ||
            !std::equal(chunk.begin(), chunk.begin() + wanted, bytes.begin() + offset))
            return false;
        offset += wanted;
    }
    return true;
}
