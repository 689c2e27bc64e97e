#pragma once
// Reads the object lists of the program's own files (the drawing file and
// the control file) all or nothing. Each object a list names must be of the
// list's classes (badClass at once otherwise). The lists are handed over only
// when every one read through, each object stands in one list once, and the
// child lists of the entities read form a shallow forest (CChildForest).
// Otherwise every object the archive created, and every part an old body
// built, is freed once, whichever list holds it.

#include "platform/mfc/CArchive.h"

#include <cstddef>
#include <vector>

class CFileReadProgress;

class CObjectListReader {
public:
    using Accept = bool (*)(const CObject*);

    // The progress, when given, follows the file as the lists are read.
    explicit CObjectListReader(CArchive& ar, CFileReadProgress* progress = nullptr)
        : m_ar(ar), m_progress(progress) {}
    ~CObjectListReader();
    CObjectListReader(const CObjectListReader&) = delete;
    CObjectListReader& operator=(const CObjectListReader&) = delete;

    // Reads a list (as CObList::Serialize writes it) whose objects must
    // pass accept, appending them to objects.
    void Read(std::vector<CObject*>& objects, Accept accept);
    // Checks what was read as a whole and hands it to the lists read, which
    // own their objects from then on; an archive exception (badClass) else.
    void Finish();
    // How many objects the check looked at: each object read, once.
    std::size_t Judged() const { return m_judged; }

private:
    bool IsSound();
    // What was read cannot be taken: badClass, naming the file.
    [[noreturn]] void Refuse() const;

    CArchive& m_ar;
    CFileReadProgress* m_progress;
    std::size_t m_read = 0;
    std::size_t m_judged = 0;
    bool m_finished = false;
};
