#pragma once
// How far the variable parts of a hatch record reach, so that a reader can
// step from one to the next. Every size is checked against the record.

#include "por/PorRecord.h"
#include "por/PorRecords.h"

#include <cstddef>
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
template <typename Visit> void PorWalkHatchEdges(const PorRecord& hatch, Visit&& visit) {
    const auto loops = hatch.Get(PorHatch::LoopCount);
    std::size_t offset = PorHatch::FixedSize;
    for (LONG loop = 0; loops && loop < *loops; ++loop) {
        const auto head = hatch.Part(offset);
        const auto edges = head ? head->Get(PorHatchLoop::EdgeCount) : std::nullopt;
        if (!edges) {
            return;
        }
        offset += PorHatchLoop::HeadSize;
        for (LONG i = 0; i < *edges; ++i) {
            const auto edge = hatch.Part(offset);
            const auto size = edge ? PorHatchEdgeSize(*edge) : std::nullopt;
            if (!size) {
                return;
            }
            visit(*edge, offset, *size);
            offset += *size;
        }
    }
}
