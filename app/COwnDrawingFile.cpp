/*
 * Writes and reads the program's own drawing file: the header, scale, scale mode and unit, then
 * the line types, layers and entities. Read gathers it all into an OwnDrawing and lets
 * CObjectListReader check the lists; the document changes only after Finish accepts them. Fields
 * an older version lacks keep the document's current values.
 */
#include "app/COwnDrawingFile.h"

#include "app/CCommonDoc.h"
#include "app/CDocFileHeader.h"
#include "app/CFileReadProgress.h"
#include "app/CObjectListReader.h"
#include "entities/CLineType.h"
#include "entities/CRukEntity.h"
#include "entities/CRukLayer.h"
#include "entities/EntityKinds.h"
#include "platform/mfc/CArchive.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The scale is stored as a whole number of thousandths: 1.2345 is written as trunc(1234.5) = 1234
// and read back as 1.234.
constexpr double kScaleStep = 1000.0;

// What a file gave, kept apart until all of it is read.
struct OwnDrawing {
    double scale = 1.0;
    int scaleMode = 1;
    UINT unit = 1000;
    std::vector<CObject*> lineTypes;
    std::vector<CObject*> layers;
    std::vector<CObject*> objects;
};

// Accept tests for the lists: an object of another class makes the reader throw badClass at once.
bool IsLineType(const CObject* object) {
    return dynamic_cast<const CLineType*>(object) != nullptr;
}

bool IsLayer(const CObject* object) {
    return dynamic_cast<const CRukLayer*>(object) != nullptr;
}

bool IsEntity(const CObject* object) {
    return dynamic_cast<const CRukEntity*>(object) != nullptr;
}

} // namespace

void COwnDrawingFile::Write(CArchive& ar, CCommonDoc& document) {
    CDocFileHeader::Write(ar, CDocFileHeader::kOwnDrawingMagic, CDocFileHeader::kOwnDrawingVersion);
    ar << static_cast<int>(std::trunc(document.m_scale * kScaleStep)) << document.m_scaleMode
       << static_cast<int>(document.m_unit);
    document.m_lineTypes.Serialize(ar);
    document.m_layers.Store(ar);
    document.m_objects.Serialize(ar);
}

void COwnDrawingFile::Read(CArchive& ar, CCommonDoc& document, HWND progress) {
    CFileReadProgress reading(progress, *ar.GetFile());
    const UINT version = CDocFileHeader::Read(ar, CDocFileHeader::kOwnDrawingMagic);
    OwnDrawing drawing;
    drawing.scale = document.m_scale;
    drawing.scaleMode = document.m_scaleMode;
    drawing.unit = document.m_unit;
    if (version >= kScaleVersion) {
        int scale = 0;
        ar >> scale >> drawing.scaleMode;
        drawing.scale = scale / kScaleStep;
    }
    if (version >= kUnitVersion) {
        int unit = 0;
        ar >> unit;
        drawing.unit = static_cast<UINT>(unit);
    }
    CObjectListReader lists(ar, &reading);
    // The lists come in the order Write stores them; a version without a list skips it, and its
    // vector stays empty.
    if (version >= kLineTypesVersion)
        lists.Read(drawing.lineTypes, IsLineType);
    if (version >= kLayersVersion)
        lists.Read(drawing.layers, IsLayer);
    lists.Read(drawing.objects, IsEntity);
    lists.Finish();

    document.m_scale = drawing.scale;
    document.m_scaleMode = drawing.scaleMode;
    document.m_unit = drawing.unit;
    for (CObject* lineType : drawing.lineTypes)
        document.m_lineTypes.AddTail(lineType);
    // Called after all the line types are added, so it sees the ones read.
    document.BuildLinePatterns();
    // The stored layers count only as states.
    for (CObject* stored : drawing.layers) {
        // The unique_ptr frees each stored layer once its name and visibility are copied into the
        // drawing layers.
        const std::unique_ptr<CRukLayer> layer(static_cast<CRukLayer*>(stored));
        document.m_drawingLayers.Add(layer->m_name, layer->m_visible);
    }
    for (CObject* read : drawing.objects) {
        auto* object = static_cast<CRukEntity*>(read);
        // Groups also go to the top objects; every entity is passed to AddRecordEntity.
        if (object->GetKind() == kKindGroup)
            document.m_topObjects.AddTail(object);
        document.AddRecordEntity(object);
    }
}
