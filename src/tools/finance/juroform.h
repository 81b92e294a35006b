#pragma once
// frmJuro's fields as a model with no widgets: the texts of the plan's fields, the check box for
// a first instalment paid at once, the solved mark and the busy flag. Every assignment runs the
// field's change handler at once (the instalment-or-rate rule, the days rule, the total
// interest), whether the user typed or the program wrote. Also the key and paste filters, the
// money format on leaving a field and the calculate command.
#include "app/dialogs.h"
#include "calculator/notify.h"
#include "calculator/textitem.h"
#include "platform/locale.h"
#include "platform/pastednumber.h"
#include "tools/finance/interestreport.h"

#include <QString>
#include <optional>

namespace tools::finance
{

enum class JuroField { ValVista, ValPrest, Parcelas, Dias, JuroAp, ValFinal, JuroTot };

// Typed length limits; 0: none.
int typedLimit(JuroField field);

// What the calculate command asks of the window once the model is done: a box (message id and
// icon, 0 for none) and where the focus goes.
struct CalcOutcome {
    int message = 0;
    app::MsgIcon icon = app::MsgIcon::None;
    enum class Focus { Unchanged, Field, Calcular } focus = Focus::Unchanged;
    JuroField field = JuroField::ValVista;
};

class JuroForm
{
public:
    explicit JuroForm(const platform::Locale &locale);
    JuroForm(const JuroForm &) = delete;
    JuroForm &operator=(const JuroForm &) = delete;

    calculator::TextItem txtValVista, txtValPrest, txtParcelas, txtDias{QStringLiteral("30")}, txtJuroAp,
        txtValFinal, txtJuroTot;
    calculator::TextItem &field(JuroField f);
    const calculator::TextItem &field(JuroField f) const { return const_cast<JuroForm *>(this)->field(f); }

    bool vista() const { return m_vista; }
    // chkVista's value; a change raises chkVista_Click.
    void setVista(bool checked);
    calculator::Notifier<bool> vistaChanged;

    QString calcularTag; // the solved mark: "ok" after a solved plan
    QString valPrestTag; // the busy flag: "1" while the solver runs
    bool solved() const { return !calcularTag.isEmpty(); }

    // The window's key filter: both "," and "." type the decimal symbol; digits, Backspace, Enter
    // and Esc pass; every other key is dropped (0).
    void Form_KeyPress(int &keyAscii) const;
    // The field's own filter on the mapped character: one decimal symbol in the money and rate
    // fields, none in the count and days; the typed length limit, with `selected` characters to
    // be replaced.
    void fieldKeyPress(JuroField f, int &keyAscii, qsizetype selected) const;
    // Text that reached a field in another way than typing (an undo, the toolkit's own edits), through
    // the same filters as typed characters, in place of `removed` characters at `at`.
    QString filteredInsert(JuroField f, const QString &before, qsizetype at, qsizetype removed,
                           const QString &inserted) const;
    // What a paste or a drop does to the field holding `before`, `removed` characters at `at` replaced:
    // the number the field then holds, as platform::judgeNumberPaste takes it, within the field's typed
    // limit, whole in the count and the days, never signed; nothing (the field stays as it was) for
    // anything else.
    std::optional<platform::NumberPaste> pastedInsert(JuroField f, const QString &before, qsizetype at,
                                                      qsizetype removed, const QString &pasted) const;

    // Leaving the initial value (always) or the instalment (when not zero): money format.
    void lostFocus(JuroField f);

    // cmdCalcular_Click: validation, the search, the finish or the failure path.
    CalcOutcome cmdCalcular_Click();

    InstalmentData instalmentData() const;

private:
    // The fields' texts are read as a field's own text (platform::toFieldNumber): the group symbols
    // that the money format wrote count wherever an edit left them.
    double moneyReading(const QString &text) const;
    std::optional<double> number(const QString &text) const;
    CalcOutcome refuse(int message, JuroField f);
    CalcOutcome fail();
    CalcOutcome finish(double balance);
    CalcOutcome rateSearch();
    CalcOutcome instalmentSearch();

    platform::Locale m_locale;
    bool m_vista = false;
};

} // namespace tools::finance
