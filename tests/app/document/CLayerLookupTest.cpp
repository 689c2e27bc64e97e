// The lookup a paint makes of each object's layer remembers the names it
// has met; it must still answer as the document's FindLayer does.

#include "TestEntity.h"

#include "app/CLayerLookup.h"
#include "app/CZumeoDoc.h"
#include "entities/CRukGroup.h"
#include "entities/CRukLayer.h"

#include <gtest/gtest.h>

namespace {

CRukLayer* AddLayer(CZumeoDoc& document, const char* name) {
    auto* layer = new CRukLayer;
    layer->m_name = name;
    document.m_layers.Add(layer);
    return layer;
}

TEST(CLayerLookupTest, AnswersAsFindLayerWhenNamesRepeat) {
    CZumeoDoc document;
    CRukLayer* first = AddLayer(document, "A");
    CRukLayer* other = AddLayer(document, "B");
    AddLayer(document, "A");
    const TestEntity onA(1, "A");
    const TestEntity alsoOnA(1, "A");
    const TestEntity onB(1, "B");
    const TestEntity unknown(1, "C");
    const TestEntity otherCase(1, "a");
    CLayerLookup lookup(document);
    // Twice over, in runs and alternating: remembered answers are the same.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(lookup.LayerOf(onA), first);
        EXPECT_EQ(lookup.LayerOf(alsoOnA), first);
        EXPECT_EQ(lookup.LayerOf(onB), other);
        EXPECT_EQ(lookup.LayerOf(unknown), nullptr);
        EXPECT_EQ(lookup.LayerOf(onA), first);
        EXPECT_EQ(lookup.LayerOf(otherCase), nullptr);
        EXPECT_EQ(lookup.LayerOf(unknown), nullptr);
    }
}

// A group stands on the layer of its first child, whatever its own name
// says: the remembered name is the one the object answers, not its field.
TEST(CLayerLookupTest, AGroupIsFoundOnItsFirstChildsLayer) {
    CZumeoDoc document;
    CRukLayer* onA = AddLayer(document, "A");
    CRukLayer* onB = AddLayer(document, "B");
    TestEntity child(1, "B");
    CRukGroup group;
    group.m_layerName = "A";
    group.AddChild(&child);
    CRukGroup empty;
    empty.m_layerName = "A";
    const TestEntity plain(1, "A");
    CLayerLookup lookup(document);
    EXPECT_EQ(lookup.LayerOf(plain), onA);
    EXPECT_EQ(lookup.LayerOf(group), onB);
    EXPECT_EQ(lookup.LayerOf(plain), onA);
    // No child: the empty name, which no layer has here.
    EXPECT_EQ(lookup.LayerOf(empty), nullptr);
}

} // namespace
