/*
 * Keeps the program's settings in a per-user INI file through one QSettings object that is made on
 * first use and replaced when the folder changes. Each value lives under "section/key". Numbers
 * and plain strings are stored as text. Paths and drawing text are stored as text only when
 * converting that text back gives the same bytes; otherwise they are stored as raw bytes, which
 * reads return unchanged. Flush writes pending changes and warns once if that fails, and SetFolder
 * must run before the reads and writes that should use the new folder.
 */
#include "platform/win/CProfile.h"

#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"

#include <QSettings>
#include <QString>

#include <atomic>
#include <charconv>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<QSettings>& Instance() {
    static std::unique_ptr<QSettings> settings;
    return settings;
}

// The object is made lazily because QSettings::setPath affects only objects constructed after it,
// so SetFolder can still take effect.
QSettings& Settings() {
    auto& settings = Instance();
    if (!settings)
        settings =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                        QStringLiteral("Pelcorp,inc."), QStringLiteral("Zumeo"));
    return *settings;
}

QString KeyPath(const char* section, const char* key) {
    return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(key);
}

using FromText = CString (*)(const QString&);

// Bytes are kept as text where the text gives them back, else as the bytes
// themselves, so a name no conversion holds comes back as itself.
std::optional<CString> ReadBytes(const char* section, const char* key, FromText fromText) {
    const QVariant value = Settings().value(KeyPath(section, key));
    if (!value.isValid())
        return std::nullopt;
    // A value that WriteBytes stored as a QByteArray comes back as those exact bytes; any other
    // value is text to convert.
    if (value.typeId() == QMetaType::QByteArray)
        return CString(value.toByteArray().toStdString());
    return fromText(value.toString());
}

BOOL WriteBytes(const char* section, const char* key, const CString& bytes, const QString& text,
                FromText fromText) {
    // This is a round-trip test: the text is kept only if converting it back yields exactly these
    // bytes, so bytes that the conversion cannot represent are stored raw.
    if (fromText(text) == bytes)
        Settings().setValue(KeyPath(section, key), text);
    else
        Settings().setValue(KeyPath(section, key), QByteArray::fromStdString(bytes.str()));
    return Settings().status() == QSettings::NoError;
}

} // namespace

UINT CProfile::GetProfileInt(const char* section, const char* key, int defaultValue) {
    QVariant value = Settings().value(KeyPath(section, key));
    if (!value.isValid())
        return static_cast<UINT>(defaultValue);
    QByteArray text = value.toString().trimmed().toLatin1();
    long long number = 0;
    auto [end, ec] = std::from_chars(text.constData(), text.constData() + text.size(), number);
    // from_chars reads decimal only, so " 42 " trims to 42, while "12px" stops early and "+5" is
    // rejected. Empty text, leftover characters and out-of-range numbers all give the default.
    if (ec != std::errc() || end != text.constData() + text.size() || text.isEmpty())
        return static_cast<UINT>(defaultValue);
    // A negative number wraps in the cast to the unsigned result.
    return static_cast<UINT>(number);
}

CString CProfile::GetProfileString(const char* section, const char* key, const char* defaultValue) {
    QVariant value = Settings().value(KeyPath(section, key));
    if (!value.isValid())
        return CString(defaultValue);
    return CString::FromQString(value.toString());
}

BOOL CProfile::WriteProfileInt(const char* section, const char* key, int value) {
    Settings().setValue(KeyPath(section, key), QString::number(value));
    return Settings().status() == QSettings::NoError;
}

BOOL CProfile::WriteProfileString(const char* section, const char* key, const char* value) {
    Settings().setValue(KeyPath(section, key), CString(value).ToQString());
    return Settings().status() == QSettings::NoError;
}

CString CProfile::GetProfilePath(const char* section, const char* key) {
    // A missing key gives an empty path, since there is no default.
    return ReadBytes(section, key, CString::FromFilePath).value_or(CString());
}

BOOL CProfile::WriteProfilePath(const char* section, const char* key, const CString& path) {
    return WriteBytes(section, key, path, path.ToFilePath(), CString::FromFilePath);
}

CString CProfile::GetProfileDrawingText(const char* section, const char* key,
                                        const char* defaultValue) {
    return ReadBytes(section, key, CString::FromQString).value_or(CString(defaultValue));
}

BOOL CProfile::WriteProfileDrawingText(const char* section, const char* key, const CString& text) {
    return WriteBytes(section, key, text, text.ToQString(), CString::FromQString);
}

BOOL CProfile::Flush() {
    QSettings& settings = Settings();
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return TRUE;
    // This flag is shared across calls and threads, so the warning appears at most once per
    // process; later failures only return FALSE.
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        AfxMessageBox(CString::FromUtf8("設定を保存できませんでした。"
                                        "今回変更した設定は次回の起動に引き継がれません。\n") +
                          PathForDisplay(CString::FromFilePath(settings.fileName())),
                      MB_ICONEXCLAMATION);
    return FALSE;
}

void CProfile::SetFolder(const QString& folder) {
    if (Instance())
        Instance()->sync();
    // Dropping the object makes the next Settings() call open a new one under the folder set
    // below. The sync first writes pending changes to the old file.
    Instance().reset();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
