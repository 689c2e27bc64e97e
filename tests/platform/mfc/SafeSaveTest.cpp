// Every save of a document goes through the one replacing file: these are
// the ways a save could lose, mix or overwrite what a user has.
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CDocument.h"
#include "platform/win/CReplacingFile.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <ostream>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

// A document that stores a run of one letter.
class LetterDocument : public CDocument {
public:
    LetterDocument(char letter, std::size_t count) : m_bytes(count, letter) {}
    void Serialize(CArchive& ar) override {
        ar.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
    }

private:
    std::string m_bytes;
};

class SafeSaveTest : public ::testing::Test {
protected:
    CString PathOf(const char* name) const { return CString::FromFilePath(m_dir.filePath(name)); }
    static QByteArray ReadAll(const CString& path) {
        QFile file(path.ToFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteAll(const CString& path, const QByteArray& bytes) {
        QFile file(path.ToFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static mode_t ModeOf(const CString& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
    }
    // The names in the folder other than the given ones.
    QStringList OtherNames(const QStringList& known) const {
        QStringList names =
            QDir(m_dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : known)
            names.removeAll(name);
        return names;
    }
    // True when the file holds exactly count bytes of letter.
    static bool IsWhole(const QByteArray& bytes, char letter, qsizetype count) {
        return bytes == QByteArray(count, letter);
    }

    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;
};

constexpr qsizetype kLongRun = 3 * 1024 * 1024;
constexpr qsizetype kShortRun = 1024 * 1024;

// Two writers of one target each write their own temporary file: the target
// is always one writer's whole data, and both were told "saved".
TEST_F(SafeSaveTest, TwoThreadsSavingOneTargetLeaveOneWholeFile) {
    const CString path = PathOf("plan.zcd");
    for (int round = 0; round < 8; ++round) {
        std::atomic<int> saved{0};
        const auto save = [&](char letter, std::size_t count) {
            LetterDocument document(letter, count);
            saved += document.OnSaveDocument(path.c_str()) ? 1 : 0;
        };
        std::thread first(save, 'A', kLongRun);
        std::thread second(save, 'B', kShortRun);
        first.join();
        second.join();
        EXPECT_EQ(saved.load(), 2);
        const QByteArray result = ReadAll(path);
        EXPECT_TRUE(IsWhole(result, 'A', kLongRun) || IsWhole(result, 'B', kShortRun))
            << "round " << round << ": " << result.size() << " bytes";
    }
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(OtherNames({"plan.zcd"}), QStringList());
}

TEST_F(SafeSaveTest, TwoProcessesSavingOneTargetLeaveOneWholeFile) {
    const CString path = PathOf("plan.zcd");
    const auto spawn = [&](char letter, qsizetype count) {
        const pid_t child = ::fork();
        if (child == 0) {
            bool all = true;
            for (int round = 0; round < 6; ++round) {
                LetterDocument document(letter, static_cast<std::size_t>(count));
                all = document.OnSaveDocument(path.c_str()) && all;
            }
            ::_exit(all ? 0 : 1);
        }
        return child;
    };
    const pid_t first = spawn('A', kLongRun);
    const pid_t second = spawn('B', kShortRun);
    for (const pid_t child : {first, second}) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer was not told saved";
    }
    const QByteArray result = ReadAll(path);
    EXPECT_TRUE(IsWhole(result, 'A', kLongRun) || IsWhole(result, 'B', kShortRun))
        << result.size() << " bytes";
    EXPECT_EQ(OtherNames({"plan.zcd"}), QStringList());
}

// A link put where the old temporary name was is left alone, as is the
// file it names.
TEST_F(SafeSaveTest, LinkNamedLikeATemporaryIsNotWrittenThrough) {
    const CString precious = PathOf("precious.txt");
    WriteAll(precious, "keep me");
    for (const char* name : {"plan.zcd.tmp", ".plan.zcd.zumeo-AAAAAA"})
        ASSERT_EQ(::symlink(precious.c_str(), PathOf(name).c_str()), 0);
    LetterDocument document('A', 100);
    ASSERT_TRUE(document.OnSaveDocument(PathOf("plan.zcd").c_str()));
    EXPECT_EQ(ReadAll(precious), "keep me");
    EXPECT_TRUE(IsWhole(ReadAll(PathOf("plan.zcd")), 'A', 100));
    EXPECT_TRUE(S_ISLNK(ModeOf(PathOf("plan.zcd.tmp"))));
    EXPECT_TRUE(S_ISLNK(ModeOf(PathOf(".plan.zcd.zumeo-AAAAAA"))));
}

// Someone who swaps the temporary name for a link while the save runs gets
// neither the link written through nor the target replaced.
TEST_F(SafeSaveTest, TemporarySwappedForALinkIsNeitherWrittenThroughNorCommitted) {
    const CString precious = PathOf("precious.txt");
    WriteAll(precious, "keep me");
    WriteAll(PathOf("plan.zcd"), "old");
    // Only a temporary with a name can be swapped: file systems without
    // files without names get one.
    CReplacingFile file(PathOf("plan.zcd").c_str(), CReplacingFile::Temporary::kNamed);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(::unlink(file.TemporaryPath().c_str()), 0);
    ASSERT_EQ(::symlink(precious.c_str(), file.TemporaryPath().c_str()), 0);
    // A writer that opens the file by the name it is given.
    QFile byName(QFile::decodeName(QByteArray::fromStdString(file.OpenPath())));
    ASSERT_TRUE(byName.open(QIODevice::WriteOnly));
    byName.write("new");
    byName.close();
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadAll(precious), "keep me");
    EXPECT_EQ(ReadAll(PathOf("plan.zcd")), "old");
}

// The superuser could write the file: the permission bits refuse it all the
// same, and the user is told which file.
TEST_F(SafeSaveTest, WriteProtectedTargetIsRefusedAndNamed) {
    const CString path = PathOf("plan.zcd");
    WriteAll(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    LetterDocument document('A', 10);
    EXPECT_FALSE(document.OnSaveDocument(path.c_str()));
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(ModeOf(path) & 07777, 0444u);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    const QString text = m_dialogs.Messages()[0].text.ToQString();
    EXPECT_TRUE(text.contains(m_dir.filePath("plan.zcd"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("書き込みが禁止されている"))) << text.toStdString();
    EXPECT_EQ(OtherNames({"plan.zcd"}), QStringList());
}

struct ModeCase {
    const char* name;
    mode_t mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptModeTest : public SafeSaveTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(KeptModeTest, ReplacedFileKeepsItsPermissions) {
    const CString path = PathOf("plan.zcd");
    WriteAll(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), GetParam().mode), 0);
    LetterDocument document('A', 10);
    ASSERT_TRUE(document.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(IsWhole(ReadAll(path), 'A', 10));
    EXPECT_EQ(ModeOf(path) & 07777, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptModeTest,
                         ::testing::Values(ModeCase{"Private", 0600}, ModeCase{"Group", 0640},
                                           ModeCase{"Shared", 0666}, ModeCase{"WriteOnly", 0200}),
                         [](const auto& info) { return std::string(info.param.name); });

// A control file that is a link to a shared file: the shared file gets the
// new data and the link stays.
TEST_F(SafeSaveTest, LinkedTargetReplacesTheFileItNamesAndStaysALink) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("shared")));
    const CString shared = PathOf("shared/plan.zcd");
    WriteAll(shared, "old");
    ASSERT_EQ(::symlink(shared.c_str(), PathOf("plan.zcd").c_str()), 0);
    LetterDocument document('A', 10);
    ASSERT_TRUE(document.OnSaveDocument(PathOf("plan.zcd").c_str()));
    EXPECT_TRUE(S_ISLNK(ModeOf(PathOf("plan.zcd"))));
    EXPECT_TRUE(IsWhole(ReadAll(shared), 'A', 10));
}

TEST_F(SafeSaveTest, FolderInTheTargetsPlaceIsRefused) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("plan.zcd")));
    LetterDocument document('A', 10);
    EXPECT_FALSE(document.OnSaveDocument(PathOf("plan.zcd").c_str()));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_TRUE(QFileInfo(m_dir.filePath("plan.zcd")).isDir());
    EXPECT_EQ(OtherNames({"plan.zcd"}), QStringList());
}

