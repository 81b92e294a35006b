#pragma once
// The cheque window in a tool rig: Portuguese, scripted boxes, a fake printer list and a recording
// document printer, the export's save dialog answered from a script.
#include "documents/currentprinter.h"
#include "documents/frmcheque.h"
#include "support/printfakes.h"
#include "support/toolrig.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>

namespace tmtest
{

struct ChequeRig {
    ToolRig rig{QStringLiteral("pt_BR"), app::Portuguese};
    FakePrinterList printers{{{QStringLiteral("Laser"), QString()}, {QStringLiteral("Cheques"), QString()}},
                             QStringLiteral("Laser")};
    RecordingDocumentPrinter printer;
    documents::CurrentPrinter current{printers};
    documents::DocumentPrinting printing{printers, printer, current};
    // The save dialog's answer: the chosen path, or nothing for Cancel.
    std::optional<QString> savePath;
    app::FileDialogSetup lastSaveDialog;
    QPointer<documents::frmCheque> window;

    // Opens a fresh window as the calculator does: load, hand-over, shown and active.
    documents::frmCheque &
    open(const QString &valor = QStringLiteral("***1.234,56 "),
         const QString &tag = QStringLiteral("(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E "
                                             "CINQUENTA E SEIS CENTAVOS)"))
    {
        documents::ChequeServices services{
            printing, rig.dir.path(),
            [this](const app::FileDialogSetup &setup, QWidget *) -> std::optional<QStringList> {
                lastSaveDialog = setup;
                if (!savePath)
                    return std::nullopt;
                return QStringList{*savePath};
            }};
        window = new documents::frmCheque(rig.context(), services);
        window->Form_Load();
        window->receive({valor, tag, QString()});
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the cheque window did not become active");
        return *window;
    }

    ~ChequeRig() { delete window.data(); }

    QLineEdit *field(documents::frmCheque::Field f) const { return window->field(f); }
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromUtf8(name));
    }
    QString setting(const QString &section, const QString &key) const
    {
        return rig.settings.get(section, key);
    }
};

} // namespace tmtest
