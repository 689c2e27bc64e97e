/*
 * Caches the last name met and its layer, so a run of objects under one name costs one document
 * look-up.
 */
#include "app/CLayerLookup.h"

#include "app/CCommonDoc.h"
#include "entities/CRukEntity.h"

CLayerLookup::CLayerLookup(const CCommonDoc& document) : m_document(document) {}

const CRukLayer* CLayerLookup::LayerOf(const CRukEntity& object) {
    const CSharedString& name = object.GetLayerName();
    if (m_lastName && name == *m_lastName)
        return m_lastLayer;
    m_lastLayer = m_document.FindLayer(name);
    m_lastName = &name;
    return m_lastLayer;
}
