#pragma once
// The block of tape lines that reports a period of the date calculator: the final and the initial
// date, one line per unit that is not 0, and the tape's separator line.
#include <QString>
#include <vector>

namespace dates
{

struct PeriodTexts {
    QString years, months, weeks, days;
};

// The block as the pieces the tape receives, each in one assignment: the two date lines together,
// each unit line, the separator. Every line ends with CR LF; units labelled in English for
// interface language 2, in Portuguese otherwise. Empty when the period sums to 0.
std::vector<QString> periodBlock(const QString &finalDate, const QString &initialDate,
                                 const PeriodTexts &period, int uiLanguage);

// The value of a period box: the leading number of its text, 0 when there is none.
double periodValue(const QString &text);

} // namespace dates
