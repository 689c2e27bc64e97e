#include "app/CLayerLookup.h"

#include "app/CCommonDoc.h"
#include "entities/CRukEntity.h"

#include <utility>

CLayerLookup::CLayerLookup(const CCommonDoc& document) : m_document(document) {}

const CRukLayer* CLayerLookup::LayerOf(const CRukEntity& object) {
    CString name = object.GetLayerName();
    if (m_hasLast && name == m_lastName)
        return m_lastLayer;
    m_lastLayer = m_document.FindLayer(name);
    m_lastName = std::move(name);
    m_hasLast = true;
    return m_lastLayer;
}
