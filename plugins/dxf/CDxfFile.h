#pragma once
// The groups of an ASCII DXF file. The whole file is read into memory at
// once, so lines of any length come back as views of it without a system
// call or an allocation per line; a file longer than the conversion can hold
// is refused before any of it is read. Each line ends at CR LF, LF or CR, which is
// not part of it; a last line may lack its terminator. A file whose first
// line ends in LF CR ends every line in those two bytes.

#include "platform/win/WinTypes.h"
#include "plugins/dxf/CDxfGroup.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CDxfFile {
public:
    explicit CDxfFile(std::string bytes) : m_bytes(std::move(bytes)) {}

    // The file at a CP932 path; nothing when it cannot be opened or read, or
    // when it is longer than limit bytes. Such a file is refused by its
    // length before any of it is read, and tooLong is set to that length; one
    // that grows past the limit while it is read is refused there, tooLong
    // set to what was read. tooLong stays 0 for any other outcome.
    static std::optional<CDxfFile> Load(const char* path, std::size_t limit = ReadLimit(),
                                        ULONGLONG* tooLong = nullptr);
    // The longest file a conversion takes on: its text, the block made of
    // it and the program's objects made of that together hold several times
    // its length, so a share of the machine's memory, and never beyond the
    // 32-bit positions of the progress bar and the block's offsets.
    static std::size_t ReadLimit();

    // The file starts with the sentinel of binary DXF, which is not read.
    bool IsBinary() const;

    std::size_t GetPosition() const { return m_position; }
    // Goes back to a position GetPosition gave.
    void SetPosition(std::size_t position) { m_position = m_groupStart = position; }
    std::size_t GetLength() const { return m_bytes.size(); }

    // False at the end of the file.
    bool ReadLine(std::string_view& line);
    // The code (as atoi reads it) and the value; false when either line is
    // missing.
    bool ReadGroup(CDxfGroup& group);
    // The next ReadGroup returns the last group read again.
    void UngetGroup() { m_position = m_groupStart; }
    // The line, counted from 1, of the first group whose code line is no
    // number, where the file is broken; 0 while there is none.
    std::size_t BrokenLine() const;
    // The lines of the file.
    std::size_t LineCount() const { return LineOf(m_bytes.size()); }
    // The bytes read so far, each time they were read: going back reads
    // them again, so a reader that walks the file again for every item
    // reads many times the file's length.
    std::size_t BytesRead() const { return m_bytesRead; }

private:
    static bool IsLineEnd(char c);
    static bool IsNumber(std::string_view code);
    // The line, counted from 1, that the byte at the position lies on.
    std::size_t LineOf(std::size_t position) const;
    // Takes LF CR after the first line as the terminator of every line.
    void LearnTerminator(std::string::const_iterator end);

    std::string m_bytes;
    std::size_t m_position = 0;
    std::size_t m_groupStart = 0;
    std::size_t m_bytesRead = 0;
    bool m_terminatorLearned = false;
    // Where the first code line that is no number starts.
    std::optional<std::size_t> m_broken;
    // 0 while lines end at CR LF, LF or CR; else the bytes after a line.
    std::size_t m_terminatorLength = 0;
};
