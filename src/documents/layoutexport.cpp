/*
 * Turns every model section of a layout table into one REGEDIT4 text, and merges such text back
 * into the settings store. exportedKeys lists each section's key names with the defaults used
 * where the store holds none. The export reads those keys and writes them as escaped values. The
 * merge uses the same list only for its names, so a file brings back just the keys an export
 * writes. Control characters are stripped both ways.
 */
#include "documents/layoutexport.h"

#include "platform/cp1252.h"
#include "platform/savefile.h"
#include "platform/settings.h"

#include <algorithm>
#include <utility>

namespace documents
{

namespace
{
const QString CRLF = QStringLiteral("\r\n");

// The 17 keys of one section with their defaults, in the export's order.
QList<std::pair<QString, QString>> exportedKeys(const LayoutTable &table, int index, WindowSize current,
                                                const platform::Locale &loc)
{
    // The window size comes first, with the caller's current size as its default, then the name
    // key with "Modelo n". Each field then adds its Top key, when the table has one, before its
    // Left key.
    QList<std::pair<QString, QString>> keys{{QStringLiteral("Height"), positionText(current.height, loc)},
                                            {QStringLiteral("Width"), positionText(current.width, loc)},
                                            {table.nameKey, defaultModelName(index)}};
    for (const FieldKeys &f : table.fields) {
        if (f.top)
            keys.append({f.top->key, positionText(f.top->fallback, loc)});
        keys.append({f.left.key, positionText(f.left.fallback, loc)});
    }
    if (!table.yearKey.isEmpty())
        keys.append({table.yearKey, QStringLiteral("0")});
    return keys;
}
} // namespace

QString programRegistryKey()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym");
}

// Drops only characters of the Other_Control category; the reserve fits the usual case where
// nothing is dropped.
QString withoutControlCharacters(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value)
        if (c.category() != QChar::Other_Control)
            text += c;
    return text;
}

QString registryValueText(const QString &value)
{
    QString text;
    for (const QChar c : withoutControlCharacters(value)) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            text += QLatin1Char('\\');
        text += c;
    }
    return text;
}

QString layoutExportText(const platform::SettingsStore &store, const LayoutTable &table, WindowSize current,
                         const platform::Locale &loc)
{
    QString text = QStringLiteral("REGEDIT4");
    for (int i = 0; i < ModelCount; ++i) {
        const QString section = modelSection(table, i);
        // Index 0 of a table whose base is "Cheque" gives the header ...\Cheque, and index 2 gives
        // ...\Cheque2.
        text += CRLF + CRLF + u'[' + programRegistryKey() + u'\\' + section + u']';
        for (const auto &[key, fallback] : exportedKeys(table, i, current, loc))
            text += CRLF + u'"' + key + QStringLiteral("\"=\"") +
                    registryValueText(store.get(section, key, fallback)) + u'"';
    }
    return text + CRLF;
}

bool writeLayoutExport(const QString &path, const QString &text)
{
    return platform::saveWholeFile(path, platform::toCp1252(text));
}

int mergeLayoutSections(const QList<platform::RegistryKeyValues> &keys, const LayoutTable &table,
                        platform::SettingsStore &store, bool *saved)
{
    // A file may repeat a section any number of times: the values are gathered first, later ones
    // over earlier ones, so that the store is written once however long the file is.
    int merged = 0;
    QList<platform::SectionValues> sections;
    for (int i = 0; i < ModelCount; ++i) {
        const QString section = modelSection(table, i);
        const QString header = programRegistryKey() + u'\\' + section;
        // Only the key names matter here, so size and locale are left empty.
        const QList<std::pair<QString, QString>> known = exportedKeys(table, i, {}, {});
        QList<std::pair<QString, QString>> values;
        for (const platform::RegistryKeyValues &k : keys) {
            if (k.key.compare(header, Qt::CaseInsensitive) != 0)
                continue;
            bool any = false;
            for (const auto &[name, value] : k.values) {
                for (const auto &knownKey : known) {
                    const QString &keyName = knownKey.first;
                    // Names match without regard to case, but values are kept under the table's
                    // spelling. A later "HEIGHT" thus overwrites an earlier "Height".
                    if (name.compare(keyName, Qt::CaseInsensitive) != 0)
                        continue;
                    const QString text = withoutControlCharacters(value);
                    const auto same = std::find_if(values.begin(), values.end(),
                                                   [&](const auto &v) { return v.first == keyName; });
                    if (same == values.end())
                        values.append({keyName, text});
                    else
                        same->second = text;
                    any = true;
                    break;
                }
            }
            // Counts each matching key block with at least one known value, so a section repeated
            // twice counts twice.
            if (any)
                ++merged;
        }
        if (!values.isEmpty())
            sections.append({section, values});
    }
    // With nothing gathered the store is left untouched and counts as written. A failed save
    // returns 0 whatever was gathered.
    const bool written = sections.isEmpty() || store.save(sections);
    if (saved)
        *saved = written;
    return written ? merged : 0;
}

} // namespace documents
