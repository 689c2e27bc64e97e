/*
 * Assembles an ASCII DXF through DxfTextWriter in a fixed order: header, the line-type and layer
 * tables, the one block, then the entities. Text goes to the file every kChunk entities and once
 * more at the end. WriteDrawing holds that frame and takes the entity writer as a parameter. Write
 * passes Entity, which cycles six kinds over 20 layers, and WriteLines passes a lambda around Line
 * that puts entity i on layer i modulo the layer count. Both place entity i in a cell of a square
 * grid of 10-unit cells.
 */
#include "tools/viewbench/MixedDrawing.h"

#include "tools/dxfbench/DxfTextWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::size_t kMixedLayers = 20;
constexpr double kCell = 10.0;
constexpr const char* kBlockName = "MARK";
// Entities written between two flushes of the text to the file.
constexpr std::size_t kChunk = 20000;

// "L" and the number, with as many digits as the last layer's (two at least).
std::string LayerName(std::size_t index, std::size_t layers) {
    // The first snprintf only counts the digits of the last index. With 20 layers, "19" gives 2
    // digits and names L00 to L19. With 1000 layers, "999" gives L000 to L999.
    const int digits = std::max(2, std::snprintf(nullptr, 0, "%zu", layers - 1));
    // Room for "L", every digit a size_t can have, and the terminator.
    char name[32];
    std::snprintf(name, sizeof name, "L%0*zu", digits, index % layers);
    return name;
}

// Writes one DASHED line type, a pattern 3 units long made of a dash of 2 and a gap of 1 (negative
// length), and then the layers.
void Tables(DxfTextWriter& out, std::size_t layers) {
    out.Group(0, "SECTION");
    out.Group(2, "TABLES");
    out.Group(0, "TABLE");
    out.Group(2, "LTYPE");
    out.Group(0, "LTYPE");
    out.Group(2, "DASHED");
    out.Group(70, 0);
    out.Group(3, "Dashed __ __ __");
    out.Group(72, 65);
    out.Group(73, 2);
    out.Group(40, 3.0);
    out.Group(49, 2.0);
    out.Group(49, -1.0);
    out.Group(0, "ENDTAB");
    out.Group(0, "TABLE");
    out.Group(2, "LAYER");
    for (std::size_t i = 0; i < layers; ++i) {
        out.Group(0, "LAYER");
        out.Group(2, LayerName(i, layers));
        out.Group(70, 0);
        // Layer colours run 1 to 7 in turn.
        out.Group(62, static_cast<int>(i % 7) + 1);
        // Layers 5, 15, 25 and so on are dashed; of the 20 mixed layers these are L05 and L15.
        out.Group(6, i % 10 == 5 ? "DASHED" : "CONTINUOUS");
    }
    out.Group(0, "ENDTAB");
    out.Group(0, "ENDSEC");
}

// The block: a cross in a circle, 4 units across.
void Blocks(DxfTextWriter& out) {
    out.Group(0, "SECTION");
    out.Group(2, "BLOCKS");
    // The block's base point is the origin. It holds a circle of radius 2 and the two lines from
    // (-2, -2) to (2, 2) and from (-2, 2) to (2, -2).
    out.Group(0, "BLOCK");
    out.Group(8, "0");
    out.Group(2, kBlockName);
    out.Group(70, 0);
    out.Group(10, 0.0);
    out.Group(20, 0.0);
    out.Group(30, 0.0);
    out.Group(0, "CIRCLE");
    out.Group(8, "0");
    out.Group(10, 0.0);
    out.Group(20, 0.0);
    out.Group(30, 0.0);
    out.Group(40, 2.0);
    for (const double sign : {1.0, -1.0}) {
        out.Group(0, "LINE");
        out.Group(8, "0");
        out.Group(10, -2.0);
        out.Group(20, -2.0 * sign);
        out.Group(30, 0.0);
        out.Group(11, 2.0);
        out.Group(21, 2.0 * sign);
        out.Group(31, 0.0);
    }
    out.Group(0, "ENDBLK");
    out.Group(8, "0");
    out.Group(0, "ENDSEC");
}

// Writes x under the code and y under code + 10, as in 10/20 or 11/21.
void Point(DxfTextWriter& out, int code, double x, double y) {
    out.Group(code, x);
    out.Group(code + 10, y);
}

