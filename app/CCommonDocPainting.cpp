// The document's painting passes, its metafile rendering and the clipboard
// copy. Every pass culls by the object's view-space box before drawing.

#include "app/CCommonDoc.h"
#include "app/CLayerLookup.h"
#include "entities/CDashRules.h"
#include "entities/CDrawnEntitySink.h"
#include "entities/CFetchAhead.h"
#include "entities/CPassRules.h"
#include "entities/CRukEntity.h"
#include "entities/CRukLayer.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CEnhMetaFilePlayer.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/RectFunctions.h"
#include "settings/CDrawDefaults.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Paints the document's objects to the screen, to output devices and into an enhanced metafile,
// and puts that metafile on the clipboard. There are two orderings: a layer pass, where each layer
// draws its own entities, and an ordered pass, which walks the entity list and the redline list in
// the configured order under rules for each list. The screen path does not draw directly.
// ScreenPass builds one PassList per list, each with a walk callable that culls objects and feeds
// a CDrawnEntitySink in runs that can be resumed. The clipboard path renders the ordered lists
// into a metafile, then stores its bytes together with a raster picture made from it.
constexpr int kOrderByLayer = 0;
// Only two m_viewOrder values are tested. 0 selects the layer pass, this value puts redlines
// before entities, and any other value runs the ordered pass with entities first.
constexpr int kOrderRedlinesFirst = 2;

// The margin around the drawing on the clipboard, in view units.
constexpr int kCopyMargin = 100;

// The rules of the entity pass and of the redline pass, which leaves out the
// parts that their owner draws.
struct OrderedRules {
    CPassRules entities;
    CPassRules redlines;

    static OrderedRules Screen(const CDrawDefaults& settings) {
        return {CPassRules::Screen(settings, CPassRules::Children::Kept),
                CPassRules::Screen(settings, CPassRules::Children::Owned)};
    }
    // Both PaintEntitiesForOutput overloads use the Print rules, while RenderToMetafile uses the
    // Screen rules even though its result goes to the clipboard.
    static OrderedRules Print(const CDrawDefaults& settings) {
        return {CPassRules::Print(settings, CPassRules::Children::Kept),
                CPassRules::Print(settings, CPassRules::Children::Owned)};
    }
};

// An ordered pass draws an object of a shown layer that its rules draw.
bool IsDrawn(const CRukLayer* layer, const CRukEntity& object, const CPassRules& rules) {
    // An object whose layer the lookup does not find gets a null layer, so it is left undrawn
    // instead of failing; a layer is hidden when m_visible is 0.
    return layer && layer->m_visible != 0 && rules.Draws(object);
}

// Layer by layer; a partial pass leaves out the shown layers before the
// first flagged one, then draws that one and every later layer.
template <typename DrawLayer>
void LayerPass(const CCommonDoc& document, bool partial, DrawLayer drawLayer) {
    // If no shown layer has m_monochrome equal to 1, a partial pass hands drawLayer only the
    // hidden layers.
    bool skipping = partial;
    for (POSITION position = document.m_layers.GetHeadPosition(); position;) {
        auto* layer = static_cast<CRukLayer*>(document.m_layers.GetNext(position));
        // Only shown layers are skipped, so a hidden layer before the flagged one still reaches
        // drawLayer, which must test m_visible itself. For layers A (shown, m_monochrome 0), B
        // (hidden), C (shown, m_monochrome 1) and D, a partial pass hands over B, C and D.
        if (skipping && layer->m_visible != 0) {
            if (layer->m_monochrome != 1)
                continue;
            skipping = false;
        }
        drawLayer(*layer);
    }
}

// The entity list and the redline list in the configured order, each with
// its rules and dash factor; the redlines only while they are shown.
template <typename UseList>
void OrderedLists(const CCommonDoc& document, const CDrawDefaults& settings,
                  const OrderedRules& rules, UseList useList) {
    const double entityFactor =
        CDashRules::PatternFactor(document.m_scale, document.m_scaleMode, 1);
    // Redlines scale their dash pattern by m_scaleMarkups where entities pass a fixed 1, so the
    // two lists can dash differently at the same document scale.
    const double redlineFactor =
        CDashRules::PatternFactor(document.m_scale, document.m_scaleMode, document.m_scaleMarkups);
    auto entities = [&] { useList(document.m_objects, rules.entities, entityFactor); };
    auto redlines = [&] {
        if (settings.m_showRedlines != 0)
            useList(document.m_drawOrder, rules.redlines, redlineFactor);
    };
    if (settings.m_viewOrder == kOrderRedlinesFirst) {
        redlines();
        entities();
    } else {
        entities();
        redlines();
    }
}

