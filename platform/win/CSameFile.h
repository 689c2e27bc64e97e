#pragma once
// Whether two paths name one file, as the file system sees it. Every check
// that keeps a write off a file the user has asks this one question.
//
// Two paths are one file when
// - both exist and are one file by device and inode (links, hard links and
//   bind mounts of a folder all show the same pair);
// - both exist as regular files on different devices with the same size,
//   modification time and bytes: a mirror of a folder (a FUSE file system
//   passing another one through) shows its files so, under inodes of its
//   own; a copy that matches in all three is only kept from being
//   written, never lost;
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
