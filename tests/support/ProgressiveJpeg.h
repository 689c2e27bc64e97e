#pragma once
// A progressive JPEG as Qt's writer makes it: a small colour or grey
// gradient whose scans each refine the whole picture.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <vector>

namespace imagetest {

inline std::vector<unsigned char> ProgressiveJpeg(int width, int height, bool grey) {
    QImage picture(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    return {bytes.begin(), bytes.end()};
}

} // namespace imagetest
