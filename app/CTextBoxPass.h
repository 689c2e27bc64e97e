#pragma once
// Measures the boxes of texts and groups on a DC. The texts added and the
// texts the groups hold are measured together, each once; texts alike in
// what their size depends on are measured once, and the measuring runs on
// several threads, each run on a DC of its own with the given DC's device
// and mapping. The groups then take in their members' boxes one after
// another in the order they were added, as groups share members and a
// group takes in the box of a group it holds.

#include <cstddef>
#include <vector>

class CDC;
class CRukEntity;
class CRukGroup;
class CRukText;

class CTextBoxPass {
public:
    // Texts measured per run: enough that a run outweighs starting a DC
    // for it.
    static constexpr std::size_t kRunLength = 2048;

    // The scales of the view transform the boxes are measured under; its
    // origin moves no box.
    CTextBoxPass(double scale, double textScale, std::size_t runLength = kRunLength);

    // A text or a group; any other object has no box to measure.
    void Add(CRukEntity* object);
    void Run(CDC* dc) const;

private:
    // The texts added, then those of the groups not added themselves.
    std::vector<CRukText*> TextsToMeasure() const;

    double m_scale;
    double m_textScale;
    std::size_t m_runLength;
    std::vector<CRukText*> m_texts;
    std::vector<CRukGroup*> m_groups;
};
