#pragma once
// The tape's line format, the one description every writer of the tape follows: lines of 26
// characters and CR LF, the value right-aligned in 24 columns, a blank, the symbol.
#include "platform/locale.h"

#include <QDate>
#include <QString>

namespace calculator
{

inline constexpr int TapeValueWidth = 24;
inline constexpr int TapeLineLength = 28; // with CR LF
// Tape and text positions are 16-bit: a position beyond this is out of reach.
inline constexpr qsizetype MaxTapePosition = 32767;

inline const QString CrLf = QStringLiteral("\r\n");
inline const QString SeparatorLine = QStringLiteral(" =========================\r\n");

// Tape symbols of the operators; the pending operator writes "*" and "/" for the same.
inline const QString SymbolTimes = QString(QChar(0x00D7));
inline const QString SymbolDivide = QString(QChar(0x00F7));

// A value right-aligned in 24 columns, a blank, the symbol, CR LF.
QString numberLine(const QString &value, const QString &symbol);

// The counter line, the total line (" T", or " E" when the total text is 22 characters or
// more, showing its first 22) and the separator, as one text.
QString totalBlock(const QString &counter, const QString &total);

// A line whose step could not be computed (a division by zero, an overflow) carries this mark
// in its first column, which no value reaches (values are at most 22 characters). It is not a
// number, so a marked line never reads back as one.
inline constexpr QChar FailedMark = u'!';

// `line` (26 characters and CR LF, starting with a blank) with the failure mark; any other
// text comes back as it is.
QString markedFailed(const QString &line);
// The value column of a tape line without the failure mark.
QString lineValue(QStringView line);

// The block that closes a calculation whose closing step failed: the counter line, a marked
// total line with `word` where the total would stand, and the separator.
QString failedTotalBlock(const QString &counter, const QString &word);

// The first line of a cleared tape: a blank, the date, " ==============", CR LF.
QString datedHeaderLine(const QDate &date, const platform::Locale &loc);

} // namespace calculator
