#pragma once
// The interest window's blocks on the calculator's tape: the capitalization block of a savings
// or discount calculation and the instalment block of a solved plan. Lines of 26 characters;
// a text wider than its column is never cut, it takes the place of its leading blanks.
#include "app/messages.h"
#include "platform/locale.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tools::finance
{

struct ReportTexts {
    const app::MessageCatalogue &catalogue; // the labels, in the interface language
    int uiLanguage;                         // English banner and period texts for 2, Portuguese otherwise
    const platform::Locale &locale;
    QString shortDateFormat; // the tape shows its first eight characters
};

struct CapitalizationData {
    QString initial; // money text
    QString rate;    // monthly rate in percent
    QString days;    // may carry a fraction
    QString final;   // money text
    QDate start;
};

struct InstalmentData {
    QString valVista, parcelas, valPrest, juroAp, dias, juroTot, valFinal;
};

// The block's lines, the opening separator first; the closing separator is not included.
QStringList capitalizationBlock(const CapitalizationData &data, const ReportTexts &texts);
QStringList instalmentBlock(const InstalmentData &data, const ReportTexts &texts);

// The block as the tape receives it: its lines, CR LF, the separator, CR LF.
QString tapeText(const QStringList &block);

} // namespace tools::finance
