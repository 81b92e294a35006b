#pragma once
// The rule-of-three window's state and procedures, with no widgets: six rows of a base value
// and a description with a new value beside a mirror of the description, the option that picks
// the unknown, the direct/inverse marks, the buttons' enabling, the solve flag, the solver and
// the two guided examples. Every text is a model item whose assignment runs its change handler
// at once; the window shows the state and forwards the user's input here.
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/notify.h"
#include "calculator/textitem.h"
#include "platform/locale.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace tools::finance
{

inline constexpr int RegraRows = 6;

// A row's direct/inverse mark: only Direct carries the Tag "1" that the solver reads; None is
// the state at opening and the unknown's row after a solve.
enum class RowMark { None, Direct, Inverse };

// The controls that the procedures move the focus to.
enum class RegraControl { Valor, Valor2, Calcular };

struct RegraRow {
    calculator::TextItem txtValor;  // base value
    calculator::TextItem txtCond;   // description
    calculator::TextItem txtValor2; // new value, or the answer in the unknown's row
    calculator::TextItem txtCond2;  // mirror of the description
    bool valorEnabled = false;      // txtValor and txtCond
    bool valor2Enabled = false;     // txtValor2 and optInc
    RowMark mark = RowMark::None;
};

class RuleOfThree
{
public:
    RuleOfThree(const platform::Locale &locale, const app::MessageCatalogue &catalogue,
                app::Dialogs &dialogs);
    ~RuleOfThree();
    RuleOfThree(const RuleOfThree &) = delete;
    RuleOfThree &operator=(const RuleOfThree &) = delete;

    RegraRow &row(int i) { return m_rows.at(i); }
    const RegraRow &row(int i) const { return m_rows.at(i); }

    // The selected option: the unknown's row, if any.
    std::optional<int> unknown() const { return m_unknown; }
    // optInc(i) selected by the user or by code: optInc_Click runs when it becomes selected.
    void selectUnknown(int i);

    bool calcularEnabled() const { return m_calcular; }
    bool imprimirEnabled() const { return m_imprimir; }
    bool exemploEnabled() const { return m_exemplo; }
    bool exemplo2Enabled() const { return m_exemplo2; }
    // cmdCalcular's Tag: "ok" after a solve, empty again when an option becomes selected.
    const QString &solveFlag() const { return m_flag; }

    // A row is complete when its base value is a number other than 0 and its description is
    // not empty.
    bool isComplete(int i) const;
    // A row takes part in a solve when it is complete and open for its new value (a base value
    // changed after its description never opened it, or has since made it incomplete).
    bool takesPart(int i) const;

    // Event procedures that the window forwards.
    void optInc_Click();
    void optInc_MouseUp(int i);
    void txtValor2_KeyUp(int i);
    void cmdCalcular_Click();
    void cmdExemplo_Click();
    void cmdExemplo2_Click();

    // The window is unloading: a solve or an example waiting on one of its boxes stops there.
    void unload();

    // Enabling, the option, the marks, the buttons or the flag changed.
    calculator::Notifier<> stateChanged;
    calculator::Notifier<RegraControl, int> focusRequested;
    // The window goes to the left edge of the screen, keeping its Top.
    calculator::Notifier<> leftEdgeRequested;

private:
    void txtCond_Change(int i);
    void txtValor2_Change(int i);
    void setRowEnabled(int i, bool base, bool valor2);
    void setMark(int i, RowMark mark);
    void setButtons(bool calcular, bool imprimir);
    void setFlag(const QString &flag);
    void setExamples(bool first, bool second);
    std::optional<double> number(const QString &text) const;
    // Shows a box with the window's caption as title; false when the window has gone meanwhile.
    bool tell(int id, app::MsgIcon icon);
    // Question 206 about row i and the unknown's row x; nothing when the window has gone.
    std::optional<app::MsgResult> askDirect(int i, int x);
    QString caption() const;
    void writeRow(int i, const QString &valor, int descriptionId);

    const platform::Locale &m_locale;
    const app::MessageCatalogue &m_catalogue;
    app::Dialogs &m_dialogs;
    std::array<RegraRow, RegraRows> m_rows;
    std::optional<int> m_unknown;
    bool m_calcular = true;
    bool m_imprimir = false;
    bool m_exemplo = true;
    bool m_exemplo2 = false;
    QString m_flag;
    // False once the window unloads; a procedure waiting on a box holds a copy.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tools::finance
