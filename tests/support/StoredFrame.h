#pragma once
// An image frame as an own drawing holds it, with its picture file stored
// under a name of the caller's choosing: names a file on Windows may have (a
// hundred Japanese characters, more than this system takes) and names no
// file has at all. The program itself stores only names of files it read.

#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Cp932.h"
#include "platform/win/WinTypes.h"

#include <QBuffer>
#include <QImage>

#include <array>
#include <vector>

// A hundred Japanese characters and the extension: 204 bytes and more in
// CP932, which Windows takes for a file name, and 304 and more in UTF-8,
// more than the 255 bytes this system takes.
inline CString LongStoredName(const char* extension) {
    return CString(Cp932::FromQStringExact(QString(100, QChar(0x753B)) + extension).value());
}

// A BMP file of a picture of that size whose pixels follow the seed.
inline std::vector<BYTE> PatternBmp(int width, int height, int seed) {
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             qRgb((x * 7 + seed) % 256, (y * 13 + seed / 256) % 256, seed % 97));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

class StoredFrame : public CObject {
public:
    StoredFrame(CString storedName, std::vector<BYTE> file)
        : m_storedName(std::move(storedName)), m_file(std::move(file)) {}

    // Written as the frame class of schema 2.
    const CRuntimeClass* GetRuntimeClass() const override {
        static const CRuntimeClass frameClass{"CRukIFrame", static_cast<int>(sizeof(StoredFrame)),
                                              VERSIONABLE_SCHEMA | 2, nullptr, nullptr};
        return &frameClass;
    }

    void Serialize(CArchive& ar) override {
        const std::array<POINT, 4> corners{{{0, 0}, {0, 3000}, {4000, 3000}, {4000, 0}}};
        ar << static_cast<WORD>(corners.size());
        for (const POINT& corner : corners)
            ar << static_cast<LONG>(m_place.x + corner.x)
               << static_cast<LONG>(m_place.y + corner.y);
        ar << CString("0") << BYTE{0} << CString() << BYTE{0};
        ar << m_storedName << static_cast<LONG>(m_file.size());
        ar.Write(m_file.data(), static_cast<UINT>(m_file.size()));
    }

    // Where the frame's first corner lies.
    POINT m_place{0, 0};

private:
    CString m_storedName;
    std::vector<BYTE> m_file;
};

// An own drawing of these frames, as the Windows program writes one; false
// when the file cannot be made.
inline bool WriteOwnDrawing(const char* path, std::vector<StoredFrame>& frames) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return false;
    CArchive ar(&file, CArchive::store);
    ar.Write("RukD", 4);
    ar << 0x10010u << 0 << 0 << 1000 << 1 << 1000;
    // No line types, no layer states.
    ar << WORD(0) << WORD(0);
    ar << static_cast<WORD>(frames.size());
    for (StoredFrame& frame : frames)
        ar.WriteObject(&frame);
    ar.Close();
    return true;
}
