#include "platform/numbers.h"

#include "platform/numberchars.h"
#include "platform/numberpattern.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <string>

namespace platform
{

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x00A0) || c == QChar(0x202F);
}

namespace
{

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digit's value, in ASCII or in the locale's own digits; -1 for any other character.
int localeDigit(QChar c, const Locale &loc)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    const int d = int(c.unicode()) - int(loc.zeroDigit.unicode());
    return loc.zeroDigit != u'0' && d >= 0 && d <= 9 ? d : -1;
}

} // namespace

bool isSpaceLike(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

// Group symbols are taken as the user types them: any space-like symbol stands for a space-like
// group symbol, and either apostrophe for an apostrophe.
bool isGroupSymbol(QChar c, const Locale &loc)
{
    if (loc.group.size() != 1)
        return false;
    const QChar g = loc.group.front();
    return c == g || (isSpaceLike(g) && isSpaceLike(c)) || (isApostrophe(g) && isApostrophe(c));
}

bool isMinus(QChar c)
{
    return c == u'-' || c == QChar(0x2212);
}

namespace
{

// Where group symbols may stand in a whole part written with them: the last group has three
// digits, the groups before it three (as the program writes them) or the locale's own size of
// the higher groups (two in India), and the first group one digit up to that size.
bool groupsStandRight(const QVarLengthArray<int, 8> &groups, const Locale &loc)
{
    if (groups.back() != 3)
        return false;
    for (const int higher : {3, loc.higherGroupSize}) {
        bool ok = groups.front() >= 1 && groups.front() <= higher;
        for (qsizetype i = 1; ok && i + 1 < groups.size(); ++i)
            ok = groups[i] == higher;
        if (ok)
            return true;
    }
    return false;
}

// Where the reader takes group symbols: only where the locale groups digits (a text from outside), or
// wherever they stand before the decimal symbol, skipped (a number field's own text).
enum class Groups { WhereLocaleGroups, SkippedBeforeDecimal };

// The text reduced to "[-]digits[.digits][e[-]digits]" when it reads as a number in the locale.
std::optional<std::string> canonical(const QString &raw, const Locale &loc, Groups groupRule)
{
    const QString text = withoutDirectionMarks(raw);
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;

    std::string out;
    if (isMinus(text[begin]) || text[begin] == u'+') {
        if (isMinus(text[begin]))
            out += '-';
        ++begin;
    }
    // A broken locale whose decimal and group symbols are equal reads the symbol as decimal.
    const QChar dec = loc.decimal.size() == 1 ? loc.decimal.front() : QChar(u'.');
    QVarLengthArray<int, 8> groups{0};
    bool grouped = false;
    bool seenDecimal = false;
    bool anyDigit = false;
    qsizetype i = begin;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (const int d = localeDigit(c, loc); d >= 0) {
            out += char('0' + d);
            anyDigit = true;
            if (!seenDecimal)
                ++groups.back();
        } else if (c == dec && !seenDecimal) {
            seenDecimal = true;
            out += '.';
        } else if (!seenDecimal && isGroupSymbol(c, loc)) {
            if (groupRule == Groups::SkippedBeforeDecimal)
                continue;
            if (groups.back() == 0 || i + 1 >= end || localeDigit(text[i + 1], loc) < 0)
                return std::nullopt;
            grouped = true;
            groups.append(0);
        } else if ((c == u'e' || c == u'E') && anyDigit) {
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit || (grouped && !groupsStandRight(groups, loc)))
        return std::nullopt;

    if (i < end) { // the exponent: "e", an optional sign, digits
        out += 'e';
        ++i;
        if (i < end && (isMinus(text[i]) || text[i] == u'+')) {
            if (isMinus(text[i]))
                out += '-';
            ++i;
        }
        if (i == end)
            return std::nullopt;
        for (; i < end; ++i) {
            const int d = localeDigit(text[i], loc);
            if (d < 0)
                return std::nullopt;
            out += char('0' + d);
        }
    }
    return out;
}

std::optional<double> parseCanonical(const std::string &s)
{
    double value = 0;
    const char *first = s.data();
    const char *last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0 : value; // no negative zero
}

std::optional<double> readNumber(const QString &text, const Locale &loc, Groups groupRule)
{
    const auto s = canonical(text, loc, groupRule);
    if (!s)
        return std::nullopt;
    return parseCanonical(*s);
}

int digitValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    const char16_t l = c.toLower().unicode();
    if (l >= u'a' && l <= u'f')
        return l - u'a' + 10;
    return 99;
}

double valHexOctal(const QString &text, qsizetype i, int base)
{
    quint64 acc = 0;
    int digits = 0;
    for (; i < text.size() && digits < 22; ++i, ++digits) {
        const int d = digitValue(text[i]);
        if (d >= base)
            break;
        acc = (acc * quint64(base) + quint64(d)) & 0xFFFFFFFFu;
    }
    // Short literals are 16-bit integers, longer ones 32-bit, as the runtime had them.
    if (acc <= 0xFFFF && digits <= (base == 16 ? 4 : 6))
        return double(qint16(quint16(acc)));
    return double(qint32(quint32(acc)));
}

} // namespace

bool isNumeric(const QString &text, const Locale &loc)
{
    return toNumber(text, loc).has_value();
}

std::optional<double> toNumber(const QString &text, const Locale &loc)
{
    return readNumber(text, loc, Groups::WhereLocaleGroups);
}

bool isFieldNumeric(const QString &text, const Locale &loc)
{
    return toFieldNumber(text, loc).has_value();
}

std::optional<double> toFieldNumber(const QString &text, const Locale &loc)
{
    return readNumber(text, loc, Groups::SkippedBeforeDecimal);
}

double val(const QString &text)
{
    auto skip = [&](qsizetype i) {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n'))
            ++i;
        return i;
    };
    qsizetype i = skip(0);
    if (i + 1 < text.size() && text[i] == u'&') {
        const QChar k = text[i + 1].toUpper();
        if (k == u'H')
            return valHexOctal(text, i + 2, 16);
        if (k == u'O')
            return valHexOctal(text, i + 2, 8);
    }
    std::string s;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            s += '-';
        i = skip(i + 1);
    }
    bool seenPoint = false;
    bool anyDigit = false;
    for (; i < text.size(); i = skip(i + 1)) {
        const QChar c = text[i];
        if (isDigit(c)) {
            s += char(c.unicode());
            anyDigit = true;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            s += '.';
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0;
    return parseCanonical(s).value_or(0);
}

std::optional<double> toCurrency(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // 922,337,203,685,477.5807 scaled by 10^4 is 2^63 - 1; its nearest double is 2^63.
    if (std::fabs(value) * 10000.0 >= 9223372036854775808.0)
        return std::nullopt;
    // Rounded on the decimal text, so that 0.00015 is an exact half as the user wrote it.
    DecimalText d = DecimalText::of(value);
    d.roundHalfEvenTo(4);
    const double result = d.toDouble();
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

QString numberText(double value, const Locale &loc)
{
    if (!std::isfinite(value))
        return QString();
    const DecimalText d = DecimalText::of(value);
    return d.plain(loc.decimal);
}

QString formatNumber(double value, const QString &pattern, const Locale &loc)
{
    if (!std::isfinite(value))
        return QString();
    return formatDecimal(DecimalText::of(value), pattern, loc);
}

QString formatText(const QString &text, const QString &pattern, const Locale &loc)
{
    const auto value = toNumber(text, loc);
    if (!value)
        return text;
    return formatNumber(*value, pattern, loc);
}

} // namespace platform
