// The read of an own drawing: the judgement of the lists it read, which looks
// at each object once whatever the shape of its child lists, and the progress
// it shows while the file is read.
#include "SerialMarkup.h"
#include "app/CObjectListReader.h"
#include "app/CZumeoDoc.h"
#include "entities/CChildForest.h"
#include "entities/CRukGroup.h"
#include "entities/CRukLine.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CMemFile.h"
#include "platform/win/CDialogService.h"
#include "tests/support/RecordingStatusBar.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

namespace {

// Each case links groups and lines in memory and writes them as one list, as
// a file holds them; the reader then reads that list back and judges it.

struct Objects {
    std::deque<CRukGroup> groups;
    std::deque<CRukLine> lines;
    // The list the file holds.
    CObList listed;

    CRukGroup& Group() { return groups.emplace_back(); }
    CRukLine& Line() { return lines.emplace_back(); }
    // Groups each holding the one made before, the first a line, listed
    // from the line up: each is read before the one that holds it, so no
    // object is read inside another.
    void Chain(int length) {
        CRukEntity* below = &Line();
        listed.AddTail(below);
        for (int i = 0; i < length; ++i) {
            CRukGroup& group = Group();
            group.AddChild(below);
            listed.AddTail(&group);
            below = &group;
        }
    }
};

struct JudgementCase {
    const char* name;
    std::function<void(Objects&)> build;
    // Whether the reader takes the list.
    bool sound;
};

void PrintTo(const JudgementCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

bool IsEntity(const CObject* object) {
    return dynamic_cast<const CRukEntity*>(object) != nullptr;
}

struct Reading {
    bool taken = false;
    std::size_t judged = 0;
    std::size_t read = 0;
};

Reading ReadBack(const std::vector<BYTE>& bytes) {
    std::vector<BYTE> copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    std::vector<CObject*> list;
    Reading reading;
    std::optional<CObjectListReader> lists(std::in_place, ar);
    try {
        lists->Read(list, IsEntity);
        reading.read = ar.GetLoadedObjects().size();
        lists->Finish();
        reading.taken = true;
    } catch (const CArchiveException&) {
    }
    reading.judged = lists->Judged();
    // Refused, the reader frees what it read; taken, the test does.
    lists.reset();
    if (reading.taken)
        for (CObject* object : ar.GetLoadedObjects())
            delete object;
    return reading;
}

std::vector<BYTE> Write(const Objects& objects) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CObList&>(objects.listed).Serialize(ar);
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

class ListJudgementTest : public ::testing::TestWithParam<JudgementCase> {};

// Mended: the judgement put every object into hash sets, which for a large
// drawing took longer than reading it; it now looks at what the archive
// noted of each object, once.
TEST_P(ListJudgementTest, EachObjectReadIsJudgedOnce_Mended) {
    Objects objects;
    GetParam().build(objects);
    const Reading reading = ReadBack(Write(objects));
    EXPECT_EQ(reading.taken, GetParam().sound);
    // A list refused while it was read is not judged at all.
    EXPECT_EQ(reading.judged, reading.read);
    EXPECT_LE(reading.read, objects.groups.size() + objects.lines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ListJudgementTest,
    ::testing::Values(JudgementCase{"Empty", [](Objects&) {}, true},
                      JudgementCase{"TenThousandLines",
                                    [](Objects& o) {
                                        for (int i = 0; i < 10000; ++i)
                                            o.listed.AddTail(&o.Line());
                                    },
                                    true},
                      JudgementCase{"GroupOfTwoLinesWithTheLinesListed",
                                    [](Objects& o) {
                                        CRukGroup& group = o.Group();
                                        for (int i = 0; i < 2; ++i) {
                                            CRukLine& line = o.Line();
                                            group.AddChild(&line);
                                            o.listed.AddTail(&line);
                                        }
                                        o.listed.AddTail(&group);
                                    },
                                    true},
                      JudgementCase{"GroupInAGroup",
                                    [](Objects& o) {
                                        CRukGroup& inner = o.Group();
                                        inner.AddChild(&o.Line());
                                        CRukGroup& outer = o.Group();
                                        outer.AddChild(&inner);
                                        o.listed.AddTail(&outer);
                                    },
                                    true},
                      JudgementCase{"ObjectTwiceInTheList",
                                    [](Objects& o) {
                                        CRukLine& line = o.Line();
                                        o.listed.AddTail(&line);
                                        o.listed.AddTail(&line);
                                    },
                                    false},
                      JudgementCase{"ChildTwiceInOneList",
                                    [](Objects& o) {
                                        CRukGroup& group = o.Group();
                                        CRukLine& line = o.Line();
                                        group.AddChild(&line);
                                        group.AddChild(&line);
                                        o.listed.AddTail(&group);
                                    },
                                    false},
                      JudgementCase{"ChildOfTwoGroups",
                                    [](Objects& o) {
                                        CRukLine& line = o.Line();
                                        for (int i = 0; i < 2; ++i) {
                                            CRukGroup& group = o.Group();
                                            group.AddChild(&line);
                                            o.listed.AddTail(&group);
                                        }
                                    },
                                    false},
                      JudgementCase{"GroupInItself",
                                    [](Objects& o) {
                                        CRukGroup& group = o.Group();
                                        group.AddChild(&group);
                                        o.listed.AddTail(&group);
                                    },
                                    false},
                      JudgementCase{"TwoGroupsInEachOther",
                                    [](Objects& o) {
                                        CRukGroup& first = o.Group();
                                        CRukGroup& second = o.Group();
                                        first.AddChild(&second);
                                        second.AddChild(&first);
                                        o.listed.AddTail(&first);
                                    },
                                    false},
                      JudgementCase{"ChainAtTheDepthLimit",
                                    [](Objects& o) { o.Chain(CChildForest::kMaxDepth); }, true},
                      JudgementCase{"ChainBeyondTheDepthLimit",
                                    [](Objects& o) { o.Chain(CChildForest::kMaxDepth + 1); },
                                    false},
                      JudgementCase{"LongChain", [](Objects& o) { o.Chain(20000); }, false},
                      JudgementCase{"SharedChildrenFortyLevelsDeep",
                                    [](Objects& o) {
                                        // Each group lists the one below twice: 2^40 paths
                                        // to the bottom line.
                                        CRukEntity* below = &o.Line();
                                        for (int i = 0; i < 40; ++i) {
                                            CRukGroup& group = o.Group();
                                            group.AddChild(below);
                                            group.AddChild(below);
                                            below = &group;
                                        }
                                        o.listed.AddTail(below);
                                    },
                                    false}),
    [](const ::testing::TestParamInfo<JudgementCase>& info) { return info.param.name; });

} // namespace

namespace {

class OwnDrawingProgressTest : public ::testing::Test {
protected:
    static constexpr int kLines = 5000;

    // An own drawing of that many lines, as the conversion writes it.
    CString WriteDrawing() {
        const CString path = CString::FromFilePath(m_folder.path()) + "/plan.zmd";
        CZumeoDoc source;
        for (int i = 0; i < kLines; ++i)
            source.AddRecordEntity(MakeLine("0", i, 0, i, 100));
        EXPECT_TRUE(source.OnSaveDocument(path.c_str()));
        return path;
    }

    QTemporaryDir m_folder;
    ScriptedDialogs m_dialogs;
    RecordingStatusBar m_recording;
};

// Mended: the read of an own drawing showed no progress, and nothing painted
// the window until it ended.
TEST_F(OwnDrawingProgressTest, TheBarFollowsTheFileAsItIsRead_Mended) {
    const CString path = WriteDrawing();
    const auto length = static_cast<int>(QFileInfo(path.ToFilePath()).size());
    CZumeoDoc document;
    document.SetStatusBar(&m_recording);
    ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
    EXPECT_EQ(document.m_objects.GetCount(), kLines);

    // The bar starts at 0, then moves forward only through the file, a few
    // times on the way.
    ASSERT_GE(m_recording.m_steps.size(), 4u);
    EXPECT_EQ(m_recording.m_steps.front().value, 0);
    int previous = 0;
    for (const RecordingStatusBar::Step& step : std::span(m_recording.m_steps).subspan(1)) {
        EXPECT_EQ(step.maximum, length);
        EXPECT_GT(step.value, previous);
        EXPECT_LE(step.value, length);
        previous = step.value;
    }
    for (const RecordingStatusBar::Step& step : m_recording.m_steps)
        EXPECT_EQ(step.caption, QStringLiteral("読み込み中・・・"));
    // The pane is free again afterwards.
    EXPECT_EQ(m_recording.findChild<QProgressBar*>(), nullptr);
}

// Notes whether a progress bar stood in the status bar when a message came.
class BarWatchingDialogs final : public CDialogService {
public:
    explicit BarWatchingDialogs(const QStatusBar& statusBar)
        : m_statusBar(statusBar), m_previous(CDialogService::Install(this)) {}
    ~BarWatchingDialogs() override { CDialogService::Install(m_previous); }
    BarWatchingDialogs(const BarWatchingDialogs&) = delete;
    BarWatchingDialogs& operator=(const BarWatchingDialogs&) = delete;

    int MessageBox(const CString&, const CString&, UINT) override {
        m_barWhileTold.push_back(m_statusBar.findChild<QProgressBar*>() != nullptr);
        return IDOK;
    }
    std::vector<bool> m_barWhileTold;

private:
    const QStatusBar& m_statusBar;
    CDialogService* m_previous;
};

TEST_F(OwnDrawingProgressTest, AFailedReadTakesTheBarAwayBeforeItSaysSo) {
    const CString path = WriteDrawing();
    QFile file(path.ToFilePath());
    ASSERT_TRUE(file.resize(file.size() / 2));
    BarWatchingDialogs dialogs(m_recording);
    CZumeoDoc document;
    document.SetStatusBar(&m_recording);
    EXPECT_FALSE(document.OnOpenDocument(path.c_str()));
    EXPECT_EQ(dialogs.m_barWhileTold, std::vector<bool>{false});
    EXPECT_FALSE(m_recording.m_steps.empty());
    EXPECT_TRUE(document.m_objects.IsEmpty());
}

} // namespace
