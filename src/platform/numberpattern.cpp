/*
 * Writes a double's digits as text and formats that text through a digit pattern. DecimalText::of
 * takes the value's 15 significant digits. The rounding and shifting methods work on those digits
 * as strings, so no binary error enters. Each of them keeps whole free of leading zeros and
 * fraction free of trailing zeros. formatDecimal splits the pattern into sections, picks one by
 * sign and zero, and parses it into elements. It then counts the decimal placeholders, shifts the
 * digits for a percent, rounds, and hands the digits to render, which lays them into the
 * placeholders.
 */
#include "platform/numberpattern.h"

#include <QList>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform
{

DecimalText DecimalText::of(double value)
{
    DecimalText d;
    // Zero and non-finite values give empty whole and fraction, so isZero is true and negative
    // stays false.
    if (!std::isfinite(value) || value == 0)
        return d;
    d.negative = value < 0;
    char buf[64];
    // Precision 14 in scientific form is one leading digit plus 14 more, 15 significant in all.
    // 1234.5 gives "1.23450000000000e+03": exponent 3, whole "1234", fraction "5" once trailing
    // zeros go. 0.0125 gives exponent -2, so one zero is put before the digits, and the fraction
    // is "0125".
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    // "d.dddddddddddddde[+-]xx"
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    if (exponent >= 0) {
        const std::size_t wholeLen = std::size_t(exponent) + 1;
        if (digits.size() < wholeLen)
            digits.append(wholeLen - digits.size(), '0');
        d.whole = digits.substr(0, wholeLen);
        d.fraction = digits.substr(wholeLen);
    } else {
        d.fraction = std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    while (!d.fraction.empty() && d.fraction.back() == '0')
        d.fraction.pop_back();
    d.whole.erase(0, d.whole.find_first_not_of('0') == std::string::npos ? d.whole.size()
                                                                         : d.whole.find_first_not_of('0'));
    return d;
}

namespace
{
// Adds one to a digit string, carrying through nines; "999" becomes "1000", one digit longer at
// the front.
void incrementLast(std::string &all)
{
    int i = int(all.size()) - 1;
    while (i >= 0 && all[std::size_t(i)] == '9')
        all[std::size_t(i--)] = '0';
    if (i >= 0)
        ++all[std::size_t(i)];
    else
        all.insert(all.begin(), '1');
}
} // namespace

// Only the first dropped digit decides, and 5 or more rounds up. Whole "9" with fraction "99"
// rounded to 1 decimal becomes "99" then "100". The fraction keeps its length 1, so whole is "10"
// and the fraction "0" is trimmed away.
void DecimalText::roundTo(int decimals)
{
    if (decimals < 0 || int(fraction.size()) <= decimals)
        return;
    const bool up = fraction[std::size_t(decimals)] >= '5';
    fraction.resize(std::size_t(decimals));
    if (up) {
        std::string all = whole + fraction;
        incrementLast(all);
        // A carry can lengthen the digits by one; the fraction keeps its length, so the extra
        // digit goes to the whole part.
        const std::size_t wholeLen = all.size() - fraction.size();
        whole = all.substr(0, wholeLen);
        fraction = all.substr(wholeLen);
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const auto first = whole.find_first_not_of('0');
    whole.erase(0, first == std::string::npos ? whole.size() : first);
}

// 0.00015 to 4 decimals: the fraction "00015" is an exact half and the kept digits end in odd "1",
// so roundTo rounds up to "0002". For 0.00025 the kept digits end in even "2", so the half is
// dropped and the result is "0002".
void DecimalText::roundHalfEvenTo(int decimals)
{
    if (decimals < 0 || int(fraction.size()) <= decimals)
        return;
    const std::size_t cut = std::size_t(decimals);
    // Trailing zeros are stripped, so a "5" as the last digit is an exact half.
    const bool exactHalf = fraction[cut] == '5' && fraction.size() == cut + 1;
    if (exactHalf) {
        const std::string all = whole + fraction.substr(0, cut);
        // With an empty whole and cut 0 (0.5 to 0 decimals) the kept digits are empty and count as
        // even, so the result is zero.
        const bool lastOdd = !all.empty() && (all.back() - '0') % 2 == 1;
        if (!lastOdd)
            fraction.resize(cut); // already even: drop the half
    }
    roundTo(decimals);
}

double DecimalText::toDouble() const
{
    std::string s = negative ? "-" : "";
    s += whole.empty() ? "0" : whole;
    if (!fraction.empty())
        s += "." + fraction;
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    // Turns a parsed -0 into +0.
    return value == 0 ? 0.0 : value;
}

// Moves fraction digits into the whole part one at a time, appending zeros once the fraction is
// used up; a zero value stays empty. Whole "" with fraction "125" shifted by 2 gives whole "12"
// and fraction "5".
void DecimalText::shiftLeft(int places)
{
    for (int i = 0; i < places; ++i) {
        if (fraction.empty()) {
            if (!whole.empty())
                whole += '0';
        } else {
            whole += fraction.front();
            fraction.erase(0, 1);
        }
    }
    const auto first = whole.find_first_not_of('0');
    whole.erase(0, first == std::string::npos ? whole.size() : first);
}

QString DecimalText::plain(const QString &decimal) const
{
    QString out;
    if (negative && !isZero())
        out += u'-';
    out += whole.empty() ? QStringLiteral("0") : QString::fromLatin1(whole);
    if (!fraction.empty())
        out += decimal + QString::fromLatin1(fraction);
    return out;
}

namespace
{

// Literal elements carry their text; the other kinds carry none.
struct Element {
    enum Kind { Required, Optional, Point, Group, Percent, Literal } kind;
    QString text; // for literals
};

// One section of a pattern, split into placeholders and literals.
QList<Element> parseSection(QStringView section)
{
    QList<Element> out;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'0')
            out.append(Element{Element::Required, {}});
        else if (c == u'#')
            out.append(Element{Element::Optional, {}});
        else if (c == u'.')
            out.append(Element{Element::Point, {}});
        else if (c == u',')
            out.append(Element{Element::Group, {}});
        else if (c == u'%')
            out.append(Element{Element::Percent, {}});
        else if (c == u'\\' && i + 1 < section.size())
            out.append(Element{Element::Literal, QString(section[++i])});
        else if (c == u'"') {
            // A quoted literal runs to the closing quote, or to the section end when none follows;
            // i lands on the quote, so the loop's ++i steps past it.
            const qsizetype close = section.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            out.append(Element{Element::Literal, section.mid(i + 1, end - i - 1).toString()});
            i = end;
        } else
            out.append(Element{Element::Literal, QString(c)});
    }
    return out;
}

// A ';' inside quotes or after a backslash does not split. The result always holds at least one
// section: "0.00%;(0.00)" gives "0.00%" and "(0.00)".
QList<QStringView> splitSections(QStringView pattern)
{
    QList<QStringView> sections;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'"')
            quoted = !quoted;
        else if (pattern[i] == u'\\')
            ++i;
        else if (pattern[i] == u';' && !quoted) {
            sections.append(pattern.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.append(pattern.mid(start));
    return sections;
}

bool isPlaceholder(const Element &e)
{
    return e.kind == Element::Required || e.kind == Element::Optional;
}

QString render(const DecimalText &d, const QList<Element> &els, bool withSign, const Locale &loc)
{
    qsizetype pointAt = -1;
    for (qsizetype i = 0; i < els.size() && pointAt < 0; ++i)
        if (els[i].kind == Element::Point)
            pointAt = i;
    const qsizetype intEnd = pointAt < 0 ? els.size() : pointAt;

    // Integer side: which placeholders, how many digits at least, whether to group.
    QList<qsizetype> intSlots;
    qsizetype firstRequired = -1;
    bool group = false;
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (isPlaceholder(els[i])) {
            if (els[i].kind == Element::Required && firstRequired < 0)
                firstRequired = intSlots.size();
            intSlots.append(i);
        } else if (els[i].kind == Element::Group && !intSlots.isEmpty()) {
            for (qsizetype j = i + 1; j < intEnd; ++j)
                if (isPlaceholder(els[j]))
                    group = true;
        }
    }
    // The digits at least are the placeholders from the first '0' up to the point. In "#00" that
    // is 2, so 5 prints as "05".
    const qsizetype minDigits = firstRequired < 0 ? 0 : intSlots.size() - firstRequired;
    std::string digits = d.whole;
    if (qsizetype(digits.size()) < minDigits)
        digits.insert(0, std::size_t(minDigits - qsizetype(digits.size())), '0');

    // Each integer placeholder takes one digit from the right; the leftmost takes the rest.
    QList<std::string> slotDigits(intSlots.size());
    qsizetype remaining = qsizetype(digits.size());
    // With "#00:00:00" (seven placeholders) and 12345678, the six right slots take one digit each
    // and "#" takes "12", giving "1234:56:78".
    for (qsizetype s = intSlots.size() - 1; s >= 0 && remaining > 0; --s) {
        const qsizetype take = s == 0 ? remaining : 1;
        slotDigits[s] = digits.substr(std::size_t(remaining - take), std::size_t(take));
        remaining -= take;
    }

    // Decimal side.
    std::string fraction = d.fraction;
    // requiredDecimals is the position of the last '0' after the point, so "0.00##" pads the
    // fraction to two digits.
    qsizetype requiredDecimals = 0;
    qsizetype decimalSlots = 0;
    for (qsizetype i = intEnd + 1; i < els.size(); ++i) {
        if (isPlaceholder(els[i])) {
            ++decimalSlots;
            if (els[i].kind == Element::Required)
                requiredDecimals = decimalSlots;
        }
    }
    if (qsizetype(fraction.size()) < requiredDecimals)
        fraction.append(std::size_t(requiredDecimals - qsizetype(fraction.size())), '0');

    QString out;
    if (withSign && d.negative && !d.isZero())
        out += u'-';
    qsizetype slot = 0;
    qsizetype digitsLeft = qsizetype(digits.size()); // digits not yet written, for grouping
    for (qsizetype i = 0; i < intEnd; ++i) {
        const Element &e = els[i];
        if (isPlaceholder(e)) {
            for (const char ch : slotDigits[slot]) {
                out += QLatin1Char(ch);
                --digitsLeft;
                // A group symbol follows a digit when the digits still to come are a positive
                // multiple of three. 1234567 with "#,##0" gives "1,234,567".
                if (group && digitsLeft > 0 && digitsLeft % 3 == 0)
                    out += loc.group;
            }
            ++slot;
        } else if (e.kind == Element::Literal) {
            out += e.text;
        } else if (e.kind == Element::Percent) {
            out += u'%';
        }
    }
    if (pointAt < 0)
        return out;
    out += loc.decimal;
    qsizetype next = 0;
    for (qsizetype i = intEnd + 1; i < els.size(); ++i) {
        const Element &e = els[i];
        if (isPlaceholder(e)) {
            // Placeholders past the fraction write nothing; '0' ones were already padded above.
            if (next < qsizetype(fraction.size()))
                out += QLatin1Char(fraction[std::size_t(next)]);
            ++next;
        } else if (e.kind == Element::Literal) {
            out += e.text;
        } else if (e.kind == Element::Percent) {
            out += u'%';
        }
    }
    return out;
}

} // namespace

QString formatDecimal(DecimalText d, const QString &pattern, const Locale &loc)
{
    if (pattern.isEmpty())
        return d.plain(loc.decimal);
    const QList<QStringView> sections = splitSections(pattern);
    const bool wasZero = d.isZero();
    qsizetype which = 0;
    // A nonzero negative value with a non-empty second section uses that section without a minus
    // sign, so the pattern's own text (such as parentheses) marks it. The value before rounding
    // decides whether it is zero.
    if (d.negative && !wasZero && sections.size() >= 2 && !sections[1].isEmpty())
        which = 1;
    else if (wasZero && sections.size() >= 3 && !sections[2].isEmpty())
        which = 2;
    const QList<Element> els = parseSection(sections[which]);

    int decimals = 0;
    bool afterPoint = false;
    bool percent = false;
    for (const Element &e : els) {
        if (e.kind == Element::Point)
            afterPoint = true;
        else if (afterPoint && isPlaceholder(e))
            ++decimals;
        else if (e.kind == Element::Percent)
            percent = true;
    }
    // A percent multiplies by 100 before rounding: 0.12345 with "0.00%" becomes 12.345, rounds to
    // 12.35 and prints as "12.35%".
    if (percent)
        d.shiftLeft(2);
    d.roundTo(decimals);
    return render(d, els, which == 0, loc);
}

} // namespace platform