// The objects the entity pass and the redline pass draw, in the configured
// order, each with its dash factor and draw-black flag.
template <typename DrawObject>
void OrderedPasses(const CCommonDoc& document, const CDrawDefaults& settings,
                   const OrderedRules& rules, DrawObject drawObject) {
    OrderedLists(document, settings, rules,
                 [&](const CObList& list, const CPassRules& listRules, double patternFactor) {
                     // The lookup is built once per list and reused for every object in it.
                     CLayerLookup layers(document);
                     for (POSITION position = list.GetHeadPosition(); position;) {
                         auto* object = static_cast<CRukEntity*>(list.GetNext(position));
                         if (!object)
                             continue;
                         const CRukLayer* layer = layers.LayerOf(*object);
                         // No box test happens here, so each caller's drawObject decides whether
                         // to check the clip.
                         if (IsDrawn(layer, *object, listRules))
                             drawObject(*object, patternFactor,
                                        listRules.DrawsBlack(layer, *object));
                     }
                 });
}

// The screen pass's walk of an ordered list: the box first, as it reads only
// the start of an object, then the layer and the flags.
struct OrderedRun {
    const CCommonDoc& document;
    CPassRules rules;
    const CObList& list;
    double patternFactor;
    RECT clip;
    int originX;
    int originY;
    double scale;

    // Looks at most count positions starting from position and leaves position at the next unread
    // one, so a later call resumes there. The return counts every position looked at, including
    // null and culled ones, so it is below count only when the list ends.
    std::size_t operator()(POSITION& position, std::size_t count, CDrawnEntitySink& sink) const {
        CLayerLookup layers(document);
        CFetchAhead ahead(list, position);
        std::size_t looked = 0;
        for (; position && looked < count; ++looked) {
            ahead.Step();
            const auto* object = static_cast<const CRukEntity*>(list.GetNext(position));
            if (!object)
                continue;
            RECT box;
            // The box is in device space, derived from this run's origin and scale.
            object->GetDeviceRectEx(&box, originX, originY, scale);
            if (!CRukLayer::BoxMeetsClip(box, clip))
                continue;
            const CRukLayer* layer = layers.LayerOf(*object);
            if (IsDrawn(layer, *object, rules))
                sink.Add(*object, box, patternFactor, rules.DrawsBlack(layer, *object));
        }
        return looked;
    }
};

// The longer side of the clipboard's picture. At a deep zoom the metafile's
// frame spans far more pixels than a picture should hold.
constexpr LONG kMaxPictureSide = 4096;

// The metafile drawn on white at its frame's pixel size, scaled down to
// the longest side allowed; null for an unsound metafile.
QImage RenderPicture(const CEnhMetaFile& metafile) {
    // The player yields null when the metafile has no header or its frame has zero or negative
    // width or height.
    CEnhMetaFilePlayer player(metafile);
    const RECT frame = player.FramePixels();
    const double width = frame.right - frame.left;
    const double height = frame.bottom - frame.top;
    if (!player.Header() || width <= 0 || height <= 0)
        return QImage();
    // For a frame of 10000 by 2500 pixels, shrink is 4096 / 10000 = 0.4096, giving a 4096 by 1024
    // picture. For 800 by 600, 4096 / 800 is 5.12, so min keeps shrink at 1 and the size is
    // unchanged.
    const double shrink = std::min(1.0, kMaxPictureSide / std::max(width, height));
    // The floor of 1 stops a thin frame from truncating to zero: 10000 by 1 shrinks its height to
    // 0.4096, which becomes 0 and is then raised to 1.
    const LONG pictureWidth = std::max<LONG>(1, static_cast<LONG>(width * shrink));
    const LONG pictureHeight = std::max<LONG>(1, static_cast<LONG>(height * shrink));
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    // A picture that could not be allocated comes back null, and the caller then leaves the raster
    // form off the clipboard.
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    CImageDC dc(picture);
    // The frame is stretched onto the whole picture, so the scale-down happens while the metafile
    // plays.
    player.Play(dc, RECT{0, 0, pictureWidth, pictureHeight});
    return picture;
}

} // namespace

