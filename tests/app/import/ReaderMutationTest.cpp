// Mutated copies of good control files, drawing files and POR blocks fed to their readers
// for a few seconds: the sanitizer build sees any crash, leak or overflow,
// and a hang fails the test by its time. Longer runs are the fuzz targets'.
#include "ImportFixture.h"

#include "tests/support/ByteMutator.h"
#include "tests/support/ReaderFeeds.h"
#include "tests/support/ReaderSeeds.h"

#include <chrono>
#include <vector>

namespace {

using Bytes = ByteMutator::Bytes;
using std::chrono::milliseconds;

constexpr milliseconds kBudget{3000};
constexpr int kMaxCopies = 4000;

class ReaderMutationTest : public ImportFixture {};

TEST_F(ReaderMutationTest, ControlFilesNeverCrashLeakOrHang) {
    const CString path = PathOf("plan.zcd");
    ByteMutator mutator(20261211);
    const int fed =
        mutator.FeedFor(ReaderSeeds::ControlFiles(), kBudget, kMaxCopies,
                        [&](const Bytes& b) { ReaderFeeds::ControlFile(m_document, path, b); });
    EXPECT_GT(fed, 0);
}

TEST_F(ReaderMutationTest, OwnDrawingFilesNeverCrashLeakOrHang) {
    ByteMutator mutator(20261213);
    const int fed =
        mutator.FeedFor(ReaderSeeds::OwnDrawingFiles(), kBudget, kMaxCopies,
                        [&](const Bytes& b) { ReaderFeeds::OwnDrawing(m_document, b); });
    EXPECT_GT(fed, 0);
}

TEST_F(ReaderMutationTest, PorBlocksNeverCrashLeakOrHang) {
    ByteMutator mutator(20261212);
    const int fed = mutator.FeedFor(ReaderSeeds::PorBlocks(), kBudget, kMaxCopies,
                                    [&](const Bytes& b) { ReaderFeeds::PorBlock(m_document, b); });
    EXPECT_GT(fed, 0);
}

TEST_F(ReaderMutationTest, PorBlocksGivenBackPageByPageNeverCrashLeakOrHang) {
    ByteMutator mutator(20261214);
    const int fed =
        mutator.FeedFor(ReaderSeeds::PorBlocks(), kBudget, kMaxCopies,
                        [&](const Bytes& b) { ReaderFeeds::SpentPorBlock(m_document, b); });
    EXPECT_GT(fed, 0);
}

// The seeds themselves read: a mutation test of a reader that refuses
// everything would prove nothing.
TEST_F(ReaderMutationTest, TheSeedsAreRead) {
    for (const Bytes& seed : ReaderSeeds::ControlFiles()) {
        WriteBytes(PathOf("seed.zcd"), seed);
        EXPECT_EQ(CControlFileReader::Read(PathOf("seed.zcd"), m_document),
                  CControlFileReader::Result::Read);
        m_document.ClearContents();
        m_document.ResetDocument();
    }
    for (const Bytes& seed : ReaderSeeds::OwnDrawingFiles())
        EXPECT_TRUE(ReaderFeeds::OwnDrawing(m_document, seed));
    for (const Bytes& seed : ReaderSeeds::PorBlocks())
        EXPECT_FALSE(CPorBlockImport(seed).Refused());
}

} // namespace
