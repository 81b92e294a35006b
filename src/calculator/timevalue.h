#pragma once
// Time mode's two text forms of one value: "h:mm:ss" and a number of seconds.
#include "platform/locale.h"

#include <QString>
#include <optional>

namespace calculator
{

// "h:mm:ss" (optionally "-") gives the seconds as plain number text ("1:30:45" -> "5445");
// a number of seconds gives "hh:mm:ss", rounded to whole seconds first ("3599.6" ->
// "01:00:00"). A text that does not read this way gives "" ("-" when it began with "-").
QString ConvertTimeValue(const QString &value, const platform::Locale &loc);

// The time display's digits run together: "01:30:45" -> "013045" (the text before the first
// ":", the two characters after it and the last two). A text without ":" comes back unchanged.
QString timeDigits(const QString &time);

// A time copied in another program as time mode types it: "1:30:00" -> "13000", the hours, minutes
// and seconds run together. Hours and minutes alone ("1:30", as a duration is shown) have no
// seconds. Blanks and line ends at either end are ignored (a spreadsheet's cell ends in one); a
// leading "-" is kept. Nothing for any other text, minutes or seconds past 59 included.
std::optional<QString> copiedTimeDigits(const QString &text, const platform::Locale &loc);

} // namespace calculator
