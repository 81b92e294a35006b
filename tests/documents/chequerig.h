#pragma once
// The cheque window in a document rig, the export's save dialog answered from a script.
#include "documentrig.h"
#include "documents/frmcheque.h"
#include "support/desktopwait.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>

namespace tmtest
{

struct ChequeRig : DocumentRig {
    // The save dialog's answer: the chosen path, or nothing for Cancel.
    std::optional<QString> savePath;
    app::FileDialogSetup lastSaveDialog;
    QPointer<documents::frmCheque> window;
    // Unloading, or already gone.
    bool closed() const { return !window || window->isUnloading(); }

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
        if (!tmtest::waitActive(window))
            qWarning("the cheque window did not become active");
        return *window;
    }

    ~ChequeRig() { delete window.data(); }

    QLineEdit *field(documents::frmCheque::Field f) const { return window->field(f); }
    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromUtf8(name));
    }
};

} // namespace tmtest
