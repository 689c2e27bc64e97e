#pragma once
// Measures the boxes of texts and groups on a DC. Texts alike in what their
// size depends on are measured once; the measuring runs on several
// threads, each run on a DC of its own with the given DC's device and
// mapping. The groups then measure one after another in the order they
// were added, as groups share members and a group takes in the box of a
// group it holds.

#include <cstddef>
#include <vector>

class CDC;
class CRukEntity;
class CRukText;

class CTextBoxPass {
public:
    // Texts measured per run: enough that a run outweighs starting a DC
    // for it.
    static constexpr std::size_t kRunLength = 2048;

    // The view transform the boxes are measured under.
    CTextBoxPass(int originX, int originY, double scale, double textScale,
                 std::size_t runLength = kRunLength);

    // A text or a group; any other object has no box to measure.
    void Add(CRukEntity* object);
    void Run(CDC* dc) const;

private:
    int m_originX;
    int m_originY;
    double m_scale;
    double m_textScale;
    std::size_t m_runLength;
    std::vector<CRukText*> m_texts;
    std::vector<CRukEntity*> m_groups;
};
