#pragma once
// Paints an area of a picture (the whole picture, or a strip a pan uncovers)
// in horizontal bands on several threads. Each band is painted straight on
// the picture through a context of its own, held to the band's rows and
// clipped to the area, so that every object a band draws meets exactly the
// device, mapping and clip it meets when one thread paints the area. The
// area is therefore byte for byte what one thread paints, provided the
// band's painting draws, in order, every object that reaches its part.

#include <QImage>
#include <QRect>

#include <cstddef>
#include <functional>
#include <vector>

class CImageDC;

namespace BandPainter {

// Paints the band of that index on the context, which leaves out what falls
// beyond the band; true when it put pixels that depend on the device
// position. Runs on several threads at once.
using PaintBand = std::function<bool(CImageDC& dc, std::size_t band)>;

// What a paint did.
enum class Result {
    Painted,
    // Painted, and put pixels that depend on the device position.
    PaintedDevicePatterns,
};

// A band thinner than this costs more in objects drawn twice than it saves.
inline constexpr int kMinBandRows = 48;

// Paints the area the bands cover, their rows in order, on the target;
// device patterns when any band said so. Pixels outside the area are left
// as they are.
Result Paint(QImage& target, const std::vector<QRect>& bands, const PaintBand& paint);

// The bands of an area: as many as the threads of the pool, each at least
// kMinBandRows high, together covering the area's rows in order.
std::vector<QRect> Bands(const QRect& area);
std::vector<QRect> Bands(const QRect& area, int threads);

// Lets the context paint only within the area of its device.
void ClipToArea(CImageDC& dc, const QRect& area);

} // namespace BandPainter
