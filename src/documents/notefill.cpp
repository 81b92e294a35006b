/*
 * Computes the promissory note's next number and its due-date texts from plain inputs, using
 * locale-aware number and date parsing and the amount-words converter for the day and the year.
 */
#include "documents/notefill.h"

#include "app/extenso.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace documents
{

QString nextNoteNumber(const QString &stored, const platform::Locale &loc)
{
    const auto value = platform::toNumber(stored, loc);
    if (!value)
        return stored;
    // The "00000" format pads to five digits but never cuts, so 41 gives "00042" and 99999 gives
    // "100000".
    return platform::formatNumber(*value + 1, QStringLiteral("00000"), loc);
}

QString dueDateFiller()
{
    QString filler = QStringLiteral("*");
    // The first "*" plus 22 passes of " *" gives 23 asterisks in 1 + 22 × 2 = 45 characters.
    for (int i = 1; i < 23; ++i)
        filler += QStringLiteral(" *");
    return filler;
}

std::optional<DueDateFields> dueDateFields(const QString &dueText, const platform::Locale &loc,
                                           app::Dialogs &dialogs, const QDate &today)
{
    // `today` supplies the year when the typed text has none.
    const auto date = platform::toDate(dueText, loc, today);
    if (!date)
        return std::nullopt;
    DueDateFields fields;
    fields.day = platform::formatDate(*date, QStringLiteral("dd"), loc);
    fields.month = platform::formatDate(*date, QStringLiteral("mmmm"), loc);
    fields.year = platform::formatDate(*date, QStringLiteral("yyyy"), loc);
    // Day 1 has its own phrase; any other day is spelled from its two-digit text, such as "05".
    const QString dayPhrase = date->day() == 1 ? QStringLiteral("PRIMEIRO DIA DO MÊS DE ")
                                               : app::ConverterExtenso(fields.day, false, loc, dialogs) +
                                                     QStringLiteral("DIAS DO MÊS DE ");
    fields.words = dayPhrase + fields.month.toUpper() + QStringLiteral(" DO ANO DE ") +
                   app::ConverterExtenso(fields.year, false, loc, dialogs) + dueDateFiller();
    return fields;
}

} // namespace documents
