#pragma once
// Points the application profile at a fresh temporary folder for one test.

#include "platform/win/CProfile.h"

#include <QTemporaryDir>
#include <QtGlobal>

class TempProfile {
public:
    TempProfile() { CProfile::SetFolder(m_dir.path()); }
    // Back to the folder of the test program's own run.
    ~TempProfile() { CProfile::SetFolder(qEnvironmentVariable("XDG_CONFIG_HOME")); }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    // The profile read again from its file, as the next run reads it.
    void Reread() { CProfile::SetFolder(m_dir.path()); }
    QString IniPath() const { return m_dir.path() + QStringLiteral("/Pelcorp,inc./Zumeo.ini"); }

private:
    QTemporaryDir m_dir;
};
