// frmCheque's printing, its printer choice and its layout export.
#include "documents/frmcheque_p.h"
#include "documents/layoutexport.h"
#include "documents/layoutmodels.h"
#include "documents/payees.h"
#include "documents/wordlines.h"
#include "platform/pagewidgets.h"

#include "controls/button/xpbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace documents
{

void frmCheque::cmdConf_Click()
{
    // RunningHandler counts this handler in m_busy, so a close asked for meanwhile waits; once the
    // choice is made, the pending unload is queued to run after this handler has returned.
    const RunningHandler running(m_busy);
    choosePrinter(c, s.printing);
    // The activation steps run again once: here, and not when the activation comes back.
    activationSteps();
    if (unloadPending())
        QMetaObject::invokeMethod(this, &frmCheque::unloadWindow, Qt::QueuedConnection);
}

// The amount and each words line, without its filler, must print whole in its field.
bool frmCheque::wordsFit()
{
    // The words come from m_tag split at ChequeFirstLineLimit with the CutAtLimit rule, so the
    // test sees each line without its filler.
    return amountPrintsWhole(*m_fields[Valor], *m_fields[Extenso1], *m_fields[Extenso2], *this,
                             splitWords(m_tag, ChequeFirstLineLimit, NoBlank::CutAtLimit));
}

void frmCheque::hideForPrinting()
{
    // Every control that is not one of the eight fields is hidden before the page is made.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdImprimir, cmdSalvar, cmdConf, cmdBackup,
                                                       lstFavorecido, chkAno, Check2, cbModelo, chkNegrito,
                                                       lblLocal, lblAviso, lblCopias, lstCopias})
        w->hide();
}

bool frmCheque::addPayee()
{
    // Any append result other than Failed lets printing go on.
    return appendPayee(payeeFilePath(c.globals.WindowsFolder), m_fields[Favorecido]->text()) !=
           PayeeAppend::Failed;
}

void frmCheque::cmdImprimir_Click()
{
    // One job at a time: the window waits for its answer.
    if (m_printing)
        return;
    // When anything would be cut, nothing is hidden, stored or printed, and the window stays open.
    if (!wordsFit()) {
        c.dialogs.message(
            QStringLiteral("O valor ou o valor por extenso não cabe nos campos do cheque e seria "
                           "cortado na impressão. O cheque não foi impresso."),
            app::MsgButtons::Ok, app::MsgIcon::Critical, windowTitle());
        return;
    }
    {
        const RunningHandler running(m_busy);
        hideForPrinting();
        // Payee and city go to capitals before they are stored in the Cheque section with the bold
        // switch, so they print and are remembered that way.
        setFieldText(Favorecido, m_fields[Favorecido]->text().toUpper());
        setFieldText(Cidade, m_fields[Cidade]->text().toUpper());
        whitenBackground(*this);
        ClearFieldSelection();
        c.settings.save(ChequeSection,
                        {{QStringLiteral("Favorecido"), m_fields[Favorecido]->text()},
                         {QStringLiteral("Cidade"), m_fields[Cidade]->text()},
                         {QStringLiteral("Negrito"),
                          chkNegrito->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}});
        if (addPayee()) {
            // The copies count is the list index plus one, so index 0 prints one copy; m_printing
            // and m_busy are passed on so the job can hold the window, and returning skips the
            // close below.
            printCopiesAndUnload(
                *this, s.printing,
                fieldsPage(fields(), *this, QStringLiteral("Tallymoor - Cheque"), PageOrientation),
                lstCopias->currentIndex() + 1, m_printing, m_busy);
            return;
        }
        // A failed payee append is reported as a failed print; the window then closes once the
        // block has ended and the busy count has dropped.
        reportPrint(c, platform::PrintStatus::Failed, windowTitle());
    }
    unloadWindow();
}

void frmCheque::cmdBackup_Click()
{
    QString fileName = QStringLiteral("BackupCheques.reg");
    QString fileTitle;
    if (!app::ShowFileDialog(fileName, fileTitle, false, false, false, true,
                             QStringLiteral("Registro do Windows (*.reg)|*.reg"), 1, s.exportFolder,
                             QStringLiteral(" Salvar BACKUP das configurações dos cheques"),
                             QStringLiteral("*.reg"), this, 2050, false, s.fileDialog))
        return;
    // The export holds the stored layouts plus the window's height and width in twips.
    const QString text =
        layoutExportText(c.settings, chequeLayout(), {windowHeightTwips(), windowWidthTwips()}, c.locale);
    if (!writeLayoutExport(fileName, text)) {
        c.dialogs.message(c.catalogue.GetMessageText(30), app::MsgButtons::Ok, app::MsgIcon::Critical);
        return;
    }
    c.dialogs.message(
        QStringLiteral("Backup das configurações concluído com sucesso!") + QStringLiteral("\r\n\r\n") +
            QStringLiteral("Para restaurar as configurações, basta executar (abrir) este arquivo:") +
            QLatin1Char('\r') + QFileInfo(fileName).absoluteFilePath(),
        app::MsgButtons::Ok, app::MsgIcon::Information);
}

} // namespace documents
