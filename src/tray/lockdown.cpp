/*
 * Switches the lock-down on and off from the tray menu. lock asks first, writes MenuShowDelay and
 * each policy value while recording what each held, then may set the desktop's own lock. unlock
 * removes every policy value and resets the desktop lock only when the saved SegurDesktop mark is
 * true. Desktop answers arrive later through whenStored, and only full success moves the check
 * mark and saves Segur.
 */
#include "tray/lockdown.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "app/registry.h"
#include "platform/settings.h"
#include "tray/traytexts.h"

#include <optional>

namespace tray
{

namespace
{
const QString kConfigura = QStringLiteral("Configura");
const QString kSegur = QStringLiteral("Segur");
// Set when the lock, not the user, switched the desktop's own lock on: only then does the unlock reset it.
const QString kSegurDesktop = QStringLiteral("SegurDesktop");
constexpr app::RegistryRoot kRoot = app::RegistryRoot::CurrentUser;

} // namespace

struct Lockdown::Written {
    QString keyPath;
    QString name;
    std::optional<app::RegistryValue> before;
};

const QList<std::pair<QString, QString>> &Lockdown::policies()
{
    static const QList<std::pair<QString, QString>> list = [] {
        const QString base = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion");
        const QString explorer = base + QStringLiteral("\\Policies\\Explorer");
        const QString system = base + QStringLiteral("\\Policies\\System");
        const QString network = base + QStringLiteral("\\Policies\\Network");
        return QList<std::pair<QString, QString>>{
            {explorer, QStringLiteral("NoSetFolders")},
            {explorer, QStringLiteral("NoSetTaskbar")},
            {explorer, QStringLiteral("NoSaveSettings")},
            {system, QStringLiteral("DisableRegistryTools")},
            {network, QStringLiteral("NoNetSetup")},
            {network, QStringLiteral("NoNetSetupIDPage")},
            {network, QStringLiteral("NoNetSetupSecurityPage")},
            {system, QStringLiteral("NoSecCPL")},
            {system, QStringLiteral("NoPwdPage")},
            {system, QStringLiteral("NoAdminPage")},
            {system, QStringLiteral("NoProfilePage")},
            {system, QStringLiteral("NoDevMgrPage")},
            {system, QStringLiteral("NoConfigPage")},
            {system, QStringLiteral("NoFileSysPage")},
            {system, QStringLiteral("NoVirtMemPage")},
            {system, QStringLiteral("NoDispCPL")},
        };
    }();
    return list;
}

Lockdown::Lockdown(LockdownServices services) : m_s(services) {}

DesktopLock::Stored Lockdown::whenStored(std::function<void(bool)> done)
{
    // Set before the desktop call, so an answer given at once, inside set or reset, still clears
    // it.
    m_waiting = true;
    // The weak pointer expires when this object and its m_alive go, so a late answer never touches
    // a destroyed Lockdown.
    return [alive = std::weak_ptr<bool>(m_alive), this, done = std::move(done)](bool stored) {
        if (alive.expired())
            return;
        m_waiting = false;
        done(stored);
    };
}

void Lockdown::mnuProteger_Click()
{
    // A click while an answer is pending is dropped and the check mark stays as it was.
    if (m_waiting)
        return;
    if (m_s.window.isChecked(TrayWindow::Item::Protect))
        unlock();
    else
        lock();
}

void Lockdown::unlock()
{
    bool removed = true;
    // remove sits left of &&, so every value is removed even after one fails; removed ends true
    // only if all succeeded.
    for (const auto &[keyPath, name] : policies())
        removed = m_s.registry.remove(kRoot, keyPath, name) && removed;
    // A missing or unreadable mark counts as false, which leaves a desktop lock the user set
    // untouched.
    if (removed && platform::toFlag(m_s.settings.get(kConfigura, kSegurDesktop)).value_or(false)) {
        m_s.desktop.reset(whenStored([this](bool reset) {
            // The mark is removed only once the reset is stored; on failure it stays, so the next
            // unlock tries the reset again.
            if (reset)
                m_s.settings.remove(kConfigura, kSegurDesktop);
            unlockDone(reset);
        }));
        return;
    }
    unlockDone(removed);
}

void Lockdown::unlockDone(bool removed)
{
    // The check mark stays on and Segur is not saved.
    if (!removed) {
        m_s.dialogs.message(unlockFailedText(m_s.catalogue), app::MsgButtons::Ok, app::MsgIcon::Critical);
        return;
    }
    m_s.window.setChecked(TrayWindow::Item::Protect, false);
    m_s.dialogs.message(m_s.catalogue.GetMessageText(40), app::MsgButtons::Ok, app::MsgIcon::Information);
    m_s.settings.save(kConfigura, kSegur, platform::flagText(false));
}

void Lockdown::lock()
{
    // Any answer but Yes cancels with nothing written.
    if (m_s.dialogs.message(m_s.catalogue.GetMessageText(41), app::MsgButtons::YesNo,
                            app::MsgIcon::Question) != app::MsgResult::Yes)
        return;

    QList<Written> written;
    const auto write = [&](const QString &keyPath, const QString &name, const app::RegistryValue &value) {
        // The old value is recorded before the write, so the value whose write fails is restored
        // too; an empty read makes the rollback remove the value instead.
        written.append({keyPath, name, m_s.registry.read(kRoot, keyPath, name)});
        return m_s.registry.write(kRoot, keyPath, name, value);
    };
    bool ok = write(QStringLiteral("Control Panel\\Desktop"), QStringLiteral("MenuShowDelay"),
                    {app::RegistryValue::Type::Text, QStringLiteral("10"), 0});
    for (const auto &[keyPath, name] : policies()) {
        // The first failed write stops the loop; later policies are neither written nor recorded.
        if (!ok)
            break;
        ok = write(keyPath, name, {app::RegistryValue::Type::Number, QString(), 1});
    }
    // A desktop lock that is already set gets no mark, so unlock never resets a lock the user
    // chose.
    if (ok && m_s.desktop.available() && !m_s.desktop.isSet()) {
        // The mark goes first: a desktop lock that the unlock would not know to take back is never set.
        if (!m_s.settings.save(kConfigura, kSegurDesktop, platform::flagText(true))) {
            lockDone(false, written);
            return;
        }
        // written is copied into the callback, since lock returns before the answer comes.
        m_s.desktop.set(whenStored([this, written](bool stored) {
            // A refused set leaves nothing for unlock to reset, so the mark goes, and
            // lockDone(false) rolls back the registry values.
            if (!stored)
                m_s.settings.remove(kConfigura, kSegurDesktop);
            lockDone(stored, written);
        }));
        return;
    }
    lockDone(ok, written);
}

void Lockdown::lockDone(bool ok, const QList<Written> &written)
{
    if (!ok) {
        // Back to what was there, newest first; the value that failed may have been half written.
        for (qsizetype i = written.size() - 1; i >= 0; --i) {
            const Written &w = written[i];
            if (w.before)
                m_s.registry.write(kRoot, w.keyPath, w.name, *w.before);
            else
                m_s.registry.remove(kRoot, w.keyPath, w.name);
        }
        // The check mark stays off.
        m_s.dialogs.message(lockFailedText(m_s.catalogue), app::MsgButtons::Ok, app::MsgIcon::Critical);
        return;
    }
    m_s.window.setChecked(TrayWindow::Item::Protect, true);
    m_s.dialogs.message(m_s.catalogue.GetMessageText(42), app::MsgButtons::Ok, app::MsgIcon::Information);
    // Segur is saved last, after the check mark and message.
    m_s.settings.save(kConfigura, kSegur, platform::flagText(true));
}

} // namespace tray
