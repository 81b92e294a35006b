#pragma once
// The tape file's record: quoted, comma-separated fields ending with CR LF (date, tape, running
// total, pending operator, entry, display, item counter, and the number symbols they were written
// with). A double quote inside a field is written doubled. A record of the first seven fields
// alone, as older copies wrote it, was written with the symbols of the locale that reads it. Header-only, so
// that the fuzz target reads files exactly as the window does.
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/locale.h"
#include "platform/numbers.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <cstring>
#include <optional>

namespace mainwindow
{

// The fields of a record with its number symbols; older records have the first seven.
inline constexpr int TapeFieldCount = 8;
inline constexpr int OlderTapeFieldCount = 7;

struct TapeRecord {
    QString date;
    QString tape;
    QString total;
    QString pending;
    QString entry;
    QString display;
    QString counter;
    // The decimal symbol, then the group symbol, of the locale the numbers were written in
    // (numberSymbols); left out of the file when empty.
    QString symbols = QString();
};

// What the symbols field holds for a locale. Numbers of a tape read back only under the same.
inline QString numberSymbols(const platform::Locale &loc)
{
    return loc.decimal + loc.group;
}

// How many fields the writer writes for a record with these fields.
inline int writtenFieldCount(const QStringList &fields)
{
    return fields.size() > OlderTapeFieldCount && !fields[OlderTapeFieldCount].isEmpty()
               ? TapeFieldCount
               : OlderTapeFieldCount;
}

// The record as the file holds it, in UTF-8, encoded straight into one buffer: the running copy
// writes a long tape often, and every copy of it would stay in the program's memory.
inline QByteArray tapeRecordBytes(const TapeRecord &record)
{
    const QString *fields[] = {&record.date,  &record.tape,    &record.total,   &record.pending,
                               &record.entry, &record.display, &record.counter, &record.symbols};
    const qsizetype written = record.symbols.isEmpty() ? OlderTapeFieldCount : TapeFieldCount;
    qsizetype most = 2;
    for (const QString *field : fields)
        most += 3 + field->size() * 3; // a UTF-16 unit is three bytes at most, a doubled quote two
    // Pages of the buffer that are never written are never taken from the system.
    QByteArray bytes(most, Qt::Uninitialized);
    char *out = bytes.data();
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (qsizetype k = 0; k < written; ++k) {
        const QString *field = fields[k];
        if (k > 0)
            *out++ = ',';
        *out++ = '"';
        const QStringView text(*field);
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype quote = text.indexOf(u'"', i);
            const qsizetype end = quote < 0 ? text.size() : quote;
            out = utf8.appendToBuffer(out, text.sliced(i, end - i));
            i = end;
            if (quote >= 0) {
                *out++ = '"';
                *out++ = '"';
                ++i;
            }
        }
        *out++ = '"';
    }
    *out++ = '\r';
    *out++ = '\n';
    bytes.truncate(out - bytes.constData());
    return bytes;
}

inline QString tapeRecordText(const TapeRecord &record)
{
    return QString::fromUtf8(tapeRecordBytes(record));
}

// Up to `count` fields from the start of the text. A quoted field runs to its closing quote,
// commas and line breaks included, "" standing for one quote; what follows the closing quote up
// to the next comma or line end is dropped. An unquoted field runs to the next comma or line
// end. Fewer fields come back when the text ends early. The symbols field is read only when a comma
// follows the seventh field: after a line end the record of an older copy has ended.
inline QStringList readTapeFields(const QString &text, int count = TapeFieldCount)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool comma = false;
    const auto skipDelimiter = [&] {
        while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        comma = i < n && text[i] == u',';
        if (comma) {
            ++i;
        } else if (i < n && text[i] == u'\r') {
            ++i;
            if (i < n && text[i] == u'\n')
                ++i;
        } else if (i < n) {
            ++i;
        }
    };
    while (fields.size() < count) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        QString field;
        if (text[i] == u'"') {
            ++i;
            // Whole runs up to the next quote at a time: a tape field is long.
            while (i < n) {
                const qsizetype quote = text.indexOf(u'"', i);
                const qsizetype end = quote < 0 ? n : quote;
                field += QStringView(text).sliced(i, end - i);
                i = end;
                if (i >= n)
                    break;
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n')
                ++i;
            field = text.mid(start, i - start).trimmed();
        }
        skipDelimiter();
        fields.append(field);
        if (fields.size() == OlderTapeFieldCount && !comma)
            break;
    }
    return fields;
}

