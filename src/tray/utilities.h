#pragma once
// The tray utilities wired to the program's tray window: the Tools commands, the poll timer
// `tmrTempo` and the signal step of the tray tick.
#include "app/traytools.h"
#include "tray/lockdown.h"
#include "tray/schedule.h"
#include "tray/traywindow.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

class QAction;

namespace app
{
class frmSysTray;
}

namespace tray
{

struct UtilitiesServices {
    app::frmSysTray &tray;
    app::Dialogs &dialogs;
    const app::MessageCatalogue &catalogue;
    const platform::Locale &locale;
    Bell &bell;
    PowerOff &power;
    app::RegistryBackend &registry;
    platform::SettingsStore &settings;
    DesktopLock &desktop;
    // The shortcut's program, and the user's data and configuration folders it goes into.
    QString programPath;
    QString dataHome;
    QString configHome;
    std::function<QDateTime()> now = &QDateTime::currentDateTime;
};

class Utilities final : public QObject, public app::TrayTools, private TrayWindow
{
public:
    explicit Utilities(UtilitiesServices services);

    void mnuAlarme_Click() override { m_schedule.mnuAlarme_Click(); }
    void mnuDesligar_Click() override { m_schedule.mnuDesligar_Click(); }
    void mnuProteger_Click() override { m_lockdown.mnuProteger_Click(); }
    // Puts the program into the desktop's application menu; only a failure is told.
    void mnuAtalho_Click() override;
    void tmrTray_Timer() override { m_schedule.tmrTray_Timer(); }
    bool signalling() const override { return m_schedule.signalling(); }

    const Schedule &schedule() const { return m_schedule; }
    bool isTmrTempoEnabled() const { return tmrTempo.isActive(); }

private:
    void setItem(Item item, const QString &caption, bool checked) override;
    void setChecked(Item item, bool checked) override;
    bool isChecked(Item item) const override;
    void startBlinking() override;
    void enableTmrTempo(bool enabled) override;
    void unload() override;
    QAction *action(Item item) const;

    UtilitiesServices m_s;
    Schedule m_schedule;
    Lockdown m_lockdown;
    QTimer tmrTempo;
};

} // namespace tray
