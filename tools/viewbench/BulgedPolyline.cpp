/*
 * Builds the polyline as DXF text with DxfTextWriter and writes it to the file in pieces. The
 * order is a header sized to the grid, one POLYLINE, a VERTEX for each point, then SEQEND and the
 * end of the file. Every kChunk vertices the writer's text goes out to the file, so the text held
 * never grows with the vertex count.
 */
#include "tools/viewbench/BulgedPolyline.h"

#include "tools/dxfbench/DxfTextWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace {

constexpr double kCell = 10.0;
// tan(340° / 4): 33 arc points at the conversion's 10° steps.
constexpr double kBulge = 11.430052302761343;
// Vertices written between two flushes of the text to the file.
constexpr std::size_t kChunk = 20000;

// Moves the writer's text into the file. A failed write only sets the stream's state, which Write
// checks once, after the close.
void Flush(DxfTextWriter& out, std::ofstream& file) {
    const std::string text = out.Take();
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

bool BulgedPolyline::Write(const std::filesystem::path& path, std::size_t vertices) {
    // The side is ceil(sqrt(vertices)) with a floor of one: 20000 vertices give 142 columns and
    // 141 rows, and 0 vertices still give one column.
    const auto columns = static_cast<std::size_t>(
        std::max(1.0, std::ceil(std::sqrt(static_cast<double>(vertices)))));
    const double side = static_cast<double>(columns) * kCell;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    DxfTextWriter out;
    out.HeaderSection(-kCell, side + kCell);
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
    out.Group(0, "POLYLINE");
    out.Group(8, "0");
    // Group 66 set to 1 says vertices follow, and a flag of 0 leaves the polyline open.
    out.Group(66, 1);
    out.Group(70, 0);
    for (std::size_t i = 0; i < vertices; ++i) {
        const std::size_t row = i / columns;
        // Even rows run left to right and odd rows right to left, so each step to the next row is
        // one cell straight up.
        const std::size_t column = row % 2 == 0 ? i % columns : columns - 1 - i % columns;
        out.Group(0, "VERTEX");
        out.Group(8, "0");
        out.Group(10, static_cast<double>(column) * kCell);
        out.Group(20, static_cast<double>(row) * kCell);
        // Arcs to either side in turn keep the line within its rows.
        out.Group(42, i % 2 == 0 ? kBulge : -kBulge);
        // Flushes after vertex 19999, 39999 and so on.
        if (i % kChunk == kChunk - 1)
            Flush(out, file);
    }
    out.Group(0, "SEQEND");
    out.Group(8, "0");
    out.Group(0, "ENDSEC");
    out.Group(0, "EOF");
    Flush(out, file);
    file.close();
    // The stream is closed before it is tested, so a failure while the close flushes makes Write
    // return false.
    return static_cast<bool>(file);
}
