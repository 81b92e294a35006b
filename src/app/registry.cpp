/*
 * Keeps registry-style values in files under one configuration folder. The autostart value becomes
 * a desktop autostart entry file and is read back from it. Every other value is one key in an INI
 * file: iniKey builds the key, storedForm adds a type prefix on write, and parseStored strips it
 * on read. WriteRegistryValue, ReadRegistryString and DeleteRegistryValue turn the callers'
 * numeric root codes into roots and then work on any RegistryBackend, so a root code outside 2–8
 * makes each of them do nothing.
 */
#include "app/registry.h"

#include "app/commondialog.h"

#include "app/autostart.h"
#include "platform/numbers.h"
#include "platform/plainfile.h"
#include "platform/savefile.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>

namespace app
{

namespace
{

// One INI key per value: the root and the key path as groups, the value name percent-encoded so
// that a "/" or "\" in it cannot make further groups. The unnamed (default) value is "@".
QString iniKey(RegistryRoot root, const QString &keyPath, const QString &name)
{
    // Example: root CurrentUser, key path "\Software\Foo\" and name "Bar/X" give
    // "HKEY_CURRENT_USER/software/foo/bar%2Fx".
    QString key = registryRootName(root);
    const QString path = normalKeyPath(keyPath);
    // A path that is empty after normalising, such as "" or "\\", puts the value directly under
    // the root's group.
    if (!path.isEmpty())
        key += QLatin1Char('/') + QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The name is lowercased before encoding, so value names match in any letter case, as key
    // paths do.
    const QString encodedName =
        name.isEmpty() ? QStringLiteral("@") : QString::fromLatin1(QUrl::toPercentEncoding(name.toLower()));
    return key + QLatin1Char('/') + encodedName;
}

const QLatin1String textPrefix("sz:");
const QLatin1String numberPrefix("dword:");

// Example: Number 42 is stored as "dword:42". Text "dword:5" is stored as "sz:dword:5", which
// reads back as text.
QString storedForm(const RegistryValue &value)
{
    if (value.type == RegistryValue::Type::Number)
        return numberPrefix + QString::number(value.number);
    return textPrefix + value.text;
}

std::optional<RegistryValue> parseStored(const QString &stored)
{
    if (stored.startsWith(numberPrefix)) {
        bool ok = false;
        // A "dword:" entry whose rest is not an integer reads as no value rather than zero.
        const int n = stored.mid(numberPrefix.size()).toInt(&ok);
        if (!ok)
            return std::nullopt;
        return RegistryValue{RegistryValue::Type::Number, QString(), n};
    }
    if (stored.startsWith(textPrefix))
        return RegistryValue{RegistryValue::Type::Text, stored.mid(textPrefix.size()), 0};
    // An entry with neither prefix is read whole as text.
    return RegistryValue{RegistryValue::Type::Text, stored, 0};
}

// CLng: the locale's reading of the text, rounded half to even, within 32 bits.
std::optional<qint32> toLong(const QString &text, const platform::Locale &loc)
{
    const std::optional<double> value = platform::toNumber(text, loc);
    if (!value)
        return std::nullopt;
    // In the default rounding mode, ties go to even: 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(*value);
    // The range is checked before the cast, because converting an out-of-range double is
    // undefined. Example: 2147483647.5 rounds to 2147483648 and is refused.
    if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

} // namespace

std::optional<RegistryRoot> registryRootFromCode(int rootCode)
{
    // Codes map one to one onto the enum values, so 7 gives CurrentUser; 1 and 9 give nothing.
    if (rootCode < 2 || rootCode > 8)
        return std::nullopt;
    return static_cast<RegistryRoot>(rootCode);
}

QString registryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::DynData:
        return QStringLiteral("HKEY_DYN_DATA");
    case RegistryRoot::CurrentConfig:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    case RegistryRoot::PerformanceData:
        return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case RegistryRoot::Users:
        return QStringLiteral("HKEY_USERS");
    case RegistryRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    }
    return QString();
}

bool isAutostartValue(RegistryRoot root, const QString &keyPath, const QString &name)
{
    // The key path is compared after normalKeyPath, so "\SOFTWARE\...\Run\" matches as well.
    return root == RegistryRoot::CurrentUser &&
           normalKeyPath(keyPath) == QLatin1String("software\\microsoft\\windows\\currentversion\\run") &&
           name.compare(QLatin1String("Tallym"), Qt::CaseInsensitive) == 0;
}