// A save that fails on the way leaves the old file and no temporary.
TEST_F(SafeSaveTest, UncommittedFileLeavesTheTargetAndNoTemporary) {
    const CString path = PathOf("plan.zcd");
    WriteAll(path, "old");
    {
        CReplacingFile file(path.c_str());
        ASSERT_TRUE(file.Write("new", 3));
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(OtherNames({"plan.zcd"}), QStringList());
}

// A temporary a killed save left behind goes at the next save beside it;
// one that is young, or that a live save holds, stays.
TEST_F(SafeSaveTest, StaleTemporaryIsRemovedAndLiveOnesStay) {
    const CString stale = PathOf(".zumeo-stale1");
    const CString young = PathOf(".zumeo-young1");
    const CString held = PathOf(".zumeo-held01");
    for (const CString& path : {stale, young, held}) {
        WriteAll(path, QByteArray(1000, 'x'));
        if (::setxattr(path.c_str(), CReplacingFile::kMarkAttribute, "1", 1, 0) != 0)
            GTEST_SKIP() << "the file system keeps no extended attributes";
    }
    const time_t old = ::time(nullptr) - CReplacingFile::kStaleSeconds - 60;
    const struct utimbuf times { old, old };
    for (const CString& path : {stale, held})
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    LetterDocument document('A', 10);
    ASSERT_TRUE(document.OnSaveDocument(PathOf("plan.zcd").c_str()));
    ::close(holder);
    EXPECT_FALSE(QFile::exists(stale.ToFilePath()));
    EXPECT_TRUE(QFile::exists(young.ToFilePath()));
    EXPECT_TRUE(QFile::exists(held.ToFilePath()));
    // The saved file keeps no mark of a temporary.
    EXPECT_LT(::getxattr(PathOf("plan.zcd").c_str(), CReplacingFile::kMarkAttribute, nullptr, 0),
              0);
}

// A user's own old files named like temporaries, of the old naming or the
// new, are not the program's to remove.
TEST_F(SafeSaveTest, SweepSparesTheUsersFilesNamedLikeTemporaries) {
    const CString oldNaming = PathOf(".x.zcd.zumeo-AAAAAA");
    const CString newNaming = PathOf(".zumeo-AAAAAA");
    const time_t old = ::time(nullptr) - CReplacingFile::kStaleSeconds - 60;
    const struct utimbuf times { old, old };
    for (const CString& path : {oldNaming, newNaming}) {
        WriteAll(path, "mine");
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    }
    LetterDocument document('A', 10);
    ASSERT_TRUE(document.OnSaveDocument(PathOf("x.zcd").c_str()));
    EXPECT_EQ(ReadAll(oldNaming), "mine");
    EXPECT_EQ(ReadAll(newNaming), "mine");
}

struct LongNameCase {
    const char* name;
    CReplacingFile::Temporary temporary;
};

void PrintTo(const LongNameCase& c, std::ostream* os) {
    *os << c.name;
}

class LongNameTest : public SafeSaveTest, public ::testing::WithParamInterface<LongNameCase> {};

// A name of 250 bytes, 82 kanji and ".zcd" in UTF-8, a few bytes short of
// what the file system takes: its temporary's name must not grow with it.
TEST_P(LongNameTest, NameNearTheFileSystemsLimitIsSavedUnderItsOwnName) {
    QString name;
    for (int i = 0; i < 82; ++i)
        name += QChar(0x56F3); // 図
    name += QStringLiteral(".zcd");
    ASSERT_EQ(name.toUtf8().size(), 250);
    const CString path = CString::FromFilePath(m_dir.filePath(name));
    WriteAll(path, "old");
    {
        CReplacingFile file(path.c_str(), GetParam().temporary);
        ASSERT_TRUE(file.IsOpen()) << file.Error();
        ASSERT_TRUE(file.Write("new", 3));
        ASSERT_TRUE(file.Commit()) << file.Error();
    }
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(OtherNames({name}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Temporaries, LongNameTest,
    ::testing::Values(LongNameCase{"Unnamed", CReplacingFile::Temporary::kUnnamedWherePossible},
                      LongNameCase{"Named", CReplacingFile::Temporary::kNamed}),
    [](const auto& info) { return std::string(info.param.name); });

// A save killed on its way leaves the old file and nothing beside it.
TEST_F(SafeSaveTest, KilledSaveLeavesNothingBehind) {
    const CString path = PathOf("plan.zcd");
    WriteAll(path, "old");
    const pid_t child = ::fork();
    if (child == 0) {
        CReplacingFile file(path.c_str());
        file.Write(std::string(kShortRun, 'A').data(), kShortRun);
        ::raise(SIGKILL);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(OtherNames({"plan.zcd"}), QStringList());
}

// A folder that takes new files but lets none go (append-only) would keep
// the temporary of every save that cannot replace its file there.
TEST_F(SafeSaveTest, AppendOnlyFolderIsRefusedAndKeepsNothing) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("log")));
    const CString folder = PathOf("log");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_APPEND_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)) {
        ::close(fd);
        GTEST_SKIP() << "no right to make a folder append-only here";
    }
    LetterDocument document('A', 10);
    const bool saved = document.OnSaveDocument(PathOf("log/plan.zcd").c_str());
    const QStringList left =
        QDir(folder.ToFilePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    flags &= ~FS_APPEND_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    EXPECT_FALSE(saved);
    EXPECT_EQ(left, QStringList());
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_TRUE(m_dialogs.Messages()[0].text.ToQString().contains(QStringLiteral("フォルダ")));
}

