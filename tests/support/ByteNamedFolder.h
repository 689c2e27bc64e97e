#pragma once
// A temporary folder that may hold files named in bytes no text encoding
// spells (CP932 names, invalid UTF-8). QTemporaryDir removes its folder by
// QString names, which cannot reach such a file, and so would leave the
// folder behind; this one removes it by bytes first.

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

class ByteNamedFolder : public QTemporaryDir {
public:
    ByteNamedFolder() = default;
    ByteNamedFolder(const ByteNamedFolder&) = delete;
    ByteNamedFolder& operator=(const ByteNamedFolder&) = delete;
    ~ByteNamedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(path()).toStdString(), ignored);
    }
};
