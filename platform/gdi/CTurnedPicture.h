#pragma once
// A picture placed on the device by a transform that turns it, read one
// device pixel at a time: a pixel whose centre falls on the picture takes
// the source pixel under that centre, or with a smooth stretch a blend of
// the four around it. A turned picture so costs what it covers on the
// device, however large it is, and no turned copy of it is made.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <utility>

class CDibPixels;

class CTurnedPicture {
public:
    // inside: the source pixels that may show (within the picture);
    // toSource: device coordinates to the source's pixel coordinates.
    CTurnedPicture(const CDibPixels& source, const QRect& inside, const QTransform& toSource,
                   bool smooth);

    // The columns of device row y from left up to right (not included) whose
    // centres fall inside: first to last, not included; first == last when
    // none does.
    std::pair<int, int> Span(int y, int left, int right) const;
    // The pixels of a strip of the device, and in covered the part of the
    // strip they are for; those next to it hold the colour at the picture's
    // edge, the rest are black. A null image when memory is short.
    QImage Sample(const QRect& strip, QRegion* covered) const;

private:
    // The source point under a device point.
    QPointF SourceOf(double x, double y) const;
    bool Falls(const QPointF& source) const;
    // The column and row of the source held to the part that may show: at
    // its edge, its outer pixels stand in for those beyond.
    int Column(double x) const;
    int Row(double y) const;
    QRgb Nearest(const QPointF& source) const;
    QRgb Blended(const QPointF& source) const;

    const CDibPixels& m_source;
    QRect m_inside;
    QTransform m_toSource;
    bool m_smooth;
};
