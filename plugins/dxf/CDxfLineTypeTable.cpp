/*
 * Maps a line-type name to its number by trying, in turn, the solid names, the standard names, the
 * LTYPE table and the numbers already handed out; when all of these miss, it hands out the next
 * number.
 */
#include "plugins/dxf/CDxfLineTypeTable.h"

namespace {

struct Standard {
    std::string_view name;
    int number;
};

// In each family but CENTER the half-size name takes the lowest number.
constexpr Standard StandardLineTypes[] = {
    {"DASHED", 3},    {"DASHED2", 2},    {"DASHEDX2", 4},   {"HIDDEN", 15},   {"HIDDEN2", 14},
    {"HIDDENX2", 16}, {"CENTER", 8},     {"CENTER2", 9},    {"CENTERX2", 10}, {"PHANTOM", 12},
    {"PHANTOM2", 11}, {"PHANTOMX2", 13}, {"DOT", 6},        {"DOT2", 5},      {"DOTX2", 7},
    {"DASHDOT", 18},  {"DASHDOT2", 17},  {"DASHDOTX2", 19}, {"BORDER", 21},   {"BORDER2", 20},
    {"BORDERX2", 22}, {"DIVIDE", 24},    {"DIVIDE2", 23},   {"DIVIDEX2", 25},
};

bool SameNoCase(std::string_view a, std::string_view b) {
    return CString(a).CompareNoCase(CString(b)) == 0;
}

} // namespace

int CDxfLineTypeTable::GetLineTypeNo(std::string_view name) {
    // Solid names ignore case, but the standard names below compare byte for byte, so "dashed"
    // misses them and goes on to the later lookups.
    for (std::string_view solid : {"CONTINUOUS", "BYBLOCK", "BYLAYER"}) {
        if (SameNoCase(name, solid)) {
            return Solid;
        }
    }
    for (const Standard& standard : StandardLineTypes) {
        if (standard.name == name) {
            return standard.number;
        }
    }
    if (const CDxfLineType* own = m_lineTypes.Find(name)) {
        return own->number;
    }
    if (const auto given = m_handedOutByName.Find(name)) {
        return FirstOwn + static_cast<int>(*given);
    }
    // The first unknown name gets 1000 and the second gets 1001. The same name asked again, in any
    // case, finds its number at the lookup above.
    m_handedOutByName.Add(name, static_cast<std::size_t>(m_handedOut));
    return FirstOwn + m_handedOut++;
}
