#pragma once
// The one way the program replaces a file, so that a save never destroys,
// mixes or overwrites what a user has:
// - the data goes into a file without a name in the target's folder where
//   the file system allows one (nothing is left if the save dies), else
//   into a temporary file of a short name no other writer can take (created
//   exclusively, never through a link); either way its name never grows
//   with the target's, and it is held under a lock while it is written;
// - the target's permission bits (and owner, where the process may set it)
//   are carried over, so a private file stays private; a file system that
//   keeps no modes of its own (FAT, exFAT, many FUSE ones) gives the file
//   the mode it gives every file;
// - only once all of the data is synced does the file take the target's
//   name by a rename, and the folder is synced after it, so the new name
//   survives a power cut;
// - a target whose permission bits allow no writing is refused, even where
//   the process could write it anyway (as the superuser can); so is a
//   folder whose bits allow no writing or that allows no file to go;
// - a target that is a symbolic link: the file it names is replaced and the
//   link stays as it was; a link that names nothing is refused;
// - temporaries that their writer left behind (killed, power cut) are
//   removed once nobody holds them and they are old enough not to be
//   another machine's save in progress; only files that carry the
//   program's own mark are taken for them, never a user's file that
//   happens to have such a name. A temporary with a name takes one of a
//   few names derived from its target's, and none other: where the file
//   system keeps no marks, the next save of that same target takes a
//   left-over of exactly such a name for one of its own, so none lives for
//   good.
// A file not committed is removed again and the target stays as it was.

#include "platform/mfc/CString.h"

#include <cstddef>
#include <string>

#include <sys/types.h>

class CReplacingFile {
public:
    enum class Status {
        kOpen,              // writing into the temporary file
        kWriteProtected,    // the target's permission bits allow no writing
        kNotRegularFile,    // the target is a folder, a device or a pipe
        kDanglingLink,      // the target is a link to nothing
        kFolderNotWritable, // no file can be made or replaced in the folder
        kNameTooLong,       // the file system takes no name that long
        kFailed,            // a system call failed: see Error()
        kCommitted,         // the target holds the new data
    };

    // How the data is held until the commit. Unnamed is taken where the
    // file system allows it; Named is what other file systems get.
    enum class Temporary { kUnnamedWherePossible, kNamed };

    // path: the file system's bytes, as every path of the program.
    explicit CReplacingFile(const char* path,
                            Temporary temporary = Temporary::kUnnamedWherePossible);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    bool IsOpen() const { return m_status == Status::kOpen; }
    Status GetStatus() const { return m_status; }
    // The errno of the step that failed; 0 when none did.
    int Error() const { return m_error; }
    // The temporary file's descriptor, for writers that write through their
    // own file object; -1 when none is open. It stays ours.
    int Descriptor() const { return m_descriptor; }
    // The temporary file's name; empty when none, as for a file without one.
    const std::string& TemporaryPath() const { return m_temporary; }
    // A name for writers that open the file themselves: the descriptor's
    // own entry, which reaches our file even if the temporary name was
    // taken over meanwhile; the temporary name where the system has none.
    std::string OpenPath() const;

    // Writes all bytes; false when the disk refused any.
    bool Write(const void* data, std::size_t size);
    // Syncs the data, renames the temporary file over the target and syncs
    // the folder. False, the target as it was, when any step before the
    // rename failed, when a write failed, or when the temporary name no
    // longer names our file (someone put something else there).
    bool Commit();

    // True when the target was refused for a cause the user can mend.
    bool IsRefused() const;
    // What the user is told of a refused target: the file and the cause;
    // empty when it was not refused.
    CString RefusalText(const CString& path) const;

    // True when the file exists and its permission bits, or the system for
    // this user, allow it no writing: it would be refused.
    static bool IsWriteProtected(const char* path);
    // What the user is told when a write-protected file is refused.
    static CString WriteProtectedText(const CString& path);

    // A temporary file younger than this is never taken for a left-over.
    static constexpr int kStaleSeconds = 10 * 60;
    // The temporary names are "<folder>/" + kPrefix + six characters,
    // whatever the target's name.
    static constexpr const char* kPrefix = ".zumeo-";
    // The extended attribute that marks a file as one of our temporaries.
    static constexpr const char* kMarkAttribute = "user.zumeo.temporary";
    // How many names a temporary of a target may take, each derived from
    // the target's name; when saves alive or killed lately hold them all,
    // the save fails.
    static constexpr int kTargetNames = 32;

    // What a file system may refuse, for tests to play on one that refuses
    // nothing: every mode change fails with modeChangeError unless it is 0,
    // and with noMarks no file keeps an extended attribute.
    struct Refusals {
        int modeChangeError = 0;
        bool noMarks = false;
    };
    static void SetRefusalsForTest(const Refusals& refusals);

private:
    void Open(Temporary temporary);
    void Fail(int error);
    // Refuses for the cause errno names where it is one the user can mend.
    void FailWith(int error);
    // True when the folder may take and lose files, by its bits and flags.
    static bool IsFolderWritable(const std::string& folder);
    bool OpenUnnamed(const std::string& folder, mode_t mode);
    // A temporary of a name derived from the target's where one is free,
    // else of a name by chance.
    bool OpenNamed(const std::string& folder, mode_t mode);
    // Gives the unnamed file a temporary name beside the target.
    bool LinkUnnamed();
    // Removes our left-over temporaries that nobody holds: the marked ones,
    // and where no mark can be kept those named after the target.
    static void RemoveStaleTemporaries(const std::string& folder, const std::string& targetName);
    // True when the temporary name still names the file we hold.
    bool IsStillOurs() const;

    std::string m_requested;
    std::string m_target; // the file itself, a link followed
    std::string m_folder;
    std::string m_temporary;
    int m_descriptor = -1;
    int m_error = 0;
    bool m_writeFailed = false;
    Status m_status = Status::kFailed;
};
