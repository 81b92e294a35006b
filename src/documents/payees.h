#pragma once
// The payee list: the file of known payees, one a line, read whole at each opening of the cheque
// window and appended to at each print with a new payee.
#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace documents
{

// What is read of a payee file: its first 1 MiB; longer lines are skipped.
inline constexpr qint64 PayeeReadLimit = qint64(1) << 20;
inline constexpr qsizetype PayeeLineLimit = 1000;

// "favorecidos.txt" in the data folder (given with its trailing "/").
QString payeeFilePath(const QString &dataFolder);

// The text without its CR and LF characters: what a single-line field and the file accept.
QString singleLine(const QString &text);

// The lines of a payee file's bytes: UTF-8, or Windows-1252 when the bytes are not valid UTF-8;
// lines end with CR LF, a lone LF or a lone CR (as other programs write them); a last line without
// its end counts.
QStringList payeeLines(QByteArrayView bytes);

// The lines of the file; nothing when it is missing or not a regular file, or cannot be read.
QStringList readPayeeFile(const QString &path);

// In the user's alphabetical order, letter case ignored (the empty entry first).
QStringList sortedPayees(QStringList payees, const QLocale &locale);

// The first entry (in the list's order) that begins with the typed text in capitals, compared
// exactly; an empty text finds the first entry; -1 when none does.
int findPayee(const QStringList &sorted, const QString &typed);

enum class PayeeAppend { Empty, Known, Added, Failed };

// Adds the payee (already in capitals) as a new line unless a line equals it exactly. The line is
// written in the file's own encoding (Windows-1252 when the file is not UTF-8) and ends with CR LF.
PayeeAppend appendPayee(const QString &path, const QString &payee);

} // namespace documents
