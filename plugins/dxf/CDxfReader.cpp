#include "plugins/dxf/CDxfReader.h"

#include "platform/mfc/Cp932.h"
#include "platform/win/PathFunctions.h"
#include "plugins/dxf/CDxfBlocksReader.h"
#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfHeaderReader.h"
#include "plugins/dxf/CDxfInfiniteLineClipper.h"
#include "plugins/dxf/CDxfObjectsReader.h"
#include "plugins/dxf/CDxfPorWriter.h"
#include "plugins/dxf/CDxfTablesReader.h"
#include "por/PorCount.h"
#include "por/PorRecords.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t Megabyte = std::size_t{1} << 20;

// The text of a refusal, from UTF-8.
std::string Said(const std::string& text) {
    return Cp932::FromUtf8(text.c_str());
}

// The file's length against the limit, the file's megabytes rounded up and
// the limit's down, so that the one never reads as within the other.
std::string TooLongText(ULONGLONG length, std::size_t limit) {
    return Said("ファイルが大きすぎるため読み込めません（" +
                std::to_string(length / Megabyte + (length % Megabyte != 0 ? 1 : 0)) +
                " MB、上限 " + std::to_string(limit / Megabyte) + " MB）。");
}

} // namespace

CDxfReader::CDxfReader(HWND progressWindow, std::size_t pictureBudget, std::size_t fileLimit,
                       CDxfInsertEmitter::Copies placementBudget)
    : m_fileLimit(fileLimit), m_progress(progressWindow), m_emitter(m_header, &m_curves),
      m_style(m_layers, m_lineTypes), m_inserts(m_header, m_blocks, placementBudget, &m_curves),
      m_texts(m_header), m_pictures(pictureBudget),
      m_entities(m_emitter, m_style, m_decoder, m_inserts, m_styles, m_texts, m_pictures) {
    m_inserts.StopOn(m_progress);
}

HGLOBAL CDxfReader::GetPORData(const char* path) {
    if (!path)
        return nullptr;
    m_entities.SetFolder(GetFileDir(path).str());
    ULONGLONG tooLong = 0;
    auto file = CDxfFile::Load(path, m_fileLimit, &tooLong);
    if (tooLong > 0) {
        m_errorText = TooLongText(tooLong, m_fileLimit);
    }
    return file ? Convert(std::move(*file)) : nullptr;
}

HGLOBAL CDxfReader::Convert(CDxfFile file) {
    if (file.IsBinary()) {
        m_errorText = Said("バイナリ形式の DXF ファイルは読み込めません。"
                           "ASCII 形式の DXF で保存し直してください。");
        return nullptr;
    }
    // What a file cut short lost cannot be counted: it counts as one item,
    // and the header says so.
    const bool cutShort = !ReadSections(file);
    m_bytesRead = file.BytesRead();
    if (cutShort) {
        m_errorText = WhereItEnds(file);
    }
    CDxfInfiniteLineClipper::Clip(m_drawing, m_header.scale);
    // A file that yields nothing drawable gives no drawing. One the user
    // stopped gives what was read, even when that is nothing yet: a
    // cancelled conversion is no read error.
    if (m_drawing.ByteCount() == 0 && !m_progress.Cancelled()) {
        m_errorText = WhyNothing(file, cutShort);
        return nullptr;
    }
    // The text is about as large as the block.
    file = CDxfFile(std::string());
    const LONG partial = (cutShort ? PorHeader::EndsEarly : 0) |
                         (m_inserts.BeyondBudget() > 0 ? PorHeader::PlacesTooMuch : 0) |
                         (m_inserts.NestingCut() > 0 ? PorHeader::NestsTooDeep : 0);
    return CDxfPorWriter::Write(m_header,
                                PorCount(m_pictures.LeftOut() + m_curves.LeftOut() +
                                         m_inserts.LeftOut() + (cutShort ? 1 : 0)),
                                partial, m_lineTypes, m_layers, m_drawing);
}

std::string CDxfReader::WhyNothing(const CDxfFile& file, bool cutShort) const {
    if (m_inserts.BeyondBudget() > 0 && m_inserts.CutForRecords()) {
        return Said("ブロックの配置で描く要素が多すぎて保持できないため読み込めません"
                    "（保持できる要素は " +
                    std::to_string(m_inserts.Budget().records) + " 個までです）。");
    }
    // The memory or the paint the elements would take, not their number.
    if (m_inserts.BeyondBudget() > 0) {
        return Said("ブロックの配置で描く要素が多すぎて保持できないため読み込めません。");
    }
    if (m_inserts.NestingCut() > 0) {
        return Said("ブロックが終わりなく入れ子になっているため、描ける要素がありません。");
    }
    if (!m_sawSection) {
        return Said("DXF の図面ではありません（SECTION がありません）。");
    }
    if (cutShort) {
        return WhereItEnds(file);
    }
    return Said("図面に表示できる要素がありません。");
}

std::string CDxfReader::WhereItEnds(const CDxfFile& file) {
    if (const std::size_t line = file.BrokenLine(); line > 0) {
        return Said(std::to_string(line) +
                    " 行目でファイルが壊れています（グループコードが数値ではありません）。");
    }
    return Said("ファイルが " + std::to_string(file.LineCount()) +
                " 行目で途中で終わっています（終わりの印 EOF がありません）。");
}

bool CDxfReader::ReadSections(CDxfFile& file) {
    m_progress.Start(file.GetLength());
    CDxfGroup group;
    while (m_progress.Poll(file.GetPosition())) {
        if (!file.ReadGroup(group)) {
            return false;
        }
        if (group.Is(0, "EOF")) {
            return true;
        }
        if (!group.Is(0, "SECTION")) {
            continue;
        }
        m_sawSection = true;
        // The section's name is the code-2 group right after SECTION.
        if (!file.ReadGroup(group)) {
            return false;
        }
        if (group.code == 2) {
            ReadSection(group.value, file);
        } else {
            file.UngetGroup();
        }
    }
    // Escape: the user asked for what was read so far.
    return true;
}

void CDxfReader::ReadSection(std::string_view name, CDxfFile& file) {
    if (name == "HEADER") {
        CDxfHeaderReader::Read(file, m_progress, m_header);
        m_decoder.SetUtf8(m_header.utf8);
        m_decoder.SetCodePage(m_header.codePage);
    } else if (name == "TABLES") {
        CDxfTablesReader(file, m_decoder, m_layers, m_lineTypes, m_styles).Read();
    } else if (name == "BLOCKS") {
        CDxfBlocksReader(file, m_progress, m_decoder, m_entities, m_blocks).Read();
    } else if (name == "ENTITIES") {
        ReadEntities(file);
    } else if (name == "OBJECTS") {
        CDxfObjectsReader(file, m_progress, m_decoder, m_drawing).Read();
    }
    // The sections the conversion does not use are
    // skipped group by group by the section loop.
}

void CDxfReader::ReadEntities(CDxfFile& file) {
    const DPOINT origin{0.0, 0.0};
    CDxfGroup group;
    while (m_progress.Poll(file.GetPosition()) && file.ReadGroup(group)) {
        if (group.code != 0) {
            continue;
        }
        if (group.value == "ENDSEC") {
            return;
        }
        if (group.value == "SECTION" || group.value == "EOF") {
            // The section lost its end: what follows belongs to the section loop.
            file.UngetGroup();
            return;
        }
        // An entity without a reader is skipped group by group by this loop.
        m_entities.Read(group.value, file, m_drawing, origin);
    }
}
