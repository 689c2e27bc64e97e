// Whether two paths name one file: through links, folders named twice,
// letter case where the file system folds it, and mirrors on another device.
#include "platform/win/CSameFile.h"
#include "tests/support/BindMount.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SameFileTest : public ::testing::Test {
public:
    CString PathOf(const char* name) const {
        return CString::FromFilePath(m_folder.path()) + "/" + name;
    }
    void Write(const char* name, const QByteArray& bytes) const {
        QFile file(PathOf(name).ToFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

protected:
    QTemporaryDir m_folder;
};

struct SameCase {
    const char* name;
    // Makes what the two names need in the folder; gives them.
    std::pair<const char*, const char*> (*make)(const SameFileTest& test, const QDir& folder);
    // Whether the folder plays a file system that folds letter case.
    bool folding;
    bool same;
};

void PrintTo(const SameCase& c, std::ostream* os) {
    *os << c.name;
}

class SameFileCaseTest : public SameFileTest, public ::testing::WithParamInterface<SameCase> {};

TEST_P(SameFileCaseTest, TellsWhetherTwoNamesAreOneFile) {
    const QDir folder(m_folder.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("sub")));
    QFile drawing(folder.filePath(QStringLiteral("pic.bmp")));
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    drawing.write("BM");
    drawing.close();
    const auto [first, second] = GetParam().make(*this, folder);
    std::optional<CSameFile::CaseFoldingPlayed> played;
    if (GetParam().folding)
        played.emplace();
    EXPECT_EQ(CSameFile::Is(PathOf(first), PathOf(second)), GetParam().same);
    EXPECT_EQ(CSameFile::Is(PathOf(second), PathOf(first)), GetParam().same);
}

std::pair<const char*, const char*> Names(const char* first, const char* second) {
    return {first, second};
}

bool Link(const QDir& folder, const char* target, const char* name) {
    return ::symlink(target, folder.filePath(QString::fromUtf8(name)).toLocal8Bit().constData()) ==
           0;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SameFileCaseTest,
    ::testing::Values(
        SameCase{"OneNameTwice",
                 [](const SameFileTest&, const QDir&) { return Names("pic.bmp", "pic.bmp"); },
                 false, true},
        SameCase{
            "WayRoundAFolder",
            [](const SameFileTest&, const QDir&) { return Names("sub/../pic.bmp", "pic.bmp"); },
            false, true},
        SameCase{"SymbolicLink",
                 [](const SameFileTest&, const QDir& folder) {
                     EXPECT_TRUE(Link(folder, "pic.bmp", "link.zcd"));
                     return Names("link.zcd", "pic.bmp");
                 },
                 false, true},
        SameCase{"HardLink",
                 [](const SameFileTest& test, const QDir&) {
                     EXPECT_EQ(::link(test.PathOf("pic.bmp"), test.PathOf("copy.pdf")), 0);
                     return Names("copy.pdf", "pic.bmp");
                 },
                 false, true},
        // Neither file is there yet; the folder is named twice.
        SameCase{"MissingFileThroughALinkedFolder",
                 [](const SameFileTest&, const QDir& folder) {
                     EXPECT_TRUE(Link(folder, "sub", "alias"));
                     return Names("alias/plan.zcd", "sub/plan.zcd");
                 },
                 false, true},
        SameCase{"TwoFiles",
                 [](const SameFileTest& test, const QDir&) {
                     test.Write("other.bmp", "BM");
                     return Names("other.bmp", "pic.bmp");
                 },
                 false, false},
        SameCase{"LetterCaseOfTwoFilesWhereCaseCounts",
                 [](const SameFileTest& test, const QDir&) {
                     test.Write("PIC.BMP", "BM");
                     return Names("PIC.BMP", "pic.bmp");
                 },
                 false, false},
        SameCase{"LetterCaseOfAMissingNameWhereCaseCounts",
                 [](const SameFileTest&, const QDir&) { return Names("PIC.BMP", "pic.bmp"); },
                 false, false},
        SameCase{"LetterCaseWhereCaseFolds",
                 [](const SameFileTest&, const QDir&) { return Names("PIC.BMP", "pic.bmp"); }, true,
                 true},
        SameCase{
            "LetterCaseOfTheFolderWhereCaseFolds",
            [](const SameFileTest&, const QDir&) { return Names("SUB/plan.zcd", "sub/plan.zcd"); },
            true, true},
        SameCase{"FullWidthLettersWhereCaseFolds",
                 [](const SameFileTest&, const QDir&) {
                     return Names("\xEF\xBC\xA1.bmp", "\xEF\xBD\x81.bmp"); // Ａ and ａ
                 },
                 true, true},
        SameCase{"OtherLettersWhereCaseFolds",
                 [](const SameFileTest&, const QDir&) { return Names("pic.bnp", "pic.bmp"); }, true,
                 false},
        // Latin-1 bytes for É and é: not UTF-8, so compared as bytes.
        SameCase{"NamesNotUtf8WhereCaseFolds",
                 [](const SameFileTest&, const QDir&) { return Names("\xC9.bmp", "\xE9.bmp"); },
                 true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SameFileTest, AnEmptyPathIsNoFile) {
    Write("pic.bmp", "BM");
    EXPECT_FALSE(CSameFile::Is(CString(), PathOf("pic.bmp")));
    EXPECT_FALSE(CSameFile::Is(PathOf("pic.bmp"), CString()));
}

// A folder mounted a second time shows its files, and the names of files
// not yet written, as the same.
TEST_F(SameFileTest, AFolderBoundAtAnotherPath) {
    const QDir folder(m_folder.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("data")));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("bound")));
    Write("data/plan.zcd", "RukC");
    const BindMount mount(folder.filePath(QStringLiteral("data")),
                          folder.filePath(QStringLiteral("bound")));
    if (!mount.IsMounted())
        GTEST_SKIP() << "no bind mount here";
    EXPECT_TRUE(CSameFile::Is(PathOf("bound/plan.zcd"), PathOf("data/plan.zcd")));
    EXPECT_TRUE(CSameFile::Is(PathOf("bound/plan.pdf"), PathOf("data/plan.pdf")));
    EXPECT_FALSE(CSameFile::Is(PathOf("bound/plan.pdf"), PathOf("data/plan.zcd")));
}

