#pragma once
// The bytes the calling thread has had from read() and pread() since the
// count began (a file's, a pipe's or a device's), as the kernel counts them
// in /proc/thread-self/io. A bound on them catches a reader that reads on
// past where it should stop, on any machine however busy.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

class ThreadReads {
public:
    ThreadReads() : m_start(Now()) {
        if (!m_start)
            ADD_FAILURE() << "this system does not count a thread's reads in /proc/thread-self/io";
    }

    std::uint64_t Bytes() const {
        const std::optional<std::uint64_t> now = Now();
        return now && m_start ? *now - *m_start : 0;
    }

private:
    static std::optional<std::uint64_t> Now() {
        std::ifstream io("/proc/thread-self/io");
        std::string key;
        std::uint64_t value = 0;
        while (io >> key >> value)
            if (key == "rchar:")
                return value;
        return std::nullopt;
    }

    std::optional<std::uint64_t> m_start;
};
