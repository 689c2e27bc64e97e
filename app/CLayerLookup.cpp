#include "app/CLayerLookup.h"

#include "app/CCommonDoc.h"
#include "entities/CRukEntity.h"

CLayerLookup::CLayerLookup(const CCommonDoc& document) : m_document(document) {}

const CRukLayer* CLayerLookup::LayerOf(const CRukEntity& object) {
    const CSharedString& name = object.GetLayerName();
    if (m_hasLast && name.Identity() == m_lastName)
        return m_lastLayer;
    m_lastName = name.Identity();
    m_lastLayer = m_document.FindLayer(name);
    m_hasLast = true;
    return m_lastLayer;
}
