/*
 * Keeps a writer's bytes in a global memory block that stays locked while the writer owns it, and
 * grows the block through Reserve on each Append or Prepend. There are three ways out. Fit trims
 * the block the writer keeps, ToGlobalBlock hands over a copy and ReleaseGlobalBlock hands over
 * the block itself. The last two round to whole GrowthStep steps, not to the writer's own step.
 */
#include "por/PorBlockWriter.h"

#include "platform/win/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT;

} // namespace

// The other writer is left with no block, so it cannot free the one this writer now owns.
PorBlockWriter::PorBlockWriter(PorBlockWriter&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)), m_data(std::exchange(other.m_data, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0)), m_size(std::exchange(other.m_size, 0)),
      m_step(other.m_step) {}

PorBlockWriter& PorBlockWriter::operator=(PorBlockWriter&& other) noexcept {
    if (this != &other) {
        GlobalFree(m_block);
        m_block = std::exchange(other.m_block, nullptr);
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_size = std::exchange(other.m_size, 0);
        m_step = other.m_step;
    }
    return *this;
}

PorBlockWriter::~PorBlockWriter() {
    GlobalFree(m_block);
}

std::size_t PorBlockWriter::StepsFor(std::size_t size, std::size_t step) {
    // Rounds up to a multiple of step, which must not be 0. Example: 5000 with 4096 gives 8192,
    // and 0 gives 0.
    return (size + step - 1) / step * step;
}

void PorBlockWriter::Reserve(std::size_t size) {
    if (size <= m_capacity)
        return;
    // Growing by half again keeps the copies of a long conversion few;
    // the block may be moved, never its handle.
    const std::size_t capacity = StepsFor(std::max(size, m_capacity + m_capacity / 2), m_step);
    if (!m_block) {
        m_block = GlobalAlloc(kBlockFlags, capacity);
    } else {
        // The reallocation may move the block, so it is unlocked first. On failure the block is
        // locked again, so m_data and the records stand as before the bad_alloc.
        GlobalUnlock(m_block);
        if (!GlobalReAlloc(m_block, capacity, kBlockFlags)) {
            m_data = static_cast<BYTE*>(GlobalLock(m_block));
            throw std::bad_alloc();
        }
    }
    m_data = static_cast<BYTE*>(GlobalLock(m_block));
    if (!m_data)
        throw std::bad_alloc();
    m_capacity = capacity;
}

void PorBlockWriter::Append(std::span<const BYTE> bytes) {
    if (bytes.empty())
        return;
    Reserve(m_size + bytes.size());
    std::memcpy(m_data + m_size, bytes.data(), bytes.size());
    m_size += bytes.size();
}

void PorBlockWriter::Prepend(std::span<const BYTE> bytes) {
    if (bytes.empty())
        return;
    Reserve(m_size + bytes.size());
    // The old and new places of the data overlap, so memmove is needed here.
    std::memmove(m_data + bytes.size(), m_data, m_size);
    std::memcpy(m_data, bytes.data(), bytes.size());
    m_size += bytes.size();
}

// A new block of the data's size, not a smaller size asked of the old one:
// the room given back is then one whole piece, which the next writer's
// first step takes again.
void PorBlockWriter::Fit() {
    if (m_capacity == m_size)
        return;
    HGLOBAL fitted = nullptr;
    BYTE* data = nullptr;
    if (m_size != 0) {
        fitted = GlobalAlloc(kBlockFlags, m_size);
        data = static_cast<BYTE*>(GlobalLock(fitted));
        if (!data) {
            GlobalFree(fitted);
            return;
        }
        std::memcpy(data, m_data, m_size);
    }
    GlobalFree(m_block);
    m_block = fitted;
    m_data = data;
    m_capacity = m_size;
}

HGLOBAL PorBlockWriter::ToGlobalBlock() const {
    if (m_size == 0)
        return nullptr;
    // GMEM_ZEROINIT leaves the bytes past the data, up to the step, zero.
    HGLOBAL block = GlobalAlloc(kBlockFlags, StepsFor(m_size));
    if (!block)
        return nullptr;
    std::memcpy(GlobalLock(block), m_data, m_size);
    GlobalUnlock(block);
    return block;
}

HGLOBAL PorBlockWriter::ReleaseGlobalBlock() {
    if (m_size == 0)
        return nullptr;
    // The block is handed over at the size a copy would have.
    GlobalUnlock(m_block);
    // On failure the block is locked again and the writer is unchanged. On success the members are
    // cleared, so the destructor does not free the block handed over.
    if (!GlobalReAlloc(m_block, StepsFor(m_size), kBlockFlags)) {
        m_data = static_cast<BYTE*>(GlobalLock(m_block));
        return nullptr;
    }
    m_data = nullptr;
    m_capacity = 0;
    m_size = 0;
    return std::exchange(m_block, nullptr);
}