// A folder on another device than the test's own, or none.
std::unique_ptr<QTemporaryDir> OtherDevice(const QString& here) {
    auto other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zumeo-XXXXXX"));
    struct stat mine {};
    struct stat theirs {};
    if (!other->isValid() || ::stat(here.toLocal8Bit().constData(), &mine) != 0 ||
        ::stat(other->path().toLocal8Bit().constData(), &theirs) != 0 ||
        mine.st_dev == theirs.st_dev)
        return nullptr;
    return other;
}

void SetModified(const CString& path, const struct timespec& time) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The bytes this process has read from files so far.
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// A file on another device that shows the same size, time and bytes is what
// a mirror of the folder shows, also where the mirror keeps the time only
// to the second; a copy that differs in time or bytes is another file.
TEST_F(SameFileTest, AMirrorOnAnotherDevice) {
    const auto other = OtherDevice(m_folder.path());
    if (!other)
        GTEST_SKIP() << "no second device here";
    Write("pic.bmp", "BM one");
    const CString original = PathOf("pic.bmp");
    const CString mirror = CString::FromFilePath(other->path()) + "/PIC.BMP";
    const auto writeMirror = [&](const QByteArray& bytes, const struct timespec& time) {
        QFile file(mirror.ToFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        SetModified(mirror, time);
    };
    SetModified(original, {1700000000, 0});
    writeMirror("BM one", {1700000000, 0});
    EXPECT_TRUE(CSameFile::Is(mirror, original));
    writeMirror("BM two", {1700000000, 0});
    EXPECT_FALSE(CSameFile::Is(mirror, original));
    writeMirror("BM one", {1700003600, 0});
    EXPECT_FALSE(CSameFile::Is(mirror, original));
}

// A network mirror keeps times more coarsely than the disk it shows: the
// file is still the user's.
TEST_F(SameFileTest, AMirrorKeepingCoarserTimes_Mended) {
    const auto other = OtherDevice(m_folder.path());
    if (!other)
        GTEST_SKIP() << "no second device here";
    Write("plan.zmd", "RukZ");
    const CString original = PathOf("plan.zmd");
    const CString mirror = CString::FromFilePath(other->path()) + "/plan.zmd";
    QFile file(mirror.ToFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RukZ");
    file.close();
    SetModified(original, {1700000001, 987654321});
    SetModified(mirror, {1700000001, 0});
    EXPECT_TRUE(CSameFile::Is(mirror, original));
    EXPECT_TRUE(CSameFile::Is(original, mirror));
}

// Two large files alike in size and time on two devices: the answer reads a
// few small samples of them, never the files.
TEST_F(SameFileTest, LargeFilesOnTwoDevicesAreNotRead_Mended) {
    const auto other = OtherDevice(m_folder.path());
    if (!other)
        GTEST_SKIP() << "no second device here";
    constexpr off_t kSize = off_t{256} << 20;
    constexpr long long kReadBound = 64 * 1024;
    const CString here = PathOf("plan.zmd");
    const CString there = CString::FromFilePath(other->path()) + "/plan.zmd";
    for (const CString& path : {here, there}) {
        // Sparse: the files take no room, but read as all their bytes.
        QFile file(path.ToFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kSize));
        file.close();
        SetModified(path, {1700000000, 0});
    }
    const long long before = BytesRead();
    ASSERT_GE(before, 0) << "no count of bytes read here";
    EXPECT_TRUE(CSameFile::Is(here, there));
    EXPECT_LE(BytesRead() - before, kReadBound);
}

} // namespace
