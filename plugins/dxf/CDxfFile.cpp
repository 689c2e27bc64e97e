#include "plugins/dxf/CDxfFile.h"

#include "platform/mfc/CFile.h"
#include "platform/mfc/CFileException.h"
#include "plugins/dxf/DxfNumber.h"
#include "plugins/dxf/MachineMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::string_view BinarySentinel("AutoCAD Binary DXF\r\n\x1A\0", 22);
// The file is read in steps of at most this, its known length first; what a
// file still being written adds after that comes in small steps.
constexpr std::size_t ReadChunk = std::size_t{1} << 24;
constexpr std::size_t GrowthChunk = std::size_t{1} << 16;

// A drawing's file runs to a hundred megabytes: the huge pages inside its
// buffer are offered to the system, as faulting it in page by page costs
// more than reading it.
void AdviseHugePages(char* data, std::size_t bytes) {
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(HugePage - 1);
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

// The share of the machine's memory a drawing's file may have: an open
// holds about six times the file at its peak (a drawing of a million objects
// in 91 MB, 550 MB), so a sixteenth keeps it within about a third.
constexpr std::size_t MemoryShare = 16;

} // namespace

std::size_t CDxfFile::ReadLimit() {
    const auto offsets = static_cast<std::size_t>(std::numeric_limits<LONG>::max());
    const std::size_t memory = MachineMemory();
    return memory == 0 ? offsets : std::min(memory / MemoryShare, offsets);
}

std::optional<CDxfFile> CDxfFile::Load(const char* path, std::size_t limit, ULONGLONG* tooLong) {
    if (tooLong) {
        *tooLong = 0;
    }
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
        return std::nullopt;
    }
    const auto refuse = [tooLong](ULONGLONG length) {
        if (tooLong) {
            *tooLong = length;
        }
        return std::nullopt;
    };
    try {
        const ULONGLONG fileLength = file.GetLength();
        if (fileLength > limit) {
            return refuse(fileLength);
        }
        const auto length = static_cast<std::size_t>(fileLength);
        std::string bytes;
        bytes.reserve(length + GrowthChunk);
        AdviseHugePages(bytes.data(), bytes.capacity());
        std::size_t used = 0;
        for (;;) {
            std::size_t chunk = used < length ? std::min(length - used, ReadChunk) : GrowthChunk;
            // A byte beyond the limit tells a file that grew past it.
            if (limit - used < chunk) {
                chunk = limit - used + 1;
            }
            bytes.resize(used + chunk);
            const UINT got = file.Read(bytes.data() + used, static_cast<UINT>(chunk));
            used += got;
            if (used > limit) {
                return refuse(used);
            }
            if (got < chunk) {
                break;
            }
        }
        bytes.resize(used);
        return CDxfFile(std::move(bytes));
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

bool CDxfFile::IsBinary() const {
    return std::string_view(m_bytes).starts_with(BinarySentinel);
}

bool CDxfFile::ReadLine(std::string_view& line) {
    if (m_position >= m_bytes.size()) {
        return false;
    }
    const auto begin = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position);
    const auto end = std::find_if(begin, m_bytes.end(), IsLineEnd);
    line = std::string_view(&*begin, static_cast<std::size_t>(end - begin));
    const std::size_t lineStart = m_position;
    m_position += line.size();
    if (end == m_bytes.end()) {
        m_bytesRead += m_position - lineStart;
        return true;
    }
    if (!m_terminatorLearned) {
        LearnTerminator(end);
    }
    if (m_terminatorLength > 0) {
        m_position = std::min(m_position + m_terminatorLength, m_bytes.size());
    } else {
        const bool crLf = *end == '\r' && end + 1 != m_bytes.end() && end[1] == '\n';
        m_position += crLf ? 2 : 1;
    }
    m_bytesRead += m_position - lineStart;
    return true;
}

bool CDxfFile::IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

void CDxfFile::LearnTerminator(std::string::const_iterator end) {
    m_terminatorLearned = true;
    // A lone CR after LF would otherwise read as an empty line and shift
    // every group.
    if (std::string_view(&*end, static_cast<std::size_t>(m_bytes.cend() - end)).starts_with("\n\r"))
        m_terminatorLength = 2;
}

bool CDxfFile::ReadGroup(CDxfGroup& group) {
    m_groupStart = m_position;
    std::string_view code;
    std::string_view value;
    if (!ReadLine(code) || !ReadLine(value)) {
        return false;
    }
    if (!m_broken && !IsNumber(code)) {
        m_broken = m_groupStart;
    }
    group.code = DxfToInt(code);
    group.value = value;
    return true;
}

// Blanks around the digits and a sign before them, as writers pad codes.
bool CDxfFile::IsNumber(std::string_view code) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!code.empty() && blank(code.front())) {
        code.remove_prefix(1);
    }
    while (!code.empty() && blank(code.back())) {
        code.remove_suffix(1);
    }
    if (!code.empty() && (code.front() == '-' || code.front() == '+')) {
        code.remove_prefix(1);
    }
    return !code.empty() && std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t CDxfFile::BrokenLine() const {
    return m_broken ? LineOf(*m_broken) : 0;
}

// Lines end in LF, or in CR alone in a file without LF.
std::size_t CDxfFile::LineOf(std::size_t position) const {
    const std::string_view before = std::string_view(m_bytes).substr(0, position);
    const char end = m_bytes.find('\n') != std::string::npos ? '\n' : '\r';
    const auto ends = static_cast<std::size_t>(std::ranges::count(before, end));
    // A file's last line may lack its end.
    return before.empty() || before.back() != end || position < m_bytes.size() ? ends + 1 : ends;
}
