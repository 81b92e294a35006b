#pragma once
// Amounts of money as the program shows them: "#,##0.00" in the user's locale.
#include "platform/locale.h"

#include <QString>

namespace app
{

// A text that reads as a number in the locale, formatted "#,##0.00" with the locale's symbols;
// anything else gives the literal "0,00" whatever the locale.
QString FormatMoney(const QString &value, const platform::Locale &loc);
// A money field's own text (typed, written by the field and edited) formatted the same way, read as the
// field's own text is read (platform::toFieldNumber: group symbols count wherever they stand before the
// decimal symbol); anything else gives "0,00".
QString FormatFieldMoney(const QString &fieldText, const platform::Locale &loc);
// A number formatted the same way; a value that is not finite gives "0,00".
QString FormatMoney(double value, const platform::Locale &loc);

} // namespace app
