/*
 * Reads each unit's box text as a number and returns nothing when the period sums to 0. Otherwise
 * it returns the date pair, then a line for each unit that is not 0, with its label padded so the
 * number ends in a fixed column, then the separator. Each of these is a separate piece.
 */
#include "tools/dates/periodblock.h"

#include "platform/numbers.h"

#include <algorithm>

namespace dates
{

namespace
{
const QString kLineEnd = QStringLiteral("\r\n");

struct Unit {
    const QString *text;
    qsizetype width; // the number ends in column 23 of a 24-character line
    const char16_t *english;
    const char16_t *other;
};

QString unitLine(const Unit &u, bool english)
{
    // The padding places the number's end in a fixed column. For example, years with width 15 and
    // text "3" gets 14 blanks. A text longer than the width gets no blanks.
    const qsizetype blanks = std::max<qsizetype>(0, u.width - u.text->size());
    return QString(blanks, u' ') + QString::fromUtf16(english ? u.english : u.other) + *u.text + u' ' +
           kLineEnd;
}
} // namespace

double periodValue(const QString &text)
{
    return platform::val(text);
}

std::vector<QString> periodBlock(const QString &finalDate, const QString &initialDate,
                                 const PeriodTexts &period, int uiLanguage)
{
    const Unit units[] = {{&period.years, 15, u" years: ", u"  anos: "},
                          {&period.months, 14, u" months: ", u"  meses: "},
                          {&period.weeks, 13, u"   weeks: ", u" semanas: "},
                          {&period.days, 16, u" days: ", u" dias: "}};
    double sum = 0;
    for (const Unit &u : units)
        sum += periodValue(*u.text);
    // The sum decides, not each unit on its own, so boxes that all read 0, or that hold no leading
    // number, give an empty block.
    if (sum == 0)
        return {};

    const QString indent(9, u' ');
    std::vector<QString> pieces;
    pieces.push_back(indent + u'[' + finalDate + QStringLiteral("] - ") + kLineEnd + indent + u'[' +
                     initialDate + QStringLiteral("] = ") + kLineEnd);
    const bool english = uiLanguage == 2;
    for (const Unit &u : units)
        if (periodValue(*u.text) != 0)
            pieces.push_back(unitLine(u, english));
    pieces.push_back(QStringLiteral(" =========================") + kLineEnd);
    return pieces;
}

} // namespace dates
