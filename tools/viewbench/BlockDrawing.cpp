/*
 * Writes DXF drawings of many short lines for a view benchmark, in one of two forms: each line
 * written directly, or the same lines reached through block placements. WritePlacements puts the
 * lines on a square grid, and WriteNested builds blocks of blocks in which each level holds fanOut
 * copies of the next. Both forms put the lines at the same positions. DrawingFile streams the text
 * through DxfTextWriter, flushing every kChunk entities, so only about a chunk of text is held in
 * memory at once.
 */
#include "tools/viewbench/BlockDrawing.h"

#include "tools/dxfbench/DxfTextWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Grid spacing, and the step between copies at the innermost nested level.
constexpr double kCell = 10.0;
constexpr const char* kLayer = "0";
// Entities written between two flushes of the text to the file.
constexpr std::size_t kChunk = 20000;

struct Offset {
    double x;
    double y;
};

// Writes a drawing's text to its file in chunks, handing out the entities'
// handles.
class DrawingFile {
public:
    // trunc replaces any earlier file. The header goes first, with extents from 0 to side on both
    // axes.
    DrawingFile(const std::filesystem::path& path, double side)
        : m_file(path, std::ios::binary | std::ios::trunc) {
        m_out.HeaderSection(0.0, side);
    }

    DxfTextWriter& Out() { return m_out; }

    // An 8 by 3 segment starting at the given corner, within a 10 by 10 cell.
    void Line(Offset at) {
        m_out.Group(0, "LINE");
        NextHandle();
        m_out.Group(8, kLayer);
        Point(10, at.x, at.y);
        Point(11, at.x + 8.0, at.y + 3.0);
    }
    void Insert(const std::string& block, Offset at) {
        m_out.Group(0, "INSERT");
        NextHandle();
        m_out.Group(8, kLayer);
        m_out.Group(2, block);
        Point(10, at.x, at.y);
    }
    void BeginSection(const char* name) {
        m_out.Group(0, "SECTION");
        m_out.Group(2, name);
    }
    void EndSection() { m_out.Group(0, "ENDSEC"); }
    // Block base point at the origin, so an INSERT at a point places the block's contents relative
    // to that point.
    void BeginBlock(const std::string& name) {
        m_out.Group(0, "BLOCK");
        m_out.Group(8, kLayer);
        m_out.Group(2, name);
        m_out.Group(70, 0);
        Point(10, 0.0, 0.0);
    }
    void EndBlock() {
        m_out.Group(0, "ENDBLK");
        m_out.Group(8, kLayer);
    }

    // Writes EOF, flushes what is left and closes. The stream state after close reports whether
    // any write or the close failed.
    bool Finish() {
        m_out.Group(0, "EOF");
        Flush();
        m_file.close();
        return static_cast<bool>(m_file);
    }

private:
    void Point(int code, double x, double y) {
        m_out.Group(code, x);
        m_out.Group(code + 10, y);
    }
    // Handles count up from 0x100 across LINE and INSERT entities only. Every 20000th entity
    // triggers a flush.
    void NextHandle() {
        m_out.Handle(0x100 + m_entities);
        if (++m_entities % kChunk == 0)
            Flush();
    }
    // Take empties the writer, so memory does not grow with the drawing.
    void Flush() {
        const std::string text = m_out.Take();
        m_file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    std::ofstream m_file;
    DxfTextWriter m_out;
    std::size_t m_entities = 0;
};

// The corners of a square grid of that many cells, row by row.
std::vector<Offset> Grid(std::size_t cells) {
    // Columns are ceil(sqrt(cells)), at least 1 so that zero cells do not divide by zero. For
    // example 10 cells gives 4 columns, and cell 9 sits at (10, 20).
    const auto columns =
        static_cast<std::size_t>(std::max(1.0, std::ceil(std::sqrt(static_cast<double>(cells)))));
    std::vector<Offset> corners;
    corners.reserve(cells);
    for (std::size_t i = 0; i < cells; ++i)
        corners.push_back(Offset{static_cast<double>(i % columns) * kCell,
                                 static_cast<double>(i / columns) * kCell});
    return corners;
}

// The nesting: level 0 is the drawing, levels 1 to L the blocks, the last
// holding the line. Each level lays out its F copies of the next in a row,
// across and up in turn, so that the lines cover a square-ish area.
class Nesting {
public:
    // Works from the innermost level out, growing the covered size along alternating axes. With
    // levels = 2 and fanOut = 3, level 1 steps (10, 0) and widens to 30, and level 0 steps (0, 10)
    // and heightens to 30, so the side is 30.
    Nesting(int levels, int fanOut) : m_levels(levels), m_fanOut(fanOut), m_steps(levels) {
        Offset size{kCell, kCell};
        for (int level = levels - 1; level >= 0; --level) {
            const bool across = (levels - level) % 2 == 1;
            m_steps[level] = across ? Offset{size.x, 0.0} : Offset{0.0, size.y};
            (across ? size.x : size.y) *= fanOut;
        }
        m_side = std::max(size.x, size.y);
    }

