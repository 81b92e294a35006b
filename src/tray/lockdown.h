#pragma once
// The lock-down of desktop settings: the policy values and "MenuShowDelay" in the registry store,
// and, where the desktop has it, its own lock of user administration. Every write is checked: a
// lock that cannot be written completely is undone, and the check mark only shows what holds.
#include "tray/traywindow.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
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
    // Whether the settings service stored the change: true only once it has. Given on the thread
    // that asked, after the call may have returned (the window never waits for the service).
    using Stored = std::function<void(bool stored)>;

    // Whether this desktop has the setting at all.
    virtual bool available() const = 0;
    virtual bool isSet() const = 0;
    virtual void set(Stored stored) = 0;
    virtual void reset(Stored stored) = 0;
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
    // One value as it was before the lock wrote it, so that a failed lock can put it back.
    struct Written;
    void lock();
    void unlock();
    void lockDone(bool ok, const QList<Written> &written);
    void unlockDone(bool removed);
    // Runs `done` with the service's answer, unless this lock-down is gone by then.
    DesktopLock::Stored whenStored(std::function<void(bool)> done);

    LockdownServices m_s;
    bool m_waiting = false; // for the desktop's settings service: a click meanwhile does nothing
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tray
