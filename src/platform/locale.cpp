#include "platform/locale.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace platform
{

namespace
{
// The id Windows gives a locale it has no id of its own for.
constexpr quint16 CustomLangId = 0x1000;

// Windows-style language ids for the locales the program cares about; others map by language.
quint16 langIdFor(const QLocale &ql)
{
    switch (ql.language()) {
    case QLocale::Portuguese:
        return ql.territory() == QLocale::Portugal ? 0x0816 : 0x0416;
    case QLocale::Spanish:
        return ql.territory() == QLocale::Mexico ? 0x080A : 0x0C0A;
    case QLocale::English:
        // 0x0409 is the United States' alone.
        if (ql.territory() == QLocale::UnitedStates)
            return 0x0409;
        return ql.territory() == QLocale::UnitedKingdom ? 0x0809 : CustomLangId;
    case QLocale::German:
        return 0x0407;
    case QLocale::French:
        return 0x040C;
    case QLocale::Italian:
        return 0x0410;
    case QLocale::C:
        return 0x007F; // the invariant locale
    default:
        return CustomLangId;
    }
}

// The first character of a pattern that is neither a field letter nor a blank or quote.
QString separatorIn(const QString &pattern, const QString &fallback)
{
    for (const QChar c : pattern) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return QString(c);
    }
    return fallback;
}

// Blanks that Unicode data puts before AM/PM become plain blanks: the time text ends up on the
// tape and in Windows-1252 files.
QString plainBlanks(QString text)
{
    text.replace(QChar(0x202F), u' ');
    text.replace(QChar(0x00A0), u' ');
    return text;
}

QString timeFormatWithSeconds(const QLocale &ql)
{
    QString f = plainBlanks(ql.timeFormat(QLocale::ShortFormat));
    if (!f.contains(QLatin1String("ss"))) {
        const qsizetype m = f.indexOf(QLatin1String("mm"));
        if (m >= 0)
            f.insert(m + 2, QStringLiteral(":ss"));
    }
    return f;
}

// The size of the groups before the last one, as the locale writes a long whole number.
int higherGroupSize(const QLocale &ql)
{
    const QString sep = ql.groupSeparator();
    if (sep.isEmpty())
        return 3;
    const QStringList groups = ql.toString(1234567890.0, 'f', 0).split(sep);
    return groups.size() > 2 ? int(groups[groups.size() - 2].size()) : 3;
}

Locale fromQLocale(const QLocale &ql)
{
    Locale loc;
    loc.name = ql.name();
    loc.decimal = ql.decimalPoint();
    loc.group = ql.groupSeparator();
    if (const QString zero = ql.zeroDigit(); zero.size() == 1)
        loc.zeroDigit = zero.front();
    loc.higherGroupSize = higherGroupSize(ql);
    const QString datePattern = withoutDirectionMarks(ql.dateFormat(QLocale::ShortFormat));
    loc.dateSeparator = separatorIn(datePattern, QStringLiteral("/"));
    // The day comes first when the pattern starts with the day, the separator, then the month in
    // digits. Read from the pattern: the locale may not write its digits as 0-9.
    static const QRegularExpression dayThenMonth(QStringLiteral("^d{1,2}([^dMy])M{1,2}(?!M)"));
    const QRegularExpressionMatch match = dayThenMonth.match(datePattern);
    const bool dayFirst = match.hasMatch() && match.captured(1) == loc.dateSeparator;
    loc.shortDateFormat = dayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
    loc.timeFormat = timeFormatWithSeconds(ql);
    loc.timeSeparator = separatorIn(loc.timeFormat, QStringLiteral(":"));
    loc.amText = plainBlanks(ql.amText());
    loc.pmText = plainBlanks(ql.pmText());
    loc.currencySymbol = withoutDirectionMarks(ql.currencySymbol(QLocale::CurrencySymbol)).trimmed();
    loc.currencyName = withoutDirectionMarks(ql.currencySymbol(QLocale::CurrencyDisplayName)).trimmed();
    loc.langId = langIdFor(ql);
    return loc;
}
} // namespace

bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

QString withoutDirectionMarks(const QString &text)
{
    QString out = text;
    if (std::any_of(text.cbegin(), text.cend(), isDirectionMark))
        out.removeIf(isDirectionMark);
    return out;
}

Locale Locale::system()
{
    return fromQLocale(QLocale::system());
}

Locale Locale::fromName(const QString &name)
{
    return fromQLocale(QLocale(name));
}

} // namespace platform
