#pragma once
// Finds the layer an object is filed under, as the document's FindLayer
// does by the object's layer name, without copying the name: a large drawing
// repeats a name over many objects in a row, and the name an object holds is
// the text every object of that name shares, so one comparison of identity
// recognises the name last met. One per thread; the layers and the objects'
// names must not change while it is used.

class CCommonDoc;
class CRukEntity;
class CRukLayer;

class CLayerLookup {
public:
    explicit CLayerLookup(const CCommonDoc& document);

    // The first layer of the object's layer name; null when there is none.
    const CRukLayer* LayerOf(const CRukEntity& object);

private:
    const CCommonDoc& m_document;
    const void* m_lastName = nullptr;
    const CRukLayer* m_lastLayer = nullptr;
    bool m_hasLast = false;
};
