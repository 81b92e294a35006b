#pragma once
// The layout export: every model of a document as one "REGEDIT4" registry file, and the way back,
// which merges such a file's model sections into the settings store.
#include "documents/layoutmodels.h"
#include "platform/regedit4.h"

#include <QString>

namespace platform
{
class SettingsStore;
}

namespace documents
{

// The registry key under which the settings store's sections lived.
QString programRegistryKey();

// The text without CR, LF and the other control characters.
QString withoutControlCharacters(const QString &value);

// A value as a registry file holds it: "\" and "\"" escaped; CR, LF and every other control
// character removed, so that a value can add neither lines nor keys.
QString registryValueText(const QString &value);

// The window's size that the export writes where a section holds none, in twips.
struct WindowSize {
    double height = 0;
    double width = 0;
};

// The export's text: "REGEDIT4", then for each model an empty line, its header and its 17 values
// (window size, name, positions, year option), every line ended by CR LF.
QString layoutExportText(const platform::SettingsStore &store, const LayoutTable &table, WindowSize current,
                         const platform::Locale &loc);

// Replaces the file with the text in Windows-1252; on failure the file is left as it was.
bool writeLayoutExport(const QString &path, const QString &text);

// Merges the values of the file's model sections (the program's own key, the table's nine sections)
// that the export writes; everything else in the file is left alone. The number of sections merged;
// `saved`, when given, tells whether the store took them (when it did not, nothing was merged).
int mergeLayoutSections(const QList<platform::RegistryKeyValues> &keys, const LayoutTable &table,
                        platform::SettingsStore &store, bool *saved = nullptr);

} // namespace documents
