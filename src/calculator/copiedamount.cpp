#include "calculator/copiedamount.h"

#include "app/money.h"
#include "platform/numberchars.h"
#include "platform/numbers.h"
#include "platform/texts.h"

#include <algorithm>

namespace calculator
{

namespace
{

using platform::isMinus;
using platform::isSpaceLike;

bool isCurrency(QChar ch)
{
    return ch.category() == QChar::Symbol_Currency;
}

bool isCapital(QChar ch)
{
    return ch >= u'A' && ch <= u'Z';
}

// Digits of any script: which of them make a number is the number reader's to say.
bool isDigit(QChar ch)
{
    return ch.isDigit();
}

bool isLocaleSymbol(QChar ch, const QString &symbol)
{
    return symbol.size() == 1 && ch == symbol.front();
}

// Past a currency symbol that begins at i ("$", "€", "R$", "US$"); i itself when none does.
qsizetype skipCurrency(QStringView t, qsizetype i)
{
    qsizetype j = i;
    while (j < t.size() && j - i < 3 && isCapital(t[j]))
        ++j;
    if (j >= t.size() || !isCurrency(t[j]))
        return i;
    while (j < t.size() && isCurrency(t[j]))
        ++j;
    return j;
}

// Where a currency symbol that ends at `end` begins; `end` itself when none does.
qsizetype currencyBefore(QStringView t, qsizetype begin, qsizetype end)
{
    qsizetype j = end;
    while (j > begin && isCurrency(t[j - 1]))
        --j;
    if (j == end)
        return end;
    qsizetype k = j;
    while (k > begin && j - k < 3 && isCapital(t[k - 1]))
        --k;
    return k;
}

// The blanks inside a line (a run of amount characters goes on over them), the signs, the
// parentheses, the direction marks that Arabic locales write into their numbers, and the symbols
// the number reader takes for the locale's decimal and group symbols.
bool isRunChar(QChar ch, const platform::Locale &loc, bool columns)
{
    switch (ch.unicode()) {
    case u'.':
    case u',':
    case u'(':
    case u')':
        return true;
    case u'\t':
        return columns;
    default:
        break;
    }
    return isSpaceLike(ch) || isMinus(ch) || platform::isDirectionMark(ch) || isDigit(ch) || isCurrency(ch) ||
           isLocaleSymbol(ch, loc.decimal) || platform::isGroupSymbol(ch, loc);
}

bool isExponentMark(QChar ch)
{
    return ch == u'E' || ch == u'e';
}

// Column mode: the text begins with a number whose leading value (read as the column test reads
// it: "." as the decimal point, whatever the locale) is not 0; a sign, parenthesis or currency
// symbol in front of it does not count. A text that begins with words is never in column mode.
bool columnMode(const QString &s, const platform::Locale &loc)
{
    const qsizetype start = amountNumberStart(s, loc);
    if (start < 0)
        return false;
    const QString number = s.mid(start);
    if (platform::val(number) != 0)
        return true;
    return number.startsWith(u'0' + loc.decimal) && platform::val(number.mid(2)) != 0;
}

QString trimSpaces(const QString &t)
{
    qsizetype b = 0;
    qsizetype e = t.size();
    while (b < e && isSpaceLike(t[b]))
        ++b;
    while (e > b && isSpaceLike(t[e - 1]))
        --e;
    return t.mid(b, e - b);
}

// Of several blank-separated numbers only the last counts; a run that reads as an amount as it
// stands stays whole.
QString cleanRun(QString t, const platform::Locale &loc)
{
    while (!copiedAmount(t, loc)) {
        const QString trimmed = trimSpaces(t);
        const auto blank = std::find_if(trimmed.cbegin(), trimmed.cend(), isSpaceLike);
        if (blank == trimmed.cend())
            break;
        t = trimSpaces(trimmed.sliced(blank - trimmed.cbegin() + 1));
    }
    return t;
}

// Parentheses make an amount negative only in a cell of its own, as spreadsheets write accounting
// negatives: "(2024)" after a label on the same line is a remark, not a negative amount.
bool beginsCell(QStringView line, const QString &amount)
{
    qsizetype i = line.lastIndexOf(amount);
    while (i > 0 && (isSpaceLike(line[i - 1]) || line[i - 1] == u'\n'))
        --i;
    return i <= 0 || line[i - 1] == u'\t';
}

// The line scan: every line ends in a CR. In column mode the part of a run before its first Tab is
// cleaned on its own, so that a label in front of the first column goes and digit groups written
// with blanks stay.
CopiedLines scanLines(const QString &s, const platform::Locale &loc, bool columns)
{
    CopiedLines read;
    for (qsizetype lineStart = 0;;) {
        const qsizetype cr = s.indexOf(u'\r', lineStart);
        if (cr < 0)
            break;
        const QStringView line = QStringView(s).sliced(lineStart, cr - lineStart);
        lineStart = cr + 1;
        QString t = line.sliced(amountRunStart(line, line.size(), loc, columns)).toString();
        if (t.isEmpty())
            continue;
        qsizetype tab = columns ? t.indexOf(u'\t') : -1;
        if (tab >= 0) {
            const QString a = cleanRun(t.left(tab), loc);
            t = a + t.sliced(tab);
            tab = a.size();
        } else {
            t = cleanRun(t, loc);
            if (const QString amount = trimSpaces(t); amount.startsWith(u'(') && !beginsCell(line, amount))
                continue;
        }

        std::optional<CopiedLine> value;
        if (tab >= 0) {
            const auto b = copiedAmount(QStringView(t).sliced(tab + 1), loc);
            if (!b || !platform::toCurrency(*b)) {
                read.badColumn = true;
                return read;
            }
            if (const auto a = copiedAmount(QStringView(t).left(tab), loc)) {
                const QString product = app::FormatMoney(*a * *b, loc);
                value = CopiedLine{product, platform::toNumber(product, loc), true};
            } else {
                value = CopiedLine{t, std::nullopt, false};
            }
        }
        if (const auto amount = copiedAmount(t, loc))
            value = CopiedLine{t, amount, false};
        if (value)
            read.values.push_back(*value);
    }
    return read;
}

} // namespace

std::optional<double> copiedAmount(QStringView text, const platform::Locale &loc)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    const auto trim = [&] {
        while (b < e && platform::isBlank(text[b]))
            ++b;
        while (e > b && platform::isBlank(text[e - 1]))
            --e;
    };
    trim();
    int signs = 0;
    if (e - b >= 2 && text[b] == u'(' && text[e - 1] == u')') {
        ++signs;
        ++b;
        --e;
        trim();
    }
    if (b < e && isMinus(text[b])) {
        ++signs;
        ++b;
    }
    if (const qsizetype past = skipCurrency(text, b); past != b) {
        b = past;
        trim();
        if (b < e && isMinus(text[b])) {
            ++signs;
            ++b;
        }
    } else if (const qsizetype symbol = currencyBefore(text, b, e); symbol != e) {
        e = symbol;
        trim();
    }
    if (e - b >= 2 && isMinus(text[e - 1]) && isDigit(text[e - 2])) {
        ++signs;
        --e;
    }
    if (signs > 1 || b >= e)
        return std::nullopt;
    if (signs == 1 && (isMinus(text[b]) || text[b] == u'+'))
        return std::nullopt;

