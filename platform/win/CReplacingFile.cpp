#include "platform/win/CReplacingFile.h"

#include "platform/win/DiskSync.h"
#include "platform/win/PathFunctions.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr std::size_t kNameLength = 6;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kAlphabetSize = sizeof(kAlphabet) - 1;

CReplacingFile::Refusals g_refusals;

// The permissions a new file gets. Read from the process's status rather
// than by setting umask and back, which would race with other threads
// creating files meanwhile.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Umask:", 0) == 0)
                return static_cast<mode_t>(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
        const mode_t mask = umask(022);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether descriptors have entries of their own: a file without a name is
// reached and linked only through them.
bool HasOwnEntries() {
    static const bool mounted = ::access("/proc/self/fd", X_OK) == 0;
    return mounted;
}

// The entry of a descriptor of ours; empty where there is none.
std::string OwnEntry(int descriptor) {
    return HasOwnEntries() ? "/proc/self/fd/" + std::to_string(descriptor) : std::string();
}

// The index-th temporary name of a target, from its name alone: the same in
// every run and every version of the program, so that a later save of the
// target knows the names a killed one may have left.
std::string TargetTemporaryName(const std::string& targetName, int index) {
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromStdString(targetName + '/' + std::to_string(index)),
        QCryptographicHash::Sha256);
    std::string name = CReplacingFile::kPrefix;
    for (std::size_t i = 0; i < kNameLength; ++i)
        name += kAlphabet[static_cast<unsigned char>(digest[static_cast<qsizetype>(i)]) %
                          kAlphabetSize];
    return name;
}

bool IsTargetTemporaryName(const std::string& name, const std::string& targetName) {
    for (int index = 0; index < CReplacingFile::kTargetNames; ++index)
        if (name == TargetTemporaryName(targetName, index))
            return true;
    return false;
}

bool IsTemporaryName(const std::string& name) {
    const std::string_view prefix = CReplacingFile::kPrefix;
    return name.size() == prefix.size() + kNameLength && name.starts_with(prefix);
}

