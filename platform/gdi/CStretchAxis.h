#pragma once
// Which source pixels a stretched picture shows along one axis of the
// device, and where they land. The target's ends are exact device
// coordinates, so that every part of a picture lands where the whole
// picture's mapping puts it; it covers the pixels between its ends rounded
// as points round. A picture reduced
// on the device, or one asked for pixel by pixel, is sampled once for each
// device pixel it fills (twice for a smooth stretch, which then blends each
// pair), so a paint converts no more of a large picture than its pixels on
// the device; otherwise the part that shows keeps every source pixel.

#include <vector>

class CStretchAxis {
public:
    // The target runs from to0 to to1 on the device, the source from from0
    // to from1 (opposite directions mirror the picture); the device may be
    // painted from shownLow up to shownHigh (not included), the picture
    // holds extent pixels. samplesPerPixel is 1 or 2.
    static CStretchAxis Of(double to0, double to1, int from0, int from1, int shownLow,
                           int shownHigh, int extent, int samplesPerPixel, bool byDevicePixel);

    // The source pixel of each column (or row) of the converted part, in
    // the device's order; empty when nothing shows.
    const std::vector<int>& Sources() const { return m_sources; }
    // Where on the device the first begins, and how far each reaches.
    double Start() const { return m_start; }
    double Step() const { return m_step; }

private:
    std::vector<int> m_sources;
    double m_start = 0;
    double m_step = 1;
};
