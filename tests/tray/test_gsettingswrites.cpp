// The desktop's own lock written through its settings service on a session bus of the test's own,
// whose writer keeps its answer: the lock does not wait for the service, and the write completes
// without an error once the service answers. It needs a process of its own on a bus of its own
// (the settings back end and the session bus are chosen once per process): the test list runs it
// as test_tray_dconf.
#include "support/desktopwait.h"
#include "support/heldservice.h"
#include "support/testregistry.h"
#include "tray/gsettingslock.h"

#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gio/gio.h>
#include <optional>

namespace
{
// What the settings library reported, such as a write that the service never confirmed.
QStringList g_settingsWarnings;

GLogWriterOutput recordWarning(GLogLevelFlags level, const GLogField *fields, gsize count, gpointer data)
{
    QString domain;
    QString message;
    for (gsize i = 0; i < count; ++i) {
        const QByteArray key(fields[i].key);
        const QString value =
            fields[i].length < 0 ? QString::fromUtf8(static_cast<const char *>(fields[i].value)) : QString();
        if (key == "GLIB_DOMAIN")
            domain = value;
        else if (key == "MESSAGE")
            message = value;
    }
    if (domain == QLatin1String("dconf") && (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)))
        g_settingsWarnings << message;
    return g_log_writer_default(level, fields, count, data);
}
} // namespace

class TestGSettingsWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lockDoesNotWaitForTheSettingsService()
    {
        if (qgetenv("GSETTINGS_BACKEND") != "dconf")
            QSKIP("runs in a process of its own with the dconf back end (test_tray_dconf)");
        // Before anything writes: a session bus on which no service can be started is not the
        // user's, and on it only the stand-in below can take the settings.
        const QString address = QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("check"));
        const QDBusMessage names = bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
        QDBusConnection::disconnectFromBus(bus.name());
        QVERIFY2(names.type() == QDBusMessage::ReplyMessage &&
                     names.arguments().value(0).toStringList() ==
                         QStringList{QStringLiteral("org.freedesktop.DBus")},
                 "not on a session bus of the test's own");
        g_log_set_writer_func(recordWarning, nullptr, nullptr);

        tmtest::HeldService writer(
            address, QStringLiteral("ca.desrt.dconf"), QStringLiteral("/ca/desrt/dconf/Writer/user"),
            [](const QDBusMessage &call) { return call.createReply(QStringLiteral("1")); });
        QVERIFY2(writer.error().isEmpty(), qPrintable(writer.error()));
        writer.hold({QStringLiteral("Change")});
        tray::GSettingsLock lock;
        if (!lock.available())
            QSKIP("the desktop's lockdown schema is not installed");
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();

        std::optional<bool> stored;
        lock.set([&stored](bool s) { stored = s; });
        TM_TRY_COMPARE(writer.held(), 1);
        const int before = ticks;
        TM_TRY_VERIFY2(ticks >= before + 3,
                       "the window's timer to tick while the settings service is silent");
        QVERIFY(!stored.has_value()); // not before the service answered
        QVERIFY(g_settingsWarnings.isEmpty());
        writer.hold({});
        writer.release();
        // This stand-in answers but keeps nothing: nothing was stored.
        TM_TRY_VERIFY(stored.has_value());
        QCOMPARE(*stored, false);
        stored.reset();
        lock.reset([&stored](bool s) { stored = s; });
        TM_TRY_COMPARE(writer.calls(QStringLiteral("Change")), 2);
        TM_TRY_VERIFY(stored.has_value());
        // Answered in time: nothing gave up waiting for the service.
        QCOMPARE(g_settingsWarnings, QStringList());
    }

    // Only a lock that the settings service stored is reported: with no service on the bus the
    // write is refused; the desktop's own service stores it, and its removal.
    void onlyAStoredLockIsReported()
    {
        if (qgetenv("GSETTINGS_BACKEND") != "dconf")
            QSKIP("runs in a process of its own with the dconf back end (test_tray_dconf)");
        const QString program = QStringLiteral("/usr/libexec/dconf-service");
        if (!QFileInfo(program).isExecutable())
            QSKIP("the desktop's settings service is not installed");
        tray::GSettingsLock lock;
        if (!lock.available())
            QSKIP("the desktop's lockdown schema is not installed");
        // The service's answer; none when it gave none in time.
        const auto answer = [&lock](bool set) {
            std::optional<bool> stored;
            const auto heard = [&stored](bool s) { stored = s; };
            set ? lock.set(heard) : lock.reset(heard);
            (void)QTest::qWaitFor([&stored] { return stored.has_value(); }, tmtest::PatienceMs);
            return stored;
        };
        QCOMPARE(answer(true), std::optional<bool>(false));
        QVERIFY(!lock.isSet());

        QProcess service;
        service.start(program, {});
        QVERIFY(service.waitForStarted());
        const QString address = QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("owner"));
        TM_TRY_VERIFY(bus.interface()->isServiceRegistered(QStringLiteral("ca.desrt.dconf")).value());
        QDBusConnection::disconnectFromBus(bus.name());
        QCOMPARE(answer(true), std::optional<bool>(true));
        QVERIFY(lock.isSet());
        QCOMPARE(answer(false), std::optional<bool>(true));
        QVERIFY(!lock.isSet());
        service.terminate();
        QVERIFY(service.waitForFinished());
    }
};

TALLYMOOR_TEST(TestGSettingsWrites)
#include "test_gsettingswrites.moc"
