#include "platform/settings.h"

#include "platform/plainfile.h"
#include "platform/savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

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

void SettingsStore::save(const QString &section, const QString &key, const QString &value)
{
    save(section, {{key, value}});
}

void SettingsStore::save(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    save(QList<SectionValues>{{section, values}});
}

void SettingsStore::save(const QList<SectionValues> &sections)
{
    if (!iniFileUsable(m_path)) {
        qWarning("the settings were not saved: %s is not a settings file", qPrintable(m_path));
        return;
    }
    QSettings s(m_path, QSettings::IniFormat);
    // Always a QString, never a list or a number, so the file keeps exactly this text. A file that
    // holds every value already is left as it is (no write, no disk sync).
    bool changed = false;
    for (const SectionValues &section : sections) {
        s.beginGroup(section.section);
        for (const auto &[key, value] : section.values) {
            if (s.contains(key) && textOf(s.value(key)) == value)
                continue;
            s.setValue(key, QVariant(value));
            changed = true;
        }
        s.endGroup();
    }
    if (changed) {
        keepUnparsedIni(m_path);
        s.sync();
    }
}

void SettingsStore::remove(const QString &section, const QString &key)
{
    if (!iniFileUsable(m_path))
        return;
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(section);
    s.remove(key);
    s.endGroup();
    keepUnparsedIni(m_path);
    s.sync();
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    if (!iniFileUsable(m_path))
        return false;
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(section);
    return s.contains(key);
}

namespace
{
// Parsed from a copy of its own: QSettings keeps files it has read in a cache and reports a broken
// file only to the instance that parsed it first.
bool iniParses(const QByteArray &bytes)
{
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/tallymoor-check-XXXXXX.ini"));
    if (!copy.open() || copy.write(bytes) != bytes.size())
        return true; // cannot tell: nothing is kept
    copy.close();
    QSettings check(copy.fileName(), QSettings::IniFormat);
    (void)check.allKeys(); // sections are parsed on first use
    return check.status() != QSettings::FormatError;
}
} // namespace

bool iniFileUsable(const QString &path)
{
    const PlainFileStatus kind = plainFileKind(path, IniSizeLimit);
    return kind == PlainFileStatus::Ok || kind == PlainFileStatus::Missing;
}

void keepUnparsedIni(const QString &path)
{
    const QByteArray bytes = readPlainFile(path, IniSizeLimit).bytes;
    if (bytes.isEmpty() || iniParses(bytes))
        return;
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
