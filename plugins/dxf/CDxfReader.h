#pragma once
// One conversion of a DXF file into a POR block: walks the file's sections,
// hands each to its reader and assembles the block. A reader serves exactly
// one conversion.

#include "image/CPictureFiles.h"
#include "platform/win/WinTypes.h"
#include "plugins/dxf/CDxfBlockList.h"
#include "plugins/dxf/CDxfCurveBudget.h"
#include "plugins/dxf/CDxfEntityReader.h"
#include "plugins/dxf/CDxfEntityStyle.h"
#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfHeader.h"
#include "plugins/dxf/CDxfInsertEmitter.h"
#include "plugins/dxf/CDxfLayerTable.h"
#include "plugins/dxf/CDxfLineTypeTable.h"
#include "plugins/dxf/CDxfPrimitiveEmitter.h"
#include "plugins/dxf/CDxfProgress.h"
#include "plugins/dxf/CDxfStyleTables.h"
#include "plugins/dxf/CDxfTextDecoder.h"
#include "plugins/dxf/CDxfTextEmitter.h"
#include "plugins/dxf/CPorStream.h"

#include <cstddef>
#include <string>
#include <string_view>

class CDxfReader {
public:
    // The progress window may be null; pictureBudget bounds the bytes of
    // all the pictures placed in the drawing, fileLimit those of the file,
    // placementBudget what the block references place.
    explicit CDxfReader(
        HWND progressWindow, std::size_t pictureBudget = CPictureFiles::DefaultBudget,
        std::size_t fileLimit = CDxfFile::ReadLimit(),
        CDxfInsertEmitter::Copies placementBudget = CDxfInsertEmitter::DefaultBudget());
    CDxfReader(const CDxfReader&) = delete;
    CDxfReader& operator=(const CDxfReader&) = delete;

    // The POR block of the file at the CP932 path, as an unlocked global
    // memory block the caller owns; null when the file cannot be read, is
    // binary DXF or yields no records. Escape ends the reading early and
    // what was read is converted, even when that is nothing yet: the user
    // stopped it, so it is no failure. Block references placed beyond the
    // budget are cut, and the header says so.
    HGLOBAL GetPORData(const char* path);
    // Why GetPORData or Convert gave nothing, in CP932, in words the user can
    // act on; empty when the file could not be opened. With a drawing, where
    // a file that ends early ends; else empty.
    const std::string& ErrorText() const { return m_errorText; }
    // The file's text is let go once read, before the block is made.
    HGLOBAL Convert(CDxfFile file);
    // The bytes the last conversion read, each time it read them.
    std::size_t BytesRead() const { return m_bytesRead; }

private:
    // False when the file ends before its EOF: it was cut short.
    bool ReadSections(CDxfFile& file);
    // Why a file that was read to its end gave nothing to draw.
    std::string WhyNothing(const CDxfFile& file, bool cutShort) const;
    // The line a file cut short ends on, or the first it is broken on.
    static std::string WhereItEnds(const CDxfFile& file);
    void ReadSection(std::string_view name, CDxfFile& file);
    void ReadEntities(CDxfFile& file);

    std::size_t m_fileLimit;
    std::string m_errorText;
    std::size_t m_bytesRead = 0;
    bool m_sawSection = false;
    CDxfProgress m_progress;
    CDxfHeader m_header;
    CDxfTextDecoder m_decoder;
    CDxfLayerTable m_layers;
    CDxfLineTypeTable m_lineTypes;
    CDxfStyleTables m_styles;
    CDxfBlockList m_blocks;
    CPorStream m_drawing;
    CDxfCurveBudget m_curves;
    CDxfPrimitiveEmitter m_emitter;
    CDxfEntityStyle m_style;
    CDxfInsertEmitter m_inserts;
    CDxfTextEmitter m_texts;
    CPictureFiles m_pictures;
    CDxfEntityReader m_entities;
};
