#pragma once
// What the calculator window's commands decide before they show a box or start something: the
// amount the document windows accept, the texts of the amount-in-words box, the instrument answer,
// the due date offered, and how another program is found and started.
#include "platform/locale.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace app
{
class MessageCatalogue;
}

namespace mainwindow
{

// The amounts the cheque and the promissory note take: 0.01 to 999,999,999,999.99.
inline constexpr double kSmallestDocumentAmount = 0.01;
inline constexpr double kLargestDocumentAmount = 999999999999.99;

// The display's number when a document can carry it; nothing for a text that is not a number
// or lies outside the range.
std::optional<double> documentAmount(const QString &display, const platform::Locale &loc);
// Message 900 with the range's two ends in the locale.
QString documentRangeText(const app::MessageCatalogue &catalogue, const platform::Locale &loc);

// The box after the amount in words went to the clipboard. Its fixed texts are Portuguese in every
// language. An empty paragraph break stands for the usual two line ends.
QString extensoBoxText(const QString &display, const QString &words, QString paragraphBreak,
                       const platform::Locale &loc);

// The MIDI program of an instrument answer: a number of the locale from 0 to 127 (a fraction is
// rounded to the nearest program); nothing when the question must be asked again.
std::optional<int> instrumentFromAnswer(const QString &answer, const platform::Locale &loc);

// The due date the promissory note offers: 30 days after today, in the short date format.
QString defaultDueDate(const QDate &today, const platform::Locale &loc);

// Starts a program with an argument list, never through a shell; true when it started.
using ProgramLauncher = std::function<bool(const QString &program, const QStringList &arguments)>;
// QProcess::startDetached.
ProgramLauncher detachedLauncher();

// The arguments of another copy: "outra", or "outratempo" in time mode.
QStringList anotherCopyArguments(bool timeMode);

// The desktop calculators the system calculator command tries, in this order.
const QStringList &systemCalculators();
// The first of them found in `searchPaths` (the PATH when empty); "" when none is there.
QString findSystemCalculator(const QStringList &searchPaths = {});

} // namespace mainwindow
