// Amounts in words from arbitrary texts and numbers: never crashes, and every answer is either a
// refusal with its one message or words in capitals ending the way the callers rely on.
#include "app/extenso.h"
#include "support/fakes.h"

#include <QString>
#include <cstdint>
#include <cstring>

namespace
{
// An empty answer counts as a refusal and must come with exactly one message shown and nothing
// asked. Any other answer must show nothing and be all capitals. With moeda it must end in REAL,
// REAIS, CENTAVO or CENTAVOS, and without it in a space.
void check(const QString &words, bool moeda, const tmtest::ScriptedDialogs &dialogs)
{
    if (words.isEmpty()) {
        if (dialogs.shown.size() != 1 || !dialogs.asked.isEmpty())
            __builtin_trap();
        return;
    }
    if (!dialogs.shown.isEmpty() || !dialogs.asked.isEmpty() || words != words.toUpper())
        __builtin_trap();
    if (moeda) {
        if (!(words.endsWith(QLatin1String("REAL")) || words.endsWith(QLatin1String("REAIS")) ||
              words.endsWith(QLatin1String("CENTAVO")) || words.endsWith(QLatin1String("CENTAVOS"))))
            __builtin_trap();
    } else if (!words.endsWith(QLatin1Char(' '))) {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const platform::Locale ptBR = platform::Locale::fromName(QStringLiteral("pt_BR"));
    static const platform::Locale enUS = platform::Locale::fromName(QStringLiteral("en_US"));
    if (size < 1)
        return 0;
    // Bit 0 of the first byte chooses moeda and bit 1 chooses the locale. The remaining bytes are
    // the input.
    const bool moeda = data[0] & 1;
    const platform::Locale &loc = (data[0] & 2) ? enUS : ptBR;
    ++data;
    --size;

    {
        // Each call gets its own dialogs, so check counts only that call's messages.
        tmtest::ScriptedDialogs dialogs;
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
        check(app::ConverterExtenso(text, moeda, loc, dialogs), moeda, dialogs);
    }
    // When at least eight bytes remain, their first eight are reread as a double. This can produce
    // NaN, infinities and subnormals for the numeric overload.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        tmtest::ScriptedDialogs dialogs;
        check(app::ConverterExtenso(value, moeda, loc, dialogs), moeda, dialogs);
    }
    return 0;
}
