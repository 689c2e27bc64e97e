#pragma once
// A picture file an own drawing keeps inside a frame. Its bytes are kept as
// they were read, so that the frame stores them again unchanged, and written
// back out into a private folder of their own, so that the frame has a file
// to name and show. Frames that stored the same bytes under the same name
// share one written file and one picture. The file and its folder go with
// the last frame that holds them, unless the frames were told to keep the
// file; until then they lie in the running program's session folder, which
// the next program removes if this one dies first.

#include "image/CRasterImage.h"
#include "platform/mfc/CString.h"

#include <memory>
#include <span>
#include <vector>

#include <sys/types.h>
#include <time.h>

class CStoredPicture {
public:
    // The picture stored under that name (CP932, as the archive holds it)
    // as these bytes. The file is written under the name's last part, or
    // under a name of the program's own where the system takes no file of
    // that name; the picture is read from the file, or from the bytes
    // where no file could be written at all.
    static std::shared_ptr<const CStoredPicture> Open(const CString& storedName,
                                                      std::vector<BYTE> bytes, bool keep);

    ~CStoredPicture();
    CStoredPicture(const CStoredPicture&) = delete;
    CStoredPicture& operator=(const CStoredPicture&) = delete;

    // The name and the bytes as they were read.
    const CString& StoredName() const { return m_storedName; }
    std::span<const BYTE> Bytes() const { return m_bytes; }
    // The written file, file-system bytes; empty when none could be written.
    const CString& Path() const { return m_path; }
    // Null when the bytes are no picture the program reads.
    const std::shared_ptr<const CRasterImage>& Picture() const { return m_picture; }

    // The last part of the names files are written under when the stored
    // name gives no file, followed by the stored name's extension.
    static constexpr const char* kOwnName = "picture";

private:
    CStoredPicture(const CString& storedName, std::vector<BYTE> bytes, bool keep)
        : m_storedName(storedName), m_bytes(std::move(bytes)), m_keep(keep) {}
    // Whether this is the picture of these bytes under that name, kept or
    // not, its file still as written.
    bool Holds(const CString& storedName, std::span<const BYTE> bytes, bool keep) const;
    // Writes the file into a new folder; the path stays empty when no file
    // could be written.
    void Write();
    // Whether the file is written under that name into the folder.
    bool WriteAs(const std::string& folder, const CString& fileName);
    void ReadPicture();

    CString m_storedName;
    std::vector<BYTE> m_bytes;
    bool m_keep;
    CString m_path;
    // The written file as it was written, which no one else is to change.
    dev_t m_device = 0;
    ino_t m_inode = 0;
    timespec m_modified{};
    std::shared_ptr<const CRasterImage> m_picture;
};
