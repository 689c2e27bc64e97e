#pragma once
// A file the program writes for itself alone, such as a picture written back
// out of a drawing so that it can be read by name. It is made exclusively (a
// name that exists, a link among them, is never opened), readable by this
// user only, and never synced: it need not outlive the program, and a sync
// per file would make a drawing of thousands of pictures open at the pace
// of the disk. What a user keeps goes through CReplacingFile instead.

#include "platform/win/WinTypes.h"

#include <span>
#include <string>

class CScratchFile {
public:
    // Writes the bytes into a new file of that path (file-system bytes);
    // false, with nothing left under the name, when the file could not be
    // made or the disk refused any of the bytes.
    static bool Write(const std::string& path, std::span<const BYTE> bytes);
};
