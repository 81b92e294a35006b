#pragma once
// frmJuro, the interest and instalments window: shows the plan's fields (the model JuroForm),
// forwards keys, pastes and focus changes to it, and runs the calculate, savings, discount and
// help commands. It closes on Esc, its close box and when another window of the program becomes
// active; a solved plan then goes to the calculator's tape.
#include "tools/common/toolwindow.h"
#include "tools/finance/juroform.h"
#include "tools/finance/juroreports.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <memory>

namespace controls
{
class XPButton;
}

namespace tools::finance
{

class frmJuro final : public tools::ToolWindow
{
    Q_OBJECT
public:
    explicit frmJuro(tools::ToolContext context);
    ~frmJuro() override;

    void Form_Load() override;
    JuroForm &form() { return m_form; }

    void cmdCalcular_Click();
    void cmdCapitalizar_Click();
    void cmdDescontar_Click();
    void cmdAjuda_Click();

    QLineEdit *txtValVista, *txtValPrest, *txtParcelas, *txtDias, *txtJuroAp, *txtValFinal, *txtJuroTot;
    QCheckBox *chkVista;
    controls::XPButton *cmdCalcular, *cmdDescontar, *cmdCapitalizar, *cmdAjuda;
    QLabel *lblAgiota, *lblFixas, *lblCapit, *lbl2, *Image1;
    std::array<QLabel *, 8> lbl1{};

protected:
    void Form_QueryUnload() override;
    void Form_KeyPress(int &keyAscii) override;
    void controlKeyPress(QWidget *control, int &keyAscii) override;
    void Form_KeyUp(int keyCode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edit(JuroField f) const { return m_edits[size_t(f)]; }
    std::optional<JuroField> fieldOf(const QObject *widget) const;
    void buildWidgets();
    void bindField(JuroField f);
    JuroReports reports();

    JuroForm m_form;
    std::array<QLineEdit *, 7> m_edits{}; // by JuroField
};

} // namespace tools::finance
