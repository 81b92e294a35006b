#include "platform/locale.h"

#include <QDate>
#include <QLocale>

namespace platform {

namespace {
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

Locale fromQLocale(const QLocale &ql)
{
    Locale loc;
    loc.name = ql.name();
    loc.decimal = ql.decimalPoint();
    loc.group = ql.groupSeparator();
    loc.dateSeparator = QStringLiteral("/");
    // How the locale writes 31 December 2000 decides the day-month order.
    const QString shortDate = ql.toString(QDate(2000, 12, 31), QLocale::ShortFormat);
    loc.shortDateFormat = shortDate.startsWith(QLatin1String("31/12")) ? QStringLiteral("dd/mm/yyyy")
                                                                       : QStringLiteral("mm/dd/yyyy");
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
