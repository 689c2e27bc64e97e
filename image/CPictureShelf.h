#pragma once
// The decoded pictures of the drawings open, shared: frames of one picture
// hold one copy of it, whether it came from a conversion's records (which
// carry a copy per placement), from a picture file or from an own drawing.

#include "image/CContentShelf.h"
#include "image/CRasterImage.h"

#include <memory>
#include <span>

class CPictureShelf {
public:
    // The shelf every frame of the program shares.
    static CPictureShelf& Common();

    // The held picture whose packed bitmap is these bytes, or a new one made
    // of them; null when they are no sound bitmap.
    std::shared_ptr<const CRasterImage> FromBytes(std::span<const BYTE> packed);
    // The held picture equal to this one, or this one, held from now on;
    // null for an empty picture.
    std::shared_ptr<const CRasterImage> Share(std::unique_ptr<CRasterImage> picture);

    std::size_t Entries() const { return m_shelf.Entries(); }

private:
    CContentShelf<CRasterImage> m_shelf;
};
