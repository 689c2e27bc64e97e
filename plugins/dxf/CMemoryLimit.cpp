#include "plugins/dxf/CMemoryLimit.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One cgroup hierarchy the process lies in: where its folders are mounted
// and which limit file it keeps.
struct Hierarchy {
    const char* limitFile;
    // The folder it is mounted on when the mount table does not say.
    const char* usualMount;
};

constexpr Hierarchy kV2{"memory.max", "/sys/fs/cgroup"};
constexpr Hierarchy kV1{"memory.limit_in_bytes", "/sys/fs/cgroup/memory"};

struct Mount {
    std::string root;
    std::string point;
};

// The absolute path as it lies under the folder that stands for "/"; no
// ".." leads out of it.
fs::path Under(const fs::path& root, const std::string& absolute) {
    return root / ("/" / fs::path(absolute)).lexically_normal().relative_path();
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}

// The mount table writes a blank, tab, newline and backslash in a path as
// an octal escape.
std::string Unescape(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        int code = 0;
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::from_chars(field.data() + i + 1, field.data() + i + 4, code, 8).ptr ==
                field.data() + i + 4) {
            text += static_cast<char>(code);
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// The mount of the cgroup file system of the type, of the v1 hierarchy
// that holds the memory controller for "cgroup".
std::optional<Mount> FindMount(const fs::path& root, std::string_view type) {
    std::ifstream table(Under(root, "/proc/self/mountinfo"));
    std::string line;
    while (std::getline(table, line)) {
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        const std::vector<std::string> fields = Split(std::string_view(line).substr(0, dash), ' ');
        const std::vector<std::string> tail = Split(std::string_view(line).substr(dash + 3), ' ');
        if (fields.size() < 5 || tail.size() < 3 || tail[0] != type)
            continue;
        const std::vector<std::string> options = Split(tail[2], ',');
        if (type == "cgroup" &&
            std::find(options.begin(), options.end(), "memory") == options.end())
            continue;
        return Mount{Unescape(fields[3]), Unescape(fields[4])};
    }
    return std::nullopt;
}

// The limit a file holds; none for "max", a missing file or one that holds
// no number.
std::optional<std::size_t> ReadLimit(const fs::path& file) {
    std::ifstream stream(file);
    std::string text;
    if (!(stream >> text))
        return std::nullopt;
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The least limit from the cgroup's folder up to the hierarchy's mount:
// a parent's limit binds its children too.
std::size_t LeastUpwards(const fs::path& folder, const fs::path& mount, const char* limitFile) {
    std::size_t least = 0;
    fs::path at = folder;
    for (;;) {
        if (const auto limit = ReadLimit(at / limitFile); limit && (least == 0 || *limit < least))
            least = *limit;
        if (at == mount || !at.has_relative_path() || at.parent_path() == at)
            return least;
        at = at.parent_path();
    }
}

std::size_t LimitOf(const fs::path& root, const Hierarchy& hierarchy, std::string_view type,
                    const std::string& cgroup) {
    const std::optional<Mount> mount = FindMount(root, type);
    const std::string point = mount ? mount->point : hierarchy.usualMount;
    // Inside a namespace the cgroup's path may start with the mount's root.
    std::string inside = cgroup;
    if (mount && mount->root != "/") {
        if (inside.starts_with(mount->root))
            inside.erase(0, mount->root.size());
        else
            inside.clear();
    }
    const fs::path mountFolder = Under(root, point);
    fs::path folder = (mountFolder / fs::path(inside).relative_path()).lexically_normal();
    // A path that leaves the hierarchy names nothing of it.
    const fs::path relative = folder.lexically_relative(mountFolder);
    if (relative.empty() || *relative.begin() == "..")
        folder = mountFolder;
    return LeastUpwards(folder, mountFolder.lexically_normal(), hierarchy.limitFile);
}

std::size_t Least(std::size_t a, std::size_t b) {
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

std::size_t SoftLimit(const rlimit& limit) {
    return limit.rlim_cur == RLIM_INFINITY ? 0 : static_cast<std::size_t>(limit.rlim_cur);
}

// What an address-space limit leaves of itself once the process's own
// mappings (libraries, thread stacks, the allocator's reserves) are in it.
std::size_t Unmapped(std::size_t limit, std::size_t mapped) {
    if (limit == 0)
        return 0;
    return limit > mapped ? limit - mapped : 1;
}

// The address space the process maps now: the first field of statm, in
// pages.
std::size_t MappedNow(std::size_t pageSize) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    return statm >> pages ? pages * pageSize : 0;
}

} // namespace

CMemoryLimit::Sources CMemoryLimit::OfThisProcess() {
    Sources sources;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        sources.machine = static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
    getrlimit(RLIMIT_AS, &sources.addressSpace);
    getrlimit(RLIMIT_DATA, &sources.data);
    if (pageSize > 0)
        sources.mapped = MappedNow(static_cast<std::size_t>(pageSize));
    return sources;
}

std::size_t CMemoryLimit::Of(const Sources& sources) {
    return Least(
        Least(sources.machine, OfCgroup(sources.root)),
        Least(Unmapped(SoftLimit(sources.addressSpace), sources.mapped), SoftLimit(sources.data)));
}

std::size_t CMemoryLimit::OfCgroup(const fs::path& root) {
    std::ifstream list(Under(root, "/proc/self/cgroup"));
    std::size_t least = 0;
    std::string line;
    // "<id>:<controllers>:<path>"; the path may hold colons itself.
    while (std::getline(list, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string id = line.substr(0, first);
        const std::vector<std::string> controllers =
            Split(std::string_view(line).substr(first + 1, second - first - 1), ',');
        const std::string path = line.substr(second + 1);
        if (id == "0" && controllers == std::vector<std::string>{""})
            least = Least(least, LimitOf(root, kV2, "cgroup2", path));
        else if (std::find(controllers.begin(), controllers.end(), "memory") != controllers.end())
            least = Least(least, LimitOf(root, kV1, "cgroup", path));
    }
    return least;
}
