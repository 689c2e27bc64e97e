// The program's own folder in the temporary folder: how it goes when the
// program ends, and what a later program removes.
#include "platform/win/CSessionFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// An environment variable set for as long as it lives.
class EnvironmentSet {
public:
    EnvironmentSet(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentSet() {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    EnvironmentSet(const EnvironmentSet&) = delete;
    EnvironmentSet& operator=(const EnvironmentSet&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_previous;
};

// An "rm" that only writes down its arguments: the test sees whom the
// folder was handed to, and what a remover cut short leaves.
std::string WriteRemoverStandIn(const QDir& bin) {
    const std::string log = bin.filePath(QStringLiteral("called")).toStdString();
    QFile script(bin.filePath(QStringLiteral("rm")));
    script.open(QIODevice::WriteOnly);
    script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log + ".part' && mv '" + log +
                  ".part' '" + log + "'\n")
                     .c_str());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return log;
}

std::size_t Entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Ending, the program removed thousands of stored pictures one by one and
// lived on for as long as that took after its window had gone.
TEST(SessionFolder, LeavingHandsTheFolderToARemoverAndALaterProgramFinishes_Mended) {
    // A folder an earlier test made goes with the real remover.
    CSessionFolder::Leave();
    QTemporaryDir temp;
    QTemporaryDir bin;
    ASSERT_TRUE(temp.isValid() && bin.isValid());
    const std::string called = WriteRemoverStandIn(QDir(bin.path()));
    const EnvironmentSet tmpdir("TMPDIR", QFile::encodeName(temp.path()));
    const EnvironmentSet path("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));

    const fs::path folder = CSessionFolder::Path().str();
    ASSERT_EQ(folder.parent_path().parent_path(), fs::path(temp.path().toStdString()));
    constexpr std::size_t kPictures = 200;
    for (std::size_t i = 0; i < kPictures; ++i) {
        const fs::path picture = folder / ("ztmp" + std::to_string(i));
        fs::create_directory(picture);
        QFile(QString::fromStdString((picture / "p.bmp").string())).open(QIODevice::WriteOnly);
    }

    CSessionFolder::Leave();
    const fs::path gone = folder.parent_path().string() + CSessionFolder::kGoneSuffix;
    EXPECT_FALSE(fs::exists(folder.parent_path()));
    // The program removed nothing itself: the pictures and the lock are left.
    ASSERT_TRUE(fs::is_directory(gone));
    EXPECT_EQ(Entries(gone), kPictures + 1);
    // The remover is started, not waited for: it writes down its call in
    // its own time.
    for (int waited = 0; waited < 600 && !fs::exists(called); ++waited)
        QThread::msleep(100);
    QFile log(QString::fromStdString(called));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no remover was started";
    EXPECT_EQ(log.readAll().toStdString(), "-rf\n--\n" + gone.string() + "\n");

    // This remover removed nothing, as one killed at once would: the next
    // program's look at the temporary folder takes the rest.
    EXPECT_EQ(CSessionFolder::RemoveLeftOvers(), 1);
    EXPECT_FALSE(fs::exists(gone));
}

// A program that has left its folder makes a new one when it needs one.
TEST(SessionFolder, AfterLeavingAFolderIsMadeAnew) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const EnvironmentSet tmpdir("TMPDIR", QFile::encodeName(temp.path()));
    CSessionFolder::Leave();
    const CString first = CSessionFolder::Path();
    CSessionFolder::Leave();
    const CString second = CSessionFolder::Path();
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(second.str()));
    CSessionFolder::Leave();
}

} // namespace
