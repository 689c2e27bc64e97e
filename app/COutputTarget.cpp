#include "app/COutputTarget.h"

#include "app/CCommonDoc.h"
#include "app/CDocFileHeader.h"
#include "platform/win/CDialogService.h"
#include "platform/win/CSameFile.h"
#include "platform/win/PathFunctions.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_view_literals;

// How the pictures the export writes begin: BMP, JPEG, and TIFF of either
// byte order.
constexpr std::array<std::string_view, 4> kPictureStarts = {"BM"sv, "\xFF\xD8\xFF"sv, "II*\0"sv,
                                                            "MM\0*"sv};
constexpr std::string_view kPdfStart = "%PDF-"sv;

// The first bytes of the regular file at the path, at most size of them;
// nothing is read from anything else (a folder, a pipe, a device).
std::string Head(const CString& path, std::size_t size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read = ::read(fd, bytes.data() + got, size - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

// A file of the program's own with that magic and a header of a version
// this program reads.
bool HasOwnHeader(const CString& path, const char* magic) {
    const std::string head = Head(path, CDocFileHeader::kSize);
    if (head.size() < CDocFileHeader::kSize || !head.starts_with(magic))
        return false;
    UINT version = 0;
    for (int i = 3; i >= 0; --i)
        version = (version << 8) | static_cast<unsigned char>(head[4 + i]);
    return version >= CDocFileHeader::kFirstVersion;
}

bool IsControlFile(const CString& path) {
    return HasOwnHeader(path, CDocFileHeader::kControlMagic);
}

bool IsOwnDrawing(const CString& path) {
    return HasOwnHeader(path, CDocFileHeader::kOwnDrawingMagic);
}

bool IsPicture(const CString& path) {
    const std::string head = Head(path, 4);
    for (const std::string_view start : kPictureStarts)
        if (head.starts_with(start))
            return true;
    return false;
}

bool IsPdf(const CString& path) {
    return Head(path, kPdfStart.size()) == kPdfStart;
}

// What an existing file must be for each kind written over it, and the
// words for one that is not.
struct KindEntry {
    COutputTarget::Kind kind;
    bool (*is)(const CString& path);
    const char* otherwise;
};

constexpr std::array<KindEntry, 4> kKinds = {{
    {COutputTarget::Kind::kControlFile, IsControlFile, "朱書きファイルではないため"},
    {COutputTarget::Kind::kPicture, IsPicture, "画像ファイル（BMP、TIFF、JPEG）ではないため"},
    {COutputTarget::Kind::kPdf, IsPdf, "PDF ファイルではないため"},
    {COutputTarget::Kind::kOwnDrawing, IsOwnDrawing, "オリジナルデータではないため"},
}};

CString Named(const CString& path) {
    return CString::FromUtf8("「") + PathForDisplay(GetFileTitleExt(path)) +
           CString::FromUtf8("」は");
}

} // namespace

COutputTarget::COutputTarget(Kind kind, const CCommonDoc& document) : m_kind(kind) {
    // The first that names the file says why; an own drawing file opened
    // as such is the drawing itself.
    m_spared.push_back({document.m_drawingPath, "開いている図面"});
    if (kind != Kind::kOwnDrawing)
        m_spared.push_back({document.m_ownDocPath, "開いている図面のオリジナルデータ"});
    m_spared.push_back({document.GetPathName(), "開いている図面"});
    m_spared.push_back({document.m_workPath, "開いている図面の作業ファイル"});
    if (document.IsHeldElsewhere())
        m_spared.push_back(
            {document.m_controlPath, "図面を開いている他の人が保存する朱書きファイル"});
    else if (kind != Kind::kControlFile)
        m_spared.push_back({document.m_controlPath, "開いている図面の朱書きファイル"});
}

COutputTarget::COutputTarget(Kind kind) : m_kind(kind) {}

CString COutputTarget::WithExtension(const CString& chosen, const char* extension) {
    return GetFileExt(chosen).IsEmpty() ? chosen + extension : chosen;
}

CString COutputTarget::Refusal(const CString& path) const {
    for (const Spared& spared : m_spared)
        if (CSameFile::Is(path, spared.path))
            return Named(path) + CString::FromUtf8(spared.cause) +
                   CString::FromUtf8("のため上書きできません。");
    // A link to nothing is the replacing file's to refuse.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return CString();
    for (const KindEntry& entry : kKinds)
        if (entry.kind == m_kind && !entry.is(path))
            return Named(path) + CString::FromUtf8(entry.otherwise) +
                   CString::FromUtf8("上書きできません。");
    return CString();
}

bool COutputTarget::TellRefusal(const CString& path) const {
    const CString refusal = Refusal(path);
    if (refusal.IsEmpty())
        return false;
    AfxMessageBox(refusal + CString::FromUtf8("\nファイルは保存されていません。"),
                  MB_ICONEXCLAMATION);
    return true;
}

bool COutputTarget::MayReplace(const CString& chosen, const CString& path) {
    if (path == chosen || !FileExists(path))
        return true;
    return AfxMessageBox(Named(path) + CString::FromUtf8("既に存在します。\n上書きしますか？"),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}
