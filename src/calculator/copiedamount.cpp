#include "calculator/copiedamount.h"

#include "app/money.h"
#include "platform/numberchars.h"
#include "platform/numbers.h"
#include "platform/texts.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace calculator
{

namespace
{

using platform::isMinus;
using platform::isSpaceLike;

// The currency codes of ISO 4217, the funds and precious metals included, and the codes that
// locale data still writes for currencies since replaced (HRK, SLL).
constexpr std::u16string_view IsoCurrencyCodes =
    u"AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB BOV BRL BSD BTN BWP "
    u"BYN BZD CAD CDF CHE CHF CHW CLF CLP CNY COP COU CRC CUC CUP CVE CZK DJF DKK DOP DZD EGP ERN ETB "
    u"EUR FJD FKP GBP GEL GHS GIP GMD GNF GTQ GYD HKD HNL HRK HTG HUF IDR ILS INR IQD IRR ISK JMD JOD "
    u"JPY KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP LKR LRD LSL LYD MAD MDL MGA MKD MMK MNT MOP MRU "
    u"MUR MVR MWK MXN MXV MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN PYG QAR RON RSD "
    u"RUB RWF SAR SBD SCR SDG SEK SGD SHP SLE SLL SOS SRD SSP STN SVC SYP SZL THB TJS TMT TND TOP TRY "
    u"TTD TWD TZS UAH UGX USD USN UYI UYU UYW UZS VED VES VND VUV WST XAF XAG XAU XBA XBB XBC XBD XCD "
    u"XDR XOF XPD XPF XPT XSU XUA YER ZAR ZMW ZWL";

bool isCurrencySign(QChar ch)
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

bool isLetterAt(QStringView t, qsizetype i)
{
    return i >= 0 && i < t.size() && t[i].isLetter();
}

bool isIsoCode(QStringView t)
{
    if (t.size() != 3 || !std::all_of(t.begin(), t.end(), isCapital))
        return false;
    const std::u16string_view code(t.utf16(), 3);
    for (std::size_t at = IsoCurrencyCodes.find(code); at != std::u16string_view::npos;
         at = IsoCurrencyCodes.find(code, at + 1)) {
        if (at % 4 == 0)
            return true;
    }
    return false;
}

bool isLocaleSymbol(QChar ch, const QString &symbol)
{
    return symbol.size() == 1 && ch == symbol.front();
}

// Whether `word` stands in the text at i as a word of its own (no letter glued to either end).
bool wordAt(QStringView t, qsizetype i, const QString &word, Qt::CaseSensitivity cs)
{
    return !word.isEmpty() && i >= 0 && i + word.size() <= t.size() &&
           t.sliced(i, word.size()).compare(word, cs) == 0 && !isLetterAt(t, i - 1) &&
           !isLetterAt(t, i + word.size());
}

// The length of the currency mark that begins at i: currency signs with up to three capitals
// glued before them ("$", "€", "R$", "US$"), a currency code ("USD", "CHF"), the locale's own
// symbol or currency name; 0 when none does.
qsizetype currencyAt(QStringView t, qsizetype i, const platform::Locale &loc)
{
    if (i >= t.size())
        return 0;
    qsizetype j = i;
    while (j < t.size() && j - i < 3 && isCapital(t[j]))
        ++j;
    if (j < t.size() && isCurrencySign(t[j])) {
        while (j < t.size() && isCurrencySign(t[j]))
            ++j;
        return j - i;
    }
    if (i + 3 <= t.size() && isIsoCode(t.sliced(i, 3)) && !isLetterAt(t, i + 3) && !isLetterAt(t, i - 1))
        return 3;
    if (wordAt(t, i, loc.currencySymbol, Qt::CaseSensitive))
        return loc.currencySymbol.size();
    if (wordAt(t, i, loc.currencyName, Qt::CaseInsensitive))
        return loc.currencyName.size();
    return 0;
}

// The length of the currency mark that ends at `end` and begins at `begin` or later; 0 when none
// does.
qsizetype currencyBefore(QStringView t, qsizetype begin, qsizetype end, const platform::Locale &loc)
{
    qsizetype j = end;
    while (j > begin && isCurrencySign(t[j - 1]))
        --j;
    if (j != end) {
        qsizetype k = j;
        while (k > begin && j - k < 3 && isCapital(t[k - 1]))
            --k;
        return end - k;
    }
    if (end - begin >= 3 && isIsoCode(t.sliced(end - 3, 3)) && !isLetterAt(t, end - 4) && !isLetterAt(t, end))
        return 3;
    for (const auto &[word, cs] :
         {std::pair{&loc.currencySymbol, Qt::CaseSensitive}, {&loc.currencyName, Qt::CaseInsensitive}}) {
        if (end - begin >= word->size() && wordAt(t, end - word->size(), *word, cs))
            return word->size();
    }
    return 0;
}

// The characters of the number at the end of a line of words: digits, blanks, the minus signs,
// "." and ",", the locale's decimal and group symbols, the direction marks that Arabic locales
// write into their numbers, currency signs, and in column mode the Tab. No parenthesis, no
// exponent.
bool isLineEndChar(QChar ch, const platform::Locale &loc, bool columns)
{
    switch (ch.unicode()) {
    case u'.':
    case u',':
        return true;
    case u'\t':
        return columns;
    default:
        break;
    }
    return isSpaceLike(ch) || isMinus(ch) || platform::isDirectionMark(ch) || isDigit(ch) ||
           isCurrencySign(ch) || isLocaleSymbol(ch, loc.decimal) || platform::isGroupSymbol(ch, loc);
}

// Where the run of the number at a line's end, ending at `end`, begins: the number's characters
// and currency marks.
qsizetype lineEndRunStart(QStringView line, qsizetype end, const platform::Locale &loc, bool columns)
{
    qsizetype i = end;
    while (i > 0) {
        if (const qsizetype mark = currencyBefore(line, 0, i, loc))
            i -= mark;
        else if (isLineEndChar(line[i - 1], loc, columns))
            --i;
        else
            break;
    }
    return i;
}

enum class Reading {
    Whole,   // a text or cell that is an amount as a whole, read generously
    LineEnd, // the number at the end of a line of words, as the line shows it
};

// One amount, blanks at either end ignored: a number with at most one sign, a currency mark
// before or after it. Read whole: the sign may stand apart from the number and its currency
// mark, after the digits ("1234.56-") or as parentheses around it; the number is read as the
// number reader reads it (exponent forms, any blank for a blank group symbol). Read at a line's
// end: a minus only before the number or the currency mark before it, touching one of them; the
// digit groups joined by no blank but a no-break space; no exponent.
std::optional<double> readAmount(QStringView raw, const platform::Locale &loc, Reading how)
{
    const QString text = platform::withoutDirectionMarks(raw.toString());
    const bool whole = how == Reading::Whole;
    qsizetype b = 0;
    qsizetype e = text.size();
    const auto trimStart = [&] {
        while (b < e && platform::isBlank(text[b]))
            ++b;
    };
    const auto trim = [&] {
        trimStart();
        while (e > b && platform::isBlank(text[e - 1]))
            --e;
    };
    trim();
    int signs = 0;
    if (whole && e - b >= 2 && text[b] == u'(' && text[e - 1] == u')') {
        ++signs;
        ++b;
        --e;
        trim();
    }
    const auto takeMinus = [&] {
        if (b >= e || !isMinus(text[b]))
            return true;
        ++signs;
        ++b;
        // At a line's end a minus with a blank after it touches nothing that follows.
        return whole || b >= e || !platform::isBlank(text[b]);
    };
    if (!takeMinus())
        return std::nullopt;
    if (whole)
        trimStart();
    if (const qsizetype mark = currencyAt(text, b, loc)) {
        b += mark;
        const qsizetype afterMark = b;
        trimStart();
        const bool apart = b > afterMark;
        if (!takeMinus() && apart)
            return std::nullopt;
    } else if (const qsizetype after = currencyBefore(text, b, e, loc)) {
        e -= after;
        trim();
    }
    if (whole && e - b >= 2 && isMinus(text[e - 1]) && isDigit(text[e - 2])) {
        ++signs;
        --e;
    }
    if (signs > 1 || b >= e)
        return std::nullopt;
    if (signs == 1 && (isMinus(text[b]) || text[b] == u'+'))
        return std::nullopt;
    const QStringView number = QStringView(text).sliced(b, e - b);
    if (!whole && (number.contains(u' ') || number.contains(u'e', Qt::CaseInsensitive)))
        return std::nullopt;

    const std::optional<double> value = platform::toNumber(number.toString(), loc);
    if (!value || signs == 0 || *value == 0)
        return value;
    return -*value;
}

QString trimSpaces(QStringView t)
{
    qsizetype b = 0;
    qsizetype e = t.size();
    while (b < e && isSpaceLike(t[b]))
        ++b;
    while (e > b && isSpaceLike(t[e - 1]))
        --e;
    return t.sliced(b, e - b).toString();
}

// The number at the end of a line of words, from the run of its characters there: of several
// blank-separated numbers only the last counts; a run that reads as an amount as it stands stays
// whole.
std::optional<CopiedLine> lineEndValue(QStringView run, const platform::Locale &loc)
{
    QString t = run.toString();
    for (;;) {
        if (const auto amount = readAmount(t, loc, Reading::LineEnd))
            return CopiedLine{t, amount, false};
        const QString trimmed = trimSpaces(t);
        const auto blank = std::find_if(trimmed.cbegin(), trimmed.cend(), isSpaceLike);
        if (blank == trimmed.cend())
            return std::nullopt;
        t = trimSpaces(QStringView(trimmed).sliced(blank - trimmed.cbegin() + 1));
    }
}

// Column mode is on when the text begins with a number whose leading value (read as the column
// test reads it: "." as the decimal point, whatever the locale) is not 0; a sign, parenthesis or
// currency mark in front of it does not count. A text that begins with words is never in column
// mode.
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

// A line in column mode with a Tab: the cells at its end that are amounts as a whole, each with
// the Tab before it, and then the number at the end of the first cell that is none (its run goes
// on over Tabs, as the column test's characters do). The run's first Tab parts the two columns; a
// second column that is no currency amount stops the scan.
std::optional<CopiedLine> columnsValue(QStringView line, const platform::Locale &loc, bool &badColumn)
{
    qsizetype start = 0;
    bool wholeFirst = false;
    for (qsizetype end = line.size();;) {
        const qsizetype tab = end > 0 ? line.lastIndexOf(u'\t', end - 1) : -1;
        if (readAmount(line.sliced(tab + 1, end - tab - 1), loc, Reading::Whole)) {
            if (tab < 0) {
                wholeFirst = true;
                break;
            }
            end = tab;
            continue;
        }
        start = lineEndRunStart(line, end, loc, true);
        break;
    }
    const QStringView t = line.sliced(start);
    const qsizetype tab = t.indexOf(u'\t');
    if (tab < 0)
        return lineEndValue(t, loc);
    const QStringView a = t.left(tab);
    const QStringView b = t.sliced(tab + 1);
    const auto bAmount = readAmount(b, loc, Reading::Whole);
    if (!bAmount || !platform::toCurrency(*bAmount)) {
        badColumn = true;
        return std::nullopt;
    }
    std::optional<double> aAmount;
    if (wholeFirst)
        aAmount = readAmount(a, loc, Reading::Whole);
    else if (const auto aValue = lineEndValue(a, loc))
        aAmount = aValue->amount;
    if (aAmount) {
        const QString product = app::FormatMoney(*aAmount * *bAmount, loc);
        return CopiedLine{product, platform::toNumber(product, loc), true};
    }
    // A first column of words: the line reads as its second column.
    if (trimSpaces(a).isEmpty())
        return CopiedLine{b.toString(), bAmount, false};
    return CopiedLine{t.toString(), std::nullopt, false};
}

// The value of one line: a line, or its last cell, that is an amount as a whole is read whole;
// any other line counts only for the number at its end.
std::optional<CopiedLine> lineValue(QStringView line, const platform::Locale &loc, bool columns,
                                    bool &badColumn)
{
    if (columns && line.contains(u'\t'))
        return columnsValue(line, loc, badColumn);
    const QStringView cell = line.sliced(line.lastIndexOf(u'\t') + 1);
    if (const auto amount = readAmount(cell, loc, Reading::Whole))
        return CopiedLine{cell.toString(), amount, false};
    return lineEndValue(cell.sliced(lineEndRunStart(cell, cell.size(), loc, false)), loc);
}

} // namespace

std::optional<double> copiedAmount(QStringView text, const platform::Locale &loc)
{
    return readAmount(text, loc, Reading::Whole);
}

bool isCopiedAmounts(const QString &text, const platform::Locale &loc)
{
    bool any = false;
    for (const QString &line : platform::textLines(text)) {
        if (std::all_of(line.cbegin(), line.cend(), platform::isBlank))
            continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() > 2)
            return false;
        for (const QString &cell : cells) {
            if (!copiedAmount(cell, loc))
                return false;
        }
        any = true;
    }
    return any;
}

qsizetype amountNumberStart(QStringView text, const platform::Locale &loc)
{
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (platform::isBlank(text[i]) || platform::isDirectionMark(text[i])))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && text[i] == u'(')
        ++i;
    if (i < text.size() && (isMinus(text[i]) || text[i] == u'+'))
        ++i;
    if (const qsizetype mark = currencyAt(text, i, loc)) {
        i += mark;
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

CopiedLines readCopiedLines(const QString &text, const platform::Locale &loc)
{
    const bool columns = columnMode(text, loc);
    CopiedLines read;
    for (const QString &line : platform::textLines(text)) {
        if (auto value = lineValue(line, loc, columns, read.badColumn))
            read.values.push_back(std::move(*value));
        if (read.badColumn)
            break;
    }
    return read;
}

} // namespace calculator