// The errors of a folder that takes no new file for this user.
bool IsFolderRefusal(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// The errors of a file system that has no files without names.
bool IsUnnamedUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The errors of a file system that keeps no modes of its own: FAT and exFAT
// refuse any mode but the mount's, FUSE ones may have no call for it.
bool IsModeUnsupported(int error) {
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// The errors of a file system that keeps no extended attributes.
bool IsMarkUnsupported(int error) {
    return error == EOPNOTSUPP || error == ENOSYS;
}

int ChangeMode(int descriptor, mode_t mode) {
    if (g_refusals.modeChangeError != 0) {
        errno = g_refusals.modeChangeError;
        return -1;
    }
    return ::fchmod(descriptor, mode);
}

void SetMark(int descriptor) {
    if (!g_refusals.noMarks)
        ::fsetxattr(descriptor, CReplacingFile::kMarkAttribute, "1", 1, 0);
}

enum class Mark { kPresent, kAbsent, kUnsupported };

Mark MarkOf(int descriptor) {
    if (g_refusals.noMarks)
        return Mark::kUnsupported;
    if (::fgetxattr(descriptor, CReplacingFile::kMarkAttribute, nullptr, 0) >= 0)
        return Mark::kPresent;
    return IsMarkUnsupported(errno) ? Mark::kUnsupported : Mark::kAbsent;
}

// Whether a file named like a temporary is one of ours: it carries our mark,
// or, where no file can carry one, it has the name of a temporary of the
// target, which a user's file has only by design.
bool IsOurs(int descriptor, const std::string& name, const std::string& targetName) {
    switch (MarkOf(descriptor)) {
    case Mark::kPresent:
        return true;
    case Mark::kUnsupported:
        return IsTargetTemporaryName(name, targetName);
    case Mark::kAbsent:
        break;
    }
    return false;
}

} // namespace

void CReplacingFile::SetRefusalsForTest(const Refusals& refusals) {
    g_refusals = refusals;
}

CReplacingFile::CReplacingFile(const char* path, Temporary temporary)
    : m_requested(path ? path : "") {
    Open(temporary);
}

CReplacingFile::~CReplacingFile() {
    if (m_descriptor < 0)
        return;
    if (!m_temporary.empty() && IsStillOurs())
        ::unlink(m_temporary.c_str());
    ::close(m_descriptor);
}

void CReplacingFile::Fail(int error) {
    m_status = error == ENAMETOOLONG ? Status::kNameTooLong : Status::kFailed;
    m_error = error;
}

void CReplacingFile::FailWith(int error) {
    Fail(error);
    if (IsFolderRefusal(error))
        m_status = Status::kFolderNotWritable;
}

void CReplacingFile::Open(Temporary temporary) {
    if (m_requested.empty())
        return Fail(ENOENT);
    m_target = m_requested;
    struct stat st {};
    if (::lstat(m_target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The file the link names is replaced; the link stays a link.
        char resolved[PATH_MAX];
        if (!::realpath(m_requested.c_str(), resolved)) {
            Fail(errno);
            if (m_error == ENOENT)
                m_status = Status::kDanglingLink;
            return;
        }
        m_target = resolved;
    }
    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return Fail(errno);
    if (exists && !S_ISREG(st.st_mode)) {
        m_status = Status::kNotRegularFile;
        m_error = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        return;
    }
    if (exists && IsWriteProtected(m_target.c_str())) {
        m_status = Status::kWriteProtected;
        m_error = EACCES;
        return;
    }
    m_folder = FolderOf(m_target);
    if (!IsFolderWritable(m_folder)) {
        m_status = Status::kFolderNotWritable;
        m_error = EACCES;
        return;
    }
    RemoveStaleTemporaries(m_folder, NameOf(m_target));

    const mode_t mode = exists ? (st.st_mode & 0777) : NewFileMode();
    const bool opened = temporary == Temporary::kUnnamedWherePossible && HasOwnEntries()
                            ? OpenUnnamed(m_folder, mode)
                            : OpenNamed(m_folder, mode);
    if (!opened)
        return;
    // The lock tells the cleaners of other saves that this one is alive.
    ::flock(m_descriptor, LOCK_EX | LOCK_NB);
    // Where the file system keeps no mark, a left-over is known by its name.
    SetMark(m_descriptor);
    if (exists) {
        if (::fchown(m_descriptor, st.st_uid, st.st_gid) != 0)
            (void)::fchown(m_descriptor, static_cast<uid_t>(-1), st.st_gid);
    }
    // Where modes are the file system's, the file has the one it gives.
    if (ChangeMode(m_descriptor, mode) != 0 && !IsModeUnsupported(errno))
        return Fail(errno);
    m_status = Status::kOpen;
}

bool CReplacingFile::OpenUnnamed(const std::string& folder, mode_t mode) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0) {
        m_descriptor = fd;
        return true;
    }
    if (IsUnnamedUnsupported(errno))
        return OpenNamed(folder, mode);
    FailWith(errno);
    return false;
}

bool CReplacingFile::OpenNamed(const std::string& folder, mode_t mode) {
    const std::string targetName = NameOf(m_target);
    for (int index = 0; index < kTargetNames; ++index) {
        const std::string name = folder + "/" + TargetTemporaryName(targetName, index);
        // Exclusive creation: a name that exists, a link among them, is
        // another save's or not ours, and is never opened. Made with the
        // target's mode, which it keeps where no mode can be changed.
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            m_descriptor = fd;
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST) {
            FailWith(errno);
            return false;
        }
    }
    // Every name a later save looks for is taken, by saves alive or killed
    // too lately to be known dead. A name of chance would be found again by
    // no save where files keep no marks, so none is taken.
    FailWith(EEXIST);
    return false;
}

