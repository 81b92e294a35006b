#include "tools/finance/ruleofthree.h"

#include "platform/numbers.h"

using namespace Qt::StringLiterals;

namespace tools::finance
{

RuleOfThree::RuleOfThree(const platform::Locale &locale, const app::MessageCatalogue &catalogue,
                         app::Dialogs &dialogs)
    : m_locale(locale), m_catalogue(catalogue), m_dialogs(dialogs)
{
    m_rows[0].valorEnabled = true;
    for (int i = 0; i < RegraRows; ++i) {
        m_rows[i].txtCond.setChangeHandler([this, i] { txtCond_Change(i); });
        m_rows[i].txtValor2.setChangeHandler([this, i] { txtValor2_Change(i); });
    }
}

RuleOfThree::~RuleOfThree()
{
    *m_alive = false;
}

void RuleOfThree::unload()
{
    *m_alive = false;
}

std::optional<double> RuleOfThree::number(const QString &text) const
{
    return platform::toFieldNumber(text, m_locale);
}

bool RuleOfThree::isComplete(int i) const
{
    const RegraRow &r = m_rows.at(i);
    const auto base = number(r.txtValor.text());
    return base && *base != 0 && !r.txtCond.text().isEmpty();
}

bool RuleOfThree::takesPart(int i) const
{
    return m_rows.at(i).valor2Enabled && isComplete(i);
}

QString RuleOfThree::caption() const
{
    return m_catalogue.GetMessageText(178);
}

void RuleOfThree::setRowEnabled(int i, bool base, bool valor2)
{
    RegraRow &r = m_rows[i];
    if (r.valorEnabled == base && r.valor2Enabled == valor2)
        return;
    r.valorEnabled = base;
    r.valor2Enabled = valor2;
    stateChanged();
}

void RuleOfThree::setMark(int i, RowMark mark)
{
    if (m_rows[i].mark == mark)
        return;
    m_rows[i].mark = mark;
    stateChanged();
}

void RuleOfThree::setButtons(bool calcular, bool imprimir)
{
    if (m_calcular == calcular && m_imprimir == imprimir)
        return;
    m_calcular = calcular;
    m_imprimir = imprimir;
    stateChanged();
}

void RuleOfThree::setFlag(const QString &flag)
{
    if (m_flag == flag)
        return;
    m_flag = flag;
    stateChanged();
}

void RuleOfThree::setExamples(bool first, bool second)
{
    if (m_exemplo == first && m_exemplo2 == second)
        return;
    m_exemplo = first;
    m_exemplo2 = second;
    stateChanged();
}

// Row completion: a description that completes its row opens the next row and the row's new
// value; one that leaves it incomplete closes them again. Later rows keep their state.
void RuleOfThree::txtCond_Change(int i)
{
    RegraRow &r = m_rows[i];
    if (!number(r.txtValor.text()))
        r.txtValor.setText(QString());
    const bool complete = isComplete(i);
    if (i + 1 < RegraRows)
        setRowEnabled(i + 1, complete, m_rows[i + 1].valor2Enabled);
    setRowEnabled(i, r.valorEnabled, complete);
    if (complete) {
        r.txtCond2.setText(r.txtCond.text());
    } else {
        r.txtValor2.setText(QString());
        r.txtCond2.setText(QString());
    }
}

void RuleOfThree::txtValor2_Change(int i)
{
    if (m_rows[i].txtValor2.text().isEmpty())
        setButtons(true, false);
}

void RuleOfThree::selectUnknown(int i)
{
    if (m_unknown == i)
        return;
    m_unknown = i;
    stateChanged();
    optInc_Click();
}

// Choosing the unknown locks the base data for the rest of this opening.
void RuleOfThree::optInc_Click()
{
    for (int i = 0; i < RegraRows; ++i)
        setRowEnabled(i, false, m_rows[i].valor2Enabled);
    setFlag(QString());
    setButtons(true, m_imprimir);
}

void RuleOfThree::optInc_MouseUp(int i)
{
    if (m_unknown == i)
        m_rows[i].txtValor2.setText(QString());
}

// The unknown is the row whose new value is left empty: a key released in an empty new-value
// box picks its row, one released in a filled box drops the row's choice.
void RuleOfThree::txtValor2_KeyUp(int i)
{
    if (m_rows[i].txtValor2.text().isEmpty()) {
        selectUnknown(i);
    } else if (m_unknown == i) {
        m_unknown.reset();
        stateChanged();
    }
    setButtons(true, false);
}

bool RuleOfThree::tell(int id, app::MsgIcon icon)
{
    const auto alive = m_alive;
    m_dialogs.message(m_catalogue.GetMessageText(id), app::MsgButtons::Ok, icon, caption());
    return *alive;
}

std::optional<app::MsgResult> RuleOfThree::askDirect(int i, int x)
{
    const auto alive = m_alive;
    const QString text = m_catalogue.GetMessageText(206, m_rows[i].txtCond.text().toUpper(),
                                                    m_rows[x].txtCond2.text().toUpper());
    const auto answer =
        m_dialogs.message(text, app::MsgButtons::YesNoCancel, app::MsgIcon::Question, caption());
    if (!*alive)
        return std::nullopt;
    return answer;
}

// The solver. A direct row multiplies its base value into the divisor A and its new value into
// the dividend B; an inverse row the other way round. The unknown's row counts as inverse with
// an empty new value, so its base value goes into B and the answer is B / A.
void RuleOfThree::cmdCalcular_Click()
{
    for (int i : {0, 1}) {
        const auto base = number(m_rows[i].txtValor.text());
        if (!base || *base < 0) {
            if (tell(197, app::MsgIcon::Exclamation))
                focusRequested(RegraControl::Valor, 0);
            return;
        }
    }
    int complete = 0;
    for (int i = 0; i < RegraRows; ++i) {
        const RegraRow &r = m_rows[i];
        if (r.valor2Enabled && !number(r.txtValor2.text()) && m_unknown != i) {
            if (tell(199, app::MsgIcon::Exclamation))
                focusRequested(RegraControl::Valor2, i);
            return;
        }
        if (takesPart(i))
            ++complete;
    }
    if (complete < 2) {
        tell(200, app::MsgIcon::Exclamation);
        return;
    }
    if (!m_unknown || !takesPart(*m_unknown)) {
        tell(201, app::MsgIcon::Exclamation);
        return;
    }

    const int x = *m_unknown;
    double a = 1;
    double b = 1;
    const auto multiply = [this](double &product, const QString &text) {
        if (const auto v = number(text))
            product *= *v;
    };
    for (int i = 0; i < RegraRows; ++i) {
        if (!takesPart(i))
            continue;
        if (i == x) {
            setMark(i, RowMark::None);
        } else if (m_flag.isEmpty()) {
            const auto answer = askDirect(i, x);
            if (!answer)
                return;
            if (*answer == app::MsgResult::Yes) {
                setMark(i, RowMark::Direct);
            } else if (*answer == app::MsgResult::No) {
                setMark(i, RowMark::Inverse);
            } else {
                tell(30, app::MsgIcon::Exclamation);
                return;
            }
        }
        m_rows[x].txtValor2.setText(QString());
        const RegraRow &r = m_rows[i];
        const bool hasNew = !r.txtValor2.text().isEmpty();
        if (r.mark == RowMark::Direct) {
            multiply(a, r.txtValor.text());
            if (hasNew)
                multiply(b, r.txtValor2.text());
        } else {
            if (hasNew)
                multiply(a, r.txtValor2.text());
            multiply(b, r.txtValor.text());
        }
    }

    if (a != 0) {
        if (const auto answer = platform::toCurrency(b / a))
            m_rows[x].txtValor2.setText(platform::numberText(*answer, m_locale));
    }
    setButtons(false, true);
    setFlag(u"ok"_s);
    focusRequested(RegraControl::Valor2, x);
}

} // namespace tools::finance
