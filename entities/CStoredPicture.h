#pragma once
// A picture file an own drawing keeps inside a frame, written back out into
// a private temporary folder of its own and read from there, so that the
// frame can show it and store it again whole. Frames that stored the same
// file under the same name share one written file and one picture. The
// file and its folder go with the last frame that holds them, unless the
// frames were told to keep the file.

#include "image/CRasterImage.h"
#include "platform/mfc/CString.h"

#include <memory>
#include <span>

class CStoredPicture {
public:
    // The file of these bytes under the stored name's last part; null when
    // that part names no file ("", ".", "..") or no folder can be made. The
    // picture is null when the file could not be written or read.
    static std::shared_ptr<const CStoredPicture> Open(const CString& storedName,
                                                      std::span<const BYTE> bytes, bool keep);

    ~CStoredPicture();
    CStoredPicture(const CStoredPicture&) = delete;
    CStoredPicture& operator=(const CStoredPicture&) = delete;

    // The written file, file-system bytes.
    const CString& Path() const { return m_path; }
    const std::shared_ptr<const CRasterImage>& Picture() const { return m_picture; }

private:
    // Made only by Open, in a folder of its own: the file goes with it.
    CStoredPicture(CString path, bool keep) : m_path(std::move(path)), m_keep(keep) {}
    // Whether this is the file of these bytes under that name, kept or not.
    bool Holds(const CString& fileName, std::span<const BYTE> bytes, bool keep) const;
    void Write(std::span<const BYTE> bytes);

    CString m_path;
    bool m_keep;
    std::shared_ptr<const CRasterImage> m_picture;
};