    const std::optional<double> value = platform::toNumber(text.sliced(b, e - b).toString(), loc);
    if (!value || signs == 0 || *value == 0)
        return value;
    return -*value;
}

qsizetype amountNumberStart(QStringView text, const platform::Locale &loc)
{
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && platform::isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && text[i] == u'(')
        ++i;
    if (i < text.size() && (isMinus(text[i]) || text[i] == u'+'))
        ++i;
    if (const qsizetype past = skipCurrency(text, i); past != i) {
        i = past;
        skipBlanks();
        if (i < text.size() && isMinus(text[i]))
            ++i;
    }
    if (i < text.size() && isDigit(text[i]))
        return i;
    if (i + 1 < text.size() && isLocaleSymbol(text[i], loc.decimal) && isDigit(text[i + 1]))
        return i;
    return -1;
}

qsizetype amountRunStart(QStringView text, qsizetype end, const platform::Locale &loc, bool columns)
{
    qsizetype i = end;
    while (i > 0) {
        const QChar ch = text[i - 1];
        if (isRunChar(ch, loc, columns)) {
            --i;
            continue;
        }
        const QChar next = i < end ? text[i] : QChar();
        // The capitals of a currency symbol such as "R$".
        if (isCapital(ch) && isCurrency(next)) {
            const qsizetype symbol = i;
            while (i > 0 && symbol - i < 3 && isCapital(text[i - 1]))
                --i;
            continue;
        }
        // An exponent: "E" after a digit and before its digits or sign; "+" only as its sign.
        const bool digitBefore = i >= 2 && isDigit(text[i - 2]);
        if (isExponentMark(ch) && digitBefore && (isDigit(next) || isMinus(next) || next == u'+')) {
            --i;
            continue;
        }
        if (ch == u'+' && i >= 3 && isExponentMark(text[i - 2]) && isDigit(text[i - 3]) && isDigit(next)) {
            --i;
            continue;
        }
        break;
    }
    return i;
}

CopiedLines readCopiedLines(const QString &text, const platform::Locale &loc)
{
    const bool columns = columnMode(text, loc);
    // Lines are read as the program's own texts end them; a last line without a line end still
    // ends at the CR appended here.
    QString s = platform::withCrLfLineEnds(text);
    s.append(u'\r');
    return scanLines(s, loc, columns);
}

} // namespace calculator
