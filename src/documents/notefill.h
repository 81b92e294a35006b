#pragma once
// What the promissory note window computes while it loads, without the window: the next document
// number and the due date in figures and in words.
#include "app/dialogs.h"
#include "platform/locale.h"

#include <QDate>
#include <QString>
#include <optional>

namespace documents
{

// The number shown for the next note: a stored text that reads as a number in the locale becomes
// its value plus one with at least five digits ("0" -> "00001", "00041" -> "00042",
// "99999" -> "100000"); any other text is shown as stored.
QString nextNoteNumber(const QString &stored, const platform::Locale &loc);

// The 45-character filler after the due date in words: 23 asterisks separated by single blanks.
QString dueDateFiller();

struct DueDateFields {
    QString day;   // "dd"
    QString month; // the locale's full month name, case unchanged
    QString year;  // "yyyy"
    QString words; // "... DIAS DO MÊS DE <MONTH> DO ANO DE <year in words> " and the filler
    friend bool operator==(const DueDateFields &, const DueDateFields &) = default;
};

// The due-date fields for a date text as the user typed it (read as the locale's short date, a
// missing year being `today`'s); nothing when the text is no date. The day and the year are
// written in words by the plain (not currency) amount words.
std::optional<DueDateFields> dueDateFields(const QString &dueText, const platform::Locale &loc,
                                           app::Dialogs &dialogs, const QDate &today = QDate::currentDate());

} // namespace documents
