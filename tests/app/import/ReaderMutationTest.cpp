// Mutated copies of good control files, drawing files and POR blocks fed to
// their readers, the same copies on every run: the sanitizer build sees any
// crash, leak or overflow, and a hang runs into the test's timeout. Longer
// runs are the fuzz targets'.
#include "ImportFixture.h"

#include "tests/support/ByteMutator.h"
#include "tests/support/ReaderFeeds.h"
#include "tests/support/ReaderSeeds.h"

#include <vector>

namespace {

using Bytes = ByteMutator::Bytes;

constexpr int kCopies = 300;

class ReaderMutationTest : public ImportFixture {};

TEST_F(ReaderMutationTest, ControlFilesNeverCrashLeakOrHang) {
    const CString path = PathOf("plan.zcd");
    ByteMutator mutator(20261211);
    mutator.Feed(ReaderSeeds::ControlFiles(), kCopies,
                 [&](const Bytes& b) { ReaderFeeds::ControlFile(m_document, path, b); });
}

TEST_F(ReaderMutationTest, OwnDrawingFilesNeverCrashLeakOrHang) {
    ByteMutator mutator(20261213);
    mutator.Feed(ReaderSeeds::OwnDrawingFiles(), kCopies,
                 [&](const Bytes& b) { ReaderFeeds::OwnDrawing(m_document, b); });
}

TEST_F(ReaderMutationTest, PorBlocksNeverCrashLeakOrHang) {
    ByteMutator mutator(20261212);
    mutator.Feed(ReaderSeeds::PorBlocks(), kCopies,
                 [&](const Bytes& b) { ReaderFeeds::PorBlock(m_document, b); });
}

TEST_F(ReaderMutationTest, PorBlocksGivenBackPageByPageNeverCrashLeakOrHang) {
    ByteMutator mutator(20261214);
    mutator.Feed(ReaderSeeds::PorBlocks(), kCopies,
                 [&](const Bytes& b) { ReaderFeeds::SpentPorBlock(m_document, b); });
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
