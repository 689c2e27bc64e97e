/*
 * Wraps a POSIX file descriptor behind the class library's file interface. Open turns the mode
 * bits into open flags, accepts only regular files, and records the descriptor and whether the
 * destructor closes it. Read, Write, Seek, GetLength, SetLength and GetPosition throw a
 * CFileException when no descriptor is open or a system call fails. A file opened read-only
 * remembers its size at open, and Read returns no bytes past that size even if the file grows
 * later. Close and Abort both leave hFileNull behind, so a second call does nothing.
 */
#include "platform/mfc/CFile.h"

#include "platform/win/DiskSync.h"
#include "platform/win/PathFunctions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile() = default;

CFile::CFile(const char* fileName, UINT openFlags) {
    // Open fills in the exception, and the constructor throws it, so a constructed object always
    // holds an open file.
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile() {
    // Abort ignores close errors, so the destructor never throws.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    // Reopening drops the old descriptor without reporting close errors.
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = fileName;

    int flags = O_CLOEXEC;
    // A value of the low two bits that matches none of the three modes is refused with EINVAL.
    switch (openFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        if (error)
            *error = CFileException(CFileException::genericException, EINVAL, fileName);
        return FALSE;
    }
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        // modeCreate truncates an existing file unless modeNoTruncate is also given.
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }

    // Without O_NONBLOCK, opening a pipe waits for the other end for ever.
    const std::string path = fileName ? fileName : "";
    // A null or empty name gives ENOENT without calling open.
    int fd = path.empty() ? -1 : ::open(path.c_str(), flags | O_NONBLOCK, 0666);
    int err = path.empty() ? ENOENT : errno;
    struct stat opened {};
    if (fd >= 0) {
        // A directory reports EISDIR, and any other non-regular file or a failed fstat reports
        // EACCES. A regular file gets blocking mode back.
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            err = S_ISDIR(opened.st_mode) ? EISDIR : EACCES;
            ::close(fd);
            fd = -1;
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
    }
    if (fd < 0) {
        int cause = CFileException::OsErrorToException(err);
        if (err == ENOENT && !path.empty()) {
            // As on Windows: a missing folder is a bad path, a missing file is not found.
            const std::string named = GetFileDir(CString(path)).str();
            // A bare name such as "b.txt" has no folder part, so the current directory is checked.
            // For "a/b.txt" with no folder "a", the cause becomes badPath.
            const std::string folder = named.empty() ? std::string(".") : named;
            struct stat st;
            if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                cause = CFileException::badPath;
        }
        if (error)
            *error = CFileException(cause, err, fileName);
        return FALSE;
    }
    // Only a read-only file gets a limit. Any other mode reads up to the real end of the file.
    m_readLimit =
        (openFlags & 3) == modeRead ? static_cast<ULONGLONG>(opened.st_size) : kNoReadLimit;
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::ThrowLastError() const {
    CFileException::ThrowOsError(errno, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
    if (m_hFile == hFileNull)
        CFileException::ThrowOsError(EBADF, m_strFileName);
    // Example: a 100-byte read-only file at position 90 makes Read(50) ask for at most 10 bytes.
    // At or past 100, it asks for 0.
    if (m_readLimit != kNoReadLimit) {
        const ULONGLONG position = GetPosition();
        const ULONGLONG left = position < m_readLimit ? m_readLimit - position : 0;
        count = static_cast<UINT>(std::min<ULONGLONG>(count, left));
    }
    auto* p = static_cast<char*>(buffer);
    UINT done = 0;
    // The loop retries after EINTR and stops only at end of file, so a short count means the end
    // was reached.
    while (done < count) {
        ssize_t n = ::read(m_hFile, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowLastError();
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    if (m_hFile == hFileNull)
        CFileException::ThrowOsError(EBADF, m_strFileName);
    const auto* p = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(m_hFile, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowLastError();
        }
        // A write that accepts zero bytes is reported as ENOSPC, which keeps the loop from
        // spinning.
        if (n == 0)
            CFileException::ThrowOsError(ENOSPC, m_strFileName);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (m_hFile == hFileNull)
        CFileException::ThrowOsError(EBADF, m_strFileName);
    // Any origin other than current or end seeks from the start.
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
    if (pos < 0)
        throw CFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    if (m_hFile == hFileNull)
        CFileException::ThrowOsError(EBADF, m_strFileName);
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength) {
    if (m_hFile == hFileNull)
        CFileException::ThrowOsError(EBADF, m_strFileName);
    if (::ftruncate(m_hFile, static_cast<off_t>(newLength)) != 0)
        ThrowLastError();
}

ULONGLONG CFile::GetPosition() const {
    if (m_hFile == hFileNull)
        CFileException::ThrowOsError(EBADF, m_strFileName);
    off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(pos);
}

void CFile::Flush() {
    if (m_hFile == hFileNull)
        return;
    // Sync failures with EINVAL or EROFS are not reported.
    if (SyncToDisk(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowLastError();
}

void CFile::Close() {
    if (m_hFile == hFileNull)
        return;
    int fd = m_hFile;
    // The object is marked closed before close runs, so it counts as closed even when close
    // throws. EINTR from close is not reported.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowLastError();
}

void CFile::Abort() {
    if (m_hFile == hFileNull)
        return;
    ::close(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
    return GetFileTitleExt(m_strFileName);
}

void CFile::Rename(const char* oldName, const char* newName) {
    // Null names become empty strings, so the call fails with errno instead of reading a null
    // pointer.
    if (::rename(oldName ? oldName : "", newName ? newName : "") != 0)
        CFileException::ThrowOsError(errno, oldName);
}

void CFile::Remove(const char* fileName) {
    if (::unlink(fileName ? fileName : "") != 0)
        CFileException::ThrowOsError(errno, fileName);
}
