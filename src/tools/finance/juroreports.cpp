/*
 * Produces the interest window's tape reports through a calculator shared in JuroServices.
 * settleCalculator readies the calculator and appendBlock writes a block, offering first to clear
 * an overlong tape. reportPlan and both commands run these two in that order. The commands gather
 * value, rate, start and length through ask and compute with capitalizeAmount or findDiscount.
 * They announce the result, with the amount in words when the message shows them, append the
 * block, run the caller's close step and leave the result in the entry. Any refused answer or
 * failed computation ends in message 30.
 */
#include "tools/finance/juroreports.h"

#include "app/extenso.h"
#include "app/money.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "tools/finance/interest.h"

#include <cmath>

namespace tools::finance
{

namespace
{

// Tape length in characters beyond which appendBlock asks before appending.
constexpr qsizetype FullTape = 21000;
// Stands in for the words to see whether a message shows them.
const QString WordsProbe(QChar(0x0001));

} // namespace

ReportTexts JuroReports::texts() const
{
    return {s.catalogue, s.globals.UiLanguage, s.locale, s.globals.ShortDateFormat};
}

void JuroReports::settleCalculator()
{
    calculator::CalculatorState &st = s.calc.state();
    st.pending = QStringLiteral("T");
    st.entry.setText(QStringLiteral("0"));
    const QString &tape = st.tape.text();
    // The fourth character from the end; a shorter tape is tested on its first.
    const qsizetype at = tape.size() >= 4 ? tape.size() - 4 : 0;
    // A 10-character tape tests index 6 and a 3-character one index 0. An empty tape always gets
    // key 61 pressed.
    if (tape.isEmpty() || tape.at(at) != u'=')
        s.calc.pressKey(61);
    st.keypad.setValue(calculator::PadKey::Igual, false);
}

void JuroReports::appendBlock(const QStringList &block)
{
    // Only a tape past FullTape prompts. Yes clears it first, No appends anyway, and either way
    // LimpaTudo follows the write.
    if (s.calc.state().tape.length() > FullTape &&
        s.dialogs.message(s.catalogue.GetMessageText(4), app::MsgButtons::YesNo, app::MsgIcon::Question) ==
            app::MsgResult::Yes)
        s.calc.mnuLimpar_Click();
    s.calc.state().tape.append(tapeText(block));
    s.calc.LimpaTudo();
}

void JuroReports::reportPlan(const JuroForm &form)
{
    if (!form.solved())
        return;
    settleCalculator();
    appendBlock(instalmentBlock(form.instalmentData(), texts()));
    // Written after appendBlock, so it comes after LimpaTudo has run.
    s.calc.state().entry.setText(form.txtValFinal.text());
}

void JuroReports::invalid()
{
    s.dialogs.message(s.catalogue.GetMessageText(30), app::MsgButtons::Ok, app::MsgIcon::Critical, s.caption);
}

std::optional<JuroReports::Answers> JuroReports::ask(bool discount)
{
    const QString title = s.catalogue.GetMessageText(discount ? 65 : 60);
    const auto input = [&](int id, const QString &defaultText, const QString &s1 = QString()) {
        return s.dialogs.input(s.catalogue.GetMessageText(id, s1), title, defaultText);
    };
    // A positive amount within the currency range, written back as its text.
    const auto positive = [&](const QString &answer) -> std::optional<double> {
        const auto v = platform::toNumber(answer, s.locale);
        const auto c = v ? platform::toCurrency(*v) : std::nullopt;
        // Refuses unreadable text, values toCurrency rejects, and zero or negative amounts.
        if (!c || *c <= 0)
            return std::nullopt;
        return c;
    };
    Answers a;
    const auto value = positive(input(discount ? 64 : 59, QStringLiteral("0,00")));
    if (!value)
        return std::nullopt;
    a.value = *value;
    const auto rate = positive(input(61, QStringLiteral("0")));
    if (!rate)
        return std::nullopt;
    a.rateValue = *rate;
    a.rate = platform::numberText(*rate, s.locale);
    const auto start =
        platform::toDate(input(62, platform::shortDateText(s.today, s.locale)), s.locale, s.today);
    if (!start)
        return std::nullopt;
    a.start = *start;
    const int most = discount ? 730 : 1500;
    const QString end = input(63, QString(), QString::number(most));
    // A numeric answer is taken as the day count. A date becomes the days from the start to it, so
    // an earlier end gives a negative count that the range check refuses. Anything else becomes 0,
    // also refused.
    if (platform::isNumeric(end, s.locale)) {
        a.days = end;
    } else if (const auto endDate = platform::toDate(end, s.locale, s.today)) {
        a.days = QString::number(a.start.daysTo(*endDate));
    } else {
        a.days = QStringLiteral("0");
    }
    a.daysValue = platform::toNumber(a.days, s.locale).value_or(0);
    // Accepts counts in (0, most]: for a discount, 0.5 and 730 pass while 0 and 730.5 fail.
    if (!(a.daysValue > 0 && a.daysValue <= most))
        return std::nullopt;
    // The block's end line needs a date the calendar holds.
    if (!platform::addDays(a.start, qint64(std::floor(a.daysValue))))
        return std::nullopt;
    return a;
}

// Renders the message with WordsProbe in the words' place. Only if the probe survives into the
// text is the amount spelt out; otherwise the result is empty.
QString JuroReports::words(int message, const QString &amount)
{
    // Only a text that shows the words asks for them.
    if (!s.catalogue.GetMessageText(message, QString(), WordsProbe).contains(WordsProbe))
        return QString();
    return app::ConverterExtenso(amount, true, s.locale, s.dialogs);
}

void JuroReports::AppendCapitalizationToTape(const CapitalizationData &data,
                                             const std::function<void()> &closeWindow)
{
    settleCalculator();
    appendBlock(capitalizationBlock(data, texts()));
    if (closeWindow)
        closeWindow();
}

void JuroReports::cmdCapitalizar_Click(const std::function<void()> &closeWindow)
{
    const auto a = ask(false);
    if (!a)
        return invalid();
    const auto amount = capitalizeAmount(a->value, a->rateValue, a->daysValue, s.locale);
    if (!amount)
        return invalid();
    const QString result = app::FormatMoney(*amount, s.locale);
    s.dialogs.message(s.catalogue.GetMessageText(29, result, words(29, result)), app::MsgButtons::Ok,
                      app::MsgIcon::Information, s.caption);
    AppendCapitalizationToTape({app::FormatMoney(a->value, s.locale), a->rate, a->days, result, a->start},
                               closeWindow);
    s.calc.state().entry.setText(result);
}

void JuroReports::cmdDescontar_Click(const std::function<void()> &closeWindow)
{
    const auto a = ask(true);
    if (!a)
        return invalid();
    const WalkResult r = findDiscount(a->value, a->rateValue, a->daysValue, s.locale);
    if (!r.settled)
        return invalid();
    const QString net = app::FormatMoney(r.value, s.locale);
    s.dialogs.message(s.catalogue.GetMessageText(31, net, words(31, net)), app::MsgButtons::Ok,
                      app::MsgIcon::Information, s.caption);
    // The block uses the savings layout with the roles swapped: the net found stands as the
    // starting amount and the asked value as the final one.
    AppendCapitalizationToTape({net, a->rate, a->days, app::FormatMoney(a->value, s.locale), a->start},
                               closeWindow);
    // Runs after closeWindow, so the net is left in the entry last.
    s.calc.state().entry.setText(net);
}

} // namespace tools::finance