// Returns true at the first layer with m_visible equal to 0; an empty layer list gives false.
bool CCommonDoc::HasHiddenLayer() const {
    for (POSITION position = m_layers.GetHeadPosition(); position;)
        if (static_cast<const CRukLayer*>(m_layers.GetNext(position))->m_visible == 0)
            return true;
    return false;
}

void CCommonDoc::CollectEntities(const RECT& clip, const CDrawDefaults& settings,
                                 bool partialLayerPass, CDrawnEntitySink& sink) const {
    for (const PassList& pass : ScreenPass(clip, settings, partialLayerPass)) {
        POSITION position = pass.list->GetHeadPosition();
        // Passing the largest size_t as count makes each walk run to the end of its list in a
        // single call, so the sink receives the lists in pass order.
        pass.walk(position, std::numeric_limits<std::size_t>::max(), sink);
    }
}

std::vector<CCommonDoc::PassList> CCommonDoc::ScreenPass(const RECT& clip,
                                                         const CDrawDefaults& settings,
                                                         bool partialLayerPass) const {
    // The device mapping uses the extent's minimum corner and m_scaleX only; m_scaleY plays no
    // part in culling or drawing here.
    const int originX = m_extent.m_minX;
    const int originY = m_extent.m_minY;
    const double scale = m_scaleX;
    std::vector<PassList> lists;
    if (settings.m_viewOrder == kOrderByLayer) {
        const double factor = CDashRules::PatternFactor(m_scale, m_scaleMode, 1);
        LayerPass(*this, partialLayerPass, [&](const CRukLayer& layer) {
            // LayerPass also hands over hidden layers, so they are dropped here.
            if (layer.m_visible == 0)
                return;
            // The walk holds references to the layer and to settings, so the returned PassList
            // must not outlive either; clip, the origin and the factors are copied into it.
            lists.push_back(
                PassList{&layer.m_entities,
                         [this, &layer, clip, originX, originY, scale, factor, &settings](
                             POSITION& position, std::size_t count, CDrawnEntitySink& sink) {
                             return layer.CollectRun(position, count, this, clip, originX, originY,
                                                     scale, factor, &settings, sink);
                         }});
        });
        return lists;
    }
    OrderedLists(*this, settings, OrderedRules::Screen(settings),
                 [&](const CObList& list, const CPassRules& rules, double factor) {
                     // OrderedRun keeps references to the document and the list but copies the
                     // rules, so the same lifetime rule holds here.
                     lists.push_back(PassList{&list, OrderedRun{*this, rules, list, factor, clip,
                                                                originX, originY, scale}});
                 });
    return lists;
}

// Draws only the selected objects that meet the clip, in settings.m_curSelColor, with no layer or
// visibility test, so a selected object on a hidden layer is still painted.
void CCommonDoc::PaintSelection(CDC* dc, const RECT& clip, const CDrawDefaults& settings) {
    for (POSITION position = m_selection.GetHeadPosition(); position;) {
        auto* object = static_cast<CRukEntity*>(m_selection.GetNext(position));
        if (object &&
            CRukLayer::MeetsClip(*object, clip, m_extent.m_minX, m_extent.m_minY, m_scaleX))
            object->Draw(this, dc, m_extent.m_minX, m_extent.m_minY, m_scaleX,
                         settings.m_curSelColor, &settings, clip);
    }
}

// Walks and culls the selection exactly as PaintSelection does; calling it afterwards puts the
// grips on top of the highlighted objects.
void CCommonDoc::PaintGrips(CDC* dc, const RECT& clip, const CDrawDefaults& settings) {
    for (POSITION position = m_selection.GetHeadPosition(); position;) {
        auto* object = static_cast<CRukEntity*>(m_selection.GetNext(position));
        if (object &&
            CRukLayer::MeetsClip(*object, clip, m_extent.m_minX, m_extent.m_minY, m_scaleX))
            object->DrawGrips(dc, m_extent.m_minX, m_extent.m_minY, m_scaleX, &settings);
    }
}