    double Side() const { return m_side; }
    static std::string BlockName(int level) { return "N" + std::to_string(level); }

    // Where the level places its copies of the next.
    std::vector<Offset> Copies(int level) const {
        std::vector<Offset> copies;
        for (int i = 0; i < m_fanOut; ++i)
            copies.push_back(Offset{i * m_steps[level].x, i * m_steps[level].y});
        return copies;
    }

    // Hands every line's corner in the drawing to visit, in the order the
    // placements put them.
    template <typename Visit> void ForEachLine(Visit visit) const { Walk(0, Offset{0, 0}, visit); }

private:
    // Recurses once per level and visits at the depth equal to the level count, so it makes fanOut
    // to the power of levels calls to visit.
    template <typename Visit> void Walk(int level, Offset at, Visit& visit) const {
        if (level == m_levels) {
            visit(at);
            return;
        }
        for (const Offset copy : Copies(level))
            Walk(level + 1, Offset{at.x + copy.x, at.y + copy.y}, visit);
    }

    int m_levels;
    int m_fanOut;
    // One step per level from 0 to levels - 1.
    std::vector<Offset> m_steps;
    double m_side = 0;
};

} // namespace

// The side matches Grid's column count: 10 placements give 4 columns and a side of 40. The placed
// form defines block B holding one line and inserts it at each corner, and the other form writes a
// line at each corner.
bool BlockDrawing::WritePlacements(const std::filesystem::path& path, std::size_t placements,
                                   Form form) {
    const std::vector<Offset> corners = Grid(placements);
    const double side = std::ceil(std::sqrt(static_cast<double>(placements))) * kCell;
    DrawingFile file(path, side);
    const std::string block = "B";
    if (form == Form::Placed) {
        file.BeginSection("BLOCKS");
        file.BeginBlock(block);
        file.Line(Offset{0, 0});
        file.EndBlock();
        file.EndSection();
    }
    file.BeginSection("ENTITIES");
    for (const Offset corner : corners) {
        if (form == Form::Placed)
            file.Insert(block, corner);
        else
            file.Line(corner);
    }
    file.EndSection();
    return file.Finish();
}

// The placed form writes blocks N1 to N<levels>, where the last holds the line and each other
// holds fanOut inserts of the next, and the entities are fanOut inserts of N1. The direct form
// writes all fanOut to the power of levels lines.
bool BlockDrawing::WriteNested(const std::filesystem::path& path, int levels, int fanOut,
                               Form form) {
    const Nesting nesting(levels, fanOut);
    DrawingFile file(path, nesting.Side());
    if (form == Form::Placed) {
        file.BeginSection("BLOCKS");
        for (int level = 1; level <= levels; ++level) {
            file.BeginBlock(Nesting::BlockName(level));
            if (level == levels)
                file.Line(Offset{0, 0});
            else
                for (const Offset copy : nesting.Copies(level))
                    file.Insert(Nesting::BlockName(level + 1), copy);
            file.EndBlock();
        }
        file.EndSection();
    }
    file.BeginSection("ENTITIES");
    if (form == Form::Placed)
        for (const Offset copy : nesting.Copies(0))
            file.Insert(Nesting::BlockName(1), copy);
    else
        nesting.ForEachLine([&file](Offset at) { file.Line(at); });
    file.EndSection();
    return file.Finish();
}
