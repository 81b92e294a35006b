// The two guided examples: each tells a worked problem box by box while it fills the window,
// then picks the unknown and leaves the solving to Calculate. Every box may be the last one:
// when the window unloads while a box is open, the script ends there.
#include "tools/finance/ruleofthree.h"

using namespace Qt::StringLiterals;

namespace tools::finance
{

namespace
{
constexpr auto Info = app::MsgIcon::Information;
} // namespace

// The base value first, so that the description completes the row.
void RuleOfThree::writeRow(int i, const QString &valor, int descriptionId)
{
    m_rows[i].txtValor.setText(valor);
    m_rows[i].txtCond.setText(m_catalogue.GetMessageText(descriptionId));
}

void RuleOfThree::cmdExemplo_Click()
{
    for (int i = 0; i < RegraRows; ++i) {
        RegraRow &r = m_rows[i];
        r.txtValor.setText(QString());
        r.txtCond.setText(QString());
        r.txtValor2.setText(QString());
        setRowEnabled(i, r.valorEnabled, false);
        r.txtCond2.setText(QString());
    }
    leftEdgeRequested();

    if (!tell(179, Info))
        return;
    writeRow(0, u"8"_s, 188);
    if (!tell(180, Info))
        return;
    writeRow(1, u"5"_s, 189);
    if (!tell(181, Info))
        return;
    writeRow(2, u"6"_s, 190);
    if (!tell(182, Info))
        return;
    writeRow(3, u"12"_s, 191);
    if (!tell(183, app::MsgIcon::Question) || !tell(184, Info))
        return;
    m_rows[0].txtValor2.setText(u"5"_s);
    if (!tell(185, Info))
        return;
    m_rows[1].txtValor2.setText(u"10"_s);
    if (!tell(186, Info))
        return;
    m_rows[2].txtValor2.setText(u"8"_s);

    // Selecting an option that is already selected runs no click: hence the second call.
    selectUnknown(3);
    optInc_Click();
    setButtons(true, m_imprimir);
    if (!tell(187, app::MsgIcon::Exclamation))
        return;
    setExamples(false, true);
    focusRequested(RegraControl::Calcular, 0);
}

void RuleOfThree::cmdExemplo2_Click()
{
    for (RegraRow &r : m_rows)
        r.txtValor2.setText(QString());
    leftEdgeRequested();

    if (!tell(192, app::MsgIcon::Question) || !tell(193, Info))
        return;
    m_rows[0].txtValor2.setText(u"3"_s);
    if (!tell(194, Info))
        return;
    m_rows[1].txtValor2.setText(u"12"_s);
    if (!tell(195, Info))
        return;
    m_rows[3].txtValor2.setText(u"18"_s);

    selectUnknown(2);
    optInc_Click();
    setButtons(true, m_imprimir);
    if (!tell(196, app::MsgIcon::Exclamation))
        return;
    setExamples(m_exemplo, false);
    focusRequested(RegraControl::Calcular, 0);
}

} // namespace tools::finance
