/*
 * Creates the file only where no name exists yet, writes every byte across short and interrupted
 * writes, and unlinks the name when any step fails.
 */
#include "platform/win/CScratchFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool CScratchFile::Write(const std::string& path, std::span<const BYTE> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const BYTE* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        // A write cut short by a signal wrote nothing, so it is simply retried.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    // An interrupted close counts as closed; any other failed close removes the file, as a failed
    // write does.
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    if (left == 0 && closed)
        return true;
    ::unlink(path.c_str());
    return false;
}
