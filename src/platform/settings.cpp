#include "platform/settings.h"

#include "platform/plainfile.h"
#include "platform/runtimefolder.h"
#include "platform/savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace platform
{

namespace
{
QString defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tallymoor/Tallym.ini");
}

// The store holds only texts. QSettings quotes a text with commas when it writes it, but a file
// edited by hand may hold `key=a,b` unquoted, which QSettings reads back as a list: join it again
// so that every read is a plain text.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
} // namespace

SettingsStore::SettingsStore() : m_path(defaultPath()) {}

SettingsStore::SettingsStore(const QString &filePath) : m_path(filePath) {}

QString SettingsStore::get(const QString &section, const QString &key, const QString &fallback) const
{
    if (!iniFileUsable(m_path))
        return fallback;
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(section);
    if (!s.contains(key))
        return fallback;
    return textOf(s.value(key));
}

bool SettingsStore::save(const QString &section, const QString &key, const QString &value)
{
    return save(section, {{key, value}});
}

bool SettingsStore::save(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    return save(QList<SectionValues>{{section, values}});
}

namespace
{
// Where a settings file is changed and checked before it replaces the file: the runtime folder,
// which desktops keep in memory, so that the syncs QSettings makes of its own writes wait for no
// disk (the temporary folder is often on one); else the temporary folder.
QString draftFolder()
{
    const QString runtime = runtimeFolder();
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

// A file of the program's own draft folder, read back at once and thrown away. Unbuffered, so that
// a short write shows in what write() returns.
bool writeScratch(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size();
}

// Called before an INI file that could not be parsed is written again: its bytes are kept beside it
// (as keepCopyBeside names them), unless a copy with the same bytes is there already, so that the
// write never takes away what could not be read.
void keepUnparsedIni(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QStringList kept =
        info.dir().entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : kept) {
        const PlainFileRead copy = readPlainFile(info.dir().filePath(name), bytes.size());
        if (copy.status == PlainFileStatus::Ok && copy.bytes == bytes)
            return;
    }
    keepCopyBeside(path, bytes, QDateTime::currentDateTime());
}
} // namespace

// QSettings writes its file through a buffered save that a full disk can cut short at its end and
// still put in place, reporting success: the settings would be lost. So it changes a copy in the
// draft folder; the copy, read back whole and found to hold every value, replaces the file
// through the program's whole-file save, or nothing is changed.
bool editIniFile(const QString &path, const std::function<void(QSettings &)> &edit)
{
    if (!iniFileUsable(path))
        return false;
    const PlainFileRead old = readPlainFile(path, IniSizeLimit);
    if (old.status != PlainFileStatus::Ok && old.status != PlainFileStatus::Missing)
        return false;
    const QTemporaryDir dir(draftFolder() + QStringLiteral("/tallymoor-ini-XXXXXX"));
    const QString draft = dir.filePath(QStringLiteral("draft.ini"));
    if (!dir.isValid() || !writeScratch(draft, old.bytes))
        return false;
    QList<std::pair<QString, QString>> expected;
    {
        QSettings s(draft, QSettings::IniFormat);
        // Sections are parsed on first use. What did not parse would be lost by the rewrite.
        (void)s.allKeys();
        if (s.status() == QSettings::FormatError)
            keepUnparsedIni(path, old.bytes);
        edit(s);
        s.sync();
        if (s.status() == QSettings::AccessError)
            return false;
        for (const QString &key : s.allKeys())
            expected.append({key, textOf(s.value(key))});
    }
    const PlainFileRead written = readPlainFile(draft, IniSizeLimit);
    // Read back under a name of its own: QSettings answers a name it has seen from its cache.
    const QString check = dir.filePath(QStringLiteral("check.ini"));
    if (written.status != PlainFileStatus::Ok || !QFile::rename(draft, check))
        return false;
    {
        const QSettings c(check, QSettings::IniFormat);
        const QStringList keys = c.allKeys();
        if (keys.size() != expected.size())
            return false;
        for (const auto &[key, value] : expected) {
            if (!c.contains(key) || textOf(c.value(key)) != value)
                return false;
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QFileInfo before(path);
    const QDateTime stamp = before.exists() ? before.lastModified() : QDateTime();
    if (!saveWholeFile(path, written.bytes))
        return false;
    // QSettings reads a file again only when its size or its time (to the millisecond) changed: a
    // file of the same size written within the same millisecond must not read as the old one.
    if (stamp.isValid() && QFileInfo(path).lastModified() == stamp) {
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.setFileTime(stamp.addMSecs(1), QFileDevice::FileModificationTime);
    }
    return true;
}

bool SettingsStore::save(const QList<SectionValues> &sections)
{
    if (!iniFileUsable(m_path)) {
        qWarning("the settings were not saved: %s is not a settings file", qPrintable(m_path));
        return false;
    }
    // A file that holds every value already is left as it is (no write, no disk sync).
    {
        const QSettings current(m_path, QSettings::IniFormat);
        const bool same =
            std::all_of(sections.begin(), sections.end(), [&current](const SectionValues &section) {
                return std::all_of(section.values.begin(), section.values.end(), [&](const auto &kv) {
                    const QString key = section.section + u'/' + kv.first;
                    return current.contains(key) && textOf(current.value(key)) == kv.second;
                });
            });
        if (same)
            return true;
    }
    // Always a QString, never a list or a number, so the file keeps exactly this text.
    const bool saved = editIniFile(m_path, [&sections](QSettings &s) {
        for (const SectionValues &section : sections) {
            s.beginGroup(section.section);
            for (const auto &[key, value] : section.values)
                s.setValue(key, QVariant(value));
            s.endGroup();
        }
    });
    if (!saved)
        qWarning("the settings could not be saved in %s", qPrintable(m_path));
    return saved;
}

bool SettingsStore::remove(const QString &section, const QString &key)
{
    if (!iniFileUsable(m_path))
        return false;
    if (!contains(section, key))
        return true;
    return editIniFile(m_path, [&](QSettings &s) {
        s.beginGroup(section);
        s.remove(key);
        s.endGroup();
    });
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    if (!iniFileUsable(m_path))
        return false;
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(section);
    return s.contains(key);
}

bool iniFileUsable(const QString &path)
{
    const PlainFileStatus kind = plainFileKind(path, IniSizeLimit);
    return kind == PlainFileStatus::Ok || kind == PlainFileStatus::Missing;
}

std::optional<bool> toFlag(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;

    // A number: only whether it is zero matters, and that does not depend on which of "." and ","
    // the locale takes as the decimal symbol, so any digits with those separators between them do.
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    bool anyDigit = false;
    bool nonZero = false;
    bool lastWasSeparator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            anyDigit = true;
            nonZero = nonZero || c != QLatin1Char('0');
            lastWasSeparator = false;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !lastWasSeparator) {
            lastWasSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    return nonZero;
}

QString flagText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace platform
