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
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    CReplacingFile file(PathOf("plan.zcd").c_str());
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
    const CString stale = PathOf(".plan.zcd.zumeo-stale1");
    const CString young = PathOf(".plan.zcd.zumeo-young1");
    const CString held = PathOf(".plan.zcd.zumeo-held01");
    const CString other = PathOf(".other.zcd.zumeo-stale1");
    for (const CString& path : {stale, young, held, other})
        WriteAll(path, QByteArray(1000, 'x'));
    const time_t old = ::time(nullptr) - CReplacingFile::kStaleSeconds - 60;
    const struct utimbuf times { old, old };
    for (const CString& path : {stale, held, other})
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
    EXPECT_TRUE(QFile::exists(other.ToFilePath()));
}

// A new file gets the permissions any new file of the user gets.
TEST_F(SafeSaveTest, NewFileGetsTheUsersPermissions) {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    LetterDocument document('A', 10);
    ASSERT_TRUE(document.OnSaveDocument(PathOf("plan.zcd").c_str()));
    EXPECT_EQ(ModeOf(PathOf("plan.zcd")) & 07777, 0666u & ~mask);
}

} // namespace
