#pragma once
// The interest window's reports and its two capitalization commands, with no widgets: the
// protocol with the calculator (settle the running calculation, offer to clear a full tape,
// append the block and its separator, clear, leave the result in the entry), the instalment
// block of a solved plan, and savings and cheque discount asked through four input boxes.
#include "app/dialogs.h"
#include "app/globals.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "platform/locale.h"
#include "tools/finance/interestreport.h"
#include "tools/finance/juroform.h"

#include <QDate>
#include <functional>

namespace tools::finance
{

struct JuroServices {
    calculator::Calculator &calc;
    app::Dialogs &dialogs;
    const app::MessageCatalogue &catalogue;
    const app::Globals &globals;
    platform::Locale locale;
    QDate today;
    QString caption; // the window's caption, the title of its boxes
};

class JuroReports
{
public:
    explicit JuroReports(JuroServices services) : s(std::move(services)) {}

    // Form_QueryUnload: a solved plan goes to the tape, its final value into the entry.
    void reportPlan(const JuroForm &form);

    // The savings and discount commands. `closeWindow` unloads the window (its own closing work
    // included) once the block is on the tape; the result then goes into the entry.
    void cmdCapitalizar_Click(const std::function<void()> &closeWindow);
    void cmdDescontar_Click(const std::function<void()> &closeWindow);

    // Steps 1 to 4 of the protocol, then the block as one write (steps 6 to 8).
    void settleCalculator();
    void appendBlock(const QStringList &block);

private:
    struct Answers {
        double value = 0;
        QString rate;
        double rateValue = 0;
        QDate start;
        QString days;
        double daysValue = 0;
    };
    std::optional<Answers> ask(bool discount);
    void invalid();
    QString words(int message, const QString &amount);
    void AppendCapitalizationToTape(const CapitalizationData &data, const std::function<void()> &closeWindow);
    ReportTexts texts() const;

    JuroServices s;
};

} // namespace tools::finance
