#pragma once
// One DIMSTYLE table entry. A style without groups 42 and 44 draws its
// extension lines from their origins to the dimension line.

#include "platform/mfc/CString.h"
#include "platform/win/WinTypes.h"
#include "por/PorRecords.h"

struct CDxfDimStyle {
    CString name;
    double textHeight = 0.1;
    // Colours of the dimension line, the extension lines and the text
    // (groups 176, 177, 178): by block, the dimension's own, unless given.
    COLORREF lineColor = PorByBlockColor;
    COLORREF extensionColor = PorByBlockColor;
    COLORREF textColor = PorByBlockColor;
    double arrowSize = 0.18; // group 41; DXF's own size where it is absent
    double overallScale = 1.0;
    CString leaderArrowBlock; // handle of its BLOCK_RECORD
    // The arrowhead: the handle of its BLOCK_RECORD (342), or in older
    // files its block's name (5); none for the filled arrow.
    CString arrowBlock;
    CString arrowBlockName;
    double tickSize = 0.0;        // 142: oblique ticks instead of arrows above 0
    double extensionOffset = 0.0; // 42: from the origins
    double extensionBeyond = 0.0; // 44: past the dimension line
    double lengthFactor = 1.0;    // 144
    double rounding = 0.0;        // 45
    int decimals = 4;             // 271
    int textPlace = 0;            // 77: 0 on the line, 1 above, 2 away from the origins, 4 below
    double textGap = 0.09;        // 147
    int justification = 0;        // 280
};
