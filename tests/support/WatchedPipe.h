#pragma once
// A named pipe handed to code that must refuse it at once. Code that opens
// it and waits for the other end would wait for ever: once the deadline has
// passed, the other end comes (a writer that leaves at once, so a reader
// meets the pipe's end; a reader that stays, so a writer can go on), again
// as often as the code waits anew, and the test goes on to fail by Waited().

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class WatchedPipe {
public:
    explicit WatchedPipe(std::string path,
                         std::chrono::milliseconds deadline = std::chrono::seconds(10))
        : m_path(std::move(path)), m_made(::mkfifo(m_path.c_str(), 0600) == 0),
          m_watcher([this, deadline] { Watch(deadline); }) {}
    ~WatchedPipe() {
        {
            const std::lock_guard guard(m_lock);
            m_finished = true;
        }
        m_done.notify_all();
        m_watcher.join();
        for (const int reader : m_readers)
            ::close(reader);
    }
    WatchedPipe(const WatchedPipe&) = delete;
    WatchedPipe& operator=(const WatchedPipe&) = delete;

    bool Made() const { return m_made; }
    // Whether the deadline passed while the test still held the pipe.
    bool Waited() const {
        const std::lock_guard guard(m_lock);
        return m_waited;
    }
    // The test is done with the pipe: nothing waits on it any more.
    void Done() {
        {
            const std::lock_guard guard(m_lock);
            m_finished = true;
        }
        m_done.notify_all();
    }

private:
    void Watch(std::chrono::milliseconds deadline) {
        std::unique_lock lock(m_lock);
        std::chrono::milliseconds wait = deadline;
        while (!m_done.wait_for(lock, wait, [this] { return m_finished; })) {
            m_waited = true;
            lock.unlock();
            Release();
            lock.lock();
            wait = std::chrono::milliseconds(100);
        }
    }
    // Neither open waits: a writer is refused while no reader holds the
    // pipe, a reader always comes in.
    void Release() {
        const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        const int reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        if (reader >= 0)
            m_readers.push_back(reader);
    }

    const std::string m_path;
    const bool m_made;
    mutable std::mutex m_lock;
    std::condition_variable m_done;
    bool m_finished = false;
    bool m_waited = false;
    std::vector<int> m_readers;
    std::thread m_watcher;
};
