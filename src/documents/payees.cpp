/*
 * Reads and extends the payee list file. Only the first PayeeReadLimit bytes are read, cut back to
 * the last complete line, decoded as UTF-8 or else Windows-1252, and split into lines, with lines
 * that are too long dropped. Sorting and prefix search serve the cheque window's list. appendPayee
 * rereads the same head to skip duplicates and to keep the file's existing encoding, then appends
 * one CR LF line.
 */
#include "documents/payees.h"

#include "platform/cp1252.h"
#include "platform/plainfile.h"
#include "platform/savefile.h"
#include "platform/texts.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace documents
{

namespace
{
// Valid UTF-8, and only that, comes back byte for byte from a decode and an encode.
std::optional<QString> utf8Text(QByteArrayView bytes)
{
    // Invalid bytes decode to replacement characters, which encode differently, so the comparison
    // fails for anything but valid UTF-8.
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

bool isUtf8(QByteArrayView bytes)
{
    return utf8Text(bytes).has_value();
}

QString decode(QByteArrayView bytes)
{
    if (auto text = utf8Text(bytes))
        return *text;
    return platform::fromCp1252(bytes);
}

// The file's first bytes, or nothing when it is not there as a regular file or cannot be read.
std::optional<QByteArray> readHead(const QString &path)
{
    // One byte past the limit is asked for so that a longer file can be told apart from one of
    // exactly the limit.
    platform::PlainFileRead head = platform::readPlainFileHead(path, PayeeReadLimit + 1);
    if (head.status != platform::PlainFileStatus::Ok)
        return std::nullopt;
    QByteArray &bytes = head.bytes;
    // A file cut at the limit ends inside a line: that line is not read.
    if (bytes.size() > PayeeReadLimit)
        bytes.truncate(std::max(bytes.lastIndexOf('\n', PayeeReadLimit - 1),
                                bytes.lastIndexOf('\r', PayeeReadLimit - 1)) +
                       1);
    return std::move(bytes);
}
} // namespace

QString payeeFilePath(const QString &dataFolder)
{
    // Plain concatenation, so the folder must already end in "/".
    return dataFolder + QStringLiteral("favorecidos.txt");
}

QString singleLine(const QString &text)
{
    QString line = text;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

QStringList payeeLines(QByteArrayView bytes)
{
    QStringList lines;
    for (const QString &line : platform::textLines(decode(bytes)))
        if (line.size() <= PayeeLineLimit)
            lines.append(line);
    return lines;
}

QStringList readPayeeFile(const QString &path)
{
    const auto bytes = readHead(path);
    return bytes ? payeeLines(*bytes) : QStringList();
}

QStringList sortedPayees(QStringList payees, const QLocale &locale)
{
    QCollator collator(locale);
    // stable_sort keeps entries that compare equal, such as ones differing only in case, in file
    // order.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(payees.begin(), payees.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return payees;
}

int findPayee(const QStringList &sorted, const QString &typed)
{
    // Only the typed text is put in capitals; entries are compared as stored, with exact case.
    const QString wanted = typed.toUpper();
    for (qsizetype i = 0; i < sorted.size(); ++i)
        if (sorted[i].left(wanted.size()) == wanted)
            return int(i);
    return -1;
}

PayeeAppend appendPayee(const QString &path, const QString &payee)
{
    const QString line = singleLine(payee);
    if (line.isEmpty())
        return PayeeAppend::Empty;
    const auto head = readHead(path);
    // The duplicate check sees only lines within the read limit.
    if (head && payeeLines(*head).contains(line))
        return PayeeAppend::Known;
    // A missing or unreadable file, and an empty one (valid UTF-8), are written in UTF-8.
    const bool asUtf8 = !head || isUtf8(*head);
    const QByteArray bytes = (asUtf8 ? line.toUtf8() : platform::toCp1252(line)) + "\r\n";
    // Creates the whole folder chain before appending, in case it is not there yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return platform::appendWhole(path, bytes) ? PayeeAppend::Added : PayeeAppend::Failed;
}

} // namespace documents
