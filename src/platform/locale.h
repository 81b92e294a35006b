#pragma once
// The user's locale as the program sees it: the symbols every number and date conversion uses.
// One object, taken from the environment by default and injected everywhere, so that tests can
// run Portuguese-Brazil, US-English and Spanish cases side by side.
#include <QString>

namespace platform
{

struct Locale {
    QString name;    // "pt_BR", "en_US", ...
    QString decimal; // decimal symbol, one character
    QString group;   // thousands symbol, one character (may equal `decimal` in a broken locale)
    QChar zeroDigit =
        u'0'; // the locale's own digits run from here (Arabic-Indic in ar_EG); ASCII always reads
    int higherGroupSize =
        3; // digits in the groups before the last one, where the locale writes them (2 in India)
    QString dateSeparator;   // "/" in pt_BR, en_US and es_ES; "." in de_DE
    QString shortDateFormat; // "dd/mm/yyyy" or "mm/dd/yyyy"
    QString timeSeparator;   // ":" nearly everywhere
    QString timeFormat;      // how the current time is written, as a QTime pattern with seconds ("HH:mm:ss")
    QString amText;          // "AM" / "PM" markers of a 12-hour clock
    QString pmText;
    QString
        currencySymbol; // as the locale's currency texts write it ("R$", "CHF", "ج.م."), no direction marks
    QString currencyName;    // the currency's name in the locale ("Real brasileiro")
    quint16 langId = 0x0409; // Windows-style language id (0x0416 Portuguese-Brazil, 0x0409 US English, ...)

    bool dayFirst() const { return shortDateFormat.startsWith(QLatin1String("dd")); }

    // The locale of the environment (LC_NUMERIC / LC_TIME / LANG through QLocale::system()).
    static Locale system();
    // A locale by its POSIX name ("pt_BR", "en_US", "es_ES", "pt_PT", "de_DE", ...). Qt carries
    // the data of every locale itself, so this does not depend on the locales the machine has.
    static Locale fromName(const QString &name);
};

// Locales put invisible direction marks into their signs and dates ("16\u200F/12\u200F/2026" in
// ar_EG): a text is read as the user reads it, as if they were not there.
bool isDirectionMark(QChar c);
QString withoutDirectionMarks(const QString &text);

} // namespace platform
