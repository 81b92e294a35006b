#pragma once
// Re-entry from the tape: a double-clicked number of the tape is added again as a new line; a
// double-clicked time or date switches time mode on first.
#include "platform/locale.h"

#include <QDate>
#include <QString>

namespace calculator
{

class Calculator;

// The word under a double-click: delimited by blanks, tabs and line ends only, so "-5.00",
// "1.234,50" and "01:30:45" are whole words. `pos` is the clicked character; a click just
// after a word's last character still takes that word. Length 0 on a blank.
struct TapeWord {
    qsizetype start = 0;
    qsizetype length = 0;
};
TapeWord wordAt(const QString &text, qsizetype pos);

// What a double-click on `word` does.
struct Reentry {
    bool switchTimeMode = false; // a date or time while time mode is off
    QString number;              // the text to enter (time digits in time mode); empty: none
};
Reentry planReentry(const QString &word, bool timeMode, const platform::Locale &loc, const QDate &today);

// The tape position kept for the adding machine: 16-bit, 0 (none) when it does not fit.
int reselectPos(qsizetype tapePosition);

// txtFita_DblClick: `start` and `word` are the double-clicked word as wordAt() found it.
// Nothing happens while the tape is being edited.
void txtFita_DblClick(Calculator &calc, qsizetype start, const QString &word);

} // namespace calculator
