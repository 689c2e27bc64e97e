/*
 * Loads a drawing into the document and saves the user's redlines beside it. A drawing can come
 * from a plug-in's POR block, a raster image, a metafile or the program's own file. A load starts
 * with BeginLoad, which clears the document, derives the sibling control, own-document and work
 * paths, and reads the redline control file. It ends with FinishLoad, which refits the extent,
 * files the redlines into their lists and refreshes the view. Import problems add up in the
 * "Untold" members until they are reported or dropped by ForgetUntold. WriteControlFile sets
 * m_saveAsControl so that Serialize writes the control file rather than the own drawing.
 */
#include "app/CZumeoDoc.h"

#include "app/CControlFileReader.h"
#include "app/CControlFileWriter.h"
#include "app/CConvertOnCloseDlg.h"
#include "app/CDocViewHook.h"
#include "app/COutputTarget.h"
#include "app/COwnDrawingFile.h"
#include "app/CPlugInReader.h"
#include "app/CPorBlockImport.h"
#include "app/CStatusProgress.h"
#include "app/CTextBoxPass.h"
#include "entities/CEntityFactory.h"
#include "entities/CRukEntity.h"
#include "entities/CRukGroup.h"
#include "entities/CRukIFrame.h"
#include "entities/CRukLayer.h"
#include "entities/CRukMFrame.h"
#include "entities/CRukSaveGroup.h"
#include "entities/EntityKinds.h"
#include "geometry/Geometry.h"
#include "platform/mfc/CArchive.h"
#include "platform/win/CDialogService.h"
#include "platform/win/CReplacingFile.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/PathFunctions.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <QStatusBar>

#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

// Lets the framework create this document from its runtime class, as CCommonDoc's dynamic-creation
// base.
IMPLEMENT_DYNCREATE(CZumeoDoc, CCommonDoc)

namespace {

// The logical span of a fitted view: the 16-bit coordinate limit, and a
// margin below it where the system's GDI works in 16 bits.
constexpr int kFitSpanNT = 32767;
constexpr int kFitSpan9x = 10000;

// CP932: "DLLのバージョンが不正です。[", "読み込みエラー", and "朱書きファイル
// を読み込めませんでした。ファイルはそのまま残します。".
constexpr const char* kVersionError =
    "\x44\x4C\x4C\x82\xCC\x83\x6F\x81\x5B\x83\x57\x83\x87"
    "\x83\x93\x82\xAA\x95\x73\x90\xB3\x82\xC5\x82\xB7\x81\x42\x5B";
constexpr const char* kReadError = "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x83\x47\x83\x89\x81\x5B";
constexpr const char* kControlUnread =
    "\x8E\xE9\x8F\x91\x82\xAB\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x93\xC7\x82\xDD\x8D\x9E"
    "\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42\x83\x74\x83\x40\x83\x43"
    "\x83\x8B\x82\xCD\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x8E\x63\x82\xB5\x82\xDC\x82\xB7\x81\x42";

// Control files before this version stored redlines in thousandths of a
// unit, whatever the drawing's unit.
constexpr UINT kUnitScaledVersion = 0x10007;
// Before this version, FileLoadedRedlines rebuilds the parts of a cloud markup.
constexpr UINT kCloudPartsVersion = 0x10010;
// Before this version, FileLoadedRedlines rebuilds the parts of the leader markups and of one
// other markup kind.
constexpr UINT kMarkupPartsVersion = 0x10011;
// Divisor of the old rescale: with a unit of 100 the factor is 100 / 1000 = 0.1.
constexpr UINT kStoredUnit = 1000;

// Child flags of a cut-out's outline and hole: they belong to the cut-out
// and are never top objects.
constexpr int kOutlineOfPath = 3;
constexpr int kHoleOfPath = 4;

// The POR block, locked while the records are read from it, freed on
// every way out.
struct BlockRelease {
    // Releases the lock that Bytes took before freeing the block, so holding a BlockHolder is
    // enough on every return path.
    void operator()(GlobalBlock* block) const {
        GlobalUnlock(block);
        GlobalFree(block);
    }
};
using BlockHolder = std::unique_ptr<GlobalBlock, BlockRelease>;

// Gives a view over the whole locked block, sized by GlobalSize. If the lock fails the span is
// empty, so the importer sees no bytes rather than a null pointer.
std::span<const BYTE> Bytes(GlobalBlock* block) {
    const auto* data = static_cast<const BYTE*>(GlobalLock(block));
    return data ? std::span<const BYTE>(data, GlobalSize(block)) : std::span<const BYTE>();
}

// Tells why the block of that drawing cannot be used.
void RefuseBlock(const CPorBlockImport& import, const CString& library, const CString& path) {
    // A version mismatch names the plug-in library in brackets; any other stop reason names the
    // drawing's display path.
    if (import.StopReason() == PorStopReason::BadVersion)
        AfxMessageBox(kVersionError + library + "]");
    else
        AfxMessageBox(kReadError + ("\n" + PathForDisplay(path)));
}

// Before this version a group's saved attributes were keyed by its block name.
constexpr UINT kGroupNameKeyVersion = 0x10007;

// Whether the control file is there and its bits allow no writing.
bool IsControlFileWriteProtected(const CZumeoDoc& document) {
    // Checks m_controlPath, not the drawing itself.
    return CReplacingFile::IsWriteProtected(document.m_controlPath.c_str());
}

// A read-only drawing, or a control file that allows no writing, keeps the
// redlines only under another name; the question says why.
bool AskToSaveElsewhere(const CZumeoDoc& document) {
    // The causes are tested in order: a drawing held elsewhere first, then a read-only drawing,
    // and otherwise the write-protected control file. Only a Yes answer returns true.
    const char* cause = document.IsHeldElsewhere()
                            ? "この図面は他で開かれているため朱書きデータを保存できません。\n"
                        : document.IsReadOnly()
                            ? "読み取り専用フォルダのため朱書きデータを保存できません。\n"
                            : "朱書きファイルは書き込みが禁止されているため"
                              "朱書きデータを保存できません。\n";
    return AfxMessageBox(CString::FromUtf8(cause) + CString::FromUtf8("名前を付けて保存しますか？"),
                         MB_YESNO) == IDYES;
}

// A name beside the control file that no file has yet: "<name>_2.zcd",
// "<name>_3.zcd" and so on.
CString FreeControlName(const CString& controlPath) {
    // Strips the extension and then probes upward from 2 until a name is free. For example, if
    // "plan_2.zcd" exists, the loop returns "plan_3.zcd". The loop has no other exit.
    const CString stem = ReplaceExtension(controlPath, "");
    for (int number = 2;; ++number) {
        CString suffix;
        suffix.Format("_%d.zcd", number);
        const CString candidate = stem + suffix;
        if (!FileExists(candidate))
            return candidate;
    }
}

// Outlines and holes are reached through their cut-out, so FileLoadedRedlines keeps them out of
// the top objects and the layers.
bool IsPathPart(const CRukEntity* object) {
    return object->m_childFlag == kOutlineOfPath || object->m_childFlag == kHoleOfPath;
}

// The leader markups: their parts are listed since kMarkupPartsVersion,
// and they carry a label and a leader.
// The markups whose text follows a font face of this machine.
bool HasFontFace(int kind) {
    return (kind >= MarkupKind(0x00) && kind <= MarkupKind(0x02)) || kind == MarkupKind(0x04) ||
           kind == MarkupKind(0x05);
}

// The same kind range also falls inside HasFontFace, so a leader markup gets both the
// character-set pass and the label pass.
bool IsLeaderMarkup(int kind) {
    return kind >= MarkupKind(0x00) && kind <= MarkupKind(0x02);
}

} // namespace

