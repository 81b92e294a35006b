#include "platform/locale.h"

#include <QDate>
#include <QLocale>

namespace platform
{

namespace
{
// Windows-style language ids for the locales the program cares about; others map by language.
quint16 langIdFor(const QLocale &ql)
{
    switch (ql.language()) {
    case QLocale::Portuguese:
        return ql.territory() == QLocale::Portugal ? 0x0816 : 0x0416;
    case QLocale::Spanish:
        return ql.territory() == QLocale::Mexico ? 0x080A : 0x0C0A;
    case QLocale::English:
        return ql.territory() == QLocale::UnitedKingdom ? 0x0809 : 0x0409;
    case QLocale::German:
        return 0x0407;
    case QLocale::French:
        return 0x040C;
    case QLocale::Italian:
        return 0x0410;
    default:
        return 0x0409;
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
    loc.dateSeparator = separatorIn(ql.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    // How the locale writes 31 December 2000 decides the day-month order; a locale whose
    // separator is not "/" still writes the day first when it starts with "31" and "12".
    const QString shortDate = ql.toString(QDate(2000, 12, 31), QLocale::ShortFormat);
    const bool dayFirst = shortDate.startsWith(QLatin1String("31/12")) ||
                          shortDate.startsWith(QLatin1String("31") + loc.dateSeparator + QLatin1String("12"));
    loc.shortDateFormat = dayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
    loc.timeFormat = timeFormatWithSeconds(ql);
    loc.timeSeparator = separatorIn(loc.timeFormat, QStringLiteral(":"));
    loc.amText = plainBlanks(ql.amText());
    loc.pmText = plainBlanks(ql.pmText());
    loc.langId = langIdFor(ql);
    return loc;
}
} // namespace

Locale Locale::system()
{
    return fromQLocale(QLocale::system());
}

Locale Locale::fromName(const QString &name)
{
    return fromQLocale(QLocale(name));
}

} // namespace platform
