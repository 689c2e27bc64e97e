#pragma once
// DXF drawings crafted against the readers: splines of absurd degree and
// many costly curves, laid out as AutoCAD writes SPLINE entities, alone,
// in a block placed many times and as hatch edges, a drawing that places
// one picture file, and blocks that fan out over many levels.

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

// A HATCH of one loop of count spline edges of the degree, each over
// knotCount knots 0, 1, 2, ... with a weight for every control point.
inline std::string HatchOfSplineEdges(int count, int degree, int knotCount) {
    const int controlCount = knotCount - degree - 1;
    std::string text = "  0\nHATCH\n" + Group(5, "2C") + Group(100, "AcDbEntity") + Group(8, "0") +
                       Group(100, "AcDbHatch") + Group(10, "0.0") + Group(20, "0.0") +
                       Group(30, "0.0") + Group(210, "0.0") + Group(220, "0.0") +
                       Group(230, "1.0") + Group(2, "SOLID") + Group(70, "1") + Group(71, "0") +
                       Group(91, "1") + Group(92, "1") + Group(93, std::to_string(count));
    for (int edge = 0; edge < count; ++edge) {
        text += Group(72, "4") + Group(94, std::to_string(degree)) + Group(73, "1") +
                Group(74, "0") + Group(95, std::to_string(knotCount)) +
                Group(96, std::to_string(controlCount));
        for (int i = 0; i < knotCount; ++i)
            text += Group(40, std::to_string(i) + ".0");
        for (int i = 0; i < controlCount; ++i)
            text += Group(10, std::to_string(i) + ".0") +
                    Group(20, std::to_string(edge * 10 + (i % 2) * 5) + ".0") + Group(42, "1.0");
        text += Group(97, "0");
    }
    return text + Group(97, "0") + Group(75, "0") + Group(76, "1") + Group(98, "0");
}

// A drawing of one BLOCK "CURVE" holding the entities, placed count times
// side by side.
inline std::string BlockPlaced(const std::string& blockEntities, int count) {
    std::string text = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n" + Group(8, "0") +
                       Group(2, "CURVE") + Group(70, "0") + Group(10, "0.0") + Group(20, "0.0") +
                       Group(30, "0.0") + blockEntities + "  0\nENDBLK\n" + Group(8, "0") +
                       "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < count; ++i)
        text += "  0\nINSERT\n" + Group(5, std::to_string(1000 + i)) + Group(8, "0") +
                Group(2, "CURVE") + Group(10, std::to_string(i * 300) + ".0") + Group(20, "0.0") +
                Group(30, "0.0");
    return text + "  0\nENDSEC\n  0\nEOF\n";
}

inline std::string Line(int handle, int x) {
    return "  0\nLINE\n" + Group(5, std::to_string(handle)) + Group(8, "0") +
           Group(10, std::to_string(x) + ".0") + Group(20, "0.0") +
           Group(11, std::to_string(x + 1) + ".0") + Group(21, "1.0");
}

// Blocks F0 ... F<levels>, each placing the next fanOut times side by side
// and the last holding leafLines lines; F0 placed `placements` times, with
// one LINE beside unless told otherwise.
inline std::string BlockTree(int levels, int fanOut, int leafLines, int placements,
                             bool lineBeside = true) {
    const auto block = [](int level, const std::string& entities) {
        return "  0\nBLOCK\n" + Group(8, "0") + Group(2, "F" + std::to_string(level)) +
               Group(70, "0") + Group(10, "0.0") + Group(20, "0.0") + Group(30, "0.0") + entities +
               "  0\nENDBLK\n" + Group(8, "0");
    };
    const auto insert = [](int level, int x) {
        return "  0\nINSERT\n" + Group(8, "0") + Group(2, "F" + std::to_string(level)) +
               Group(10, std::to_string(x) + ".0") + Group(20, "0.0") + Group(30, "0.0");
    };
    std::string text = "  0\nSECTION\n  2\nBLOCKS\n";
    for (int level = 0; level < levels; ++level) {
        std::string inserts;
        for (int i = 0; i < fanOut; ++i)
            inserts += insert(level + 1, i);
        text += block(level, inserts);
    }
    std::string lines;
    for (int i = 0; i < leafLines; ++i)
        lines += Line(100 + i, i);
    text += block(levels, lines) + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" +
            (lineBeside ? Line(99, -2) : std::string());
    for (int i = 0; i < placements; ++i)
        text += insert(0, i * 10);
    return text + "  0\nENDSEC\n  0\nEOF\n";
}

inline std::string Drawing(const std::string& entities, const std::string& objects = "") {
    std::string text = "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n";
    if (!objects.empty())
        text += "  0\nSECTION\n  2\nOBJECTS\n" + objects + "  0\nENDSEC\n";
    return text + "  0\nEOF\n";
}

// A LINE and images of the file name, 16384 pixels a side, placed side by
// side through one IMAGEDEF.
inline std::string PictureDrawing(const std::string& fileName, int placements = 1) {
    std::string entities = "  0\nLINE\n" + Group(5, "29") + Group(8, "0") + Group(10, "0.0") +
                           Group(20, "0.0") + Group(11, "10.0") + Group(21, "5.0");
    for (int i = 0; i < placements; ++i)
        entities += "  0\nIMAGE\n" + Group(5, std::to_string(300 + i)) + Group(8, "0") +
                    Group(10, std::to_string(20 * i) + ".0") + Group(20, "0.0") +
                    Group(11, "0.001") + Group(21, "0.0") + Group(12, "0.0") + Group(22, "0.001") +
                    Group(13, "16384.0") + Group(23, "16384.0") + Group(340, "2B");
    const std::string definition =
        "  0\nIMAGEDEF\n" + Group(5, "2B") + Group(1, fileName) + Group(10, "16384.0");
    return Drawing(entities, definition);
}

} // namespace HostileDxf
