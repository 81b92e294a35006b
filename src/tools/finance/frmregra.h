#pragma once
// frmRegra, the rule-of-three window: the controls of the base data and of the find block, the
// buttons, the row marks and the option group that picks the unknown. The state and the
// procedures live in RuleOfThree; the window shows it, forwards what the user does, and prints
// its own image on the program's current printer, off the window's thread.
#include "platform/documentprinter.h"
#include "platform/printjobs.h"
#include "tools/common/toolwindow.h"
#include "tools/finance/ruleofthree.h"

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace controls
{
class XPButton;
}

namespace tools::finance
{

class frmRegra final : public ToolWindow
{
    Q_OBJECT
public:
    // Its prints run on `jobs`, on the printer `target` names when the job runs: the program's
    // current printer, which a cheque or note print may have chosen earlier in the run.
    using PrintTargetSource = std::function<platform::PrintTarget()>;
    frmRegra(ToolContext context, platform::DocumentPrinter &printer, platform::PrintJobs &jobs,
             PrintTargetSource target = platform::PrintTarget::systemDefault);

    void Form_Load() override;
    void cmdImprimir_Click();

    RuleOfThree &model() { return m_model; }

protected:
    void Form_Unload() override;
    void controlKeyPress(QWidget *control, int &keyAscii) override;
    void Form_KeyUp(int keyCode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectModel();
    void connectBox(QLineEdit *box, calculator::TextItem &item, int limit);
    void showState();
    void moveFocus(RegraControl control, int row);
    void stepOption(int from, int direction);
    // Runs a procedure that shows boxes from the event loop, so that no control of this window is
    // on the stack should the window go while a box is open.
    void later(const std::function<void(frmRegra &)> &procedure);
    int rowOf(const std::array<QLineEdit *, RegraRows> &boxes, const QObject *widget) const;

    void printAnswered(platform::PrintStatus status);

    platform::DocumentPrinter &m_printer;
    platform::PrintJobs &m_jobs;
    PrintTargetSource m_target;
    RuleOfThree m_model;

    std::array<QLineEdit *, RegraRows> txtValor{};
    std::array<QLineEdit *, RegraRows> txtCond{};
    std::array<QLineEdit *, RegraRows> txtValor2{};
    std::array<QLineEdit *, RegraRows> txtCond2{};
    std::array<QRadioButton *, RegraRows> optInc{};
    std::array<QLabel *, RegraRows> imgVal{};
    controls::XPButton *cmdCalcular = nullptr;
    controls::XPButton *cmdImprimir = nullptr;
    controls::XPButton *cmdExemplo = nullptr;
    controls::XPButton *cmdExemplo2 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblIncognita = nullptr;
    QLabel *lblEncontrar = nullptr;
    QLabel *lblDados = nullptr;
    std::array<QLabel *, 2> lblQtd{};
    std::array<QLabel *, 2> lblDescricao{};
};

} // namespace tools::finance
