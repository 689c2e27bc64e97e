/*
 * Tests how the memory a process may use is worked out. CMemoryLimit::OfCgroup reads /proc and
 * /sys files that the tests write under a temporary folder passed as its root. CMemoryLimit::Of
 * combines the machine's memory, the soft rlimits and the bytes already mapped.
 * CDxfInsertEmitter::MemoryFor turns that amount into the share given to block-reference copies. A
 * mutation test feeds damaged process files and accepts only zero or a limit written in the tree.
 */
#include "plugins/dxf/CDxfInsertEmitter.h"
#include "plugins/dxf/CMemoryLimit.h"
#include "tests/support/ByteMutator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One gibibyte, the unit of most expected limits.
constexpr std::size_t kGiB = std::size_t{1} << 30;
// What a v1 hierarchy writes for "no limit".
constexpr const char* kV1Unlimited = "9223372036854771712";

// A cgroup tree as the kernel shows it, each file by its absolute path.
struct CgroupCase {
    const char* name;
    // Pairs of absolute path and file contents.
    std::vector<std::pair<const char*, const char*>> files;
    // The expected limit in bytes; 0 means none was found.
    std::size_t limit;
};

// gtest prints the case name in failures instead of a dump of the fields.
void PrintTo(const CgroupCase& c, std::ostream* os) {
    *os << c.name;
}

// A hybrid layout: tmpfs at /sys/fs/cgroup, the v1 cpu and memory hierarchies under it, and a
// cgroup2 at unified. The fields are id, parent, device, root within the hierarchy, mount point
// and options, then the type after "-".
constexpr const char* kHybridMounts =
    "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
    "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
// A single cgroup2 mounted at /sys/fs/cgroup, with an optional shared: field before the "-".
constexpr const char* kUnifiedMounts =
    "24 30 0:22 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 "
    "rw,nsdelegate,memory_recursiveprot\n";

class CgroupLimitTest : public ::testing::TestWithParam<CgroupCase> {
protected:
    fs::path Root() const { return fs::path(m_folder.path().toStdString()); }

