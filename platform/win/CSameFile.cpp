#include "platform/win/CSameFile.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::atomic<int> g_caseFoldingPlayed{0};

// How a folder's file system compares the names of its entries.
enum class Folding {
    kExact,
    kLetterCase,
    // Unknown behind the mount (FUSE): the folder's listing tells.
    kListed,
};

struct FileSystemFolding {
    unsigned long type;
    Folding folding;
};

// By the file system type statfs reports.
constexpr std::array<FileSystemFolding, 6> kFileSystems = {{
    {0x4D44UL, Folding::kLetterCase},     // FAT (msdos, vfat)
    {0x2011BAB0UL, Folding::kLetterCase}, // exFAT
    {0x517BUL, Folding::kLetterCase},     // SMB
    {0xFF534D42UL, Folding::kLetterCase}, // CIFS
    {0xFE534D42UL, Folding::kLetterCase}, // SMB2
    {0x65735546UL, Folding::kListed},     // FUSE
}};

// ext4 and f2fs fold the names of a folder that carries this flag.
constexpr long kCaseFoldFlag = 0x40000000L;

bool IsMarkedCaseFolding(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    long flags = 0;
    const bool marked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & kCaseFoldFlag) != 0;
    ::close(fd);
    return marked;
}

Folding FoldingOf(const fs::path& folder) {
    if (g_caseFoldingPlayed.load() > 0)
        return Folding::kLetterCase;
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0)
        return Folding::kExact;
    const auto type = static_cast<unsigned long>(info.f_type);
    for (const FileSystemFolding& known : kFileSystems)
        if (known.type == type)
            return known.folding;
    return IsMarkedCaseFolding(folder) ? Folding::kLetterCase : Folding::kExact;
}

// Whether two names differ at most in letter case; names that are not
// UTF-8 are compared only as bytes.
bool EqualFolded(const fs::path& first, const fs::path& second) {
    const QByteArray a = QByteArray::fromStdString(first.native());
    const QByteArray b = QByteArray::fromStdString(second.native());
    const QString left = QString::fromUtf8(a);
    const QString right = QString::fromUtf8(b);
    return left.toUtf8() == a && right.toUtf8() == b &&
           QString::compare(left, right, Qt::CaseInsensitive) == 0;
}

// Both spellings can be looked up, and the folder does not list both: the
// file system took one for the other.
bool ListsOneSpelling(const fs::path& folder, const fs::path& first, const fs::path& second) {
    struct stat st {};
    if (::stat((folder / first).c_str(), &st) != 0 || ::stat((folder / second).c_str(), &st) != 0)
        return false;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return false;
    bool listsFirst = false;
    bool listsSecond = false;
    while (const dirent* entry = ::readdir(listing)) {
        listsFirst = listsFirst || first.native() == entry->d_name;
        listsSecond = listsSecond || second.native() == entry->d_name;
    }
    ::closedir(listing);
    return !(listsFirst && listsSecond);
}

bool FolderFolds(const fs::path& folder, const fs::path& first, const fs::path& second) {
    switch (FoldingOf(folder)) {
    case Folding::kLetterCase:
        return true;
    case Folding::kListed:
        return ListsOneSpelling(folder, first, second);
    case Folding::kExact:
        break;
    }
    return false;
}

// A mirror shows a file's time as finely as its own file system keeps it:
// to the second (sshfs), two seconds (FAT), a hundred nanoseconds (SMB).
constexpr long long kMirrorTimeSlack = 2'000'000'000LL;
// What a mirror must show alike at the start, middle and end of the file.
constexpr std::size_t kSampleSize = 4096;
constexpr int kSamples = 3;

long long Nanoseconds(const struct timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const fs::path& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Fills the buffer from the offset as far as the file goes; -1 on an
    // error.
    ssize_t ReadAt(char* buffer, std::size_t size, off_t offset) const {
        std::size_t got = 0;
        while (got < size) {
            const ssize_t read =
                ::pread(m_fd, buffer + got, size - got, offset + static_cast<off_t>(got));
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0)
                return -1;
            if (read == 0)
                break;
            got += static_cast<std::size_t>(read);
        }
        return static_cast<ssize_t>(got);
    }

private:
    int m_fd;
};

// Whether two files of that size read alike where the samples look.
bool SameSamples(const fs::path& first, const fs::path& second, off_t size) {
    const ReadOnlyFile a(first);
    const ReadOnlyFile b(second);
    if (!a.IsOpen() || !b.IsOpen())
        return false;
    const off_t last = std::max<off_t>(0, size - static_cast<off_t>(kSampleSize));
    const std::array<off_t, kSamples> offsets = {0, last / 2, last};
    std::array<char, kSampleSize> left{};
    std::array<char, kSampleSize> right{};
    for (const off_t offset : offsets) {
        const ssize_t got = a.ReadAt(left.data(), kSampleSize, offset);
        if (got < 0 || b.ReadAt(right.data(), kSampleSize, offset) != got ||
            std::memcmp(left.data(), right.data(), static_cast<std::size_t>(got)) != 0)
            return false;
    }
    return true;
}

// What a mirror of a folder on another device shows of one file: the same
// size, the time as finely as it keeps one, and the same bytes where a few
// small samples look. A copy that shows all that is taken for the file too:
// a write to it is refused with a word, where a mirror taken for another
// file would have the user's file written over. No whole file is read.
bool IsMirrored(const fs::path& first, const struct stat& a, const fs::path& second,
                const struct stat& b) {
    return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_dev != b.st_dev &&
           a.st_size == b.st_size &&
           std::llabs(Nanoseconds(a.st_mtim) - Nanoseconds(b.st_mtim)) <= kMirrorTimeSlack &&
           SameSamples(first, second, a.st_size);
}

bool SameEntry(const fs::path& first, const fs::path& second) {
    struct stat a {};
    struct stat b {};
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
        ((a.st_dev == b.st_dev && a.st_ino == b.st_ino) || IsMirrored(first, a, second, b)))
        return true;
    if (first == second)
        return true;
    const fs::path leaf = first.filename();
    const fs::path otherLeaf = second.filename();
    if (leaf.empty() || otherLeaf.empty() || (leaf != otherLeaf && !EqualFolded(leaf, otherLeaf)))
        return false;
    const fs::path folder = first.parent_path();
    if (!SameEntry(folder, second.parent_path()))
        return false;
    return leaf == otherLeaf || FolderFolds(folder, leaf, otherLeaf);
}

// Absolute, with the links of the part that exists resolved.
fs::path Resolved(const CString& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path.str(), error);
    if (error)
        return fs::path(path.str()).lexically_normal();
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

} // namespace

bool CSameFile::Is(const CString& first, const CString& second) {
    if (first.IsEmpty() || second.IsEmpty())
        return false;
    return SameEntry(Resolved(first), Resolved(second));
}

CSameFile::CaseFoldingPlayed::CaseFoldingPlayed() {
    ++g_caseFoldingPlayed;
}

CSameFile::CaseFoldingPlayed::~CaseFoldingPlayed() {
    --g_caseFoldingPlayed;
}
