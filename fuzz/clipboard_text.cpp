// Whatever another program copies reaches the clipboard monitor; no text may crash it, and a
// tick must leave the calculator in a state the next tick can work on. A text that reads as a
// number reads as the same amount.
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "calculator/clipboardmonitor.h"
#include "calculator/copiedamount.h"
#include "platform/clipboard.h"
#include "platform/numbers.h"
#include "support/fakes.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{

const platform::Locale &localeFor(std::uint8_t selector)
{
    static const platform::Locale locales[] = {
        platform::Locale::fromName(QStringLiteral("pt_BR")),
        platform::Locale::fromName(QStringLiteral("en_US")),
        platform::Locale::fromName(QStringLiteral("fr_FR")),
        platform::Locale::fromName(QStringLiteral("pt_PT")),
        platform::Locale::fromName(QStringLiteral("de_CH")),
        platform::Locale::fromName(QStringLiteral("ar_EG")),
    };
    return locales[selector % 6];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 8192)
        return 0;
    // First byte: locale, time mode, Enter-adds mode, number format, a selection on the tape.
    const std::uint8_t mode = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    tmtest::MemoryClipboard clipboard;
    tmtest::ScriptedDialogs boxes;
    const app::MessageCatalogue messages(app::English);
    calculator::Calculator calc(localeFor(mode), clipboard, boxes, messages);
    calc.hooks.today = [] { return QDate(2024, 3, 15); };
    calc.mnuLimpar_Click();
    calc.state().options.enterAdds = (mode & 0x04) != 0;
    calc.mnuNumeral_Click((mode >> 3) % 3);
    // The amount reader on its own: a sign is never lost.
    if (const auto amount = calculator::copiedAmount(text, calc.locale())) {
        if (const auto plain = platform::toNumber(text, calc.locale()))
            if (*plain != *amount)
                __builtin_trap();
    }
    // Every line of the scan of a text that is amounts as a whole is one of its amounts or products.
    if (calculator::isCopiedAmounts(text, calc.locale())) {
        const calculator::CopiedLines read = calculator::readCopiedLines(text, calc.locale());
        if (!read.badColumn &&
            std::any_of(read.values.cbegin(), read.values.cend(),
                        [](const calculator::CopiedLine &line) { return !line.amount && !line.product; }))
            __builtin_trap();
    }
    if (mode & 0x20)
        calc.mnuTempo_Click();
    calculator::ClipboardMonitor monitor(calc);

    // Copied in another program before the user came back.
    clipboard.setText(text);
    calc.noteClipText(calculator::Calculator::ClipNote::NotAmounts);
    monitor.Timer1_Timer();
    if (mode & 0x40)
        calc.state().tape.setSelection(calc.state().tape.length() / 2, 5);
    clipboard.setText(text);
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    monitor.mnuCopiar_Click();
    monitor.Timer1_Timer();
    return 0;
}
