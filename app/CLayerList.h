#pragma once
// The layers of the open drawing in the drawing's own order (the order the
// layer bar shows and the layer pass paints), found by name through an index
// instead of a walk: a drawing may name a layer for every one of its lines.
// Every change of the list goes through here, so the index follows each one.
// A listed layer keeps its name. The list owns its layers.

#include "platform/mfc/CObList.h"
#include "platform/mfc/CString.h"

#include <string>
#include <string_view>
#include <unordered_map>

class CArchive;
class CRukLayer;

class CLayerList {
public:
    CLayerList() = default;
    CLayerList(const CLayerList&) = delete;
    CLayerList& operator=(const CLayerList&) = delete;

    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    CRukLayer* GetNext(POSITION& position) const;
    bool IsEmpty() const { return m_list.IsEmpty(); }
    const CObList& List() const { return m_list; }

    // The first layer of the name, compared as _mbscmp compares.
    CRukLayer* Find(const CString& name) const;
    // The first layer of the name, compared as _mbsicmp compares.
    CRukLayer* FindNoCase(const CString& name) const;

    // Appends the layer, which the list then owns.
    void Add(CRukLayer* layer);
    // Deletes the layers whose entity list is empty.
    void RemoveEmpty();
    // Deletes every layer.
    void DeleteAll();
    // Forgets every layer without deleting it.
    void RemoveAll();
    // Writes the list as an object list (storing only: a loaded list would
    // bypass the index).
    void Store(CArchive& ar);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    using NameIndex = std::unordered_map<std::string, CRukLayer*, NameHash, std::equal_to<>>;

    void Index(CRukLayer* layer);

    CObList m_list;
    NameIndex m_byName;
    NameIndex m_byNoCaseName;
};
