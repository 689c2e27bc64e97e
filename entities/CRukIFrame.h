#pragma once
// A raster image placed in the drawing: four corner points (point 0 to
// point 3 is the image's x axis), optionally four more that clip it, and
// the image stretched over them. The frame keeps the image inside the
// archive, so a saved drawing does not depend on the source file; a frame
// read back writes the stored file into a private temporary folder
// (CStoredPicture). Frames of one picture share it, and the picture never
// changes once a frame holds it.

#include "entities/CRukEntity.h"
#include "entities/CStoredPicture.h"
#include "image/CRasterImage.h"

#include <memory>
#include <vector>

class CRukIFrame : public CRukEntity {
    DECLARE_SERIAL(CRukIFrame)

public:
    CRukIFrame();

    void Serialize(CArchive& ar) override;
    void RecalcExtents() override;
    int CreateFromRecord(const PorRecord* record, CEntityDocument* document,
                         int defaultWidth) override;
    void DrawB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
               double patternFactor, const CDrawDefaults* settings, BOOL drawBlack) override;
    void DrawA(const CEntityDocument* document, CDC* dc, int originX, int originY, double scale,
               double patternFactor, const CDrawDefaults* settings, BOOL drawBlack,
               const RECT& clip) const override;
    void TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) override;
    void TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults* settings,
                const RECT& clip, BOOL boxOnly) const override;
    void LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY, double scale,
                   double patternFactor, const CDrawDefaults* settings,
                   const RECT& clip) const override;
    int HitTest(CDC* dc, CEntityDocument* document, int x, int y) override;

    // Loads the file and fits the frame into the rectangle with the image's
    // aspect ratio, the first corner kept; 1 on success.
    int LoadImageFile(const char* path, int left, int top, int right, int bottom);
    // The same from a corner; a zero width or height gives the frame the
    // image's pixel size x 1000.
    int LoadImageFileEx(const char* path, POINT origin, int width, int height);

    // The picture shown; an empty one when the frame has none.
    const CRasterImage& GetImage() const;
    const CString& GetImagePath() const { return m_imagePath; }
    // The name the frame's picture was stored under (CP932) when the frame
    // read it but cannot show it; empty otherwise.
    CString UnshownPictureName() const;
    // Whether a frame read back from what this frame stores leaves the
    // written file behind when it goes.
    void SetKeepFile(BOOL keep) { m_keepFile = keep ? 1 : 0; }

private:
    bool LoadImage(const char* path);
    void SetCorners(int left, int top, int right, int bottom);
    // Whether the picture's x axis, point 0 to point 3, runs other than
    // straight to the right.
    bool IsTurned() const;
    void ReadStoredFile(CArchive& ar, const CString& name);
    void ReadImageArchiveForm(CArchive& ar);
    // The clip outline: the corners, or points 4..7.
    std::vector<POINT> Outline(const std::vector<POINT>& points) const;
    void DrawImage(CDC* dc, const std::vector<POINT>& points, const RECT* clip, DWORD rop,
                   const CDrawDefaults* settings) const;
    void DrawTurnedImage(CDC* dc, const std::vector<POINT>& points, const RECT* clip, DWORD rop,
                         const CDrawDefaults* settings) const;
    // The clip outline becomes the clip, with a transparent background.
    void ClipToOutline(CDC* dc, const std::vector<POINT>& points) const;

    std::shared_ptr<const CRasterImage> m_image;
    // The picture a frame read back stored, its bytes and the file written
    // of them, held while the frame is.
    std::shared_ptr<const CStoredPicture> m_stored;
    CString m_imagePath;
    int m_keepFile = 0;
};
