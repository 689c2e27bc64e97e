/*
 * Add only queues entities that have a non-empty id, and each look-up first files the queue into
 * the table. A drawing that is never searched therefore never builds the table.
 */
#include "entities/CEntityIdIndex.h"

#include "entities/CRukEntity.h"

#include <algorithm>

void CEntityIdIndex::Add(CRukEntity* entity) {
    if (entity && !entity->m_id.IsEmpty())
        m_pending.push_back(entity);
}

CRukEntity* CEntityIdIndex::Find(const CString& id) const {
    CatchUp();
    const auto found = m_entities.find(id.view());
    return found == m_entities.end() ? nullptr : found->second;
}

void CEntityIdIndex::Clear() {
    m_entities.clear();
    m_pending.clear();
    m_pending.shrink_to_fit();
}

std::size_t CEntityIdIndex::LongestChain() const {
    CatchUp();
    std::size_t longest = 0;
    for (std::size_t bucket = 0; bucket < m_entities.bucket_count(); ++bucket)
        longest = std::max(longest, m_entities.bucket_size(bucket));
    return longest;
}

void CEntityIdIndex::CatchUp() const {
    if (m_pending.empty())
        return;
    m_entities.reserve(m_entities.size() + m_pending.size());
    for (CRukEntity* entity : m_pending)
        m_entities.try_emplace(entity->m_id.str(), entity);
    m_pending.clear();
    // Shrinking releases the queue's chunks once they are filed.
    m_pending.shrink_to_fit();
}
