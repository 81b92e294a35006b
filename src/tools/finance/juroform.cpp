/*
 * Holds the interest window's instalment-plan fields as text items with no widgets. JuroForm
 * filters typed and pasted keys, normalizes the fields' text, and on cmdCalcular_Click validates
 * them and runs either the rate search or the instalment search, writing the results back. Every
 * change handler clears calcularTag, and finish sets it to "ok" only after the solver's writes.
 * valPrestTag is "1" while a solve runs, so the solver can fill the instalment and the rate
 * without each write emptying the other. Each outcome returns a message id, an icon and where
 * focus goes.
 */
#include "tools/finance/juroform.h"

#include "app/money.h"
#include "platform/decimalkey.h"
#include "platform/numbers.h"
#include "tools/finance/interest.h"

#include <cmath>

namespace tools::finance
{

// A limit of 0 means the field's length is not limited while typing.
int typedLimit(JuroField field)
{
    switch (field) {
    case JuroField::ValVista:
    case JuroField::ValPrest:
        return 20;
    case JuroField::Parcelas:
        return 2;
    case JuroField::Dias:
        return 3;
    default:
        return 0;
    }
}

JuroForm::JuroForm(const platform::Locale &locale) : m_locale(locale)
{
    const auto unsolve = [this] { calcularTag.clear(); };
    txtValVista.setChangeHandler(unsolve);
    txtParcelas.setChangeHandler(unsolve);
    // The cash box follows the days field: "0" or "00" check it, and an empty or nonzero text
    // unchecks it.
    txtDias.setChangeHandler([this, unsolve] {
        unsolve();
        const QString &t = txtDias.text();
        setVista(!(t.isEmpty() || platform::val(t) != 0));
    });
    // The last of the instalment and the rate that was given wins; the solver's own writes do not
    // empty the other.
    txtValPrest.setChangeHandler([this, unsolve] {
        unsolve();
        if (moneyReading(txtValPrest.text()) > 0 && valPrestTag.isEmpty())
            txtJuroAp.setText(QString());
    });
    txtJuroAp.setChangeHandler([this, unsolve] {
        unsolve();
        if (moneyReading(txtJuroAp.text()) > 0 && valPrestTag.isEmpty())
            txtValPrest.setText(QString());
    });
    // Total interest follows the final value whenever both it and the initial value can be read.
    txtValFinal.setChangeHandler([this] {
        const auto final = number(txtValFinal.text());
        const auto initial = number(txtValVista.text());
        if (final && initial)
            txtJuroTot.setText(app::FormatMoney(*final - *initial, m_locale));
    });
}

calculator::TextItem &JuroForm::field(JuroField f)
{
    // The entry at index size_t(f) is returned, so the order of this list is what maps each
    // JuroField to its item.
    calculator::TextItem *items[] = {&txtValVista, &txtValPrest, &txtParcelas, &txtDias,
                                     &txtJuroAp,   &txtValFinal, &txtJuroTot};
    return *items[size_t(f)];
}

void JuroForm::setVista(bool checked)
{
    // The early return stops the loop: writing "0" fires the days handler again, which calls back
    // here with the same value.
    if (checked == m_vista)
        return;
    m_vista = checked;
    vistaChanged(checked);
    // chkVista_Click
    if (m_vista && txtDias.text() != QLatin1String("0"))
        txtDias.setText(QStringLiteral("0"));
}

double JuroForm::moneyReading(const QString &text) const
{
    return number(app::FormatFieldMoney(text, m_locale)).value_or(0);
}

std::optional<double> JuroForm::number(const QString &text) const
{
    return platform::toFieldNumber(text, m_locale);
}

void JuroForm::Form_KeyPress(int &keyAscii) const
{
    // The locale's decimal key is turned into the decimal character typed; any other key that is
    // not a digit, backspace (8), enter (13) or escape (27) is dropped by setting it to 0.
    if (platform::isDecimalKey(keyAscii, m_locale))
        keyAscii = platform::decimalKeyTyped(m_locale);
    else if (!((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 13 || keyAscii == 27))
        keyAscii = 0;
}

void JuroForm::fieldKeyPress(JuroField f, int &keyAscii, qsizetype selected) const
{
    if (keyAscii == 0 || keyAscii == 8 || keyAscii == 13 || keyAscii == 27)
        return;
    const QString &text = field(f).text();
    if (platform::isDecimalKey(keyAscii, m_locale)) {
        // Counts and days take no decimal, and a field takes at most one.
        if (f == JuroField::Parcelas || f == JuroField::Dias || text.contains(m_locale.decimal)) {
            keyAscii = 0;
            return;
        }
    }
    const int limit = typedLimit(f);
    // The selected characters will be replaced, so they do not count toward the limit. Twenty
    // characters in a money field with two selected leaves 18, and the key is accepted.
    if (limit > 0 && text.size() - selected >= limit)
        keyAscii = 0;
}

QString JuroForm::filteredInsert(JuroField f, const QString &before, qsizetype at, qsizetype removed,
                                 const QString &inserted) const
{
    // The field's text as the typed characters would build it, one by one.
    JuroForm probe(m_locale);
    calculator::TextItem &item = probe.field(f);
    QString text = before;
    text.remove(at, removed);
    item.setText(text);
    qsizetype pos = at;
    QString out;
    for (const QChar ch : inserted) {
        int key = ch.unicode();
        if (key == 8 || key == 13 || key == 27)
            continue;
        Form_KeyPress(key);
        // The removed span is already gone from the text, so nothing is selected.
        probe.fieldKeyPress(f, key, 0);
        if (key == 0)
            continue;
        out += QChar(key);
        text.insert(pos++, QChar(key));
        item.setText(text);
    }
    return out;
}

std::optional<platform::NumberPaste> JuroForm::pastedInsert(JuroField f, const QString &before, qsizetype at,
                                                            qsizetype removed, const QString &pasted) const
{
    // No key of the window types a sign: the solver has no plan for a negative value or count.
    const bool count = f == JuroField::Parcelas || f == JuroField::Dias;
    const platform::NumberField holds{
        .limit = typedLimit(f), .wholeOnly = count, .takesSign = false, .grouped = !count};
    return platform::judgeNumberPaste(before, at, removed, pasted, holds, m_locale);
}

void JuroForm::lostFocus(JuroField f)
{
    // An instalment that reads as 0 is left as typed, so an empty field stays empty.
    if (f == JuroField::ValVista)
        txtValVista.setText(app::FormatFieldMoney(txtValVista.text(), m_locale));
    else if (f == JuroField::ValPrest && moneyReading(txtValPrest.text()) != 0)
        txtValPrest.setText(app::FormatFieldMoney(txtValPrest.text(), m_locale));
}

CalcOutcome JuroForm::refuse(int message, JuroField f)
{
    return {message, app::MsgIcon::Exclamation, CalcOutcome::Focus::Field, f};
}

CalcOutcome JuroForm::fail()
{
    // valPrestTag is cleared only after both writes, so the user's later edits once again empty
    // the other field.
    txtJuroAp.setText(QStringLiteral("Erro"));
    txtValPrest.setText(QStringLiteral("Erro"));
    valPrestTag.clear();
    return {28, app::MsgIcon::Critical, CalcOutcome::Focus::Unchanged, JuroField::ValVista};
}

CalcOutcome JuroForm::finish(double balance)
{
    const double initial = number(txtValVista.text()).value_or(0);
    // The solve fails when the balance is not finite or when more than 1 % of the initial value is
    // still owed, unless the count is "1". With an initial 1000, 10.01 fails and 10 passes; a
    // negative balance passes.
    if (!std::isfinite(balance) || (balance > 0.01 * initial && txtParcelas.text() != QLatin1String("1")))
        return fail();
    // This has to come after the searches' writes, because each write clears calcularTag through
    // its change handler.
    calcularTag = QStringLiteral("ok");
    valPrestTag.clear();
    return {0, app::MsgIcon::None, CalcOutcome::Focus::Calcular, JuroField::ValVista};
}

CalcOutcome JuroForm::cmdCalcular_Click()
{
    if (platform::val(txtValVista.text()) == 0)
        return refuse(22, JuroField::ValVista);
    const auto count = number(txtParcelas.text());
    if (!count || *count == 0)
        return refuse(23, JuroField::Parcelas);
    txtValVista.setText(app::FormatFieldMoney(txtValVista.text(), m_locale));
    txtValPrest.setText(app::FormatFieldMoney(txtValPrest.text(), m_locale));
    // The rate is rewritten only when it has a decimal, keeping up to six decimals: a rate of 2
    // and a half written with two decimals loses its trailing zero.
    if (const auto rate = number(txtJuroAp.text()); rate && txtJuroAp.text().contains(m_locale.decimal))
        txtJuroAp.setText(platform::formatNumber(*rate, QStringLiteral("#0.0#####"), m_locale));
    const auto days = number(txtDias.text());
    if (!days)
        return refuse(24, JuroField::Dias);
    // Days are padded to at least two digits: 5 becomes 05.
    txtDias.setText(platform::formatNumber(*days, QStringLiteral("00"), m_locale));
    if (moneyReading(txtValPrest.text()) == 0 && moneyReading(txtJuroAp.text()) == 0)
        return refuse(25, JuroField::ValPrest);
    // A positive instalment means the rate is the unknown; otherwise the instalment is.
    valPrestTag = QStringLiteral("1");
    return moneyReading(txtValPrest.text()) > 0 ? rateSearch() : instalmentSearch();
}

CalcOutcome JuroForm::rateSearch()
{
    const double initial = number(txtValVista.text()).value_or(0);
    const double instalment = number(txtValPrest.text()).value_or(0);
    const std::optional<double> instalmentCurrency = platform::toCurrency(instalment);
    const std::optional<double> initialCurrency = platform::toCurrency(initial);
    // Both values are compared as currency, and either one leaving that range fails the solve.
    if (!instalmentCurrency || !initialCurrency)
        return fail(); // the comparison overflows the currency range
    // With more than one instalment, an instalment at or above the initial value is refused.
    if (*instalmentCurrency >= *initialCurrency && txtParcelas.text() != QLatin1String("1")) {
        valPrestTag.clear();
        return refuse(26, JuroField::ValPrest);
    }
    const Plan plan{initial, int(number(txtParcelas.text()).value_or(0)), number(txtDias.text()).value_or(0)};
    const double final = plan.count * instalment;
    if (!std::isfinite(final))
        return fail();
    txtValFinal.setText(app::FormatMoney(final, m_locale));
    // The field shows the walk's starting rate until the search writes its result.
    txtJuroAp.setText(QStringLiteral("15"));
    const WalkResult r = findRate(plan, instalment);
    if (!r.settled)
        return fail();
    txtJuroAp.setText(platform::numberText(r.value, m_locale));
    return finish(r.balance);
}

CalcOutcome JuroForm::instalmentSearch()
{
    const auto rate = number(txtJuroAp.text());
    if (!rate) {
        valPrestTag.clear();
        return refuse(27, JuroField::JuroAp);
    }
    const double initial = number(txtValVista.text()).value_or(0);
    const Plan plan{initial, int(number(txtParcelas.text()).value_or(0)), number(txtDias.text()).value_or(0)};
    // The start is I / n written as money and read back, so it is rounded as the field shows it:
    // 1000 / 3 starts at 333.33.
    txtValPrest.setText(app::FormatMoney(initial / plan.count, m_locale));
    const double start = number(txtValPrest.text()).value_or(0);
    // Only a count written exactly "1" takes the single-pass path.
    const WalkResult r = findInstalment(plan, *rate, start, txtParcelas.text() == QLatin1String("1"));
    if (!r.settled)
        return fail();
    txtValPrest.setText(platform::numberText(r.value, m_locale));
    const double final = plan.count * r.value;
    if (!std::isfinite(final))
        return fail();
    txtValFinal.setText(app::FormatMoney(final, m_locale));
    txtValPrest.setText(app::FormatFieldMoney(txtValPrest.text(), m_locale));
    return finish(r.balance);
}

InstalmentData JuroForm::instalmentData() const
{
    // The values are given in the order of InstalmentData's members: valVista, parcelas, valPrest,
    // juroAp, dias, juroTot, valFinal.
    return {txtValVista.text(), txtParcelas.text(), txtValPrest.text(), txtJuroAp.text(),
            txtDias.text(),     txtJuroTot.text(),  txtValFinal.text()};
}

} // namespace tools::finance
