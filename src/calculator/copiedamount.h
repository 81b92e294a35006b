#pragma once
// Amounts as another program copies them: a spreadsheet's cell, a statement's line, a web page's
// price. What a user reads as an amount in such a text is read here, in one place, for the
// clipboard monitor's line scan, its column products and its single-number test alike.
#include "platform/locale.h"

#include <QList>
#include <QString>
#include <optional>

namespace calculator
{

// The amount the text holds as a whole, blanks at either end ignored: a number as the number
// reader reads it in the locale (its decimal and group symbols, exponent forms, its digits), with
// a currency symbol before or after it ("R$ 10,00", "$5.00", "10,00 €"), and at most one sign:
// "-" or the minus sign U+2212 before or after the currency symbol, a minus right after the last
// digit ("1234.56-"), or parentheses around the whole ("(1,234.56)", "($5.00)"). Nothing when the
// text is no such amount.
std::optional<double> copiedAmount(QStringView text, const platform::Locale &loc);

// Where the number of an amount at the start of the text begins (its first digit or decimal
// symbol), after blanks, a sign, an opening parenthesis and a currency symbol; -1 when the text
// does not begin as an amount (it begins with words).
qsizetype amountNumberStart(QStringView text, const platform::Locale &loc);

// Where the run of amount characters that ends at `end` begins: digits, blanks, the signs, "." and
// ",", the locale's decimal and group symbols, parentheses, currency symbols (with the capitals
// glued before one, as in "R$"), an exponent's "E" and its sign, and in column mode the Tab.
// Every other character (letters, ":", "+", "/", a line end) ends the run.
qsizetype amountRunStart(QStringView text, qsizetype end, const platform::Locale &loc, bool columns);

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

// The line scan of a copied text: on each line only the amount at its end counts (of several
// blank-separated ones the last); in column mode (the text begins with a number that is not 0)
// a line of two Tab-separated amounts gives their product. Lines end with CR LF, LF or a lone CR.
CopiedLines readCopiedLines(const QString &text, const platform::Locale &loc);

} // namespace calculator