struct RefusalCase {
    const char* name;
    // Makes the file to save refused and gives its path.
    CString (*make)(const QTemporaryDir& dir);
    const char* cause;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusalTest : public SafeSaveTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    ~RefusalTest() override { ::chmod(m_dir.filePath(QStringLiteral("locked")).toUtf8(), 0755); }
};

// Each refusal says what is in the way, beside the file's name, and leaves
// nothing behind.
TEST_P(RefusalTest, SaysItsCause) {
    const CString path = GetParam().make(m_dir);
    LetterDocument document('A', 10);
    EXPECT_FALSE(document.OnSaveDocument(path.c_str()));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    const QString text = m_dialogs.Messages()[0].text.ToQString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().cause))) << text.toStdString();
    EXPECT_TRUE(text.contains(path.ToFilePath())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ファイルは保存されていません。")))
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RefusalTest,
    ::testing::Values(RefusalCase{"DanglingLink",
                                  [](const QTemporaryDir& dir) {
                                      const CString link =
                                          CString::FromFilePath(dir.filePath("plan.zcd"));
                                      EXPECT_EQ(::symlink("gone/plan.zcd", link.c_str()), 0);
                                      return link;
                                  },
                                  "リンク先が見つからない"},
                      // The bits refuse the superuser too, as they do for a file.
                      RefusalCase{"FolderNotWritable",
                                  [](const QTemporaryDir& dir) {
                                      EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
                                      EXPECT_EQ(::chmod(dir.filePath("locked").toUtf8(), 0555), 0);
                                      return CString::FromFilePath(dir.filePath("locked/plan.zcd"));
                                  },
                                  "フォルダは書き込みが禁止されている"},
                      RefusalCase{"NameTooLong",
                                  [](const QTemporaryDir& dir) {
                                      return CString::FromFilePath(dir.filePath(
                                          QString(252, QChar('n')) + QStringLiteral(".zcd")));
                                  },
                                  "ファイル名が長すぎる"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ModeRefusalCase {
    const char* name;
    int error;
    bool saved;
};

void PrintTo(const ModeRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeRefusalTest : public SafeSaveTest, public ::testing::WithParamInterface<ModeRefusalCase> {
protected:
    ~ModeRefusalTest() override { CReplacingFile::SetRefusalsForTest({}); }
};

// FAT and exFAT keep one mode for every file of a mount and refuse any
// other; FUSE file systems may have no mode call at all. The file then has
// the mode they give, and the save goes on; any other failure still stops it.
TEST_P(ModeRefusalTest, RefusedModeChangeKeepsTheFileSystemsMode) {
    const CString existing = PathOf("plan.zcd");
    WriteAll(existing, "old");
    ASSERT_EQ(::chmod(existing.c_str(), 0640), 0);
    CReplacingFile::SetRefusalsForTest({GetParam().error, false});
    const mode_t mask = ::umask(022);
    ::umask(mask);
    LetterDocument document('A', 10);
    for (const CReplacingFile::Temporary temporary :
         {CReplacingFile::Temporary::kUnnamedWherePossible, CReplacingFile::Temporary::kNamed}) {
        CReplacingFile file(existing.c_str(), temporary);
        EXPECT_EQ(file.IsOpen(), GetParam().saved) << file.Error();
        EXPECT_EQ(file.Write("new", 3) && file.Commit(), GetParam().saved);
        // The file was made with the old file's mode, as far as the user's
        // mask lets a new file have it.
        if (GetParam().saved) {
            EXPECT_EQ(ModeOf(existing) & 07777, 0640u & ~mask);
        }
    }
    EXPECT_EQ(document.OnSaveDocument(PathOf("new.zcd").c_str()) != FALSE, GetParam().saved);
    if (GetParam().saved) {
        EXPECT_EQ(ReadAll(existing), "new");
        EXPECT_TRUE(IsWhole(ReadAll(PathOf("new.zcd")), 'A', 10));
        EXPECT_TRUE(m_dialogs.Messages().empty());
    } else {
        EXPECT_EQ(ReadAll(existing), "old");
        EXPECT_FALSE(QFile::exists(PathOf("new.zcd").ToFilePath()));
        ASSERT_EQ(m_dialogs.Messages().size(), 1u);
        EXPECT_TRUE(m_dialogs.Messages()[0].text.ToQString().contains(
            QStringLiteral("ファイルを保存できませんでした。")));
    }
    EXPECT_EQ(OtherNames({"plan.zcd", "new.zcd"}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Errors, ModeRefusalTest,
                         ::testing::Values(ModeRefusalCase{"FatRefusesAnotherMode", EPERM, true},
                                           ModeRefusalCase{"FuseHasNoModeCall", ENOSYS, true},
                                           ModeRefusalCase{"ModesNotSupported", EOPNOTSUPP, true},
                                           ModeRefusalCase{"DiskErrorStillStopsTheSave", EIO,
                                                           false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where no file keeps a mark, a temporary a killed save left is known by a
// name only a temporary of the same target has.
class UnmarkedLeftOverTest : public SafeSaveTest {
protected:
    ~UnmarkedLeftOverTest() override { CReplacingFile::SetRefusalsForTest({}); }

    // The names a save of the target, killed while it wrote, leaves; with
    // noMarks only the killed save keeps no mark.
    QStringList LeaveKilledSave(const char* name, bool noMarks = true) {
        const QStringList before = OtherNames({});
        const pid_t child = ::fork();
        if (child == 0) {
            CReplacingFile::SetRefusalsForTest({0, noMarks});
            CReplacingFile file(PathOf(name).c_str(), CReplacingFile::Temporary::kNamed);
            file.Write(std::string(kShortRun, 'A').data(), kShortRun);
            ::raise(SIGKILL);
        }
        int status = -1;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        return OtherNames(before);
    }

    void Age(const QString& name) const {
        const time_t old = ::time(nullptr) - CReplacingFile::kStaleSeconds - 60;
        const struct utimbuf times { old, old };
        EXPECT_EQ(::utime(QFile::encodeName(m_dir.filePath(name)).constData(), &times), 0);
    }

    bool Exists(const QString& name) const { return QFile::exists(m_dir.filePath(name)); }
};

// The next save of that file removes what a killed one left; a left-over of
// another file stays until that file is saved, and a user's file named like
// a temporary stays for good.
TEST_F(UnmarkedLeftOverTest, NextSaveOfTheSameFileRemovesTheLeftOver) {
    WriteAll(PathOf("plan.zcd"), "old");
    WriteAll(PathOf("other.zcd"), "old");
    const QStringList plan = LeaveKilledSave("plan.zcd");
    const QStringList other = LeaveKilledSave("other.zcd");
    ASSERT_EQ(plan.size(), 1);
    ASSERT_EQ(other.size(), 1);
    const QString users = QStringLiteral(".zumeo-AAAAAA");
    WriteAll(PathOf(".zumeo-AAAAAA"), "mine");
    for (const QString& name : {plan[0], other[0], users})
        Age(name);

    CReplacingFile::SetRefusalsForTest({0, true});
    LetterDocument document('B', 10);
    ASSERT_TRUE(document.OnSaveDocument(PathOf("plan.zcd").c_str()));
    EXPECT_FALSE(Exists(plan[0]));
    EXPECT_TRUE(Exists(other[0]));
    ASSERT_TRUE(document.OnSaveDocument(PathOf("other.zcd").c_str()));
    EXPECT_FALSE(Exists(other[0]));
    EXPECT_EQ(ReadAll(PathOf(".zumeo-AAAAAA")), "mine");
    EXPECT_EQ(OtherNames({"plan.zcd", "other.zcd"}), QStringList{users});
    EXPECT_TRUE(IsWhole(ReadAll(PathOf("plan.zcd")), 'B', 10));
}

struct KilledSavesCase {
    const char* name;
    int kills;
    // The temporaries they leave.
    int left;
};

void PrintTo(const KilledSavesCase& c, std::ostream* os) {
    *os << c.name;
}

class KilledSavesTest : public UnmarkedLeftOverTest,
                        public ::testing::WithParamInterface<KilledSavesCase> {};

// Saves killed in a row leave their temporaries under names of the target
// only; the next save of it, once they are old, removes them all. Mended:
// once every name of the target was held by a young left-over, a killed
// save took a name of chance, which no later save found again.
TEST_P(KilledSavesTest, LeaveOnlyNamesOfTheTargetWhichTheNextSaveRemoves) {
    WriteAll(PathOf("plan.zcd"), "old");
    QStringList left;
    for (int kill = 0; kill < GetParam().kills; ++kill)
        left += LeaveKilledSave("plan.zcd");
    ASSERT_EQ(left.size(), GetParam().left);
    for (const QString& name : left)
        Age(name);
    CReplacingFile::SetRefusalsForTest({0, true});
    LetterDocument document('B', 10);
    ASSERT_TRUE(document.OnSaveDocument(PathOf("plan.zcd").c_str()));
    EXPECT_EQ(OtherNames({"plan.zcd"}), QStringList());
    EXPECT_TRUE(IsWhole(ReadAll(PathOf("plan.zcd")), 'B', 10));
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledSavesTest,
                         ::testing::Values(KilledSavesCase{"FourInARow", 4, 4},
                                           KilledSavesCase{"MoreThanTheTargetHasNames_Mended",
                                                           CReplacingFile::kTargetNames + 1,
                                                           CReplacingFile::kTargetNames}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnmarkedCase {
    const char* name;
    bool aged;
    // A save of the target is still writing into it.
    bool live;
    // The next save runs where files keep marks: an unmarked file there is
    // not a temporary of ours, whatever its name.
    bool marksKept;
    bool removed;
};

void PrintTo(const UnmarkedCase& c, std::ostream* os) {
    *os << c.name;
}

class UnmarkedLeftOverCaseTest : public UnmarkedLeftOverTest,
                                 public ::testing::WithParamInterface<UnmarkedCase> {};

TEST_P(UnmarkedLeftOverCaseTest, OnlyAnOldUnheldTemporaryOfTheTargetGoes) {
    const CString path = PathOf("plan.zcd");
    WriteAll(path, "old");
    if (GetParam().marksKept &&
        ::setxattr(path.c_str(), CReplacingFile::kMarkAttribute, "1", 1, 0) != 0)
        GTEST_SKIP() << "the file system keeps no extended attributes";
    std::optional<CReplacingFile> live;
    QStringList left;
    if (GetParam().live) {
        CReplacingFile::SetRefusalsForTest({0, true});
        live.emplace(path.c_str(), CReplacingFile::Temporary::kNamed);
        ASSERT_TRUE(live->IsOpen());
        left = OtherNames({"plan.zcd"});
    } else {
        left = LeaveKilledSave("plan.zcd");
    }
    ASSERT_EQ(left.size(), 1);
    if (GetParam().aged)
        Age(left[0]);
    CReplacingFile::SetRefusalsForTest({0, !GetParam().marksKept});
    LetterDocument document('B', 10);
    ASSERT_TRUE(document.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Exists(left[0]), !GetParam().removed);
    EXPECT_TRUE(IsWhole(ReadAll(path), 'B', 10));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnmarkedLeftOverCaseTest,
    ::testing::Values(UnmarkedCase{"Stale", true, false, false, true},
                      UnmarkedCase{"Young", false, false, false, false},
                      UnmarkedCase{"HeldByALiveSave", true, true, false, false},
                      UnmarkedCase{"UnmarkedWhereMarksAreKept", true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A new file gets the permissions any new file of the user gets.
TEST_F(SafeSaveTest, NewFileGetsTheUsersPermissions) {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    LetterDocument document('A', 10);
    ASSERT_TRUE(document.OnSaveDocument(PathOf("plan.zcd").c_str()));
    EXPECT_EQ(ModeOf(PathOf("plan.zcd")) & 07777, 0666u & ~mask);
}

} // namespace