inline TapeRecord tapeRecordOf(const QStringList &fields)
{
    const auto at = [&](int k) { return k < fields.size() ? fields[k] : QString(); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

// The text of a tape file: its bytes as UTF-8, or as Windows-1252 when they are not valid UTF-8
// (a file written by hand or by an older copy; also when they end inside a character), so that no
// byte becomes a replacement character.
inline QString tapeFileText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? platform::fromCp1252(bytes) : text;
}

// Whether the text is one whole record exactly as tapeRecordText writes it (its last line end may
// be missing). Only such a file can be replaced by the record read from it without losing text
// that the reader skipped: a field cut short by a lone quote, text after the seventh field, bytes
// that were never a record.
inline bool isWholeRecord(const QString &text, const QStringList &fields)
{
    if (fields.size() < OlderTapeFieldCount || fields.size() != writtenFieldCount(fields))
        return false;
    // Compared piece by piece with what tapeRecordText writes, without writing it.
    const QStringView t(text);
    qsizetype i = 0;
    const auto take = [&](QStringView piece) {
        if (t.size() - i < piece.size() || t.sliced(i, piece.size()) != piece)
            return false;
        i += piece.size();
        return true;
    };
    for (qsizetype k = 0; k < fields.size(); ++k) {
        if ((k > 0 && !take(u",")) || !take(u"\""))
            return false;
        const QStringView field(fields[k]);
        for (qsizetype j = 0; j < field.size();) {
            const qsizetype quote = field.indexOf(u'"', j);
            const qsizetype end = quote < 0 ? field.size() : quote;
            if (!take(field.sliced(j, end - j)))
                return false;
            j = end;
            if (quote >= 0) {
                if (!take(u"\"\""))
                    return false;
                ++j;
            }
        }
        if (!take(u"\""))
            return false;
    }
    return i == t.size() || t.sliced(i) == u"\r\n";
}

// The fields of bytes that are one whole record exactly as tapeRecordBytes writes it (its last
// line end may be missing), decoded straight from the UTF-8 bytes into each field: the record a
// running copy leaves costs one pass, with no decoded copy of the whole file beside the fields.
// Nothing for any other bytes (not UTF-8, another shape, a byte order mark); the text reader
// (tapeFileText, readTapeFields, isWholeRecord) takes those.
inline std::optional<QStringList> wholeRecordFields(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    // Decoded a run between quotes at a time: a quote never stands inside a UTF-8 sequence, so the
    // runs decode as the whole text would. A U+FEFF after a quote is a character like any other.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QStringList fields;
    fields.reserve(TapeFieldCount);
    for (int k = 0; k < TapeFieldCount; ++k) {
        // An older record ends after its seventh field.
        if (k == OlderTapeFieldCount && (p == end || QByteArrayView(p, end - p) == "\r\n"))
            break;
        if ((k > 0 && (p == end || *p++ != ',')) || p == end || *p++ != '"')
            return std::nullopt;
        // The closing quote: the first one that is not doubled.
        const char *close = p;
        for (;;) {
            close = static_cast<const char *>(std::memchr(close, '"', std::size_t(end - close)));
            if (!close)
                return std::nullopt;
            if (close + 1 == end || close[1] != '"')
                break;
            close += 2;
        }
        // A UTF-8 field never has more UTF-16 units than bytes.
        QString field(close - p, Qt::Uninitialized);
        QChar *out = field.data();
        while (p < close) {
            const char *quote = static_cast<const char *>(std::memchr(p, '"', std::size_t(close - p)));
            const char *const runEnd = quote ? quote : close;
            out = utf8.appendToBuffer(out, QByteArrayView(p, runEnd - p));
            p = runEnd;
            if (quote) {
                *out++ = u'"';
                p += 2;
            }
        }
        if (utf8.hasError())
            return std::nullopt;
        field.truncate(out - field.constData());
        fields.append(std::move(field));
        p = close + 1;
    }
    if ((p != end && QByteArrayView(p, end - p) != "\r\n") || fields.size() != writtenFieldCount(fields))
        return std::nullopt;
    return fields;
}

// The bytes of a file as text that the backup file can take byte for byte: UTF-8 without NUL,
// a leading byte order mark included. Nothing for other bytes.
inline std::optional<QString> backupText(QByteArrayView bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// Pending operators the key engine and the interest window leave between keys.
inline bool isPendingOperator(const QString &text)
{
    static const QStringList valid{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                   QStringLiteral("/"), QStringLiteral("%"), QStringLiteral("T")};
    return valid.contains(text);
}

// Whether a record may be put back as today's calculation: all seven fields, written today with
// the number symbols of `loc` (a record without symbols counts as written with them), a numeric
// total and counter and a valid pending operator. Anything else is cleared as another day's tape,
// so that a damaged file, or numbers written with other symbols ("700,00" read where "," groups
// digits), never yield a wrong total.
// Whether a record's numbers were written with other symbols than `loc`'s, while its date does not
// read as another day: the day's calculation, which here would read as other numbers. It is kept
// apart and the user told, whatever the backup option says.
inline bool isTodaysRecordOfOtherSymbols(const QStringList &fields, const QDate &today,
                                         const platform::Locale &loc)
{
    if (fields.size() < OlderTapeFieldCount)
        return false;
    const TapeRecord r = tapeRecordOf(fields);
    if (r.symbols.isEmpty() || r.symbols == numberSymbols(loc))
        return false;
    const auto date = platform::toDate(r.date, loc, today);
    return !date || *date == today;
}

inline bool isSameDayRecord(const QStringList &fields, const QDate &today, const platform::Locale &loc)
{
    if (fields.size() < OlderTapeFieldCount)
        return false;
    const TapeRecord r = tapeRecordOf(fields);
    if (!r.symbols.isEmpty() && r.symbols != numberSymbols(loc))
        return false;
    const auto date = platform::toDate(r.date, loc, today);
    return date && *date == today && platform::isNumeric(r.total, loc) &&
           platform::isNumeric(r.counter, loc) && isPendingOperator(r.pending);
}

} // namespace mainwindow
