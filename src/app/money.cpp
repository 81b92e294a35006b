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
} // namespace

QString FormatMoney(const QString &value, const platform::Locale &loc)
{
    const std::optional<double> number = platform::toNumber(value, loc);
    if (!number)
        return notANumber();
    return FormatMoney(*number, loc);
}

QString FormatMoney(double value, const platform::Locale &loc)
{
    if (!std::isfinite(value))
        return notANumber();
    return platform::formatNumber(value, QStringLiteral("#,##0.00"), loc);
}

} // namespace app
