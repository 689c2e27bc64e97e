#pragma once
// A TIFF file opened through libtiff for writing a picture of a given
// layout, as the tests write the files they read back.

#include <tiffio.h>

#include <cstdint>
#include <string>

namespace imagetest {

struct TiffLayout {
    uint32_t width;
    uint32_t height;
    uint16_t samples;
    uint16_t bits;
    uint16_t photometric;
    uint16_t compression = COMPRESSION_NONE;
};

// The samples of a pixel stand side by side; null when the file cannot be
// made. The caller sets strips or tiles and closes the file.
inline TIFF* OpenTiff(const std::string& path, const TiffLayout& layout) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return nullptr;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, layout.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, layout.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    return tiff;
}

} // namespace imagetest
