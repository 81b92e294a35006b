// The tape file is read back at every start; no file content may crash the reader, what the
// writer writes must read back field for field, and a file is whole exactly when it is what the
// writer would write.
#include "mainwindow/tapefields.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    static const platform::Locale locale = platform::Locale::fromName(QStringLiteral("pt_BR"));
    const QString text = mainwindow::tapeFileText(QByteArrayView(data, qsizetype(size)));

    const QStringList fields = mainwindow::readTapeFields(text);
    if (fields.size() > mainwindow::TapeFieldCount)
        __builtin_trap();
    (void)mainwindow::isSameDayRecord(fields, QDate(2024, 3, 15), locale);

    const mainwindow::TapeRecord record = mainwindow::tapeRecordOf(fields);
    // A whole record is exactly what the writer writes for its fields, the last line end optional.
    const QString written = mainwindow::tapeRecordText(record);
    const bool whole = fields.size() >= mainwindow::OlderTapeFieldCount &&
                       fields.size() == mainwindow::writtenFieldCount(fields) &&
                       (text == written || text + QStringLiteral("\r\n") == written);
    if (mainwindow::isWholeRecord(text, fields) != whole)
        __builtin_trap();
    const QStringList again = mainwindow::readTapeFields(mainwindow::tapeRecordText(record));
    const mainwindow::TapeRecord back = mainwindow::tapeRecordOf(again);
    const qsizetype count =
        record.symbols.isEmpty() ? mainwindow::OlderTapeFieldCount : mainwindow::TapeFieldCount;
    if (again.size() != count || back.date != record.date || back.tape != record.tape ||
        back.total != record.total || back.pending != record.pending || back.entry != record.entry ||
        back.display != record.display || back.counter != record.counter || back.symbols != record.symbols)
        __builtin_trap();
    return 0;
}
