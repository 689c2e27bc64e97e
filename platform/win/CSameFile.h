#pragma once
// Whether two paths name one file, as the file system sees it. Every check
// that keeps a write off a file the user has asks this one question.
//
// Two paths are one file when
// - both exist and are one file by device and inode (links, hard links and
//   bind mounts of a folder all show the same pair);
// - both exist as regular files on different devices with the same size,
//   modification times no further apart than a coarse file system's step
//   (two seconds), and the same bytes at a few small samples: a mirror of a
//   folder (a FUSE file system passing another one through, a network
//   share) shows its files so, under inodes of its own. A copy that matches
//   so is only kept from being written, never lost; no whole file is read;
// - they are the same folder's entry by names compared as that folder's
//   file system compares them: letter case folded on FAT, exFAT, SMB
//   shares and folders marked case-insensitive (ext4, f2fs). A FUSE file
//   system may hand out an inode per spelling, so there two spellings are
//   one file when both can be looked up and the folder lists only one.

#include "platform/mfc/CString.h"

class CSameFile {
public:
    static bool Is(const CString& first, const CString& second);

    // For as long as it lives, every folder compares names with letter case
    // folded, as on FAT: tests play such a file system on any other.
    class CaseFoldingPlayed {
    public:
        CaseFoldingPlayed();
        ~CaseFoldingPlayed();
        CaseFoldingPlayed(const CaseFoldingPlayed&) = delete;
        CaseFoldingPlayed& operator=(const CaseFoldingPlayed&) = delete;
    };
};
