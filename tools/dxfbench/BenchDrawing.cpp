/*
 * Builds an ASCII DXF drawing of a given number of entities in memory and writes it to bench.dxf
 * in a temporary folder named after the process id. Entity cycles lines, circles and arcs over a
 * grid of 1000 columns, and Drawing wraps them in a header, a one-layer table and the entity
 * section. The destructor deletes the folder with the file.
 */
#include "tools/dxfbench/BenchDrawing.h"

#include "tools/dxfbench/DxfTextWriter.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// The entity's kind follows i % 3, its place follows a 1000-wide grid with a spacing of 3.0, and
// every seventh entity is on Walls. For example i = 2503 gives an arc at (1509, 6), and its handle
// is i + 0x100 written in hex.
void Entity(DxfTextWriter& out, std::size_t i) {
    const double x = static_cast<double>(i % 1000) * 3.0;
    const double y = static_cast<double>(i / 1000) * 3.0;
    const char* layer = i % 7 == 0 ? "Walls" : "0";
    switch (i % 3) {
    case 0:
        out.Group(0, "LINE");
        out.Handle(i + 0x100);
        out.Group(100, "AcDbEntity");
        out.Group(8, layer);
        out.Group(100, "AcDbLine");
        out.Group(10, x);
        out.Group(20, y);
        out.Group(30, 0.0);
        out.Group(11, x + 2.5);
        out.Group(21, y + 1.25);
        out.Group(31, 0.0);
        break;
    case 1:
        out.Group(0, "CIRCLE");
        out.Handle(i + 0x100);
        out.Group(100, "AcDbEntity");
        out.Group(8, layer);
        out.Group(62, "3");
        out.Group(100, "AcDbCircle");
        out.Group(10, x);
        out.Group(20, y);
        out.Group(30, 0.0);
        out.Group(40, 1.2);
        break;
    default:
        out.Group(0, "ARC");
        out.Handle(i + 0x100);
        out.Group(100, "AcDbEntity");
        out.Group(8, layer);
        out.Group(100, "AcDbCircle");
        out.Group(10, x);
        out.Group(20, y);
        out.Group(30, 0.0);
        out.Group(40, 1.1);
        out.Group(100, "AcDbArc");
        out.Group(50, static_cast<double>(i % 360));
        out.Group(51, static_cast<double>((i + 100) % 360));
        break;
    }
}

// The header extents of 0 to 3000 cover the 1000 columns times 3.0. The layer table defines Walls
// only, and the other entities sit on layer 0.
std::string Drawing(std::size_t entities) {
    DxfTextWriter out;
    out.HeaderSection(0.0, 3000.0);
    out.Group(0, "SECTION");
    out.Group(2, "TABLES");
    out.Group(0, "TABLE");
    out.Group(2, "LAYER");
    out.Group(0, "LAYER");
    out.Group(2, "Walls");
    out.Group(62, "1");
    out.Group(6, "CONTINUOUS");
    out.Group(0, "ENDTAB");
    out.Group(0, "ENDSEC");
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
    for (std::size_t i = 0; i < entities; ++i) {
        Entity(out, i);
    }
    out.Group(0, "ENDSEC");
    out.Group(0, "EOF");
    return out.Text();
}

} // namespace

// The process id in the folder name keeps concurrent runs from sharing one file.
BenchDrawing::BenchDrawing(std::size_t entities)
    : m_folder(std::filesystem::temp_directory_path() /
               ("dxfbench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_folder);
    m_path = m_folder / "bench.dxf";
    const std::string text = Drawing(entities);
    std::ofstream file(m_path, std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A single check after the write catches an open or write failure, and m_bytes is set only
    // after a write that succeeded.
    if (!file) {
        throw std::runtime_error("cannot write " + m_path.string());
    }
    m_bytes = text.size();
}

// The error_code overload keeps the destructor from throwing when removal fails.
BenchDrawing::~BenchDrawing() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}