// Empties the document and forgets its path, so the view and layer bar show an empty, new
// document.
void CZumeoDoc::DropDrawing() {
    ClearContents();
    ResetDocument();
    SetPathName(CString());
    m_openState = kOpenNew;
    View().ShowLoadedDrawing();
    View().RefreshLayerBar();
}

// Drops the undo history with the contents and refreshes the undo menu to match. The partial flag
// is also cleared, so a later drawing can be converted again.
void CZumeoDoc::ClearContents() {
    CCommonDoc::ClearContents();
    m_partial = false;
    m_undo.RemoveAll();
    m_undo.UpdateMenu();
}

// Only a move that the base class accepted marks the redlines as changed.
BOOL CZumeoDoc::MoveToLayer(CRukEntity* object, const CString& name) {
    if (!CCommonDoc::MoveToLayer(object, name))
        return FALSE;
    m_redlineModified = 1;
    return TRUE;
}

// Returns what the cursor's Find gives for the draw-order list. FindInTopObjects does the same for
// the top-object list.
int CZumeoDoc::FindInDrawOrder(const CObject* object, CListCursor& cursor) const {
    return cursor.Find(m_drawOrder, object);
}

int CZumeoDoc::FindInTopObjects(const CObject* object, CListCursor& cursor) const {
    return cursor.Find(m_topObjects, object);
}

// An unknown layer name gives -1 without touching the cursor.
int CZumeoDoc::FindInLayer(const CObject* object, const CString& layerName,
                           CListCursor& cursor) const {
    const CRukLayer* layer = FindLayer(layerName);
    return layer ? cursor.Find(layer->m_entities, object) : -1;
}

// Copies the selection (the given list, or m_selection when that is null) into out in drawing
// order. The children of the selected markups are added at every depth. Items in the draw order
// come first, in that order, followed by the selected items that are not in the draw order, in
// selection order.
void CZumeoDoc::GetSelectionInOrder(CObList& out, const CObList* selection) const {
    const CObList& source = selection ? *selection : m_selection;
    out.RemoveAll();
    std::unordered_set<const CObject*> members;
    std::vector<const CRukEntity*> markups;
    for (POSITION position = source.GetHeadPosition(); position;) {
        const auto* object = static_cast<const CRukEntity*>(source.GetNext(position));
        members.insert(object);
        if (IsMarkup(object))
            markups.push_back(object);
    }
    // With no markups selected there are no children to add, so the selection is copied as it
    // stands.
    if (markups.empty()) {
        for (POSITION position = source.GetHeadPosition(); position;)
            out.AddTail(source.GetNext(position));
        return;
    }
    // Works as a stack. insert().second is false for an object already seen, so each child is
    // pushed at most once, and a markup reached twice is not walked again.
    while (!markups.empty()) {
        const CRukEntity* markup = markups.back();
        markups.pop_back();
        for (POSITION position = markup->GetHeadPosition(); position;) {
            const CRukEntity* child = markup->GetNext(position);
            if (child && members.insert(child).second && IsMarkup(child))
                markups.push_back(child);
        }
    }
    // The full draw order is collected here so that the last pass adds only the selected objects
    // that the first pass could not have placed. For example, with selection {A, M}, where M's
    // child is C and the draw order is [C, M], the result is [C, M, A].
    std::unordered_set<const CObject*> redlines;
    for (POSITION position = m_drawOrder.GetHeadPosition(); position;) {
        CObject* object = m_drawOrder.GetNext(position);
        redlines.insert(object);
        if (members.count(object))
            out.AddTail(object);
    }
    for (POSITION position = source.GetHeadPosition(); position;) {
        CObject* object = source.GetNext(position);
        if (!redlines.count(object))
            out.AddTail(object);
    }
}

