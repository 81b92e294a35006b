/*
 * Formats amounts as "#,##0.00" in the given locale; the text readers and the number formatter all
 * fall back to the literal "0,00" when there is no number or it is not finite.
 */
#include "app/money.h"

#include "platform/numbers.h"

#include <cmath>

namespace app
{

namespace
{
QString notANumber()
{
    return QStringLiteral("0,00");
}

QString moneyOf(const std::optional<double> &number, const platform::Locale &loc)
{
    if (!number)
        return notANumber();
    return FormatMoney(*number, loc);
}
} // namespace

QString FormatMoney(const QString &value, const platform::Locale &loc)
{
    return moneyOf(platform::toNumber(value, loc), loc);
}

QString FormatFieldMoney(const QString &fieldText, const platform::Locale &loc)
{
    return moneyOf(platform::toFieldNumber(fieldText, loc), loc);
}

QString FormatMoney(double value, const platform::Locale &loc)
{
    // NaN and the infinities never reach the formatter.
    if (!std::isfinite(value))
        return notANumber();
    return platform::formatNumber(value, QStringLiteral("#,##0.00"), loc);
}

} // namespace app
