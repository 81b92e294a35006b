#pragma once
// Amounts of money as the program shows them: "#,##0.00" in the user's locale.
#include "platform/locale.h"

#include <QString>

namespace app
{

// A text that reads as a number in the locale, formatted "#,##0.00" with the locale's symbols;
// anything else gives the literal "0,00" whatever the locale.
QString FormatMoney(const QString &value, const platform::Locale &loc);
// A number formatted the same way; a value that is not finite gives "0,00".
QString FormatMoney(double value, const platform::Locale &loc);

} // namespace app
