#include "entities/CStoredPicture.h"

#include "image/CBmpFile.h"
#include "image/CContentShelf.h"
#include "image/CPictureShelf.h"
#include "image/JpegCodec.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/SeededHash.h"
#include "platform/win/CScratchFile.h"
#include "platform/win/CSessionFolder.h"
#include "platform/win/PathFunctions.h"

#include <algorithm>
#include <string_view>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An extension longer than this is no extension a picture reader knows.
constexpr int kMaxExtension = 8;

CContentShelf<CStoredPicture>& Written() {
    static CContentShelf<CStoredPicture> shelf;
    return shelf;
}

std::size_t HashOf(const CString& storedName, std::span<const BYTE> bytes) {
    return qHashMulti(
        0, SeededHash(storedName.view()),
        SeededHash(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

bool NamesAFile(const CString& fileName) {
    return !fileName.IsEmpty() && fileName != "." && fileName != "..";
}

// The program's own name for the file, which keeps the extension that tells
// a picture reader the kind of the bytes.
CString OwnFileName(const CString& fileName) {
    const CString extension = GetFileExt(fileName);
    return CString(CStoredPicture::kOwnName) +
           (extension.GetLength() <= kMaxExtension ? extension : CString());
}

// The picture of a file's bytes in memory: BMP by its content, JPEG by the
// name. A TIFF is read only from a file.
bool LoadFromBytes(CRasterImage& picture, std::span<const BYTE> bytes, const CString& name) {
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return bytes.size() <= CBmpFile::kMaxFileSize &&
               picture.Attach(CBmpFile::Read(bytes.data(), bytes.size()));
    return HasExtension(name, ".jpg") && picture.Attach(ReadJpegBytes(bytes));
}

} // namespace

std::shared_ptr<const CStoredPicture> CStoredPicture::Open(const CString& storedName,
                                                           std::vector<BYTE> bytes, bool keep) {
    const std::size_t hash = HashOf(storedName, bytes);
    if (auto held = Written().Find(hash, [&](const CStoredPicture& stored) {
            return stored.Holds(storedName, bytes, keep);
        }))
        return held;
    std::shared_ptr<CStoredPicture> stored(new CStoredPicture(storedName, std::move(bytes), keep));
    stored->Write();
    stored->ReadPicture();
    return Written().Keep(hash, std::move(stored));
}

CStoredPicture::~CStoredPicture() {
    if (m_keep || m_path.IsEmpty())
        return;
    // The name is the file system's bytes (a stored CP932 name need not be
    // valid UTF-8), so it goes to the system as it is.
    const std::string& path = m_path.str();
    ::unlink(path.c_str());
    ::rmdir(path.substr(0, path.rfind('/')).c_str());
}

void CStoredPicture::Write() {
    // A kept file outlives the program, and so stays out of its session
    // folder, which goes with it.
    const std::string parent = m_keep ? GetTempDir().str() : CSessionFolder::Path().str();
    if (parent.empty())
        return;
    std::string folder = parent + "ztmpXXXXXX";
    if (!::mkdtemp(folder.data()))
        return;
    // Only the stored name's last part, and only inside a folder of our own:
    // a name from a file never reaches outside it. A name this system takes
    // no file of (too long, no name at all) gives way to one of our own.
    const CString fileName = FileNameFromStored(m_storedName);
    if ((NamesAFile(fileName) && WriteAs(folder, fileName)) ||
        WriteAs(folder, OwnFileName(fileName)))
        return;
    ::rmdir(folder.c_str());
}

bool CStoredPicture::WriteAs(const std::string& folder, const CString& fileName) {
    const std::string path = folder + "/" + fileName.str();
    struct stat written {};
    if (!CScratchFile::Write(path, m_bytes) || ::lstat(path.c_str(), &written) != 0)
        return false;
    m_path = CString(path);
    m_device = written.st_dev;
    m_inode = written.st_ino;
    m_modified = written.st_mtim;
    return true;
}

void CStoredPicture::ReadPicture() {
    auto picture = std::make_unique<CRasterImage>();
    CFile file;
    const bool read = m_path.IsEmpty()
                          ? LoadFromBytes(*picture, m_bytes, FileNameFromStored(m_storedName))
                          : file.Open(m_path, CFile::modeRead | CFile::shareDenyNone) &&
                                picture->LoadFile(file, 1) == 1;
    if (read)
        m_picture = CPictureShelf::Common().Share(std::move(picture));
}

bool CStoredPicture::Holds(const CString& storedName, std::span<const BYTE> bytes,
                           bool keep) const {
    if (keep != m_keep || storedName != m_storedName ||
        !std::equal(bytes.begin(), bytes.end(), m_bytes.begin(), m_bytes.end()))
        return false;
    if (m_path.IsEmpty())
        return true;
    struct stat now {};
    return ::lstat(m_path.c_str(), &now) == 0 && now.st_dev == m_device && now.st_ino == m_inode &&
           static_cast<std::size_t>(now.st_size) == m_bytes.size() &&
           now.st_mtim.tv_sec == m_modified.tv_sec && now.st_mtim.tv_nsec == m_modified.tv_nsec;
}