// Tells whether the window mapping equals what a fit would set. The box is the visible one when
// any layer is hidden, and the top objects' box otherwise. Its larger side is scaled to the span.
// For example, a 2000x1000 box on NT gives a factor of 32767/2000, which yields 32767x16383. An
// empty document or a zero side keeps the raw box size. The origin must also be (0, 0).
bool CZumeoDoc::IsFitView(SIZE windowExtent, POINT origin, BOOL windowsNT) const {
    bool anyHidden = false;
    for (POSITION position = m_layers.GetHeadPosition(); position && !anyHidden;)
        anyHidden = static_cast<const CRukLayer*>(m_layers.GetNext(position))->m_visible == 0;
    const CDocExtent box = anyHidden ? VisibleBox() : TopObjectsBox();
    LONG width = TruncInt(static_cast<double>(box.Width()));
    LONG height = TruncInt(static_cast<double>(box.Height()));
    if (!m_objects.IsEmpty() && box.LargerSide() != 0) {
        const double factor =
            (windowsNT ? kFitSpanNT : kFitSpan9x) / static_cast<double>(box.LargerSide());
        width = TruncInt(static_cast<double>(box.Width()) * factor);
        height = TruncInt(static_cast<double>(box.Height()) * factor);
    }
    return windowExtent.cx == width && windowExtent.cy == height && origin.x == 0 && origin.y == 0;
}

// ---- Import through a plug-in

int CZumeoDoc::ImportByPlugin(const CString& library, const CString& path) {
    // Uses the one path both as the file to read and as the document's path.
    return Import(library, path, path);
}

int CZumeoDoc::ImportByPluginAs(const CString& library, const CString& filePath,
                                const CString& documentPath) {
    return Import(library, filePath, documentPath);
}

int CZumeoDoc::ImportJwcDrawing(const CString& path) {
    return ImportByPlugin(kJwcLibrary, path);
}

int CZumeoDoc::ImportSxfDrawing(const CString& path) {
    return ImportByPlugin(kSxfLibrary, path);
}

// m_readingStopped describes only the latest import. If the plug-in returns no block, the reader
// tells whether the user stopped it, and the open drawing stays untouched.
int CZumeoDoc::Import(const CString& library, const CString& filePath,
                      const CString& documentPath) {
    m_readingStopped = false;
    CPlugInReader reader(m_statusBar);
    HGLOBAL block = reader.GetPORData(library, filePath, documentPath);
    if (!block) {
        m_readingStopped = reader.Stopped();
        return 0;
    }
    m_cutShortWhereUntold = reader.Note();
    return ImportBlock(block, library, filePath, documentPath, reader.Stopped());
}

// The holder owns the block from the first line, so each return frees it. Run reports whether the
// analysis was stopped; ORing in the plug-in's stop keeps either stop. The Untold counters and
// flags are added to rather than replaced, so several imports before one report are all counted.
int CZumeoDoc::ImportBlock(HGLOBAL porBlock, const CString& library, const CString& filePath,
                           const CString& documentPath, bool stopped) {
    const BlockHolder block(porBlock);
    const CPorBlockImport import(Bytes(block.get()));
    if (import.Refused()) {
        RefuseBlock(import, library, documentPath);
        return 0;
    }
    // Stopped before any object was read: the open drawing stays, and the
    // new one's work file is not taken.
    if (stopped && !import.HasObjects()) {
        m_readingStopped = true;
        return 0;
    }
    BeginLoad(documentPath);
    // A stop stops the analysis too: what the plug-in read is handed over
    // no further than a press during the analysis would let it.
    stopped =
        import.Run(*this, CPorBlockImport::Mode::Import, Settings(), m_statusBar, block.get(),
                   stopped ? CPorBlockImport::Escape::Stopped : CPorBlockImport::Escape::Stops) ||
        stopped;
    // The line patterns are built before FinishLoad refits the extent and redraws the view.
    BuildLinePatterns();
    SetPathName(documentPath);
    FinishLoad(kOpenImported);
    m_partial = stopped || import.PlacesTooMuch() || import.CutShort();
    m_readingStopped = stopped;
    m_leftOutUntold += import.LeftOut();
    m_cutShortUntold = m_cutShortUntold || import.CutShort();
    m_placesTooMuchUntold = m_placesTooMuchUntold || import.PlacesTooMuch();
    m_nestsTooDeepUntold = m_nestsTooDeepUntold || import.NestsTooDeep();
    return 1;
}

