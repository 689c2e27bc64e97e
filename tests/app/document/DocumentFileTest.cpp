#include "TestEntity.h"

#include "app/CZumeoDoc.h"
#include "entities/CLineType.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

struct KindCase {
    const char* name;
    std::string bytes;
    int kind;
};

std::string Header(const char* magic, unsigned version) {
    std::string bytes(magic, 4);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((version >> shift) & 0xFF);
    return bytes + std::string(8, '\0');
}

TEST(DocumentFileTest, FileKindFromTheHeader) {
    const KindCase cases[] = {
        {"own drawing", Header("RukD", 0x10010), 1},
        {"control file", Header("RukC", 0x10014), 2},
        {"version 0x10000", Header("RukC", 0x10000), 2},
        {"legacy version", Header("RukD", 0xFFFF), -1},
        {"foreign magic", Header("RukX", 0x10010), -1},
        {"short file", Header("RukD", 0x10010).substr(0, 15), -1},
        {"empty file", "", -1},
    };
    QTemporaryDir dir;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath("plan.zcd"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        file.close();
        EXPECT_EQ(CCommonDoc::GetFileKind(CString::FromFilePath(file.fileName())), c.kind);
    }
    EXPECT_EQ(CCommonDoc::GetFileKind(CString::FromFilePath(dir.filePath("none.zcd"))), 0);
    EXPECT_EQ(CCommonDoc::GetFileKind(CString::FromFilePath(dir.path())), -1);
}

CLineType* LineType(int id, std::vector<double> dashes) {
    auto* lineType = new CLineType;
    lineType->m_id = id;
    lineType->m_dashes = std::move(dashes);
    return lineType;
}

TEST(DocumentFileTest, LinePatternsFromTheDrawingsLineTypes) {
    CZumeoDoc doc;
    doc.m_lineTypes.AddTail(LineType(2, {2.54, -1.27}));
    // Type 17 keeps its dot; the extra length finds no place.
    doc.m_lineTypes.AddTail(LineType(17, {5.08, -2.54, 0.0, -2.54, 9.0}));
    doc.m_lineTypes.AddTail(LineType(1001, {2.54, -1.27, 0.0}));
    doc.m_lineTypes.AddTail(LineType(1001, {9.0}));
    doc.BuildLinePatterns();
    EXPECT_EQ(*doc.m_dashTable.Find(2), (std::vector<LONG>{26, 13}));
    EXPECT_EQ(*doc.m_dashTable.Find(17), (std::vector<LONG>{52, 26, 1, 26}));
    EXPECT_EQ(*doc.m_dashTable.Find(3), *CDashTable::Standard().Find(3));
    ASSERT_NE(doc.FindLinePattern(1001), nullptr);
    EXPECT_EQ(doc.FindLinePattern(1001)->GetLengths(), (std::vector<LONG>{26, 13, 0}));
    // The standard numbers change the dash table only.
    EXPECT_EQ(doc.FindLinePattern(2), nullptr);
    EXPECT_EQ(doc.FindLinePattern(17), nullptr);

    doc.ResetLinePatterns();
    EXPECT_EQ(*doc.m_dashTable.Find(2), *CDashTable::Standard().Find(2));
}

TEST(DocumentFileTest, InchDrawingsScaleDashesBy260) {
    CZumeoDoc doc;
    doc.m_scaleMode = 0;
    doc.m_lineTypes.AddTail(LineType(2, {0.1, -0.05}));
    doc.BuildLinePatterns();
    EXPECT_EQ(*doc.m_dashTable.Find(2), (std::vector<LONG>{26, 13}));
}

TEST(DocumentFileTest, ClearingDeletesTheLineTypesAndRestoresTheDashes) {
    CZumeoDoc doc;
    doc.m_lineTypes.AddTail(LineType(2, {1.0, -1.0}));
    doc.m_lineTypes.AddTail(LineType(1002, {1.0}));
    doc.BuildLinePatterns();
    ASSERT_NE(doc.FindLinePattern(1002), nullptr);
    doc.ClearContents();
    EXPECT_TRUE(doc.m_lineTypes.IsEmpty());
    EXPECT_EQ(doc.FindLinePattern(1002), nullptr);
    EXPECT_EQ(*doc.m_dashTable.Find(2), *CDashTable::Standard().Find(2));
}

// Counts its own deletion: a child deleted twice or never shows in the count
// (and to the sanitizers).
class CountedEntity : public TestEntity {
public:
    explicit CountedEntity(std::shared_ptr<int> deleted)
        : TestEntity(1), m_deleted(std::move(deleted)) {}
    ~CountedEntity() override { ++*m_deleted; }

private:
    std::shared_ptr<int> m_deleted;
};

// The document owns the children no list holds through their owners: a
// block's parts, a markup's parts at any depth. Closing deletes each of them
// once, also one with two owners or one on a cycle of children, and leaves a
// group's members, which the drawing lists itself, to the list.
TEST(DocumentFileTest, ClearingDeletesEveryChildNoListHoldsOnce) {
    auto deleted = std::make_shared<int>(0);
    const auto make = [&] { return new CountedEntity(deleted); };
    CZumeoDoc doc;
    CountedEntity* group = make();
    CountedEntity* member = make();
    CountedEntity* insert = make();
    CountedEntity* part = make();
    CountedEntity* deepPart = make();
    CountedEntity* markup = make();
    CountedEntity* markupPart = make();
    group->Add(member);
    insert->Add(part);
    part->Add(deepPart);
    // A second owner, and a cycle back to the part.
    group->Add(part);
    deepPart->Add(part);
    markup->Add(markupPart);
    doc.m_objects.AddTail(group);
    doc.m_objects.AddTail(member);
    doc.m_objects.AddTail(insert);
    doc.m_drawOrder.AddTail(markup);
    doc.ClearContents();
    EXPECT_EQ(*deleted, 7);
    EXPECT_TRUE(doc.m_objects.IsEmpty());
    EXPECT_TRUE(doc.m_drawOrder.IsEmpty());
}

} // namespace
