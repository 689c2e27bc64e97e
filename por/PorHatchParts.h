#pragma once
// How far the variable parts of a hatch record reach, so that a reader can
// step from one to the next. Every size is checked against the record.

#include "por/PorRecord.h"

#include <cstddef>
#include <functional>
#include <optional>

// The bytes of the edge at the start of the part; nothing for an unknown
// edge type, whose length cannot be known, or one that runs past the record.
std::optional<std::size_t> PorHatchEdgeSize(const PorRecord& edge);

// The bytes of the pattern line at the start of the part; nothing when its
// dashes run past the record.
std::optional<std::size_t> PorHatchLineSize(const PorRecord& line);

// Hands each boundary edge of the hatch, loop after loop, to visit with its
// byte offset in the record and its size. The walk ends at the first loop
// head or edge whose size cannot be known: nothing after it can be found.
void PorWalkHatchEdges(
    const PorRecord& hatch,
    const std::function<void(const PorRecord& edge, std::size_t offset, std::size_t size)>& visit);