// With partOpen, two more lines say that only part of the drawing is shown and that it cannot be
// converted.
void CZumeoDoc::TellStopped(const CString& name, bool partOpen) {
    const char* said = partOpen ? "の読み込みを中止しました。\n"
                                  "読み込んだ図面の一部だけを表示します。\n"
                                  "一部だけの図面はZumeoのオリジナルデータに変換できません。"
                                : "の読み込みを中止しました。";
    AfxMessageBox(CString::FromUtf8("「") + PathForDisplay(name) + CString::FromUtf8("」") +
                      CString::FromUtf8(said),
                  MB_ICONINFORMATION);
}

// Builds a single message box from the non-empty sections: the early end, placements beyond
// capacity, the no-conversion note, nesting too deep, and the count of unread items. When nothing
// applies, nothing is shown.
void CZumeoDoc::TellLeftOut(std::size_t count, const CString& cutShortName,
                            const CString& tooMuchName, const CString& cutShortWhere,
                            const CString& tooDeepName) {
    CString text;
    if (!cutShortName.IsEmpty()) {
        text = CString::FromUtf8("「") + PathForDisplay(cutShortName) + CString::FromUtf8("」は") +
               (cutShortWhere.IsEmpty()
                    ? CString::FromUtf8(
                          "ファイルが途中で終わっています（終わりの印 EOF がありません）。")
                    : cutShortWhere) +
               CString::FromUtf8("\n読み込めたところまでを表示します。");
        // The early end is one of the items counted.
        count = count > 0 ? count - 1 : 0;
    }
    // Each section after the first starts on a new line.
    if (!tooMuchName.IsEmpty()) {
        text += CString::FromUtf8(text.IsEmpty() ? "「" : "\n「") + PathForDisplay(tooMuchName) +
                CString::FromUtf8("」はブロックの配置で、保持できるより多くの要素を描いています。\n"
                                  "保持できるところまでを表示します。");
    }
    // The no-conversion note follows only the early-end and too-many sections, which are the ones
    // that make a drawing partial.
    if (!text.IsEmpty())
        text += CString::FromUtf8("\n一部だけの図面はZumeoのオリジナルデータに変換できません。");
    if (!tooDeepName.IsEmpty()) {
        // The nesting limit is shown twice: once as the depth exceeded and once as the depth that
        // is shown.
        const std::string levels = std::to_string(PorInsert::MaxNesting);
        text +=
            CString::FromUtf8(text.IsEmpty() ? "「" : "\n「") + PathForDisplay(tooDeepName) +
            CString::FromUtf8(("」はブロックを " + levels +
                               " 段より深く入れ子にしているか、ブロックが自身を置いています。\n" +
                               levels + " 段までを表示します。")
                                  .c_str());
    }
    // After the early-end decrement, a count of 1 becomes 0, so a file whose only problem was its
    // early end gets no count line.
    if (count > 0) {
        const std::string line =
            "図面の " + std::to_string(count) + " 個の要素を読み込めませんでした。";
        text += text.IsEmpty() ? CString::FromUtf8(line.c_str())
                               : CString::FromUtf8(("\n" + line).c_str());
    }
    if (!text.IsEmpty())
        AfxMessageBox(text);
}

// Adds a plug-in drawing to the open one. There is no BeginLoad, so the path, the control file,
// the open state and the redline-modified flag stay as they are. m_partial can only grow here. The
// escape result of Run is not used.
int CZumeoDoc::MergeByPlugin(const CString& library, const CString& path) {
    CPlugInReader reader(m_statusBar);
    const BlockHolder block(reader.GetPORData(library, path));
    if (!block)
        return 0;
    m_cutShortWhereUntold = reader.Note();
    const CPorBlockImport import(Bytes(block.get()));
    if (import.Refused()) {
        RefuseBlock(import, library, path);
        return 0;
    }
    // Each merge decides its own layer; a plain import never has one.
    m_importLayerName.Empty();
    import.Run(*this, CPorBlockImport::Mode::Merge, Settings(), m_statusBar, block.get());
    // Cleared again so that later AddRecordEntity calls from other loads do not keep putting
    // entities on the merge's layer.
    m_importLayerName.Empty();
    m_leftOutUntold += import.LeftOut();
    m_cutShortUntold = m_cutShortUntold || import.CutShort();
    m_placesTooMuchUntold = m_placesTooMuchUntold || import.PlacesTooMuch();
    m_nestsTooDeepUntold = m_nestsTooDeepUntold || import.NestsTooDeep();
    m_partial = m_partial || import.PlacesTooMuch() || import.CutShort();
    // The merged drawing's own line types draw with their dashes too.
    BuildLinePatterns();
    // Refits, redraws and recalculates the markup sizes as FinishLoad would, but leaves out the
    // other steps of FinishLoad.
    RefitExtent();
    View().ShowLoadedDrawing();
    View().RefreshLayerBar();
    RecalcMarkupSizes(Settings());
    return 1;
}

// ---- Raster images and metafiles

int CZumeoDoc::OpenRaster(const CString& path) {
    return OpenRasterAs(path, path);
}

