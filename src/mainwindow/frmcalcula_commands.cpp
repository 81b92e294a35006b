// Help, about and e-mail; the amount in words; another copy, the system calculator, the tray's
// utilities; and the first steps of the tool windows.
#include "mainwindow/frmcalcula.h"

#include "app/extenso.h"
#include "app/money.h"
#include "mainwindow/aboutboxes.h"
#include "platform/dates.h"

#include <QAction>
#include <QPointer>

namespace mainwindow
{

using calculator::PadKey;

void frmCalcula::openThenMinimise(const QString &target, std::function<void()> refused)
{
    app::OpenDocument(target, s.opener,
                      [self = QPointer<frmCalcula>(this), refused = std::move(refused)](bool opened) {
                          if (!self || self->m_unloading)
                              return;
                          if (opened)
                              self->showMinimized();
                          else
                              refused();
                      });
}

void frmCalcula::openWebSite()
{
    openThenMinimise(webSiteAddress(), [this] {
        s.dialogs.message(browserFailureText(s.catalogue), app::MsgButtons::Ok, app::MsgIcon::Exclamation);
    });
}

void frmCalcula::mnuAjuda_Click()
{
    silenceNote();
    if (s.dialogs.message(tipsText(s.catalogue), app::MsgButtons::YesNo, app::MsgIcon::Information,
                          versionTitle()) == app::MsgResult::Yes)
        openWebSite();
}

void frmCalcula::mnuCalc_Click()
{
    silenceNote();
    if (s.dialogs.message(aboutText(s.catalogue), app::MsgButtons::YesNo, app::MsgIcon::Information,
                          versionTitle()) == app::MsgResult::Yes)
        openWebSite();
}

void frmCalcula::mnuEmail_Click()
{
    openThenMinimise(mailLink(), [this] {
        silenceNote();
        s.dialogs.message(mailFailureText(s.catalogue), app::MsgButtons::Ok, app::MsgIcon::Exclamation);
    });
}

void frmCalcula::mnuExtenso_Click()
{
    silenceNote();
    const QString display = m_calc->state().display.text();
    const QString words = app::ConverterExtenso(display, true, s.locale, s.dialogs);
    if (words.isEmpty())
        return; // the conversion has said why
    s.clipboard.clear();
    // The clipboard monitor leaves a text that begins with "(" alone.
    s.clipboard.setText(u'(' + words + u')');
    s.dialogs.message(extensoBoxText(display, words, s.globals.ParagraphBreak, s.locale), app::MsgButtons::Ok,
                      app::MsgIcon::Information);
}

void frmCalcula::mnuOutra_Click()
{
    if (!firstCopy())
        return;
    // A copy that does not start says nothing.
    s.startProgram(s.executablePath, anotherCopyArguments(mnuTempo->isChecked()));
    s.clipboard.clear();
}

void frmCalcula::mnuWindows_Click()
{
    const QString program = findSystemCalculator(s.executableSearchPaths);
    if (program.isEmpty() || !s.startProgram(program, {})) {
        silenceNote();
        s.dialogs.message(s.catalogue.GetMessageText(19), app::MsgButtons::Ok, app::MsgIcon::Critical);
    }
}

void frmCalcula::mnuUtil_Click()
{
    s.tray.AbrirUtil();
}

// The interest and date windows write to the tape: the running calculation ends first.
void frmCalcula::finishAndClear()
{
    int keyAscii = 61;
    m_calc->Form_KeyPress(keyAscii);
    m_calc->state().keypad.setValue(PadKey::Igual, false);
    m_calc->LimpaTudo();
}

void frmCalcula::showTool(Tool tool)
{
    // Nothing may follow the modal show: the program's exit can unload this window meanwhile.
    if (s.tools)
        s.tools->showModal(tool);
}

void frmCalcula::mnuJuro_Click()
{
    finishAndClear();
    showTool(Tool::Juro);
}

void frmCalcula::mnuData_Click()
{
    finishAndClear();
    showTool(Tool::Data);
}

void frmCalcula::mnuRegra_Click()
{
    showTool(Tool::Regra);
}

void frmCalcula::mnuConverte_Click()
{
    showTool(Tool::Converte);
}

// A cheque or promissory note is filled in only for an amount it can hold; otherwise message 900.
bool frmCalcula::documentAmountAccepted(const QString &display)
{
    if (documentAmount(display, s.locale))
        return true;
    s.dialogs.message(documentRangeText(s.catalogue, s.locale), app::MsgButtons::Ok,
                      app::MsgIcon::Exclamation);
    return false;
}

void frmCalcula::mnuCheque_Click()
{
    silenceNote();
    const QString display = m_calc->state().display.text();
    if (!documentAmountAccepted(display))
        return;
    const QString words = app::ConverterExtenso(display, true, s.locale, s.dialogs);
    if (words.isEmpty())
        return;
    // Nothing may follow the modal show: the program's exit can unload this window meanwhile.
    if (s.tools)
        s.tools->showDocument(Tool::Cheque,
                              {QStringLiteral("***") + app::FormatMoney(display, s.locale) + QLatin1Char(' '),
                               u'(' + words + u')', QString()});
}

void frmCalcula::mnuPromissoria_Click()
{
    silenceNote();
    const QString display = m_calc->state().display.text();
    if (!documentAmountAccepted(display))
        return;
    const QDate today = s.now().date();
    const QString due =
        s.dialogs.input(s.catalogue.GetMessageText(974), windowTitle(), defaultDueDate(today, s.locale));
    if (!platform::isDate(due, s.locale, today)) {
        s.dialogs.message(s.catalogue.GetMessageText(32), app::MsgButtons::Ok, app::MsgIcon::Critical,
                          windowTitle());
        return;
    }
    const QString words = app::ConverterExtenso(display, true, s.locale, s.dialogs);
    if (words.isEmpty())
        return;
    // The due date first (the note's load reads it), then the amount, then its words.
    if (s.tools)
        s.tools->showDocument(Tool::Promissoria, {QStringLiteral("***") + app::FormatMoney(display, s.locale),
                                                  u'(' + words + u')', due});
}

} // namespace mainwindow