void CCommonDoc::PaintEntitiesForOutput(CDC* dc, const RECT& clip, const CDrawDefaults& settings,
                                        double printScale) {
    // A zero m_unit falls back to 1000; otherwise m_unit is used truncated to int, so an m_unit of
    // 25 gives a divisor of 25.
    const int unitDivisor = m_unit == 0 ? 1000 : static_cast<int>(m_unit);
    // Only the layer branch uses this factor; the ordered branch takes a factor for each list from
    // OrderedLists.
    const double factor = CDashRules::PatternFactor(m_scale, m_scaleMode, 1);
    if (settings.m_viewOrder == kOrderByLayer) {
        // The partial choice comes from m_partialLayerPass, whereas ScreenPass takes it as an
        // argument.
        LayerPass(*this, m_partialLayerPass == 1, [&](CRukLayer& layer) {
            layer.DrawEntitiesFiltered(this, dc, clip, unitDivisor, printScale, factor, &settings);
        });
    } else {
        OrderedPasses(*this, settings, OrderedRules::Print(settings),
                      [&](CRukEntity& object, double patternFactor, BOOL black) {
                          object.DrawB(this, dc, unitDivisor, printScale, patternFactor, &settings,
                                       black);
                      });
    }
    // The flag lasts for this one call: the next output pass draws every layer unless
    // m_partialLayerPass is set to 1 again.
    m_partialLayerPass = 0;
}

// The device origin and scale come from the caller rather than from m_extent, and the ordered
// branch culls each object against clip with that mapping.
void CCommonDoc::PaintEntitiesForOutput(CDC* dc, const RECT& clip, const CDrawDefaults& settings,
                                        int originX, int originY, double scale) {
    const double factor = CDashRules::PatternFactor(m_scale, m_scaleMode, 1);
    if (settings.m_viewOrder == kOrderByLayer) {
        LayerPass(*this, m_partialLayerPass == 1, [&](CRukLayer& layer) {
            layer.DrawEntitiesClipped(this, dc, clip, originX, originY, scale, factor, &settings);
        });
    } else {
        OrderedPasses(*this, settings, OrderedRules::Print(settings),
                      [&](CRukEntity& object, double patternFactor, BOOL black) {
                          if (CRukLayer::MeetsClip(object, clip, originX, originY, scale))
                              object.DrawStyled(this, dc, originX, originY, scale, patternFactor,
                                                &settings, black, clip);
                      });
    }
    m_partialLayerPass = 0;
}

HENHMETAFILE CCommonDoc::RenderToMetafile(CDC* source, const RECT& rect,
                                          const CDrawDefaults& settings) {
    if (!source)
        return nullptr;
    const int widthMm = source->GetDeviceCaps(HORZSIZE);
    const int heightMm = source->GetDeviceCaps(VERTSIZE);
    // A device that reports no physical size makes the millimetre frame impossible to compute, so
    // no metafile is made.
    if (widthMm <= 0 || heightMm <= 0)
        return nullptr;
    const double pixelsPerMmX = source->GetDeviceCaps(HORZRES) / static_cast<double>(widthMm);
    const double pixelsPerMmY = source->GetDeviceCaps(VERTRES) / static_cast<double>(heightMm);
    if (pixelsPerMmX <= 0.0 || pixelsPerMmY <= 0.0)
        return nullptr;

    RECT device = rect;
    source->LPtoDP(&device);
    // The absolute values keep the pixel counts positive when the mapping flips y.
    const int pixelsX = std::abs(device.right - device.left);
    const int pixelsY = std::abs(device.bottom - device.top);
    // The frame is in hundredths of a millimetre, as an enhanced metafile's frame is. For example,
    // 960 pixels at 3.78 pixels per mm gives 253.97 mm, which truncates to 25396.
    const RECT frame{0, 0, static_cast<LONG>(pixelsX / pixelsPerMmX * 100.0),
                     static_cast<LONG>(pixelsY / pixelsPerMmY * 100.0)};

    CMetaFileDC metafile;
    if (!metafile.CreateEnhanced(source, nullptr, &frame, "Ruk"))
        return nullptr;
    metafile.SetMapMode(MM_ANISOTROPIC);
    // With y growing upwards, rect.top exceeds rect.bottom, so this height is positive. The origin
    // and the background rectangle both negate y to match it.
    metafile.SetWindowExt(rect.right - rect.left, rect.top - rect.bottom);
    metafile.SetWindowOrg(rect.left, -rect.top);
    metafile.SetViewportExt(pixelsX, pixelsY);

    CPen pen;
    pen.CreatePen(PS_SOLID, 0, settings.m_bkColor);
    CBrush brush;
    brush.CreateSolidBrush(settings.m_bkColor);
    CPen* oldPen = metafile.SelectObject(&pen);
    CBrush* oldBrush = metafile.SelectObject(&brush);
    metafile.Rectangle(rect.left, -rect.top, rect.right, -rect.bottom);
    // Only the brush is restored here; the background pen stays selected through the drawing
    // passes and is swapped back at the end.
    metafile.SelectObject(oldBrush);
    // Attribute queries made while drawing read the source device rather than the metafile.
    metafile.SetAttribDC(source);

    // The view rect has top above bottom, so it is normalized before it is used for clip tests.
    const RECT clip = NormalizedRect(rect);
    OrderedPasses(
        *this, settings, OrderedRules::Screen(settings),
        [&](const CRukEntity& object, double patternFactor, BOOL black) {
            // Culling uses the document's current m_extent and m_scaleX, so RenderShownDrawing can
            // switch the extent for the duration of this call.
            if (CRukLayer::MeetsClip(object, clip, m_extent.m_minX, m_extent.m_minY, m_scaleX))
                object.DrawA(this, &metafile, m_extent.m_minX, m_extent.m_minY, m_scaleX,
                             patternFactor, &settings, black, clip);
        });

    metafile.SelectObject(oldPen);
    // The source is detached before closing; the caller owns the returned handle, and
    // PutOnClipboard deletes it.
    metafile.SetAttribDC(nullptr);
    return metafile.CloseEnhanced();
}