XdgRegistry::XdgRegistry()
    : XdgRegistry(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
{
}

// Both file paths, iniPath and autostartPath, are derived from this folder.
XdgRegistry::XdgRegistry(const QString &configHome) : m_configHome(configHome) {}

bool XdgRegistry::write(RegistryRoot root, const QString &keyPath, const QString &name,
                        const RegistryValue &value)
{
    if (isAutostartValue(root, keyPath, name)) {
        // Only text can become an autostart entry; a number is refused with false.
        if (value.type != RegistryValue::Type::Text)
            return false;
        const std::optional<QByteArray> entry = autostart::entryText(value.text);
        // Nothing to start: an entry that started the old command must not stay behind.
        if (!entry)
            return remove(root, keyPath, name);
        // The autostart folder may not exist yet, so it is created before the file is saved.
        if (!QDir().mkpath(QFileInfo(autostartPath()).absolutePath()))
            return false;
        return platform::saveWholeFile(autostartPath(), *entry);
    }
    // Each write sets a single key, leaving the file's other keys as they were.
    return platform::editIniFile(iniPath(), [&](QSettings &ini) {
        ini.setValue(iniKey(root, keyPath, name), QVariant(storedForm(value)));
    });
}

std::optional<RegistryValue> XdgRegistry::read(RegistryRoot root, const QString &keyPath,
                                               const QString &name) const
{
    if (isAutostartValue(root, keyPath, name)) {
        // An autostart entry is a few lines; a huge file is not ours.
        const platform::PlainFileRead entry = platform::readPlainFileHead(autostartPath(), 64 * 1024);
        if (entry.status != platform::PlainFileStatus::Ok)
            return std::nullopt;
        const std::optional<QString> command = autostart::commandTextOfEntry(entry.bytes);
        if (!command)
            return std::nullopt;
        return RegistryValue{RegistryValue::Type::Text, *command, 0};
    }
    // An unusable INI file reads as a missing value.
    if (!platform::iniFileUsable(iniPath()))
        return std::nullopt;
    const QSettings ini(iniPath(), QSettings::IniFormat);
    const QVariant stored = ini.value(iniKey(root, keyPath, name));
    // A key that is not there gives an invalid QVariant, so the read reports nothing.
    if (!stored.isValid())
        return std::nullopt;
    return parseStored(stored.toString());
}

bool XdgRegistry::remove(RegistryRoot root, const QString &keyPath, const QString &name)
{
    if (isAutostartValue(root, keyPath, name))
        return !QFile::exists(autostartPath()) || QFile::remove(autostartPath());
    if (!platform::iniFileUsable(iniPath()))
        return false;
    const QString key = iniKey(root, keyPath, name);
    // A missing key needs no rewrite of the file and counts as success.
    if (!QSettings(iniPath(), QSettings::IniFormat).contains(key))
        return true;
    return platform::editIniFile(iniPath(), [&key](QSettings &ini) { ini.remove(key); });
}

QString normalKeyPath(const QString &keyPath)
{
    // Example: "\Software\\Foo\" becomes "software\foo".
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\')).toLower();
}

void WriteRegistryValue(RegistryBackend &registry, const QString &keyPath, const QString &valueName,
                        const QString &value, int rootCode, int type, const platform::Locale &loc)
{
    const std::optional<RegistryRoot> root = registryRootFromCode(rootCode);
    if (!root)
        return;
    // A program started from a floppy disk does not register itself.
    if (value.contains(QLatin1String("A:\\")))
        return;
    // The boolean result of write is ignored here; a failed store changes nothing the caller can
    // see.
    if (type == RegistryTextType) {
        registry.write(*root, keyPath, valueName, RegistryValue{RegistryValue::Type::Text, value, 0});
        return;
    }
    // A text that does not give a 32-bit integer writes nothing and leaves any earlier value in
    // place.
    const std::optional<qint32> number = toLong(value, loc);
    if (number)
        registry.write(*root, keyPath, valueName,
                       RegistryValue{RegistryValue::Type::Number, QString(), *number});
}

QString ReadRegistryString(const RegistryBackend &registry, const QString &keyPath, const QString &valueName,
                           int rootCode)
{
    const std::optional<RegistryRoot> root = registryRootFromCode(rootCode);
    if (!root)
        return QString();
    const std::optional<RegistryValue> value = registry.read(*root, keyPath, valueName);
    // A stored number reads as "", just as a missing value does.
    if (!value || value->type != RegistryValue::Type::Text)
        return QString();
    // The stored text ends at its first NUL, as a REG_SZ read does.
    return TrimAtNul(value->text);
}

void DeleteRegistryValue(RegistryBackend &registry, const QString &keyPath, const QString &valueName,
                         int rootCode)
{
    const std::optional<RegistryRoot> root = registryRootFromCode(rootCode);
    // A missing value or a failed removal is not reported to the caller.
    if (root)
        registry.remove(*root, keyPath, valueName);
}

} // namespace app
