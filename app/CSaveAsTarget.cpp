#include "app/CSaveAsTarget.h"

#include "app/CCommonDoc.h"
#include "app/CDocFileHeader.h"
#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_view_literals;

// How the pictures the export writes begin: BMP, JPEG, and TIFF of either
// byte order.
constexpr std::array<std::string_view, 4> kPictureStarts = {"BM"sv, "\xFF\xD8\xFF"sv, "II*\0"sv,
                                                            "MM\0*"sv};

// Whether both paths name one file: the same file where both exist (through
// links and hard links alike), else the same name once the folders that
// exist are resolved.
bool IsSameFile(const CString& a, const CString& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    const auto resolved = [](const CString& path, std::error_code& ec) {
        const std::filesystem::path absolute = std::filesystem::absolute(path.str(), ec);
        return ec ? absolute : std::filesystem::weakly_canonical(absolute, ec);
    };
    std::error_code leftError;
    std::error_code rightError;
    const std::filesystem::path left = resolved(a, leftError);
    const std::filesystem::path right = resolved(b, rightError);
    return !leftError && !rightError && left == right;
}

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

bool IsControlFile(const CString& path) {
    const std::string head = Head(path, CDocFileHeader::kSize);
    if (head.size() < CDocFileHeader::kSize || !head.starts_with(CDocFileHeader::kControlMagic))
        return false;
    UINT version = 0;
    for (int i = 3; i >= 0; --i)
        version = (version << 8) | static_cast<unsigned char>(head[4 + i]);
    return version >= CDocFileHeader::kFirstVersion;
}

bool IsPicture(const CString& path) {
    const std::string head = Head(path, 4);
    for (const std::string_view start : kPictureStarts)
        if (head.starts_with(start))
            return true;
    return false;
}

CString Named(const CString& path) {
    return CString::FromUtf8("「") + PathForDisplay(GetFileTitleExt(path)) +
           CString::FromUtf8("」は");
}

} // namespace

CSaveAsTarget::CSaveAsTarget(Kind kind, const CCommonDoc& document)
    : m_kind(kind),
      // The first that names the file says why; an own drawing file opened
      // as such is the drawing itself.
      m_spared{{document.m_drawingPath, "開いている図面"},
               {document.m_ownDocPath, "開いている図面のオリジナルデータ"},
               {document.GetPathName(), "開いている図面"},
               {document.m_workPath, "開いている図面の作業ファイル"}} {}

CString CSaveAsTarget::WithExtension(const CString& chosen, const char* extension) {
    return GetFileExt(chosen).IsEmpty() ? chosen + extension : chosen;
}

CString CSaveAsTarget::Refusal(const CString& path) const {
    for (const Spared& spared : m_spared)
        if (IsSameFile(path, spared.path))
            return Named(path) + CString::FromUtf8(spared.cause) +
                   CString::FromUtf8("のため上書きできません。");
    // A link to nothing is the replacing file's to refuse.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return CString();
    if (m_kind == Kind::kControlFile && !IsControlFile(path))
        return Named(path) + CString::FromUtf8("朱書きファイルではないため上書きできません。");
    if (m_kind == Kind::kPicture && !IsPicture(path))
        return Named(path) +
               CString::FromUtf8("画像ファイル（BMP、TIFF、JPEG）ではないため上書きできません。");
    return CString();
}

bool CSaveAsTarget::MayReplace(const CString& chosen, const CString& path) {
    if (path == chosen || !FileExists(path))
        return true;
    return AfxMessageBox(Named(path) + CString::FromUtf8("既に存在します。\n上書きしますか？"),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}
