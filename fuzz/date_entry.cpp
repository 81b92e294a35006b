// Keys, pastes, focus moves and clicks in any order reach the date window's boxes: none may crash
// it, and a date box always holds ten characters.
#include "app/messages.h"
#include "support/fakes.h"
#include "tools/dates/dateform.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
// Picks one of three locales by selector modulo 3.
const platform::Locale &localeFor(std::uint8_t selector)
{
    static const platform::Locale locales[] = {
        platform::Locale::fromName(QStringLiteral("pt_BR")),
        platform::Locale::fromName(QStringLiteral("en_US")),
        platform::Locale::fromName(QStringLiteral("de_DE")),
    };
    return locales[selector % 3];
}

// Runs after every operation. A date box of any length but ten characters, such as "15/03/2024",
// traps so the fuzzer reports it.
void check(dates::DateForm &f)
{
    if (f.txtData[0].text().size() != 10 || f.txtData[1].text().size() != 10)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 2048)
        return 0;
    tmtest::ScriptedDialogs dialogs;
    // The first byte sets both the language and the locale. For data[0] = 7, the language is 1 + 7
    // % 3 = 2 and the locale is locales[(7 / 3) % 3] = locales[2], de_DE.
    app::MessageCatalogue messages(1 + data[0] % 3);
    dates::DateForm f(localeFor(data[0] / 3), dialogs, messages, messages.language());
    // A fixed today keeps each input's run reproducible.
    f.today = [] { return QDate(2024, 3, 15); };
    f.Form_Load();
    static const int navigation[] = {dates::KeyLeft,
                                     dates::KeyRight,
                                     dates::KeyHome,
                                     dates::KeyEnd,
                                     dates::KeyDelete,
                                     dates::KeyUp,
                                     16,
                                     17};
    // Each byte from index 1 on picks an operation by its value modulo 8. The byte after it is the
    // argument, or 0 past the end. Operations that use the argument step i past it.
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t op = data[i] % 8;
        const std::uint8_t arg = i + 1 < size ? data[i + 1] : 0;
        switch (op) {
        case 0:
            f.pressKey('0' + arg % 10, '0' + arg % 10);
            ++i;
            break;
        case 1:
            f.pressKey(dates::KeyBack, 8);
            break;
        case 2:
            f.pressKey(navigation[arg % 8], 0);
            ++i;
            break;
        case 3:
            f.setFocus(dates::Field(arg % 12));
            ++i;
            break;
        case 4: {
            // A paste takes its text from the bytes after the argument, up to arg % 16 of them but
            // no more than remain. With size 10, i = 5 and arg = 20, available is 3 and length is
            // min(4, 3) = 3.
            const std::size_t available = size - std::min(size, i + 2);
            const std::size_t length = std::min<std::size_t>(arg % 16, available);
            f.paste(QString::fromLatin1(reinterpret_cast<const char *>(data) + i + 2, qsizetype(length)));
            i += 1 + length;
            break;
        }
        case 5:
            // The argument maps to -1 through 5.
            f.cmdCalcula_Click(arg % 7 - 1);
            ++i;
            break;
        case 6:
            f.pressKey(dates::KeyReturn, 13);
            break;
        default:
            // Operation 7 unloads the form when arg % 4 == 0, and otherwise sends arg as both key
            // code and character. The box check still runs after an unload.
            if (arg % 4 == 0)
                (void)f.Form_Unload();
            else
                f.pressKey(arg, arg);
            ++i;
            break;
        }
        check(f);
    }
    return 0;
}
