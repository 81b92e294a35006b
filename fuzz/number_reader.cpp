// Typed, pasted and stored texts reach the number and date readers; none may crash them.
#include "platform/dates.h"
#include "platform/numbers.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
// Picks one of eight locales by the first byte modulo 8.
const platform::Locale &localeFor(std::uint8_t selector)
{
    static const platform::Locale locales[] = {
        platform::Locale::fromName(QStringLiteral("pt_BR")),
        platform::Locale::fromName(QStringLiteral("en_US")),
        platform::Locale::fromName(QStringLiteral("es_ES")),
        platform::Locale::fromName(QStringLiteral("fr_FR")),
        platform::Locale::fromName(QStringLiteral("de_CH")),
        platform::Locale::fromName(QStringLiteral("en_IN")),
        platform::Locale::fromName(QStringLiteral("ar_EG")),
        platform::Locale::fromName(QStringLiteral("pt_PT")),
    };
    return locales[selector % 8];
}

// Each pattern formats the fuzzed text. The results are only required not to crash.
const char *const kPatterns[] = {
    "#,##0.00", "#,##0.00####", "#,##0.######",    "#,##0",     "000",
    "00",       "#00:00:00",    "000000000000.00", "#0.0#####", "#,##0.##########"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const platform::Locale &loc = localeFor(data[0]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    // The two readers must agree on whether the text is a number, and any number read must be
    // finite.
    const bool numeric = platform::isNumeric(text, loc);
    const auto number = platform::toNumber(text, loc);
    if (numeric != number.has_value() || (number && !std::isfinite(*number)))
        __builtin_trap();
    // val must return a finite value for any text.
    const double v = platform::val(text);
    if (!std::isfinite(v))
        __builtin_trap();

    // The fuzzed text is also passed as a format pattern to formatNumber and formatDateTime, and
    // none of these results are checked.
    for (const char *pattern : kPatterns)
        (void)platform::formatText(text, QString::fromLatin1(pattern), loc);
    (void)platform::formatNumber(v, text, loc);
    (void)platform::numberText(v, loc);
    (void)platform::toCurrency(v);
    if (number) {
        // Whatever the program writes of a number reads back as a number.
        for (const char *pattern : {"#,##0.00", "#,##0.##########", "#,##0"}) {
            // Written with each of three patterns, a number read from the text must read back as
            // numeric in the same locale.
            if (!platform::isNumeric(platform::formatNumber(*number, QString::fromLatin1(pattern), loc), loc))
                __builtin_trap();
        }
        (void)platform::formatNumber(*number, text, loc);
        // The plain text that settings and the entry hold reads back as a number.
        if (!platform::isNumeric(platform::numberText(*number, loc), loc))
            __builtin_trap();
    }

    const QDate today(2024, 3, 15);
    // A date read from the text must be valid. Its short-date text, read back with the same locale
    // and today, must give the same date.
    if (const auto date = platform::toDate(text, loc, today)) {
        if (!platform::isValidDate(*date))
            __builtin_trap();
        if (platform::toDate(platform::shortDateText(*date, loc), loc, today) != date)
            __builtin_trap();
    }
    (void)platform::toTime(text, loc);
    (void)platform::toDateTime(text, loc, today);
    (void)platform::formatDateTime(today, QTime(21, 7, 3), text, loc);
    return 0;
}
