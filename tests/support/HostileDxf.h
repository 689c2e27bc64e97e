#pragma once
// DXF drawings crafted against the readers: splines of absurd degree and
// many costly curves, laid out as AutoCAD writes SPLINE entities, and a
// drawing that places one picture file.

#include <string>

namespace HostileDxf {

inline std::string Group(int code, const std::string& value) {
    std::string code3 = std::to_string(code);
    code3.insert(0, code3.size() < 3 ? 3 - code3.size() : 0, ' ');
    return code3 + "\n" + value + "\n";
}

// A SPLINE of the degree over knots 0, 1, 2, ... and control points
// zigzagging along x.
inline std::string Spline(const std::string& handle, int degree, int knotCount, int controlCount) {
    std::string text = "  0\nSPLINE\n" + Group(5, handle) + Group(100, "AcDbEntity") +
                       Group(8, "0") + Group(100, "AcDbSpline") + Group(70, "8") +
                       Group(71, std::to_string(degree)) + Group(72, std::to_string(knotCount)) +
                       Group(73, std::to_string(controlCount)) + Group(74, "0");
    for (int i = 0; i < knotCount; ++i)
        text += Group(40, std::to_string(i) + ".0");
    for (int i = 0; i < controlCount; ++i)
        text += Group(10, std::to_string(i) + ".0") + Group(20, i % 2 ? "5.0" : "0.0") +
                Group(30, "0.0");
    return text;
}

// count curves of the degree, each over knotCount knots.
inline std::string Splines(int count, int degree, int knotCount) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += Spline(std::to_string(100 + i), degree, knotCount, knotCount - degree - 1);
    return text;
}

inline std::string Drawing(const std::string& entities, const std::string& objects = "") {
    std::string text = "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n";
    if (!objects.empty())
        text += "  0\nSECTION\n  2\nOBJECTS\n" + objects + "  0\nENDSEC\n";
    return text + "  0\nEOF\n";
}

// A LINE and one IMAGE of the file name, 16384 pixels a side, with its
// IMAGEDEF.
inline std::string PictureDrawing(const std::string& fileName) {
    const std::string line = "  0\nLINE\n" + Group(5, "29") + Group(8, "0") + Group(10, "0.0") +
                             Group(20, "0.0") + Group(11, "10.0") + Group(21, "5.0");
    const std::string image = "  0\nIMAGE\n" + Group(5, "2A") + Group(8, "0") + Group(10, "0.0") +
                              Group(20, "0.0") + Group(11, "0.001") + Group(21, "0.0") +
                              Group(12, "0.0") + Group(22, "0.001") + Group(13, "16384.0") +
                              Group(23, "16384.0") + Group(340, "2B");
    const std::string definition =
        "  0\nIMAGEDEF\n" + Group(5, "2B") + Group(1, fileName) + Group(10, "16384.0");
    return Drawing(line + image, definition);
}

} // namespace HostileDxf
