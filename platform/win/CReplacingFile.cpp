#include "platform/win/CReplacingFile.h"

#include "platform/win/PathFunctions.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kRandomLength = 6;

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

std::string TemporaryPrefix(const std::string& name) {
    return "." + name + CReplacingFile::kInfix;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

CReplacingFile::CReplacingFile(const char* path) : m_requested(path ? path : "") {
    Open();
}

CReplacingFile::~CReplacingFile() {
    if (m_descriptor < 0)
        return;
    if (!m_temporary.empty() && IsStillOurs())
        ::unlink(m_temporary.c_str());
    ::close(m_descriptor);
}

void CReplacingFile::Fail(int error) {
    m_status = Status::kFailed;
    m_error = error;
}

void CReplacingFile::Open() {
    if (m_requested.empty())
        return Fail(ENOENT);
    m_target = m_requested;
    struct stat st {};
    if (::lstat(m_target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The file the link names is replaced; the link stays a link.
        char resolved[PATH_MAX];
        if (!::realpath(m_requested.c_str(), resolved))
            return Fail(errno);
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
    const std::string folder = FolderOf(m_target);
    const std::string name = NameOf(m_target);
    RemoveStaleTemporaries(folder, name);

    std::string temporary = folder + "/" + TemporaryPrefix(name) + std::string(kRandomLength, 'X');
    // Exclusive creation: a name another writer holds, or a link someone
    // put there, makes mkostemp pick another name instead of opening it.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    m_descriptor = fd;
    m_temporary = temporary;
    // The lock tells the cleaners of other saves that this one is alive.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (exists) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    }
    if (::fchmod(fd, exists ? (st.st_mode & 0777) : NewFileMode()) != 0)
        return Fail(errno);
    m_status = Status::kOpen;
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

void CReplacingFile::RemoveStaleTemporaries(const std::string& folder,
                                            const std::string& name) const {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const int dirFd = ::dirfd(listing);
    const std::string prefix = TemporaryPrefix(name);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const std::string candidate = entry->d_name;
        if (candidate.size() != prefix.size() + kRandomLength || candidate.rfind(prefix, 0) != 0)
            continue;
        const int fd =
            ::openat(dirFd, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        // Only a regular file of ours, old, that no writer holds, and that
        // is still the file of that name when it goes.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
            now - held.st_mtime >= kStaleSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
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
    const std::string own = "/proc/self/fd/" + std::to_string(m_descriptor);
    return ::access(own.c_str(), F_OK) == 0 ? own : m_temporary;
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
    if (::fsync(m_descriptor) != 0) {
        Fail(errno);
        return false;
    }
    if (!IsStillOurs()) {
        Fail(EEXIST);
        return false;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        return false;
    }
    m_temporary.clear();
    const int closed = ::close(m_descriptor);
    m_descriptor = -1;
    m_status = Status::kCommitted;
    if (closed != 0 && errno != EINTR)
        m_error = errno;
    // The rename itself lasts only once the folder is on the disk.
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        if (::fsync(folder) != 0 && errno != EINVAL && errno != EROFS)
            m_error = errno;
        ::close(folder);
    }
    return true;
}