HENHMETAFILE CCommonDoc::RenderShownDrawing(CDC* source, const CDrawDefaults& settings,
                                            RECT* rendered) {
    // The picture measures the shown drawing, but the view keeps mapping the
    // extent it was set up with.
    const CDocExtent extent = m_extent;
    const double scaleX = m_scaleX;
    const double scaleY = m_scaleY;
    const BOOL usePaper = settings.m_useSheetExtent == 1;
    // With a hidden layer present, the extent covers only the shown layers, so the copy is sized
    // to what is shown.
    if (HasHiddenLayer())
        RecomputeVisibleExtent(usePaper);
    else
        RecomputeExtent(usePaper);
    const POINT low = LogicalToDevicePoint(m_extent.m_minX, m_extent.m_minY);
    const POINT high = LogicalToDevicePoint(m_extent.m_maxX, m_extent.m_maxY);
    // y grows upwards in view space: the top edge is the larger y.
    const RECT rect{low.x - kCopyMargin, high.y + kCopyMargin, high.x + kCopyMargin,
                    low.y - kCopyMargin};
    HENHMETAFILE metafile = RenderToMetafile(source, rect, settings);
    // The saved mapping is restored even when rendering failed.
    m_extent = extent;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    // The rect is reported even when the metafile is null.
    if (rendered)
        *rendered = rect;
    return metafile;
}

bool CCommonDoc::CopyToClipboard(CDC* source, const CDrawDefaults& settings) {
    // The clipboard is checked first, so no metafile is built when there is no clipboard to
    // receive it.
    if (!QGuiApplication::clipboard())
        return false;
    return PutOnClipboard(RenderShownDrawing(source, settings));
}

bool CCommonDoc::CopyAreaToClipboard(CDC* source, const RECT& rect, const CDrawDefaults& settings) {
    if (!QGuiApplication::clipboard())
        return false;
    return PutOnClipboard(RenderToMetafile(source, rect, settings));
}

bool CCommonDoc::PutOnClipboard(HENHMETAFILE metafile) {
    // A failed render reaches here as null and reports false.
    if (!metafile)
        return false;
    const std::vector<BYTE>& bytes = metafile->Bytes();
    // The clipboard takes ownership of the mime data when it is set.
    auto* data = new QMimeData;
    data->setData("image/emf", QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<qsizetype>(bytes.size())));
    const QImage picture = RenderPicture(*metafile);
    // The EMF bytes are always offered; the raster image is added only when the picture could be
    // rendered.
    if (!picture.isNull())
        data->setImageData(picture);
    // Deletion must follow the byte copy and RenderPicture, since both read the metafile; the
    // QByteArray holds its own copy of the bytes.
    DeleteEnhMetaFile(metafile);
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}
