/*
 * Works out the values behind the calculator window's commands. Display and answer texts are
 * parsed with the locale's number rules and checked against fixed ranges. It also formats the
 * range message and the amount-in-words box, offers a due date, and finds and starts other
 * programs. The functions keep no state apart from the static list of calculator names.
 */
#include "mainwindow/windowcommands.h"

#include "app/messages.h"
#include "app/money.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <QProcess>
#include <QStandardPaths>
#include <cmath>

namespace mainwindow
{

std::optional<double> documentAmount(const QString &display, const platform::Locale &loc)
{
    const auto value = platform::toNumber(display, loc);
    // Both ends of the range are allowed; 0.005, 1e12 or a text that is not a number give nothing.
    if (!value || *value < kSmallestDocumentAmount || *value > kLargestDocumentAmount)
        return std::nullopt;
    return value;
}

QString documentRangeText(const app::MessageCatalogue &catalogue, const platform::Locale &loc)
{
    // The lower end is a plain two-decimal number and the upper end is formatted as money.
    return catalogue.GetMessageText(
        900, platform::formatNumber(kSmallestDocumentAmount, QStringLiteral("0.00"), loc),
        app::FormatMoney(kLargestDocumentAmount, loc));
}

QString extensoBoxText(const QString &display, const QString &words, QString paragraphBreak,
                       const platform::Locale &loc)
{
    if (paragraphBreak.isEmpty())
        paragraphBreak = QStringLiteral("\r\n\r\n");
    // The box reads "$ ", the display as money, the break, the words, the break, then the fixed
    // note, whose own line break is a lone CR.
    return QStringLiteral("$ ") + app::FormatMoney(display, loc) + paragraphBreak + words + paragraphBreak +
           QStringLiteral("Valor por extenso colocado na Área de Transferência.\r(Use colar: Ctrl+V)");
}

std::optional<int> instrumentFromAnswer(const QString &answer, const platform::Locale &loc)
{
    const auto value = platform::toNumber(answer, loc);
    // The range is checked before rounding, so 126.6 becomes 127, while 127.6 and -0.4 are
    // refused.
    if (!value || *value < 0 || *value > 127)
        return std::nullopt;
    // A fraction must not spill into the message's other bytes.
    return int(std::lround(*value));
}

QString defaultDueDate(const QDate &today, const platform::Locale &loc)
{
    // When addDays gives no date, the due date offered is empty.
    const auto due = platform::addDays(today, 30);
    return due ? platform::shortDateText(*due, loc) : QString();
}

ProgramLauncher detachedLauncher()
{
    return [](const QString &program, const QStringList &arguments) {
        // The program runs on its own; only whether it started is returned, never its exit.
        return QProcess::startDetached(program, arguments);
    };
}

QStringList anotherCopyArguments(bool timeMode)
{
    return {timeMode ? QStringLiteral("outratempo") : QStringLiteral("outra")};
}

const QStringList &systemCalculators()
{
    static const QStringList names{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                   QStringLiteral("galculator"), QStringLiteral("mate-calc"),
                                   QStringLiteral("xcalc")};
    return names;
}

QString findSystemCalculator(const QStringList &searchPaths)
{
    // Names are tried in list order and the first executable found wins; findExecutable searches
    // PATH when the list is empty.
    for (const QString &name : systemCalculators()) {
        const QString path = QStandardPaths::findExecutable(name, searchPaths);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace mainwindow
