#pragma once
// Finds the layer an object is filed under, as the document's FindLayer
// does by the object's layer name: a large drawing repeats a name over many
// objects in a row, so the name last met is answered without a look-up. One
// per thread; the layers must not change while it is used.

#include "platform/mfc/CString.h"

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
    CString m_lastName;
    const CRukLayer* m_lastLayer = nullptr;
    bool m_hasLast = false;
};
