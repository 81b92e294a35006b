#pragma once
// The windows that print, set up against a private print scheduler (support/privatecups.h): the
// document windows' real printers on a print thread of the test's own, the rule of three solved
// so that Print is enabled, the cheque filled in, and a click on Print.
#include "controls/button/xpbutton.h"
#include "documents/currentprinter.h"
#include "documents/frmcheque.h"
#include "platform/documentprinter.h"
#include "platform/printers.h"
#include "platform/printjobs.h"
#include "support/desktopwait.h"
#include "support/toolrig.h"
#include "tools/finance/frmregra.h"

#include <QPointer>
#include <QTest>

namespace tmtest
{

// The real printers of the document windows, on a print thread of the test's own.
struct RealPrinting {
    platform::SystemPrinterList printers;
    platform::SystemDocumentPrinter printer;
    documents::CurrentPrinter current{printers};
    platform::PrintJobs jobs;
    documents::DocumentPrinting printing{printers, printer, current, jobs};
};

// A click on the window's Print; the button's click runs from the event loop.
inline void pressPrint(QWidget *window)
{
    QTest::mouseClick(window->findChild<controls::XPButton *>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The rule-of-three window solved by its first example, so that Print is enabled.
struct SolvedRegra {
    ToolRig rig;
    platform::SystemDocumentPrinter printer;
    platform::PrintJobs jobs;
    QPointer<tools::finance::frmRegra> w = new tools::finance::frmRegra(rig.context(), printer, jobs);

    SolvedRegra()
    {
        w->Form_Load();
        w->show();
        w->activateWindow();
        if (!waitActive(w))
            qWarning("the rule of three did not become active");
        w->model().cmdExemplo_Click();
        rig.dialogs.answers = {app::MsgResult::Yes, app::MsgResult::Yes, app::MsgResult::Yes};
        w->model().cmdCalcular_Click();
        rig.dialogs.shown.clear();
    }
    ~SolvedRegra() { delete w.data(); }
    SolvedRegra(const SolvedRegra &) = delete;
    SolvedRegra &operator=(const SolvedRegra &) = delete;
    void print() const { pressPrint(w); }
};

// A cheque for 1.234,56 with its words, shown and ready to print with `printing`.
inline QPointer<documents::frmCheque> openCheque(ToolRig &rig, documents::DocumentPrinting &printing)
{
    auto *w = new documents::frmCheque(rig.context(), {printing, rig.dir.path()});
    w->Form_Load();
    w->receive({QStringLiteral("***1.234,56 "), QStringLiteral("(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS)"),
                QString()});
    w->show();
    return w;
}

} // namespace tmtest
