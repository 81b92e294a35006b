#pragma once
// The lock-down of desktop settings: the policy values and "MenuShowDelay" in the registry store,
// and, where the desktop has it, its own lock of user administration. Every write is checked: a
// lock that cannot be written completely is undone, and the check mark only shows what holds.
#include "tray/traywindow.h"

#include <QList>
#include <QString>
#include <utility>

namespace app
{
class Dialogs;
class MessageCatalogue;
class RegistryBackend;
} // namespace app

namespace platform
{
class SettingsStore;
}

namespace tray
{

// The desktop's own lock of user administration (password, administration and profile pages).
class DesktopLock
{
public:
    virtual ~DesktopLock() = default;
    // Whether this desktop has the setting at all.
    virtual bool available() const = 0;
    virtual bool isSet() const = 0;
    // Each returns false when the setting could not be changed.
    virtual bool set() = 0;
    virtual bool reset() = 0;
};

struct LockdownServices {
    app::Dialogs &dialogs;
    const app::MessageCatalogue &catalogue;
    app::RegistryBackend &registry;
    platform::SettingsStore &settings;
    DesktopLock &desktop;
    TrayWindow &window;
};

class Lockdown
{
public:
    // The 16 policy values (key path, value name) in the order they are written and deleted.
    static const QList<std::pair<QString, QString>> &policies();

    explicit Lockdown(LockdownServices services);

    // Locks when `mnuProteger` is unchecked (after asking), unlocks when it is checked.
    void mnuProteger_Click();

private:
    void lock();
    void unlock();

    LockdownServices m_s;
};

} // namespace tray
