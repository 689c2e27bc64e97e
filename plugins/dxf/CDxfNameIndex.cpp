#include "plugins/dxf/CDxfNameIndex.h"

#include "platform/mfc/NoCaseKey.h"

void CDxfNameIndex::Add(std::string_view name, std::size_t position) {
    if (m_match == Match::Exact)
        m_positions.try_emplace(std::string(name), position);
    else
        m_positions.try_emplace(NoCaseKey(name), position);
}

std::optional<std::size_t> CDxfNameIndex::Find(std::string_view name) const {
    const auto found =
        m_match == Match::Exact ? m_positions.find(name) : m_positions.find(NoCaseKey(name));
    if (found == m_positions.end())
        return std::nullopt;
    return found->second;
}
