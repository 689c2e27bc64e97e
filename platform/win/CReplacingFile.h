#pragma once
// The one way the program replaces a file, so that a save never destroys,
// mixes or overwrites what a user has:
// - the data goes into a temporary file of a name no other writer can take
//   (created exclusively, never through a link) in the target's folder, and
//   is held under a lock while it is being written;
// - the target's permission bits (and owner, where the process may set it)
//   are carried over, so a private file stays private;
// - only once all of the data is synced does the temporary file take the
//   target's name by a rename, and the folder is synced after it, so the
//   new name survives a power cut;
// - a target whose permission bits allow no writing is refused, even where
//   the process could write it anyway (as the superuser can);
// - a target that is a symbolic link: the file it names is replaced and the
//   link stays as it was;
// - temporaries of this naming that their writer left behind (killed, power
//   cut) are removed beside the target once nobody holds them and they are
//   old enough not to be another machine's save in progress.
// A file not committed is removed again and the target stays as it was.

#include "platform/mfc/CString.h"

#include <cstddef>
#include <string>

class CReplacingFile {
public:
    enum class Status {
        kOpen,           // writing into the temporary file
        kWriteProtected, // the target's permission bits allow no writing
        kNotRegularFile, // the target is a folder, a device or a pipe
        kFailed,         // a system call failed: see Error()
        kCommitted,      // the target holds the new data
    };

    // path: the file system's bytes, as every path of the program.
    explicit CReplacingFile(const char* path);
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
    // The temporary file's name; empty when none.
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

    // True when the file exists and its permission bits, or the system for
    // this user, allow it no writing: it would be refused.
    static bool IsWriteProtected(const char* path);
    // What the user is told when a write-protected file is refused.
    static CString WriteProtectedText(const CString& path);

    // A temporary file younger than this is never taken for a left-over.
    static constexpr int kStaleSeconds = 10 * 60;
    // The temporary names of a target "<folder>/<name>" are
    // "<folder>/.<name>" + kInfix + six characters.
    static constexpr const char* kInfix = ".zumeo-";

private:
    void Open();
    void Fail(int error);
    // Removes our left-over temporaries of the target that nobody holds.
    void RemoveStaleTemporaries(const std::string& folder, const std::string& name) const;
    // True when the temporary name still names the file we hold.
    bool IsStillOurs() const;

    std::string m_requested;
    std::string m_target; // the file itself, a link followed
    std::string m_temporary;
    int m_descriptor = -1;
    int m_error = 0;
    bool m_writeFailed = false;
    Status m_status = Status::kFailed;
};
