#include "platform/win/CSessionFolder.h"

#include "platform/win/PathFunctions.h"

#include <QFile>
#include <QProcess>

#include <filesystem>
#include <iterator>
#include <mutex>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kRandomPart = "XXXXXX";
// A folder whose lock a cleaner took first is gone by the time its maker
// gets the lock; the maker then makes another, a few times at most.
constexpr int kMakeAttempts = 4;

struct Session {
    pid_t owner = 0;
    std::string path;
    int lock = -1;

    // A program that ends as it should takes its folder with it when only
    // the lock is left in it; anything else goes with the next program,
    // which finds the folder by its lock.
    ~Session() {
        if (owner != ::getpid())
            return;
        std::error_code error;
        std::filesystem::directory_iterator entries(path, error);
        const std::filesystem::directory_iterator end;
        if (!error && entries != end && std::next(entries) == end &&
            ::unlink((path + CSessionFolder::kLockName).c_str()) == 0)
            ::rmdir(path.c_str());
        ::close(lock);
    }
};

std::mutex g_guard;
Session g_session;

// A folder a program holds, or one it has left to a remover.
bool IsSessionName(std::string_view name) {
    const std::string_view prefix = CSessionFolder::kPrefix;
    if (name.ends_with(CSessionFolder::kGoneSuffix))
        name.remove_suffix(std::string_view(CSessionFolder::kGoneSuffix).size());
    return name.size() == prefix.size() + kRandomPart.size() && name.starts_with(prefix);
}

// Removes the folder in a process of its own, which outlives this one.
void StartRemover(const std::string& folder) {
    QProcess remover;
    remover.setProgram(QStringLiteral("rm"));
    remover.setArguments(QStringList{QStringLiteral("-rf"), QStringLiteral("--"),
                                     QFile::decodeName(QByteArray::fromStdString(folder))});
    remover.setStandardInputFile(QProcess::nullDevice());
    remover.setStandardOutputFile(QProcess::nullDevice());
    remover.setStandardErrorFile(QProcess::nullDevice());
    remover.startDetached();
}

// Whether the held file is still the file of that name, which a cleaner
// removes before it lets the lock go.
bool IsStillNamed(int descriptor, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && held.st_nlink > 0 &&
           ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// A new folder with its lock taken: the lock's descriptor, or -1.
int MakeLockedFolder(std::string* path) {
    for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
        std::string folder =
            GetTempDir().str() + CSessionFolder::kPrefix + std::string(kRandomPart);
        if (!::mkdtemp(folder.data()))
            return -1;
        const std::string lockPath = folder + "/" + CSessionFolder::kLockName;
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0) {
            ::rmdir(folder.c_str());
            return -1;
        }
        if (::flock(fd, LOCK_EX) == 0 && IsStillNamed(fd, lockPath)) {
            *path = folder + "/";
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

} // namespace

CString CSessionFolder::Path() {
    const std::lock_guard guard(g_guard);
    const pid_t self = ::getpid();
    if (g_session.owner == self)
        return CString(g_session.path);
    // A forked child shares its parent's lock, which would go with neither
    // of them alone: it lets the parent's go and takes a folder of its own.
    if (g_session.lock >= 0)
        ::close(g_session.lock);
    g_session.lock = -1;
    g_session.path.clear();
    RemoveLeftOvers();
    g_session.lock = MakeLockedFolder(&g_session.path);
    if (g_session.lock < 0)
        return CString();
    g_session.owner = self;
    return CString(g_session.path);
}

void CSessionFolder::Leave() {
    const std::lock_guard guard(g_guard);
    if (g_session.owner != ::getpid())
        return;
    // Renamed, the folder leaves at once the names this program gave its
    // files: what it still removes by name is already gone, and the remover
    // has the folder to itself.
    const std::string folder = g_session.path.substr(0, g_session.path.size() - 1);
    const std::string gone = folder + kGoneSuffix;
    StartRemover(::rename(folder.c_str(), gone.c_str()) == 0 ? gone : folder);
    ::close(g_session.lock);
    g_session.lock = -1;
    g_session.owner = 0;
    g_session.path.clear();
}

int CSessionFolder::RemoveLeftOvers() {
    const std::string temp = GetTempDir().str();
    DIR* listing = ::opendir(temp.c_str());
    if (!listing)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsSessionName(entry->d_name))
            continue;
        const std::string folder = temp + entry->d_name;
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const std::string lockPath = folder + "/" + kLockName;
        const int fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A living program holds its lock, this one's own among them.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsStillNamed(fd, lockPath)) {
            std::error_code error;
            // Links inside are removed, never followed.
            if (std::filesystem::remove_all(folder, error) != static_cast<std::uintmax_t>(-1) &&
                !error)
                ++removed;
        }
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}
