#pragma once
// Cheques and promissory notes without their windows: the named layout models in the settings
// store, the amount in words over two lines, moving fields in adjust mode, the payee list and the
// layout export. The document windows hand in their fields and the store; nothing here shows a box.
#include "platform/locale.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform
{
class SettingsStore;
}

namespace documents
{

// Every document keeps nine models: model 1 in the base section, models 2 to 9 in the base
// followed by "1" to "8".
inline constexpr int ModelCount = 9;

// A stored coordinate: its key and the design value read when the key is missing.
struct PlaceKey {
    QString key;
    double fallback = 0;
};

// The keys that place one field. A field without a Top key takes the Top of the field before it
// (the date row follows the city, the second creditor the first).
struct FieldKeys {
    QString field; // the window's name of the field
    std::optional<PlaceKey> top;
    PlaceKey left;
};

struct LayoutTable {
    QString sectionBase;     // "Cheque"
    QString nameKey;         // the model's name: "Banco"
    QList<FieldKeys> fields; // in the order the load places them and the save writes them
    QString yearKey;         // the four-digit-year option; empty when the document has none
};

// The cheque's models: sections "Cheque" to "Cheque8".
const LayoutTable &chequeLayout();

// "" for model index 0, else the index as decimal text.
QString modelSuffix(int index);
QString modelSection(const LayoutTable &table, int index);
// "Modelo 1" to "Modelo 9".
QString defaultModelName(int index);

// The nine names, in model order, each with its default.
QStringList modelNames(const platform::SettingsStore &store, const LayoutTable &table);

// A stored position: a number in the locale that is finite and lies within -32768..32767; anything
// else does not convert and leaves the field's coordinate as it was.
std::optional<double> positionValue(const QString &text, const platform::Locale &loc);
// A position or a window size as stored: the shortest decimal text of the single-precision value,
// the locale's decimal symbol when it has a fraction.
QString positionText(double value, const platform::Locale &loc);

// One field's place as read: nothing where the stored text is no position. A field without a Top
// key has no top here; the window gives it the Top of the field before it.
struct FieldPlace {
    std::optional<double> top;
    std::optional<double> left;
};

struct StoredModel {
    QList<FieldPlace> places;      // one per field of the table, in its order
    std::optional<int> yearOption; // nothing when the stored text is not a number
};

StoredModel readModel(const platform::SettingsStore &store, const LayoutTable &table, int index,
                      const platform::Locale &loc);

struct FieldPosition {
    double top = 0;
    double left = 0;
};

struct ModelToSave {
    QString name;
    QList<FieldPosition> positions; // one per field of the table, in its order
    bool fourDigitYear = false;
};

// Writes the name, the positions (a field without a Top key only its Left) and the year option, in
// the table's order, in one write.
void saveModel(platform::SettingsStore &store, const LayoutTable &table, int index, const ModelToSave &model,
               const platform::Locale &loc);

} // namespace documents
