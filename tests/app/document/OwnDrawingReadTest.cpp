// The judgement of the lists an own drawing's reader read, which looks at
// each object once whatever the shape of its child lists.
#include "app/CObjectListReader.h"
#include "entities/CChildForest.h"
#include "entities/CRukGroup.h"
#include "entities/CRukLine.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CMemFile.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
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