// Entity i is of kind i % 6 and sits in cell i of the grid. Its layer is i / 6 modulo 20, so
// entities 0 to 5 share L00, 114 to 119 are on L19, and 120 is back on L00.
void Entity(DxfTextWriter& out, std::size_t i, std::size_t columns) {
    const double x = static_cast<double>(i % columns) * kCell;
    const double y = static_cast<double>(i / columns) * kCell;
    static constexpr const char* kTypes[] = {"LINE",       "CIRCLE", "ARC",
                                             "LWPOLYLINE", "TEXT",   "INSERT"};
    const std::size_t kind = i % std::size(kTypes);
    out.Group(0, kTypes[kind]);
    // Handles start at 0x100 and rise by one per entity, so each is unique.
    out.Handle(i + 0x100);
    out.Group(8, LayerName(i / std::size(kTypes), kMixedLayers));
    switch (kind) {
    case 0:
        Point(out, 10, x, y);
        // Each line runs 8 across and 3 to 7 up, depending on i % 5.
        Point(out, 11, x + 8.0, y + 3.0 + static_cast<double>(i % 5));
        break;
    case 1:
        Point(out, 10, x + 5.0, y + 5.0);
        // Radii go from 1.5 to 4.5 in half steps.
        out.Group(40, 1.5 + static_cast<double>(i % 7) * 0.5);
        break;
    case 2:
        Point(out, 10, x + 5.0, y + 5.0);
        out.Group(40, 4.0);
        // Each arc spans 120 degrees and its start moves with i: i = 300 starts at 300 and ends at
        // 60.
        out.Group(50, static_cast<double>(i % 360));
        out.Group(51, static_cast<double>((i + 120) % 360));
        break;
    case 3:
        // Four vertices. The closed flag alternates with i, and all four points are written under
        // code 10/20.
        out.Group(90, 4);
        out.Group(70, static_cast<int>(i % 2));
        Point(out, 10, x + 1.0, y + 1.0);
        Point(out, 10, x + 9.0, y + 2.0);
        Point(out, 10, x + 8.0, y + 9.0);
        Point(out, 10, x + 2.0, y + 7.0);
        break;
    case 4: {
        Point(out, 10, x + 1.0, y + 4.0);
        out.Group(40, 2.5);
        std::string text("T");
        // Entity 1004 reads "T4", since i is taken modulo 1000.
        text += std::to_string(i % 1000);
        out.Group(1, text);
        break;
    }
    default:
        // Places MARK at the middle of the cell, turned by i % 90 degrees.
        out.Group(2, kBlockName);
        Point(out, 10, x + 5.0, y + 5.0);
        out.Group(50, static_cast<double>(i % 90));
        break;
    }
}

// The same line as Entity's first kind, but every index is a line and its layer is i modulo
// layers.
void Line(DxfTextWriter& out, std::size_t i, std::size_t columns, std::size_t layers) {
    const double x = static_cast<double>(i % columns) * kCell;
    const double y = static_cast<double>(i / columns) * kCell;
    out.Group(0, "LINE");
    out.Handle(i + 0x100);
    out.Group(8, LayerName(i, layers));
    Point(out, 10, x, y);
    Point(out, 11, x + 8.0, y + 3.0 + static_cast<double>(i % 5));
}

// The file with the given layers and entities, each written by entity(out,
// index, columns of the grid).
template <typename WriteEntity>
bool WriteDrawing(const std::filesystem::path& path, std::size_t entities, std::size_t layers,
                  WriteEntity entity) {
    const auto columns = static_cast<std::size_t>(
        std::max(1.0, std::ceil(std::sqrt(static_cast<double>(entities)))));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    DxfTextWriter out;
    // The extent passed covers the grid, 0 to columns times the cell.
    out.HeaderSection(0.0, static_cast<double>(columns) * kCell);
    Tables(out, layers);
    Blocks(out);
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
    for (std::size_t i = 0; i < entities; ++i) {
        entity(out, i, columns);
        // Flushes after entity 19999, 39999 and so on. The rest, with the section's end and EOF,
        // is written below.
        if (i % kChunk == kChunk - 1) {
            const std::string text = out.Take();
            file.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    }
    out.Group(0, "ENDSEC");
    out.Group(0, "EOF");
    const std::string text = out.Take();
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    // Closed before the test, so a failure while the close flushes makes the result false.
    return static_cast<bool>(file);
}

} // namespace

bool MixedDrawing::Write(const std::filesystem::path& path, std::size_t entities) {
    return WriteDrawing(path, entities, kMixedLayers, Entity);
}

bool MixedDrawing::WriteLines(const std::filesystem::path& path, std::size_t lines,
                              std::size_t layers) {
    return WriteDrawing(path, lines, layers,
                        [layers](DxfTextWriter& out, std::size_t i, std::size_t columns) {
                            Line(out, i, columns, layers);
                        });
}
