#pragma once
// Amounts as another program copies them: a spreadsheet's cell, a statement's line, a web page's
// price. What a user reads as an amount in such a text is read here, in one place, for the
// clipboard monitor's line scan, its column products and its single-number test alike, and for
// the test of what a copy made in another program is.
#include "platform/locale.h"

#include <QList>
#include <QString>
#include <optional>

namespace calculator
{

// The amount a text or a spreadsheet's cell holds as a whole, blanks at either end ignored: a
// number as the number reader reads it in the locale (its decimal and group symbols, exponent
// forms, its digits), with a currency mark before or after it (a currency sign with the capitals
// glued before it: "R$ 10,00", "$5.00", "10,00 €"; a currency code of ISO 4217: "USD 5.00",
// "1’234.56 CHF"; the locale's own symbol or currency name), and at most one sign: "-" or the
// minus sign U+2212 before or after the currency mark, apart or not, a minus right after the last
// digit ("1234.56-"), or parentheses around the whole ("(1,234.56)", "($5.00)"). Nothing when the
// text is no such amount.
std::optional<double> copiedAmount(QStringView text, const platform::Locale &loc);

// Whether the text is amounts as a whole: every line one amount or two of them apart by a Tab
// (blank lines aside), one line at least. Only such a copy is what the user copied for the tape.
bool isCopiedAmounts(const QString &text, const platform::Locale &loc);

// Where the number of an amount at the start of the text begins (its first digit or decimal
// symbol), after blanks, a sign, an opening parenthesis and a currency mark; -1 when the text
// does not begin as an amount (it begins with words).
qsizetype amountNumberStart(QStringView text, const platform::Locale &loc);

// A line of a copied text that gave the line scan its value: its text (the amount as copied, or
// the product of its two columns in the money pattern) and the amount to enter, when the text is
// one (a zero amount is entered by nobody).
struct CopiedLine {
    QString text;
    std::optional<double> amount;
    bool product = false;
};

struct CopiedLines {
    QList<CopiedLine> values;
    bool badColumn = false; // the scan stopped at a line whose second column is no currency amount
};

// The line scan of a copied text. A line, or a line's last cell, that is an amount as a whole
// gives that amount. Any other line counts only for the number at its end, as the line shows it:
// of several blank-separated numbers the last; a minus only where it touches the number or its
// currency mark; digit groups joined by no-break spaces alone; no exponent, no parentheses. In
// column mode (the text begins with a number that is not 0) a line of two Tab-separated amounts
// gives their product. Lines end with CR LF, LF or a lone CR.
CopiedLines readCopiedLines(const QString &text, const platform::Locale &loc);

} // namespace calculator
