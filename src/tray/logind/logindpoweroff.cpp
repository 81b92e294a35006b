/*
 * Asks systemd-logind over D-Bus whether the machine may power off, and asks it to power off,
 * never blocking on an answer. Both requests go through call, which picks the system bus or a
 * named private connection. It hands the reply or the error to Reply callbacks on this object's
 * thread. powerOff first reads the BlockInhibited property and calls PowerOff only when no
 * shutdown block is listed.
 */
#include "tray/logind/logindpoweroff.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <functional>

namespace tray
{

namespace
{
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
constexpr int kQueryTimeoutMs = 10000;
// Long enough for the user to authenticate in the session manager's own dialog.
constexpr int kPowerOffTimeoutMs = 120000;

PowerOff::Answer refusedHere()
{
    // The answer names the environment variable that caused the refusal.
    return {false, QStringLiteral("TALLYMOOR_NO_POWER")};
}

QString errorText(const QDBusMessage &reply)
{
    // Falls back to the error name when the reply carries no message.
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

using Answered = std::function<void(const QDBusMessage &)>;

QString connectionName(const QString &privateBus)
{
    // The destructor disconnects by this same name.
    return QStringLiteral("tallymoor ") + privateBus;
}

// A call to the session manager that never waits for it: `answered` gets the reply on this
// object's thread, `failed` the error, whether the bus refused the call or the session manager.
void call(QObject *owner, const QString &privateBus, const QString &interface, const QString &method,
          const QVariantList &args, int timeoutMs, Answered answered, PowerOff::Reply failed)
{
    QDBusConnection bus = privateBus.isEmpty()
                              ? QDBusConnection::systemBus()
                              : QDBusConnection::connectToBus(privateBus, connectionName(privateBus));
    // An unconnected bus fails at once, before any call is sent.
    if (!bus.isConnected()) {
        failed({false, bus.lastError().message()});
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    message.setArguments(args);
    message.setInteractiveAuthorizationAllowed(true);
    // Parented to owner, the watcher and its pending answer go with this object, which is why a
    // request still pending then is never answered.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [watcher, answered = std::move(answered), failed = std::move(failed)] {
                         // Deleted later because this runs inside the watcher's own signal.
                         watcher->deleteLater();
                         const QDBusMessage reply = watcher->reply();
                         if (reply.type() == QDBusMessage::ErrorMessage)
                             failed({false, errorText(reply)});
                         else
                             answered(reply);
                     });
}
} // namespace

LogindPowerOff::LogindPowerOff(QString privateBus) : m_privateBus(std::move(privateBus)) {}

LogindPowerOff::~LogindPowerOff()
{
    // Only the private connection is dropped; the system bus connection is left alone.
    if (!m_privateBus.isEmpty())
        QDBusConnection::disconnectFromBus(connectionName(m_privateBus));
}

bool LogindPowerOff::forbidden() const
{
    // A private bus is never forbidden, whatever the environment holds.
    return m_privateBus.isEmpty() && qEnvironmentVariableIsSet("TALLYMOOR_NO_POWER");
}

void LogindPowerOff::canPowerOff(Reply reply)
{
    if (forbidden())
        return reply(refusedHere());
    call(
        this, m_privateBus, kManager, QStringLiteral("CanPowerOff"), {}, kQueryTimeoutMs,
        [reply](const QDBusMessage &answer) {
            const QString can = answer.arguments().value(0).toString();
            // Any other text, including an empty one when the reply has no argument, gives false;
            // the text itself goes back either way.
            reply({can == QLatin1String("yes") || can == QLatin1String("challenge"), can});
        },
        reply);
}

void LogindPowerOff::powerOff(Reply reply)
{
    if (forbidden())
        return reply(refusedHere());
    call(
        this, m_privateBus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {kManager, QStringLiteral("BlockInhibited")}, kQueryTimeoutMs,
        [this, reply](const QDBusMessage &blocked) {
            // BlockInhibited is a colon-separated list: "shutdown:sleep" splits into two items,
            // contains shutdown, and is refused with "BlockInhibited: shutdown:sleep".
            const QString what = blocked.arguments().value(0).value<QDBusVariant>().variant().toString();
            if (what.split(QLatin1Char(':')).contains(QLatin1String("shutdown")))
                return reply({false, QStringLiteral("BlockInhibited: ") + what});
            call(
                this, m_privateBus, kManager, QStringLiteral("PowerOff"), {QVariant(true)},
                kPowerOffTimeoutMs,
                [reply](const QDBusMessage &) {
                    // The reply's contents are not read; any non-error reply counts as success.
                    reply({true, QString()});
                },
                reply);
        },
        reply);
}

} // namespace tray
