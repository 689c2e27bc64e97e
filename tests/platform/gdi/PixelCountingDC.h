#pragma once
// A context on an image that counts the pixels of every picture it is
// handed to paint, upright or turned: what a paint converted.

#include "platform/gdi/CImageDC.h"

#include <cstdint>

class PixelCountingDC : public CImageDC {
public:
    explicit PixelCountingDC(QImage& image) : CImageDC(image) {}
    PixelCountingDC(QImage& image, const QRect& part) : CImageDC(image, part) {}

    std::uint64_t converted = 0;

protected:
    BOOL OnBlt(const QRectF& target, const QImage& source, QPainter::CompositionMode mode,
               bool smooth) override {
        converted += Pixels(source);
        return CImageDC::OnBlt(target, source, mode, smooth);
    }
    BOOL OnBltTurned(const QTransform& placement, const QImage& source,
                     QPainter::CompositionMode mode, bool smooth) override {
        converted += Pixels(source);
        return CImageDC::OnBltTurned(placement, source, mode, smooth);
    }

private:
    static std::uint64_t Pixels(const QImage& image) {
        return static_cast<std::uint64_t>(image.width()) *
               static_cast<std::uint64_t>(image.height());
    }
};
