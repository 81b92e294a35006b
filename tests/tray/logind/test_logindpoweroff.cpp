// The shutdown's calls to the session manager, played by a stand-in on a message bus of the test's
// own that holds its answers: the window's event loop runs while an answer is due, no request is
// sent twice, and the steps go on from the answer as before.
#include "app/messages.h"
#include "platform/locale.h"
#include "support/desktopwait.h"
#include "support/fakes.h"
#include "support/privatebus.h"
#include "support/testregistry.h"
#include "tray/logind/logindpoweroff.h"
#include "tray/schedule.h"
#include "tray/trayfakes.h"
#include "tray/traytexts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

namespace
{
const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kRefusal = QStringLiteral("Interactive authentication required.");

QDateTime at(const QString &hms)
{
    return QDateTime(QDate(2026, 3, 10), QTime::fromString(hms, QStringLiteral("HH:mm:ss.zzz")), Qt::UTC);
}

// The session manager's stand-in. Its calls arrive on a thread of its own, as in another process,
// so that they are seen even while the window's thread is busy; the methods it is told to hold are
// answered only when the test releases them.
class FakeLogin1 final : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << message.member();
        message.setDelayedReply(true);
        if (m_holding.contains(message.member()))
            m_held << message;
        else
            connection.send(answer(message));
        return true;
    }

    void script(const QStringList &holding, const QString &canPowerOff, bool refusePowerOff)
    {
        QMutexLocker lock(&m_mutex);
        m_holding = holding;
        m_canPowerOff = canPowerOff;
        m_refusePowerOff = refusePowerOff;
    }
    int calls(const QString &member) const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_calls.count(member));
    }
    int held() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_held.size());
    }
    void release(const QDBusConnection &connection)
    {
        QMutexLocker lock(&m_mutex);
        for (const QDBusMessage &call : std::as_const(m_held))
            connection.send(answer(call));
        m_held.clear();
    }

private:
    QDBusMessage answer(const QDBusMessage &call) const
    {
        if (call.member() == QLatin1String("CanPowerOff"))
            return call.createReply(m_canPowerOff);
        if (call.member() == QLatin1String("Get")) // BlockInhibited: nothing blocks a shutdown
            return call.createReply(QVariant::fromValue(QDBusVariant(QString())));
        if (call.member() == QLatin1String("PowerOff"))
            return m_refusePowerOff
                       ? call.createErrorReply(
                             QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
                             kRefusal)
                       : call.createReply();
        return call.createErrorReply(QDBusError::UnknownMethod, call.member());
    }

    mutable QMutex m_mutex;
    QStringList m_holding;
    QString m_canPowerOff = QStringLiteral("challenge");
    bool m_refusePowerOff = false;
    QStringList m_calls;
    QList<QDBusMessage> m_held;
};

struct Rig {
    ~Rig()
    {
        schedule.reset();
        power.reset();
        if (service) {
            service->unregisterObject(kPath);
            QDBusConnection::disconnectFromBus(service->name());
        }
        thread.quit();
        thread.wait();
    }

    // The stand-in on the private bus. Its address names the socket in the bus's own folder and the
    // daemon's identity, which the bus library checks at connecting: no other bus can answer it.
    QString start()
    {
        if (!bus.isRunning())
            return bus.error();
        service = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("login1 ") + bus.address()));
        login1.moveToThread(&thread);
        thread.start();
        if (!service->registerVirtualObject(kPath, &login1) || !service->registerService(kLogin1))
            return service->lastError().message();
        power = std::make_unique<tray::LogindPowerOff>(bus.address());
        schedule = std::make_unique<tray::Schedule>(tray::ScheduleServices{
            dialogs, catalogue, locale, window, bell, *power, [this] { return clock; }});
        return QString();
    }

    void release() { login1.release(*service); }

    tmtest::PrivateBus bus;
    QThread thread;
    FakeLogin1 login1;
    std::unique_ptr<QDBusConnection> service;
    tmtest::ScriptedDialogs dialogs;
    app::MessageCatalogue catalogue{app::English};
    platform::Locale locale = platform::Locale::fromName(QStringLiteral("en_US"));
    traytest::RecordingWindow window;
    traytest::CountingBell bell;
    QDateTime clock = at(QStringLiteral("14:00:00.000"));
    std::unique_ptr<tray::LogindPowerOff> power;
    std::unique_ptr<tray::Schedule> schedule;
};
} // namespace

class TestSessionManagerCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schedulingGoesOnFromTheAnswer_data()
    {
        QTest::addColumn<QString>("canPowerOff");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("challenge") << "challenge" << true;
        QTest::newRow("na") << "na" << false;
    }
    void schedulingGoesOnFromTheAnswer()
    {
        QFETCH(QString, canPowerOff);
        QFETCH(bool, allowed);
        Rig rig;
        const QString why = rig.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        rig.login1.script({QStringLiteral("CanPowerOff")}, canPowerOff, false);
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();

        rig.dialogs.inputs << QStringLiteral("15:00");
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.schedule->mnuDesligar_Click();
        TM_TRY_COMPARE(rig.login1.held(), 1);
        const int before = ticks;
        TM_TRY_VERIFY2(ticks >= before + 3, "the window's timer to tick while the session manager is silent");
        QVERIFY(rig.dialogs.shown.isEmpty());
        QVERIFY(!rig.schedule->shutdownArmed());

        rig.release();
        TM_TRY_COMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text, allowed
                                                ? rig.catalogue.GetMessageText(39, QStringLiteral("15:00"))
                                                : tray::shutdownUnavailableText(rig.catalogue, canPowerOff));
        QCOMPARE(rig.schedule->shutdownArmed(), allowed);
        QCOMPARE(rig.login1.calls(QStringLiteral("CanPowerOff")), 1);
        QCOMPARE(rig.dialogs.unscripted, 0);
    }

    void powerOffGoesOnFromTheAnswer()
    {
        Rig rig;
        const QString why = rig.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        rig.login1.script({QStringLiteral("PowerOff")}, QStringLiteral("yes"), true);
        rig.dialogs.inputs << QStringLiteral("14:00:30");
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.schedule->mnuDesligar_Click();
        TM_TRY_VERIFY(rig.schedule->shutdownArmed());
        rig.clock = at(QStringLiteral("14:00:10.500"));
        rig.schedule->tmrTempo_Timer();
        QVERIFY(rig.schedule->signalling());

        // The tray tick, due now: it asks for the power-off and goes on beeping while the session
        // manager waits for the user's authentication.
        rig.clock = at(QStringLiteral("14:00:30.100"));
        QTimer trayTick;
        trayTick.setInterval(20);
        QObject::connect(&trayTick, &QTimer::timeout, [&rig] { rig.schedule->tmrTray_Timer(); });
        trayTick.start();
        TM_TRY_COMPARE(rig.login1.held(), 1);
        const int beeps = rig.bell.beeps;
        TM_TRY_VERIFY2(rig.bell.beeps >= beeps + 5, "the tray tick to beep while the power-off is pending");
        QCOMPARE(rig.login1.calls(QStringLiteral("PowerOff")), 1);
        QCOMPARE(rig.dialogs.shown.size(), 1); // the question only

        rig.release();
        TM_TRY_COMPARE(rig.dialogs.shown.size(), 2);
        QCOMPARE(rig.dialogs.shown[1].text, tray::shutdownFailedText(rig.catalogue, kRefusal));
        QVERIFY(!rig.schedule->shutdownArmed());
        QCOMPARE(rig.window.unloads, 0);
        QCOMPARE(rig.login1.calls(QStringLiteral("Get")), 1);
        QCOMPARE(rig.login1.calls(QStringLiteral("PowerOff")), 1);
    }
};

TALLYMOOR_TEST(TestSessionManagerCalls)
#include "test_logindpoweroff.moc"
