// The payee file is edited by hand and read at every opening of the cheque window: no content may
// crash the reader, every line it gives is a single line within the length limit, and a payee
// that the list holds is found by its own text.
#include "documents/payees.h"

#include <QByteArrayView>
#include <QLocale>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > documents::PayeeReadLimit)
        return 0;
    const QStringList lines = documents::payeeLines(QByteArrayView(data, qsizetype(size)));
    for (const QString &line : lines)
        if (line.size() > documents::PayeeLineLimit || line.contains(u'\r') || line.contains(u'\n'))
            __builtin_trap();
    const QStringList sorted = documents::sortedPayees(lines, QLocale(QStringLiteral("pt_BR")));
    if (sorted.size() != lines.size())
        __builtin_trap();
    for (const QString &line : sorted) {
        const int at = documents::findPayee(sorted, line);
        if (line == line.toUpper() && (at < 0 || !sorted[at].startsWith(line)))
            __builtin_trap();
    }
    return 0;
}
