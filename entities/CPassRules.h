#pragma once
// The rules every painting pass shares, whether it walks the layers or the
// document's lists in order: which objects it leaves out and which it draws
// black. Screen and metafile passes follow the display colour mode, the
// printing passes the print colour mode.

#include "platform/win/WinTypes.h"

class CDrawDefaults;
class CRukEntity;
class CRukLayer;

class CPassRules {
public:
    // The children a pass leaves out, as their owner draws them.
    enum class Children {
        // None: the printing passes by layer.
        Kept,
        // The outline and holes a cut-out took over: the screen pass by layer.
        OfCutOuts,
        // Those and an insert's children: the ordered redline pass.
        Owned,
    };

    // The colour mode of the screen passes, or of the printing passes.
    static CPassRules Screen(const CDrawDefaults& settings, Children children);
    static CPassRules Print(const CDrawDefaults& settings, Children children);

    // The object is visible, draws something itself (a block placement does
    // not) and is not a child this pass leaves out.
    bool Draws(const CRukEntity& object) const;
    // Draw-black: the mode that makes everything black, 2 all but redline
    // objects, 3 by the flag of the object's layer (none for no layer).
    BOOL DrawsBlack(const CRukLayer* layer, const CRukEntity& object) const;

private:
    CPassRules(int colourMode, int allBlackMode, Children children);

    int m_colourMode;
    int m_allBlackMode;
    Children m_children;
};
