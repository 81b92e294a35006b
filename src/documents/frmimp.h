#pragma once
// frmImp, the printer choice of the cheques and promissory notes: lists the installed printers,
// shows the stored choice (ImpDispo) and stores a printer's device name, or the empty text for
// the system default printer. Modal, with no owner, topmost, centred on the screen.
#include "app/dialogs.h"
#include "platform/printers.h"
#include "platform/printjobs.h"
#include "platform/settings.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace controls
{
class XPButton;
}

namespace documents
{

struct ImpServices {
    platform::SettingsStore &settings;
    app::Dialogs &dialogs;
    const platform::PrinterList &printers;
    // Where the printers are asked for.
    platform::PrintJobs &jobs;
};

class frmImp final : public QDialog
{
    Q_OBJECT
public:
    explicit frmImp(ImpServices services);

    void Form_Load();
    void Form_KeyPress(int KeyAscii);
    void cbImpressora_Click();
    void optPadrao_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setOptPadrao(bool value);
    // The rest of the load, once the print system has listed its printers.
    void showPrinters(const QList<platform::InstalledPrinter> &printers);

    ImpServices m_sv;
    QList<platform::InstalledPrinter> m_printers; // as the platform lists them
    QLabel *Label1_0;
    QComboBox *cbImpressora;
    QLabel *Label1_3;
    QLineEdit *txtEndereco;
    QRadioButton *optPadrao;
    controls::XPButton *cmdOK;
    QLabel *Label2;
    QLabel *lblDica;
};

// Shows frmImp modally with no owner and waits until it closes; then `activate` runs, as the
// document window that opened it becomes active again.
void showPrinterChoice(ImpServices services, const std::function<void()> &activate = {});

} // namespace documents
