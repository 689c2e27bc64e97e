#include "app/CLayerLookup.h"

#include "app/CCommonDoc.h"
#include "entities/CRukEntity.h"

CLayerLookup::CLayerLookup(const CCommonDoc& document) : m_document(document) {}

const CRukLayer* CLayerLookup::LayerOf(const CRukEntity& object) {
    CString name = object.GetLayerName();
    if (m_hasLast && name == m_lastName)
        return m_lastLayer;
    const auto [found, added] = m_found.try_emplace(name.str(), nullptr);
    if (added)
        found->second = m_document.FindLayer(name);
    m_lastName = std::move(name);
    m_lastLayer = found->second;
    m_hasLast = true;
    return m_lastLayer;
}