bool CReplacingFile::LinkUnnamed() {
    const std::string own = OwnEntry(m_descriptor);
    const std::string targetName = NameOf(m_target);
    for (int index = 0; index < kTargetNames; ++index) {
        const std::string name = m_folder + "/" + TargetTemporaryName(targetName, index);
        // A name that exists, a link among them, is never written through.
        if (::linkat(AT_FDCWD, own.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    FailWith(errno);
    return false;
}

bool CReplacingFile::IsFolderWritable(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return true; // the steps that need it say why
    // The bits themselves: the superuser passes every access check.
    if ((st.st_mode & 0222) == 0)
        return false;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 &&
        IsFolderRefusal(errno))
        return false;
    // A folder that lets no file go would keep every temporary.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    int flags = 0;
    const bool fixed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                       (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
    ::close(fd);
    return !fixed;
}

bool CReplacingFile::IsWriteProtected(const char* path) {
    struct stat st {};
    if (!path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The bits themselves: the superuser passes every access check.
    if ((st.st_mode & 0222) == 0)
        return true;
    return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

CString CReplacingFile::WriteProtectedText(const CString& path) {
    return PathForDisplay(path) +
           CString::FromUtf8("\nこのファイルは書き込みが禁止されているため上書きできません。"
                             "ファイルは保存されていません。");
}

bool CReplacingFile::IsRefused() const {
    switch (m_status) {
    case Status::kWriteProtected:
    case Status::kDanglingLink:
    case Status::kFolderNotWritable:
    case Status::kNameTooLong:
        return true;
    default:
        return false;
    }
}

CString CReplacingFile::RefusalText(const CString& path) const {
    static constexpr struct {
        Status status;
        const char* cause;
    } kCauses[] = {
        {Status::kDanglingLink, "このファイルはリンク先が見つからないため保存できません。"},
        {Status::kFolderNotWritable,
         "保存先のフォルダは書き込みが禁止されているため保存できません。"},
        {Status::kNameTooLong, "ファイル名が長すぎるため保存できません。"},
    };
    if (m_status == Status::kWriteProtected)
        return WriteProtectedText(path);
    for (const auto& cause : kCauses)
        if (cause.status == m_status)
            return PathForDisplay(path) + CString::FromUtf8("\n") + CString::FromUtf8(cause.cause) +
                   CString::FromUtf8("ファイルは保存されていません。");
    return CString();
}

void CReplacingFile::RemoveStaleTemporaries(const std::string& folder,
                                            const std::string& targetName) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const int dirFd = ::dirfd(listing);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string candidate = entry->d_name;
        if (!IsTemporaryName(candidate))
            continue;
        const int fd =
            ::openat(dirFd, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        // Only a regular file of ours that carries our mark (or, where no
        // file can carry one, the name of a temporary of this target), old,
        // that no writer holds, and that is still the file of that name
        // when it goes.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
            now - held.st_mtime >= kStaleSeconds && IsOurs(fd, candidate, targetName) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(held, named))
            ::unlinkat(dirFd, candidate.c_str(), 0);
        ::close(fd);
    }
    ::closedir(listing);
}

bool CReplacingFile::IsStillOurs() const {
    struct stat held {};
    struct stat named {};
    return ::fstat(m_descriptor, &held) == 0 && ::lstat(m_temporary.c_str(), &named) == 0 &&
           SameFile(held, named);
}

std::string CReplacingFile::OpenPath() const {
    if (m_descriptor < 0)
        return {};
    const std::string own = OwnEntry(m_descriptor);
    return own.empty() ? m_temporary : own;
}

bool CReplacingFile::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (IsOpen() && !m_writeFailed && size > 0) {
        const ssize_t written = ::write(m_descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_writeFailed = true;
            m_error = written < 0 ? errno : ENOSPC;
            break;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return IsOpen() && !m_writeFailed;
}

bool CReplacingFile::Commit() {
    if (!IsOpen())
        return false;
    if (m_writeFailed) {
        Fail(m_error);
        return false;
    }
    if (SyncToDisk(m_descriptor) != 0) {
        Fail(errno);
        return false;
    }
    // The file without a name gets one only now, for the rename.
    if (m_temporary.empty() && !LinkUnnamed())
        return false;
    if (!IsStillOurs()) {
        Fail(EEXIST);
        return false;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        return false;
    }
    m_temporary.clear();
    // The saved file is the user's now: the mark goes, and lasts gone.
    if (::fremovexattr(m_descriptor, kMarkAttribute) == 0)
        SyncToDisk(m_descriptor);
    const int closed = ::close(m_descriptor);
    m_descriptor = -1;
    m_status = Status::kCommitted;
    if (closed != 0 && errno != EINTR)
        m_error = errno;
    // The rename itself lasts only once the folder is on the disk.
    const int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        if (SyncToDisk(folder) != 0 && errno != EINVAL && errno != EROFS)
            m_error = errno;
        ::close(folder);
    }
    return true;
}
