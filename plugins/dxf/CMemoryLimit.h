#pragma once
// The memory this process is given: the least of the machine's memory, the
// limit of the cgroup it runs in (v1 or v2) and its own address-space and
// data limits, the address space it maps already taken from the first. A limit set below the
// machine's memory is what an open has to live within; the machine's memory alone would let it grow
// into a refusal by the system.

#include <sys/resource.h>

#include <cstddef>
#include <filesystem>

class CMemoryLimit {
public:
    // What the limit is read from: the machine's memory (0 when the system
    // does not tell), the folder that stands for "/" when the cgroup files
    // are read ("<root>/proc/self/cgroup", "<root>/proc/self/mountinfo" and
    // the cgroup folders they name), the process's two soft limits, and the
    // address space it maps now.
    struct Sources {
        std::size_t machine = 0;
        std::filesystem::path root = "/";
        rlimit addressSpace{RLIM_INFINITY, RLIM_INFINITY};
        rlimit data{RLIM_INFINITY, RLIM_INFINITY};
        std::size_t mapped = 0;
    };

    // This process's sources.
    static Sources OfThisProcess();
    // The least limit the sources set, in bytes; 0 when none tells.
    static std::size_t Of(const Sources& sources);
    // The least memory limit of the cgroups the process lies in and their
    // parents; 0 when none is set or the files do not tell.
    static std::size_t OfCgroup(const std::filesystem::path& root);
};
