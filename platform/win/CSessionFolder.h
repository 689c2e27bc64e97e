#pragma once
// The running program's own folder in the temporary folder, for the files it
// writes for itself ("zumeo-session-" and six characters). The program holds
// a lock on the file "lock" in it for as long as it lives, which tells every
// other program that the folder is in use. A folder whose lock nobody holds
// was left by a program that died (killed, crashed): it is removed, with all
// it holds, when a program starts or makes its own folder.

#include "platform/mfc/CString.h"

class CSessionFolder {
public:
    // The folder, ending in '/', made on first use (a forked child makes
    // one of its own); empty when none can be made.
    static CString Path();
    // Removes the folders in the temporary folder that no living program
    // holds; how many went.
    static int RemoveLeftOvers();

    static constexpr const char* kPrefix = "zumeo-session-";
    static constexpr const char* kLockName = "lock";
};
