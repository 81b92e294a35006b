/*
 * Maps a layout table's models to settings sections and reads and writes their positions as locale
 * text. Section names come from the table's base plus an index suffix. readModel and saveModel
 * walk table.fields in the same order, so places and positions line up with the table's entries.
 * positionText and positionValue keep positions short and within the 16-bit signed range.
 */
#include "documents/layoutmodels.h"

#include "platform/numbers.h"
#include "platform/settings.h"

#include <cmath>
#include <utility>

namespace documents
{

const LayoutTable &chequeLayout()
{
    // Built on the first call. Entries with std::nullopt keep only a Left key, so readModel gives
    // them no Top and saveModel writes none.
    static const LayoutTable table{
        QStringLiteral("Cheque"),
        QStringLiteral("Banco"),
        {
            {QStringLiteral("txtValor"),
             PlaceKey{QStringLiteral("lblValorT"), 10},
             {QStringLiteral("lblValorL"), 454}},
            {QStringLiteral("txtExtenso1"),
             PlaceKey{QStringLiteral("lblExtenso1T"), 38},
             {QStringLiteral("lblExtenso1L"), 68}},
            {QStringLiteral("txtExtenso2"),
             PlaceKey{QStringLiteral("lblExtenso2T"), 62},
             {QStringLiteral("lblExtenso2L"), 8}},
            {QStringLiteral("txtFavorecido"),
             PlaceKey{QStringLiteral("txtFavorecidoT"), 86},
             {QStringLiteral("txtFavorecidoL"), 18}},
            {QStringLiteral("txtCidade"),
             PlaceKey{QStringLiteral("txtCidadeT"), 112},
             {QStringLiteral("txtCidadeL"), 262}},
            {QStringLiteral("txtDia"), std::nullopt, {QStringLiteral("lblDiaL"), 444}},
            {QStringLiteral("txtMês"), std::nullopt, {QStringLiteral("lblMêsL"), 480}},
            {QStringLiteral("txtAno"), std::nullopt, {QStringLiteral("lblAnoL"), 580}},
        },
        QStringLiteral("chkAno"),
    };
    return table;
}

QString modelSuffix(int index)
{
    // Index 0 has no suffix, so the first model's section is the base name itself.
    return index == 0 ? QString() : QString::number(index);
}

QString modelSection(const LayoutTable &table, int index)
{
    return table.sectionBase + modelSuffix(index);
}

QString defaultModelName(int index)
{
    return QStringLiteral("Modelo ") + QString::number(index + 1);
}

QStringList modelNames(const platform::SettingsStore &store, const LayoutTable &table)
{
    QStringList names;
    for (int i = 0; i < ModelCount; ++i)
        names.append(store.get(modelSection(table, i), table.nameKey, defaultModelName(i)));
    return names;
}

std::optional<double> positionValue(const QString &text, const platform::Locale &loc)
{
    const auto value = platform::toNumber(text, loc);
    // Unparsable, infinite, NaN or out-of-range text reads as no position; for example, "40000" is
    // out of range.
    if (!value || !std::isfinite(*value) || *value < -32768 || *value > 32767)
        return std::nullopt;
    return value;
}

QString positionText(double value, const platform::Locale &loc)
{
    // The value is rounded to float first. The loop keeps the fewest significant digits that parse
    // back to that float, so 0.1 gives "0.1" at one digit rather than nine.
    const float single = float(value);
    QString text = QString::number(single, 'g', 9);
    for (int digits = 1; digits <= 9; ++digits) {
        const QString shorter = QString::number(double(single), 'g', digits);
        if (shorter.toFloat() == single) {
            text = shorter;
            break;
        }
    }
    // Positions never need an exponent; a huge size falls back to the plain number text.
    if (text.contains(QLatin1Char('e')))
        return platform::numberText(double(single), loc);
    // The '.' is swapped for the locale's decimal sign, so 0.5 becomes "0,5" under a comma locale.
    return text.replace(QLatin1Char('.'), loc.decimal);
}

StoredModel readModel(const platform::SettingsStore &store, const LayoutTable &table, int index,
                      const platform::Locale &loc)
{
    const QString section = modelSection(table, index);
    auto read = [&](const PlaceKey &k) {
        // The default goes in as text, so a missing key parses the same way as a stored one.
        return positionValue(store.get(section, k.key, positionText(k.fallback, loc)), loc);
    };
    StoredModel model;
    for (const FieldKeys &f : table.fields)
        model.places.append({f.top ? read(*f.top) : std::nullopt, read(f.left)});
    if (!table.yearKey.isEmpty()) {
        // A missing key reads as 0. Unparsable or out-of-range text leaves yearOption as it was.
        // nearbyint under the default rounding mode turns 2.5 into 2.
        const auto year = platform::toNumber(store.get(section, table.yearKey, QStringLiteral("0")), loc);
        if (year && *year >= -32768 && *year <= 32767)
            model.yearOption = int(std::nearbyint(*year));
    }
    return model;
}

void saveModel(platform::SettingsStore &store, const LayoutTable &table, int index, const ModelToSave &model,
               const platform::Locale &loc)
{
    QList<std::pair<QString, QString>> values{{table.nameKey, model.name}};
    // Pairs fields and positions up to the shorter list; extra entries on either side are ignored.
    for (qsizetype i = 0; i < table.fields.size() && i < model.positions.size(); ++i) {
        const FieldKeys &f = table.fields[i];
        if (f.top)
            values.append({f.top->key, positionText(model.positions[i].top, loc)});
        values.append({f.left.key, positionText(model.positions[i].left, loc)});
    }
    if (!table.yearKey.isEmpty())
        values.append({table.yearKey, model.fourDigitYear ? QStringLiteral("1") : QStringLiteral("0")});
    store.save(modelSection(table, index), values);
}

} // namespace documents
