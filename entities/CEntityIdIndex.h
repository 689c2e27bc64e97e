#pragma once
// The drawing's entities by id, so that group members are found without
// walking the drawing once per member. The first entity added under an id
// keeps it, as a walk in drawing order would find it first. Entities with
// an empty id are not indexed: no member is looked up by one. The index
// does not own the entities; its owner clears it before they go.
//
// Most drawings have no groups, so the table is built only when the first
// id is looked up: until then an entity costs one pointer, kept in chunks so
// that a long drawing is never copied as the list grows. An entity's id must
// not change once it is added.

#include "platform/mfc/CString.h"
#include "platform/mfc/SeededHash.h"

#include <cstddef>
#include <deque>
#include <string>

class CRukEntity;

class CEntityIdIndex {
public:
    void Add(CRukEntity* entity);
    CRukEntity* Find(const CString& id) const;
    void Clear();
    // The most entities one look-up compares its id with: the longest run
    // of filed ids that share a bucket. Ids spread by the seeded hash keep
    // it a few whatever the drawing names them.
    std::size_t LongestChain() const;

private:
    // Files the entities added since the last look-up.
    void CatchUp() const;

    mutable SeededTextMap<CRukEntity*> m_entities;
    mutable std::deque<CRukEntity*> m_pending;
};