// The raw pointer stays valid because OpenBaseFrame runs the lambda while it still owns the frame
// that was moved into it.
int CZumeoDoc::OpenRasterAs(const CString& filePath, const CString& documentPath) {
    auto frame = std::make_unique<CRukIFrame>();
    CRukIFrame* image = frame.get();
    return OpenBaseFrame(std::move(frame), filePath, documentPath, [&] {
        return image->LoadImageFileEx(filePath.c_str(), POINT{0, 0}, 0, 0) != 0;
    });
}

int CZumeoDoc::OpenMetafile(const CString& path) {
    auto frame = std::make_unique<CRukMFrame>();
    CRukMFrame* metafile = frame.get();
    return OpenBaseFrame(std::move(frame), path, path,
                         [&] { return metafile->LoadMetaFile(path.c_str()) != 0; });
}

// A missing file returns 0 before anything is cleared, so the open drawing stays. The current
// layer name is saved around BeginLoad, so the picture lands on the layer that was current before
// the load.
int CZumeoDoc::OpenBaseFrame(std::unique_ptr<CRukEntity> frame, const CString& filePath,
                             const CString& documentPath, const std::function<bool()>& load) {
    if (filePath.IsEmpty() || !FileExists(filePath))
        return 0;
    const CString layer = m_curLayerName;
    BeginLoad(documentPath);
    m_curLayerName = layer;
    frame->SetLayerName(layer);
    // On failure the frame is still owned here and is deleted on return.
    if (!load()) {
        AfxMessageBox(kReadError + ("\n" + PathForDisplay(documentPath)));
        return 0;
    }
    SetPathName(documentPath);
    // From here the document owns the entity.
    CRukEntity* filed = frame.release();
    AddEntity(filed);
    AddToLayer(filed);
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    filed->GetExtents(&minX, &minY, &maxX, &maxY);
    ExtendExtent(minX, minY, maxX, maxY);
    // The paper takes the picture's size. For example, extents from (0, 0) to (800, 600) give an
    // 800x600 paper.
    m_paperSize = SIZE{maxX - minX, maxY - minY};
    FinishLoad(kOpenBaseImage);
    return 1;
}

// ---- The own files

void CZumeoDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (m_saveAsControl) {
            BuildSaveGroups();
            CControlFileWriter::Write(ar, *this);
        } else {
            COwnDrawingFile::Write(ar, *this);
        }
        return;
    }
    const CString path = ar.GetFile()->GetFilePath();
    if (path != m_controlPath) {
        // Gone before a failed read is reported.
        CStatusProgress progress(m_statusBar);
        progress.ShowInPane(0, CStatusProgress::kReading, 0);
        COwnDrawingFile::Read(ar, *this, progress.GetSafeHwnd());
        return;
    }
    // The control file reader reads all or nothing, from the file itself.
    if (CControlFileReader::Read(path, *this) == CControlFileReader::Result::Failed)
        AfxThrowArchiveException(CArchiveException::genericException, path.c_str());
}

// Only files for which GetFileKind returns 1 are opened. BeginLoad runs before the framework reads
// the file, so the redlines are in first. m_ownDocPath is set to the opened file, so a later save
// goes back to it.
BOOL CZumeoDoc::OnOpenDocument(const char* pathName) {
    const CString path(pathName);
    if (!FileExists(path))
        return FALSE;
    if (GetFileKind(path) != 1) {
        AfxMessageBox(kReadError + ("\n" + PathForDisplay(path)));
        return FALSE;
    }
    BeginLoad(path);
    m_openState = kOpenNew;
    m_ownDocPath = path;
    // A failed read leaves no partial contents.
    if (!CDocument::OnOpenDocument(pathName)) {
        ClearContents();
        ResetDocument();
        return FALSE;
    }
    SetPathName(path);
    FinishLoad(kOpenOwnFile);
    return TRUE;
}

// Takes each pending report and discards it, so the next report starts from zero.
void CZumeoDoc::ForgetUntold() {
    TakeLeftOut();
    ForgetStopped();
    TakeCutShort();
    TakeCutShortWhere();
    TakePlacesTooMuch();
    TakeNestsTooDeep();
    TakeRanOutOfMemory();
}

// The title shows the file name with its extension.
void CZumeoDoc::SetPathName(const CString& pathName) {
    CDocument::SetPathName(pathName);
    SetTitle(GetFileTitleExt(pathName));
}

// The save groups are owned by the list and deleted with it.
void CZumeoDoc::DeleteSaveGroups() {
    for (POSITION position = m_saveGroups.GetHeadPosition(); position;)
        delete m_saveGroups.GetNext(position);
    m_saveGroups.RemoveAll();
}

// Records the attributes of each named top-level group. Groups with an empty name are left out.
void CZumeoDoc::BuildSaveGroups() {
    DeleteSaveGroups();
    for (POSITION position = m_topObjects.GetHeadPosition(); position;) {
        const auto* group = dynamic_cast<const CRukGroup*>(m_topObjects.GetNext(position));
        if (!group || group->GetKind() != kKindGroup || group->m_groupName.IsEmpty())
            continue;
        auto* saved = new CRukSaveGroup;
        saved->m_groupName = group->m_groupName;
        saved->m_tag = group->m_tag;
        saved->m_name = group->m_name;
        saved->m_color = group->m_color;
        saved->m_layerName = group->m_layerName;
        saved->m_fillColor = group->m_fillColor;
        m_saveGroups.AddTail(saved);
    }
}

