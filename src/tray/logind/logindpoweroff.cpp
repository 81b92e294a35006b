#include "tray/logind/logindpoweroff.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <optional>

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

bool forbidden()
{
    return qEnvironmentVariableIsSet("TALLYMOOR_NO_POWER");
}

PowerOff::Answer refusedHere()
{
    return {false, QStringLiteral("TALLYMOOR_NO_POWER")};
}

QString errorText(const QDBusMessage &reply)
{
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// A call to the session manager on the system bus; nothing when the bus is not there.
std::optional<QDBusMessage> call(const QString &interface, const QString &method, const QVariantList &args,
                                 int timeoutMs, QString &error)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        error = bus.lastError().message();
        return std::nullopt;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    message.setArguments(args);
    message.setInteractiveAuthorizationAllowed(true);
    // Block, not BlockWithGui: no timer of the program may run while the request is pending.
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        error = errorText(reply);
        return std::nullopt;
    }
    return reply;
}
} // namespace

PowerOff::Answer LogindPowerOff::canPowerOff()
{
    if (forbidden())
        return refusedHere();
    QString error;
    const std::optional<QDBusMessage> reply =
        call(kManager, QStringLiteral("CanPowerOff"), {}, kQueryTimeoutMs, error);
    if (!reply)
        return {false, error};
    const QString answer = reply->arguments().value(0).toString();
    return {answer == QLatin1String("yes") || answer == QLatin1String("challenge"), answer};
}

PowerOff::Answer LogindPowerOff::powerOff()
{
    if (forbidden())
        return refusedHere();
    QString error;
    const std::optional<QDBusMessage> blocked =
        call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {kManager, QStringLiteral("BlockInhibited")}, kQueryTimeoutMs, error);
    if (!blocked)
        return {false, error};
    const QString what = blocked->arguments().value(0).value<QDBusVariant>().variant().toString();
    if (what.split(QLatin1Char(':')).contains(QLatin1String("shutdown")))
        return {false, QStringLiteral("BlockInhibited: ") + what};
    if (!call(kManager, QStringLiteral("PowerOff"), {QVariant(true)}, kPowerOffTimeoutMs, error))
        return {false, error};
    return {true, QString()};
}

} // namespace tray
