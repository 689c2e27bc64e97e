#include "app/CZumeoDoc.h"
#include "entities/CRukInsert.h"
#include "entities/CRukLine.h"
#include "tests/support/HeapCount.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>

namespace {

// A block reference holding its child. The import lists both, the child
// ahead of the insert.
CRukInsert* InsertOf(CRukEntity* child) {
    auto* insert = new CRukInsert;
    insert->m_children.Add(child);
    return insert;
}

void List(CZumeoDoc& doc, std::initializer_list<CRukEntity*> objects) {
    for (CRukEntity* object : objects)
        doc.m_objects.AddTail(object);
}

void Lines(CZumeoDoc& doc, int count) {
    for (int n = 0; n < count; ++n)
        List(doc, {new CRukLine});
}

void Placements(CZumeoDoc& doc, int count) {
    for (int n = 0; n < count; ++n) {
        auto* line = new CRukLine;
        List(doc, {line, InsertOf(line)});
    }
}

// A block that places a block of one line.
void NestedPlacements(CZumeoDoc& doc, int count) {
    for (int n = 0; n < count; ++n) {
        auto* line = new CRukLine;
        CRukInsert* inner = InsertOf(line);
        List(doc, {line, inner, InsertOf(inner)});
    }
}

struct CloseCase {
    const char* name;
    void (*fill)(CZumeoDoc& doc, int count);
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

std::size_t BytesToClose(CZumeoDoc& doc) {
    const HeapCount heap;
    doc.ClearContents();
    return heap.Bytes();
}

class DocumentCloseTest : public ::testing::TestWithParam<CloseCase> {};

// A drawing kept at the placement budget holds millions of placements: the
// close finds the children no list holds without a copy, a sort or a list
// per object, so it costs no more memory than closing an empty document.
TEST_P(DocumentCloseTest, TakesNoMemoryPerObject_Mended) {
    CZumeoDoc empty;
    const std::size_t baseline = BytesToClose(empty);
    CZumeoDoc doc;
    GetParam().fill(doc, 3000);
    ASSERT_GE(doc.m_objects.GetCount(), 3000);
    EXPECT_LE(BytesToClose(doc), baseline) << "bytes allocated";
    EXPECT_TRUE(doc.m_objects.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Drawings, DocumentCloseTest,
                         ::testing::Values(CloseCase{"PlainLines", Lines},
                                           CloseCase{"Placements", Placements},
                                           CloseCase{"NestedPlacements", NestedPlacements}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
