// A tape file's bytes as the start-up meets them: a whole UTF-8 record read straight from its bytes,
// anything else decoded (UTF-8, else Windows-1252) and read as a record, and, when they are not one
// whole record, kept byte for byte before the file is replaced.
#include "mainwindow/tapefields.h"
#include "mainwindow/tapefile.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    static const platform::Locale locale = platform::Locale::fromName(QStringLiteral("en_US"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString text = mainwindow::tapeFileText(bytes);
    const std::optional<QString> asText = mainwindow::backupText(bytes);
    // Bytes that are not text come back one character per byte, and every byte survives.
    if (!asText && !bytes.contains('\0') &&
        (text.size() != bytes.size() || platform::toCp1252(text) != bytes))
        __builtin_trap();
    // Text goes into the backup record byte for byte.
    if (asText && !mainwindow::backupRecord(*asText, QTime(9, 5, 7), locale).toUtf8().startsWith(bytes))
        __builtin_trap();

    const QStringList fields = mainwindow::readTapeFields(text);
    const bool whole = mainwindow::isWholeRecord(text, fields);
    // A whole UTF-8 record (without a byte order mark) is read straight from its bytes, to the
    // same fields; nothing else is.
    const std::optional<QStringList> straight = mainwindow::wholeRecordFields(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    const bool expected = whole && !utf8.hasError() && !bytes.startsWith("\xEF\xBB\xBF");
    if (straight.has_value() != expected || (straight && *straight != fields))
        __builtin_trap();
    if (!whole)
        return 0;
    // A whole record is replaced by what was read from it with nothing lost: the rewrite reads
    // back whole, to the same fields.
    const QString rewritten = mainwindow::tapeRecordText(mainwindow::tapeRecordOf(fields));
    const QString again = mainwindow::tapeFileText(rewritten.toUtf8());
    if (mainwindow::readTapeFields(again) != fields || !mainwindow::isWholeRecord(again, fields) ||
        (rewritten != text && rewritten != text + QStringLiteral("\r\n")))
        __builtin_trap();
    return 0;
}
