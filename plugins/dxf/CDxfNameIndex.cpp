/*
 * Keeps name-to-position pairs in one of two maps, chosen by the match mode. Adding a name that is
 * already present keeps its first position.
 */
#include "plugins/dxf/CDxfNameIndex.h"

#include "platform/mfc/NoCaseKey.h"

namespace {

QByteArrayView View(std::string_view name) {
    return QByteArrayView(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

void CDxfNameIndex::Add(std::string_view name, std::size_t position) {
    if (m_match == Match::NoCase) {
        // try_emplace leaves an existing key untouched, so the first position of a name stays.
        m_noCase.try_emplace(NoCaseKey(name), position);
        return;
    }
    // One probe finds the name or makes its empty slot.
    std::optional<std::size_t>& slot = m_exact[View(name)];
    if (!slot)
        slot = position;
}

std::optional<std::size_t> CDxfNameIndex::Find(std::string_view name) const {
    if (m_match == Match::NoCase) {
        const auto found = m_noCase.find(NoCaseKey(name));
        if (found == m_noCase.end())
            return std::nullopt;
        return found->second;
    }
    // QHash::value returns a default-constructed optional, which is empty, for a name that is
    // absent.
    return m_exact.value(View(name));
}
