#pragma once
// The line-type numbering: 1 the solid line, 2..25 the standard DXF dash
// patterns, 1000 upward handed out in order of first sight to every other
// name. Holds the LTYPE table, whose entries keep the number they were given.

#include "plugins/dxf/CDxfLineType.h"
#include "plugins/dxf/CDxfTable.h"

#include <deque>
#include <string_view>

class CDxfLineTypeTable {
public:
    static constexpr int Solid = 1;
    static constexpr int FirstOwn = 1000;

    // CONTINUOUS, BYLAYER and BYBLOCK in any case give 1; a standard name
    // spelt exactly gives its number; an LTYPE entry of the same name in any
    // case gives its number; any other name the number handed to it at its
    // first call (names compared without regard to case).
    int GetLineTypeNo(std::string_view name);

    void Add(CDxfLineType lineType) { m_lineTypes.Add(std::move(lineType)); }
    const std::deque<CDxfLineType>& LineTypes() const { return m_lineTypes.Entries(); }

private:
    CDxfTable<CDxfLineType> m_lineTypes{&CDxfLineType::name, CDxfNameIndex::Match::NoCase};
    // Names in no table: the numbers handed out, by name.
    int m_handedOut = 0;
    CDxfNameIndex m_handedOutByName{CDxfNameIndex::Match::NoCase};
};
