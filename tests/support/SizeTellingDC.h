#pragma once

#include "platform/gdi/CImageDC.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

// A context on an image, held to a part of it as a band of a paint is,
// that tells the size of every picture it copies.
class SizeTellingDC : public CImageDC {
public:
    SizeTellingDC(QImage& image, const QRect& part) : CImageDC(image, part) {}
    std::vector<QSize> copied;

protected:
    BOOL OnBlt(const QRectF& target, const QImage& source, QPainter::CompositionMode mode,
               bool smooth) override {
        copied.push_back(source.size());
        return CImageDC::OnBlt(target, source, mode, smooth);
    }
};