// The key is the block name for files older than kGroupNameKeyVersion and the group name
// otherwise. The first saved entry with a matching key wins. Only the tag and the name are copied
// back, though more is saved.
void CZumeoDoc::ApplySaveGroups() {
    for (POSITION position = m_topObjects.GetHeadPosition(); position;) {
        auto* group = dynamic_cast<CRukGroup*>(m_topObjects.GetNext(position));
        if (!group || group->GetKind() != kKindGroup)
            continue;
        const CString& key =
            m_fileVersion < kGroupNameKeyVersion ? group->m_blockName : group->m_groupName;
        for (POSITION saved = m_saveGroups.GetHeadPosition(); saved;) {
            const auto* attributes = static_cast<const CRukSaveGroup*>(m_saveGroups.GetNext(saved));
            if (attributes->m_groupName == key) {
                group->m_tag = attributes->m_tag;
                group->m_name = attributes->m_name;
                break;
            }
        }
    }
}

// ---- Saving

BOOL CZumeoDoc::WriteControlFile(const CString& path) {
    if (m_controlFileUnread && path == m_controlPath) {
        switch (AfxMessageBox(
            CString::FromUtf8("開いたときに読み込めなかった朱書きファイルがあります。\n") +
                PathForDisplay(path) +
                CString::FromUtf8("\n上書きしますか？\n「いいえ」で名前を付けて保存します。"),
            MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            break;
        case IDNO:
            return SaveControlFileAs();
        default:
            return FALSE;
        }
    }
    m_saveAsControl = 1;
    const BOOL written = CDocument::OnSaveDocument(path.c_str());
    m_saveAsControl = 0;
    if (!written)
        return FALSE;
    // Only a write to the drawing's own control path clears the unread flag; any successful write
    // clears the modified flag.
    if (path == m_controlPath)
        m_controlFileUnread = 0;
    m_redlineModified = 0;
    return TRUE;
}

// The undo history is dropped only after a direct save to the control path. A Save As keeps it.
BOOL CZumeoDoc::OnFileSave() {
    if (IsReadOnly() || IsControlFileWriteProtected(*this)) {
        if (!AskToSaveElsewhere(*this))
            return FALSE;
        return SaveControlFileAs();
    }
    if (!WriteControlFile(m_controlPath))
        return FALSE;
    m_undo.RemoveAll();
    m_undo.UpdateMenu();
    return TRUE;
}

BOOL CZumeoDoc::SaveControlFile(const CString& path) {
    return WriteControlFile(path);
}

BOOL CZumeoDoc::SaveRedlines() {
    return WriteControlFile(m_controlPath);
}

// Proposes a free name beside the control file when the control file belongs to another opener,
// could not be read, or is write-protected; otherwise it proposes the control path itself. The
// dialog repeats until a name is accepted or the user cancels, which returns FALSE.
BOOL CZumeoDoc::SaveControlFileAs() {
    // The control file of a drawing another opener holds is that opener's
    // to write: it is neither proposed nor taken.
    const CString proposed =
        IsHeldElsewhere() || m_controlFileUnread || IsControlFileWriteProtected(*this)
            ? FreeControlName(m_controlPath)
            : m_controlPath;
    const COutputTarget target(COutputTarget::Kind::kControlFile, *this);
    for (;;) {
        const QString chosen = CDialogService::Current().GetSaveFileName(
            proposed.ToFilePath(),
            QStringLiteral("Zumeo コントロールファイル (*.zcd);;すべてのファイル (*)"));
        if (chosen.isEmpty())
            return FALSE;
        const CString chosenPath = CString::FromFilePath(chosen);
        // A name typed without the .zcd extension gets it here.
        const CString path = COutputTarget::WithExtension(chosenPath, ".zcd");
        // The drawing, a control file another reviewer holds and every file
        // not a control file stay as they are; the redlines stay unsaved
        // until a name is found.
        if (const CString refusal = target.Refusal(path); !refusal.IsEmpty()) {
            AfxMessageBox(refusal + CString::FromUtf8("\n別の名前を指定してください。"),
                          MB_ICONEXCLAMATION);
            continue;
        }
        // If replacement is declined, the dialog opens again.
        if (COutputTarget::MayReplace(chosenPath, path))
            return SaveControlFile(path);
    }
}

// Writes the own drawing to m_ownDocPath. m_saveAsControl is cleared so Serialize takes the
// own-drawing writer.
BOOL CZumeoDoc::SaveOwnDocument() {
    // Part of a drawing would replace a whole one and open later as if whole.
    if (m_partial)
        return FALSE;
    m_saveAsControl = 0;
    return CDocument::OnSaveDocument(m_ownDocPath.c_str());
}

void CZumeoDoc::BecomeOwnDocument() {
    SetPathName(m_ownDocPath);
    m_openState = kOpenOwnFile;
}

// Only an imported drawing switches its path and state to the own file; converting a drawing that
// is already an own file changes neither.
BOOL CZumeoDoc::ConvertToOwnDocument() {
    if (!SaveOwnDocument())
        return FALSE;
    if (m_openState == kOpenImported)
        BecomeOwnDocument();
    return TRUE;
}

// Pictures, partial drawings, read-only drawings and empty documents cannot be converted.
bool CZumeoDoc::CanConvert() const {
    return !IsReadOnly() && !m_partial && m_openState != kOpenBaseImage && !m_objects.IsEmpty();
}

// ---- Closing

BOOL CZumeoDoc::OfferConversionOnClose(CDrawDefaults& settings) {
    if (m_openState != kOpenImported || settings.m_saveConfirm == 0 || IsReadOnly() || m_partial)
        return TRUE;
    CConvertOnCloseDlg dialog(PathForDisplay(GetFileTitleExt(m_ownDocPath)));
    const int answer = dialog.DoModal();
    if (answer == IDCANCEL)
        return FALSE;
    if (dialog.m_dontAskAgain)
        settings.m_saveConfirm = 0;
    // A conversion that failed was reported; the drawing still closes.
    if (answer == IDYES && SaveOwnDocument())
        BecomeOwnDocument();
    return TRUE;
}

// Returns FALSE only on Cancel or on a failed save. No closes without saving. When the files are
// protected and the user declines to save elsewhere, this returns TRUE and the drawing closes.
BOOL CZumeoDoc::SaveModifiedRedlines() {
    if (!m_redlineModified)
        return TRUE;
    switch (AfxMessageBox(CString::FromUtf8("朱書きは変更されています。保存しますか？"),
                          MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        break;
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
    if (IsReadOnly() || IsControlFileWriteProtected(*this)) {
        if (!AskToSaveElsewhere(*this))
            return TRUE;
        return SaveControlFileAs();
    }
    // Redlines that could not be written are not given up silently: the
    // drawing stays open.
    return SaveRedlines();
}

// With no own-document path there is nothing to offer. The && asks about the redlines only if the
// conversion question was not cancelled.
BOOL CZumeoDoc::QueryCloseDrawing(CDrawDefaults& settings) {
    if (m_ownDocPath.IsEmpty())
        return TRUE;
    return OfferConversionOnClose(settings) && SaveModifiedRedlines();
}

void CZumeoDoc::RefreshLayerBar() {
    View().RefreshLayerBar();
}

// For example, "plan.jwc" gives "plan.zcd", "plan.zmd" and "plan.$$$".
void CZumeoDoc::DerivePaths(const CString& documentPath) {
    m_controlPath = ReplaceExtension(documentPath, ".zcd");
    m_ownDocPath = ReplaceExtension(documentPath, ".zmd");
    m_workPath = ReplaceExtension(documentPath, ".$$$");
}

// A cleared m_createWorkFile skips one work-file creation and re-arms the flag for the next load.
void CZumeoDoc::TakeWorkFile() {
    if (m_createWorkFile)
        CreateWorkFile();
    else
        m_createWorkFile = 1;
}

// The order matters: the paths must be derived before the work file and the control file are used.
void CZumeoDoc::BeginLoad(const CString& documentPath) {
    ClearContents();
    ResetDocument();
    m_drawingPath = documentPath;
    DerivePaths(documentPath);
    TakeWorkFile();
    // The redlines are in before the drawing.
    ReadControlFile();
}

// The redlines are filed after the refit, and m_openState is set after the view refresh. The
// modified flag is cleared last, so the loaded state counts as unchanged.
void CZumeoDoc::FinishLoad(int openState) {
    RefitExtent();
    ApplySaveGroups();
    FileLoadedRedlines();
    // A picture has one layer of its own; stored layer states are for
    // drawings.
    if (openState != kOpenBaseImage)
        UpdateLayerStates();
    View().ShowLoadedDrawing();
    View().RefreshLayerBar();
    m_openState = openState;
    RecalcMarkupSizes(Settings());
    m_redlineModified = 0;
}

// Any result other than Failed leaves the unread flag clear. On Failed, the flag makes a later
// save to this path ask before overwriting.
void CZumeoDoc::ReadControlFile() {
    m_controlFileUnread = 0;
    if (CControlFileReader::Read(m_controlPath, *this) != CControlFileReader::Result::Failed)
        return;
    m_controlFileUnread = 1;
    AfxMessageBox(kControlUnread + ("\n" + PathForDisplay(m_controlPath)));
}

// The scale is computed first, because the mapping and the text boxes depend on it. The full
// extent is a copy of the refitted extent.
void CZumeoDoc::RefitExtent() {
    ComputeScale();
    View().RefreshMapping();
    // The texts are measured on the scale of what was read; the extent then
    // takes in what they draw.
    View().RecalcTextBoxes();
    RecomputeVisibleExtent(Settings().m_useSheetExtent == 1);
    m_fullExtent = m_extent;
}

// Records the factory cannot build are skipped.
void CZumeoDoc::CreateEntityFromRecord(const PorRecord& record, int penWidth) {
    std::unique_ptr<CRukEntity> entity = CEntityFactory::Make(record, this, penWidth);
    if (!entity)
        return;
    // A group goes into the top objects before AddRecordEntity.
    if (entity->GetKind() == kKindGroup) {
        // A group none of whose members was found groups nothing.
        if (entity->GetCount() == 0)
            return;
        m_topObjects.AddTail(entity.get());
    }
    AddRecordEntity(entity.release());
}

// During a merge, every entity is moved to the merge's layer before the base class files it. Image
// frames add their image path to m_imageNames. Dots and invisible entities do not widen the
// extent.
void CZumeoDoc::AddRecordEntity(CRukEntity* entity) {
    if (!m_importLayerName.IsEmpty())
        entity->SetLayerName(m_importLayerName);
    CCommonDoc::AddRecordEntity(entity);
    if (const auto* frame = dynamic_cast<const CRukIFrame*>(entity);
        frame && !frame->GetImagePath().IsEmpty())
        m_imageNames.push_back(frame->GetImagePath());
    if (entity->GetKind() == kKindDot || !entity->IsVisible())
        return;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    entity->GetExtents(&minX, &minY, &maxX, &maxY);
    ExtendExtent(minX, minY, maxX, maxY);
}

// Marks every draw-order object as a redline. Old files are rescaled: for example, a file older
// than kUnitScaledVersion with a unit of 100 scales each object by 0.1. Markups other than
// cut-outs become top objects unless they are an outline or hole, get their character set and
// leaders, and are registered with the view. Groups and cut-outs go to the top objects and their
// layer, and other objects except outlines and holes go to their layer.
void CZumeoDoc::FileLoadedRedlines() {
    // Old files stored thousandths of a unit; a unit below 1000 gives a
    // factor below 1, which must not be cut to 0.
    // A unit of 0 (a broken header) counts as 1000.
    const bool rescale = m_fileVersion < kUnitScaledVersion && m_unit != 0 && m_unit != kStoredUnit;
    const double factor = static_cast<double>(m_unit) / kStoredUnit;
    for (POSITION position = m_drawOrder.GetHeadPosition(); position;) {
        // The parts of an old markup join the list before it, behind the walk.
        const POSITION here = position;
        auto* object = static_cast<CRukEntity*>(m_drawOrder.GetNext(position));
        object->m_redline = 1;
        if (rescale)
            object->Scale(factor);
        const int kind = object->GetKind();
        if (IsMarkup(object) && kind != kKindPath) {
            if (!IsPathPart(object))
                m_topObjects.AddTail(object);
            // Each markup, group and cut-out gets its colour set back to its current value.
            object->SetColor(object->GetColor());
            if (auto* markup = dynamic_cast<CRukGroup*>(object)) {
                if (m_fileVersion < kCloudPartsVersion && kind == MarkupKind(0x03))
                    ExpandCloudParts(markup, here);
                if (m_fileVersion < kMarkupPartsVersion &&
                    (IsLeaderMarkup(kind) || kind == MarkupKind(0x04)))
                    ExpandMarkupParts(markup, here);
            }
            // The character set is looked up only when a lookup function is set.
            if (HasFontFace(kind) && m_fontCharSet)
                object->SetCharSet(static_cast<int>(m_fontCharSet(object->GetFaceName())));
            if (IsLeaderMarkup(kind)) {
                View().AddLabelText(object->GetLabelText());
                object->UpdateLeader(this);
            }
            View().RegisterMarkup(object);
        } else if (kind == kKindGroup || kind == kKindPath) {
            m_topObjects.AddTail(object);
            object->SetColor(object->GetColor());
            AddToLayer(object);
        } else if (!IsPathPart(object)) {
            AddToLayer(object);
        }
    }
}

// ---- Surroundings

void CZumeoDoc::SetStatusBar(QStatusBar* statusBar) {
    m_statusBar = statusBar;
}

// Measures the text boxes of every object except the parts of inserts, at the current scale and
// text scale, and then runs the pass on the given device context.
void CZumeoDoc::PaintNames(CDC* dc) {
    // An insert's box is the union of its parts' boxes as read: they keep
    // them.
    constexpr int kChildOfInsert = 1;
    CTextBoxPass pass(m_scaleX, Settings().m_textScale);
    for (POSITION position = m_objects.GetHeadPosition(); position;) {
        auto* object = static_cast<CRukEntity*>(m_objects.GetNext(position));
        if (object->m_childFlag != kChildOfInsert)
            pass.Add(object);
    }
    pass.Run(dc);
}

// Without attached settings, one shared default-constructed set is used.
const CDrawDefaults& CZumeoDoc::Settings() const {
    static const CDrawDefaults defaults;
    return m_settings ? *m_settings : defaults;
}

// Without an attached view, a shared default hook receives the calls, so callers need no null
// checks.
CDocViewHook& CZumeoDoc::View() const {
    static CDocViewHook none;
    return m_view ? *m_view : none;
}

// Converts the device point to logical units and divides by the unit divisor, with three decimals.
// For example, x = 12345 with a divisor of 1000 shows as "12.345". The text goes to status pane 1.
void CZumeoDoc::ShowCursorPosition(LONG x, LONG y) {
    const POINT point = DeviceToLogicalPoint(x, y);
    const double unit = UnitDivisor();
    const QString text = QString::number(point.x / unit, 'f', 3) + QLatin1Char(' ') +
                         QString::number(point.y / unit, 'f', 3);
    View().SetStatusText(1, CString::FromQString(text));
}
