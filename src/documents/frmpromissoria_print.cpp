// frmPromissoria's printing and its printer choice.
#include "documents/frmpromissoria.h"
#include "documents/notelayout.h"
#include "documents/wordlines.h"

#include "controls/button/xpbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace documents
{

void frmPromissoria::cmdConf_Click()
{
    const RunningHandler running(m_busy);
    choosePrinter(c, s.printing);
    // The activation steps run again once: here, and not when the activation comes back.
    activationSteps();
    if (unloadPending())
        QMetaObject::invokeMethod(this, &frmPromissoria::unloadWindow, Qt::QueuedConnection);
}

// Nothing is printed cut without the user knowing: an amount or words line that would be cut
// refuses the print; a due date in words that would be cut asks first.
bool frmPromissoria::printable()
{
    if (!amountPrintsWhole(*m_fields[Valor], *m_fields[Extenso1], *m_fields[Extenso2], *this, wordLines())) {
        c.dialogs.message(
            QStringLiteral("O valor ou o valor por extenso não cabe nos campos da nota promissória "
                           "e seria cortado na impressão. A nota promissória não foi impressa."),
            app::MsgButtons::Ok, app::MsgIcon::Critical, windowTitle());
        return false;
    }
    if (!printsWhole(*m_fields[AosDias], *this, m_dueWords))
        return c.dialogs.message(
                   QStringLiteral("A data de vencimento por extenso não cabe no seu campo e sairá "
                                  "cortada na impressão.\r\n\r\nDeseja imprimir assim mesmo?"),
                   app::MsgButtons::YesNo, app::MsgIcon::Exclamation, windowTitle(),
                   2) == app::MsgResult::Yes;
    return true;
}

void frmPromissoria::hideForPrinting()
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdImprimir, cmdSalvar, cmdConf, Check2, cbModelo,
                                                       chkNegrito, lblLocal, lblAviso, lblCopias, lstCopias})
        w->hide();
}

// The texts of this note, for the next one.
void frmPromissoria::saveTexts()
{
    c.settings.save(NoteSection, {{QStringLiteral("Numero"), m_fields[Numero]->text()},
                                  {QStringLiteral("Pagarei"), m_fields[Pagarei]->text()},
                                  {QStringLiteral("Credor"), m_fields[Credor]->text()},
                                  {QStringLiteral("Credor2"), m_fields[Credor2]->text()},
                                  {QStringLiteral("Cidade"), m_fields[Cidade]->text()},
                                  {QStringLiteral("Emitente"), m_fields[Emitente]->text()},
                                  {QStringLiteral("Emitente2"), m_fields[Emitente2]->text()},
                                  {QStringLiteral("Endereço"), m_fields[Endereco]->text()},
                                  {QStringLiteral("Negrito"),
                                   chkNegrito->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}});
}

void frmPromissoria::cmdImprimir_Click()
{
    // One job at a time: the window waits for its answer.
    if (m_printing || !printable())
        return;
    const RunningHandler running(m_busy);
    hideForPrinting();
    for (Field f : {Credor, Cidade, Emitente, Endereco})
        setFieldText(f, m_fields[f]->text().toUpper());
    whitenBackground(*this);
    ClearFieldSelection();
    saveTexts();
    printCopiesAndUnload(
        *this, s.printing,
        fieldsPage(fields(), *this, QStringLiteral("Tallymoor - Nota Promissória"), PageOrientation),
        lstCopias->currentIndex() + 1, m_printing, m_busy);
}

} // namespace documents