    void Write(const std::string& absolute, const std::string& text) const {
        // relative_path drops the leading slash, so an absolute path lands inside the temporary
        // folder.
        const fs::path file = Root() / fs::path(absolute).relative_path();
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    QTemporaryDir m_folder;
};

TEST_P(CgroupLimitTest, LeastLimitOfTheProcessCgroup) {
    ASSERT_TRUE(m_folder.isValid());
    for (const auto& [path, text] : GetParam().files)
        Write(path, text);
    // The folder stands in for "/", so the limit is read only from the files this case wrote.
    EXPECT_EQ(CMemoryLimit::OfCgroup(Root()), GetParam().limit);
}

// In v2, "max" means no limit, and the least value over the cgroup and its ancestors wins. Without
// a mount table the reader falls back to /sys/fs/cgroup. The v1 unlimited value counts as none. A
// container's mount root /docker/ab12 is removed from its cgroup path. "\040" in mountinfo is a
// blank. With both v1 and v2 the lesser limit wins. A ".." path is read at the mount, not /etc.
// Garbled lines give 0.
INSTANTIATE_TEST_SUITE_P(
    Trees, CgroupLimitTest,
    ::testing::Values(
        CgroupCase{"V2OwnLimit",
                   {{"/proc/self/cgroup", "0::/user.slice/app.scope\n"},
                    {"/proc/self/mountinfo", kUnifiedMounts},
                    {"/sys/fs/cgroup/user.slice/memory.max", "max\n"},
                    {"/sys/fs/cgroup/user.slice/app.scope/memory.max", "2147483648\n"}},
                   2 * kGiB},
        CgroupCase{"V2ParentBindsItsChild",
                   {{"/proc/self/cgroup", "0::/user.slice/app.scope\n"},
                    {"/proc/self/mountinfo", kUnifiedMounts},
                    {"/sys/fs/cgroup/user.slice/memory.max", "1073741824\n"},
                    {"/sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"}},
                   kGiB},
        CgroupCase{
            "V2WithoutMountTableAtTheUsualPlace",
            {{"/proc/self/cgroup", "0::/job\n"}, {"/sys/fs/cgroup/job/memory.max", "3221225472\n"}},
            3 * kGiB},
        CgroupCase{"V2NoLimitSet",
                   {{"/proc/self/cgroup", "0::/user.slice\n"},
                    {"/proc/self/mountinfo", kUnifiedMounts},
                    {"/sys/fs/cgroup/user.slice/memory.max", "max\n"}},
                   0},
        CgroupCase{
            "V1MemoryHierarchyOfAHybridMachine",
            {{"/proc/self/cgroup", "4:memory:/process_api/3611\n1:cpu:/\n0::/\n"},
             {"/proc/self/mountinfo", kHybridMounts},
             {"/sys/fs/cgroup/memory/memory.limit_in_bytes", kV1Unlimited},
             {"/sys/fs/cgroup/memory/process_api/memory.limit_in_bytes", kV1Unlimited},
             {"/sys/fs/cgroup/memory/process_api/3611/memory.limit_in_bytes", "1500000000\n"},
             {"/sys/fs/cgroup/unified/memory.max", "max\n"}},
            1500000000},
        CgroupCase{"V1JoinedControllers",
                   {{"/proc/self/cgroup", "6:cpuacct,memory:/batch\n"},
                    {"/proc/self/mountinfo",
                     "35 31 0:32 / /sys/fs/cgroup/cpuacct,memory rw - cgroup cgroup "
                     "rw,cpuacct,memory\n"},
                    {"/sys/fs/cgroup/cpuacct,memory/batch/memory.limit_in_bytes", "536870912"}},
                   kGiB / 2},
        // A container sees its own cgroup as the mount's root.
        CgroupCase{"V1ContainerMountedAtItsOwnCgroup",
                   {{"/proc/self/cgroup", "9:memory:/docker/ab12\n"},
                    {"/proc/self/mountinfo",
                     "700 690 0:32 /docker/ab12 /sys/fs/cgroup/memory ro - cgroup cgroup "
                     "rw,memory\n"},
                    {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "805306368\n"}},
                   3 * kGiB / 4},
        CgroupCase{
            "MountPointWithABlank",
            {{"/proc/self/cgroup", "0::/a\n"},
             {"/proc/self/mountinfo", "24 30 0:22 / /run/my\\040cg rw - cgroup2 cgroup2 rw\n"},
             {"/run/my cg/a/memory.max", "1073741824\n"}},
            kGiB},
        CgroupCase{"V1AndV2TheLeastOfBoth",
                   {{"/proc/self/cgroup", "4:memory:/m\n0::/u\n"},
                    {"/proc/self/mountinfo", kHybridMounts},
                    {"/sys/fs/cgroup/memory/m/memory.limit_in_bytes", "2147483648"},
                    {"/sys/fs/cgroup/unified/u/memory.max", "1073741824"}},
                   kGiB},
        CgroupCase{"PathLeavingTheHierarchyReadsItsMount",
                   {{"/proc/self/cgroup", "0::/../../etc\n"},
                    {"/proc/self/mountinfo", kUnifiedMounts},
                    {"/sys/fs/cgroup/memory.max", "1073741824"},
                    {"/etc/memory.max", "1"}},
                   kGiB},
        CgroupCase{"GarbledFilesSetNothing",
                   {{"/proc/self/cgroup", "no colons here\n0::/x\n"},
                    {"/proc/self/mountinfo", "garbage\n"},
                    {"/sys/fs/cgroup/x/memory.max", "12abc"}},
                   0},
        CgroupCase{"NoCgroupFiles", {}, 0}),
    [](const ::testing::TestParamInfo<CgroupCase>& info) { return info.param.name; });

// Damaged or hostile process files name no limit but one a cgroup folder
// holds, and never lead the reading out of the tree.
TEST(CgroupLimitMutation, GivesNoneOrALimitOfTheTree) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path root(folder.path().toStdString());
    const auto write = [&](const std::string& absolute, const std::string& text) {
        const fs::path file = root / fs::path(absolute).relative_path();
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    // Each file holds a different value, so a result shows which file was read. 4000 sits where
    // the unified mount at /sys/fs/cgroup would lead the v2 line.
    write("/sys/fs/cgroup/memory/memory.limit_in_bytes", "1000");
    write("/sys/fs/cgroup/memory/m/memory.limit_in_bytes", "2000");
    write("/sys/fs/cgroup/unified/u/memory.max", "3000");
    write("/sys/fs/cgroup/u/memory.max", "4000");
    const std::string list = "4:memory:/m\n1:cpu:/\n0::/u\n";
    const std::string mounts = std::string(kHybridMounts) + kUnifiedMounts;
    // A fixed seed gives the same damaged copies on every run, so a failure repeats.
    ByteMutator mutator(20261214);
    const auto bytes = [](const std::string& text) {
        return ByteMutator::Bytes(text.begin(), text.end());
    };
    // Odd copies damage the cgroup list with intact mounts, and even copies damage the mounts with
    // an intact list.
    for (int i = 0; i < 400; ++i) {
        const ByteMutator::Bytes mutated = mutator.Mutate(bytes(i % 2 ? list : mounts));
        const std::string text(mutated.begin(), mutated.end());
        write("/proc/self/cgroup", i % 2 ? text : list);
        write("/proc/self/mountinfo", i % 2 ? mounts : text);
        const std::size_t limit = CMemoryLimit::OfCgroup(root);
        // Anything but zero or one of the four values written would mean a limit came from outside
        // the tree or from a misread number.
        EXPECT_TRUE(limit == 0 || limit == 1000 || limit == 2000 || limit == 3000 || limit == 4000)
            << "copy " << i << " gave " << limit;
    }
}

// A soft limit of the given bytes with no hard limit.
rlimit Soft(std::size_t bytes) {
    return rlimit{static_cast<rlim_t>(bytes), RLIM_INFINITY};
}

struct SourcesCase {
    const char* name;
    // The machine's memory in bytes; 0 means unknown.
    std::size_t machine;
    rlimit addressSpace;
    rlimit data;
    std::size_t limit;
    // Bytes the process has already mapped.
    std::size_t mapped = 0;
};

void PrintTo(const SourcesCase& c, std::ostream* os) {
    *os << c.name;
}

class MemorySourcesTest : public ::testing::TestWithParam<SourcesCase> {};

// No cgroup files under the root: the machine and the process's limits.
TEST_P(MemorySourcesTest, LeastOfMachineAndProcessLimits) {
    // An empty root, so no cgroup limit takes part.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    CMemoryLimit::Sources sources;
    sources.machine = GetParam().machine;
    sources.root = root.path().toStdString();
    sources.addressSpace = GetParam().addressSpace;
    sources.data = GetParam().data;
    sources.mapped = GetParam().mapped;
    EXPECT_EQ(CMemoryLimit::Of(sources), GetParam().limit);
}

// Neither a soft nor a hard limit.
const rlimit kNone{RLIM_INFINITY, RLIM_INFINITY};

// The least of the machine's memory and the soft limits wins, a hard limit alone counts for
// nothing, an unknown machine leaves the rlimits, and nothing at all gives 0. Mapped bytes come
// off the address-space limit only: 1500000000 − 400000000 = 1100000000. When everything is mapped
// the result is 1, not 0, because 0 would read as no limit. The data limit and an unlimited
// address space are not reduced.
INSTANTIATE_TEST_SUITE_P(
    Limits, MemorySourcesTest,
    ::testing::Values(
        SourcesCase{"MachineAlone", 24 * kGiB, kNone, kNone, 24 * kGiB},
        SourcesCase{"AddressSpaceBelowMachine", 24 * kGiB, Soft(1500000000), kNone, 1500000000},
        SourcesCase{"DataBelowAddressSpace", 24 * kGiB, Soft(3 * kGiB), Soft(2 * kGiB), 2 * kGiB},
        SourcesCase{"LimitAboveMachine", 8 * kGiB, Soft(64 * kGiB), kNone, 8 * kGiB},
        // The soft limit is the one the process meets.
        SourcesCase{"SoftNotHard", 24 * kGiB, rlimit{RLIM_INFINITY, static_cast<rlim_t>(kGiB)},
                    kNone, 24 * kGiB},
        SourcesCase{"MachineUnknown", 0, Soft(kGiB), kNone, kGiB},
        SourcesCase{"NothingTells", 0, kNone, kNone, 0},
        // The libraries, stacks and reserves the process maps count against
        // its address space: a Qt program with its threads maps hundreds of
        // megabytes before it reads a byte. They made an open under a low
        // limit plan for memory it could not have.
        SourcesCase{"AddressSpaceLessWhatIsMapped_Mended", 24 * kGiB, Soft(1500000000), kNone,
                    1100000000, 400000000},
        SourcesCase{"AddressSpaceAllMapped_Mended", 24 * kGiB, Soft(kGiB), kNone, 1, 2 * kGiB},
        SourcesCase{"MappedAndNoAddressLimit", 24 * kGiB, kNone, kNone, 24 * kGiB, 2 * kGiB},
        SourcesCase{"DataNotLessWhatIsMapped", 24 * kGiB, kNone, Soft(2 * kGiB), 2 * kGiB, kGiB}),
    [](const ::testing::TestParamInfo<SourcesCase>& info) { return info.param.name; });

// The copies' share of what the process is given: an eighth, and at least
// a plain drawing of two million objects where a quarter holds it, so a
// process given little is not promised more than it has.
struct ShareCase {
    const char* name;
    // The bytes the process is given; 0 means unknown.
    std::size_t given;
    std::size_t share;
};

void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << c.name;
}

class CopiesShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(CopiesShareTest, IsAShareOfWhatTheProcessIsGiven) {
    EXPECT_EQ(CDxfInsertEmitter::MemoryFor(GetParam().given), GetParam().share);
}

// 24 GiB / 8 = 3 GiB. For 4 GiB the eighth, 512 MiB, is raised to the quarter, 1 GiB. For
// 1500000000 the quarter is 375000000. When nothing tells, 1 GiB is used.
INSTANTIATE_TEST_SUITE_P(
    Given, CopiesShareTest,
    ::testing::Values(ShareCase{"LargeMachine", 24 * kGiB, 3 * kGiB},
                      ShareCase{"SmallMachine", 4 * kGiB, kGiB},
                      ShareCase{"AddressSpaceLimit_Mended", 1500000000, 375000000},
                      ShareCase{"NothingTells", 0, kGiB}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

} // namespace
