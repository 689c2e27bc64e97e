#pragma once
// The running program's own folder in the temporary folder, for the files it
// writes for itself ("zumeo-session-" and six characters). The program holds
// a lock on the file "lock" in it for as long as it lives, which tells every
// other program that the folder is in use. A folder whose lock nobody holds
// was left by a program that died (killed, crashed): it is removed, with all
// it holds, when a program starts or makes its own folder. A program that
// ends leaves its folder under a name of its own ("-gone" added) to a
// remover that runs on without it; what a remover cut short leaves goes
// with the next program the same way.

#include "platform/mfc/CString.h"

class CSessionFolder {
public:
    // The folder, ending in '/', made on first use (a forked child makes
    // one of its own); empty when none can be made.
    static CString Path();
    // Removes the folders in the temporary folder that no living program
    // holds; how many went.
    static int RemoveLeftOvers();
    // Hands the folder, with all it holds, to a remover that runs on after
    // the program, and lets it go: the program ends without waiting on the
    // removal of thousands of files. A later Path() makes a new folder.
    static void Leave();

    static constexpr const char* kPrefix = "zumeo-session-";
    static constexpr const char* kLockName = "lock";
    static constexpr const char* kGoneSuffix = "-gone";
};
