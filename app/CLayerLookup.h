#pragma once
// Finds the layer an object is filed under, as the document's FindLayer
// does by the object's layer name: a large drawing repeats a name over many
// objects in a row, so the name last met is answered without a look-up.
// Equal names are one shared text, so that test compares no bytes and the
// name is never copied. One per thread; the document must not change while
// it is used.

class CCommonDoc;
class CRukEntity;
class CRukLayer;
class CSharedString;

class CLayerLookup {
public:
    explicit CLayerLookup(const CCommonDoc& document);

    // The first layer of the object's layer name; null when there is none.
    const CRukLayer* LayerOf(const CRukEntity& object);

private:
    const CCommonDoc& m_document;
    // The name last looked up, held by an object of the unchanged document.
    const CSharedString* m_lastName = nullptr;
    const CRukLayer* m_lastLayer = nullptr;
};
