#pragma once
// A bind mount of a folder at another, in a mount namespace of the calling
// thread's own, for as long as it lives: the folder's files show at a
// second path with the same device and inode, and nothing outside the test
// sees it. IsMounted() is false where the test may not mount (no root, no
// namespaces).

#include <QString>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class BindMount {
public:
    BindMount(const QString& folder, const QString& at)
        : m_at(at.toLocal8Bit()), m_previous(::open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC)) {
        if (m_previous < 0 || ::unshare(CLONE_NEWNS | CLONE_FS) != 0)
            return;
        m_unshared = true;
        // Mounts made here stay here.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        m_mounted = ::mount(folder.toLocal8Bit().constData(), m_at.constData(), nullptr, MS_BIND,
                            nullptr) == 0;
    }
    ~BindMount() {
        if (m_mounted)
            ::umount2(m_at.constData(), MNT_DETACH);
        if (m_unshared)
            ::setns(m_previous, CLONE_NEWNS);
        if (m_previous >= 0)
            ::close(m_previous);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool IsMounted() const { return m_mounted; }

private:
    QByteArray m_at;
    int m_previous;
    bool m_unshared = false;
    bool m_mounted = false;
};
