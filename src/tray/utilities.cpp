/*
 * Adapts the Schedule and Lockdown models to the tray form by acting as their TrayWindow. It maps
 * each menu Item to one of the form's QActions. It owns the 500 ms poll timer tmrTempo, whose
 * timeouts go to the schedule. It forwards blinking and exit to the form, and writes the menu
 * shortcut files on request.
 */
#include "tray/utilities.h"

#include "app/dialogs.h"
#include "app/frmsystray.h"
#include "tray/menushortcut.h"
#include "tray/traytexts.h"

#include <QAction>

namespace tray
{

// Members are built in declaration order, so m_s is filled first and the references handed to the
// two models point into this object's own copy of the services.
Utilities::Utilities(UtilitiesServices services)
    : m_s(std::move(services)),
      m_schedule({m_s.dialogs, m_s.catalogue, m_s.locale, *this, m_s.bell, m_s.power, m_s.now}),
      m_lockdown({m_s.dialogs, m_s.catalogue, m_s.registry, m_s.settings, m_s.desktop, *this})
{
    tmrTempo.setInterval(500);
    connect(&tmrTempo, &QTimer::timeout, this, [this] { m_schedule.tmrTempo_Timer(); });
}

// Each Item maps to exactly one of the tray form's menu actions, so caption and check changes show
// up directly in the tray menu.
QAction *Utilities::action(Item item) const
{
    switch (item) {
    case Item::Alarm:
        return m_s.tray.mnuAlarme;
    case Item::Shutdown:
        return m_s.tray.mnuDesligar;
    case Item::Protect:
        return m_s.tray.mnuProteger;
    }
    return nullptr;
}

void Utilities::setItem(Item item, const QString &caption, bool checked)
{
    action(item)->setText(caption);
    action(item)->setChecked(checked);
}

void Utilities::setChecked(Item item, bool checked)
{
    action(item)->setChecked(checked);
}

bool Utilities::isChecked(Item item) const
{
    return action(item)->isChecked();
}

// The files are built and written in one go; only the first path that failed is reported, and
// success shows nothing.
void Utilities::mnuAtalho_Click()
{
    if (const std::optional<QString> failed =
            writeMenuFiles(menuShortcutFiles(m_s.programPath, m_s.dataHome, m_s.configHome)))
        m_s.dialogs.message(shortcutFailedText(m_s.catalogue, *failed), app::MsgButtons::Ok,
                            app::MsgIcon::Critical);
}

void Utilities::startBlinking()
{
    m_s.tray.startBlinking();
}

void Utilities::enableTmrTempo(bool enabled)
{
    // Enabling a running timer leaves its ticks where they are.
    if (!enabled)
        tmrTempo.stop();
    else if (!tmrTempo.isActive())
        tmrTempo.start();
}

// Exit goes through the form's own Exit handler, so it runs the same steps as the menu command.
void Utilities::unload()
{
    m_s.tray.mnuSair_Click();
}

} // namespace tray
