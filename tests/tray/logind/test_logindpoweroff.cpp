// The shutdown's calls to the session manager, played by a stand-in on a message bus of the test's
// own that holds its answers: the window's event loop runs while an answer is due, no request is
// sent twice, and the steps go on from the answer as before.
#include "app/messages.h"
#include "platform/locale.h"
#include "support/desktopwait.h"
#include "support/fakes.h"
#include "support/heldservice.h"
#include "support/privatebus.h"
#include "support/testregistry.h"
#include "tray/logind/logindpoweroff.h"
#include "tray/schedule.h"
#include "tray/trayfakes.h"
#include "tray/traytexts.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>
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

// The session manager's answers: `canPowerOff` to CanPowerOff, nothing blocking a shutdown, and
// PowerOff accepted or refused for want of the user's authentication.
tmtest::HeldService::Answer login1(const QString &canPowerOff, bool refusePowerOff)
{
    return [canPowerOff, refusePowerOff](const QDBusMessage &call) {
        if (call.member() == QLatin1String("CanPowerOff"))
            return call.createReply(canPowerOff);
        if (call.member() == QLatin1String("Get"))
            return call.createReply(QVariant::fromValue(QDBusVariant(QString())));
        if (call.member() == QLatin1String("PowerOff") && !refusePowerOff)
            return call.createReply();
        if (call.member() == QLatin1String("PowerOff"))
            return call.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"), kRefusal);
        return call.createErrorReply(QDBusError::UnknownMethod, call.member());
    };
}

struct Rig {
    // The stand-in on the private bus. Its address names the socket in the bus's own folder and the
    // daemon's identity, which the bus library checks at connecting: no other bus can answer it.
    QString start(const QString &canPowerOff, bool refusePowerOff, const QString &holding)
    {
        if (!bus.isRunning())
            return bus.error();
        service = std::make_unique<tmtest::HeldService>(bus.address(), kLogin1, kPath,
                                                        login1(canPowerOff, refusePowerOff));
        if (!service->error().isEmpty())
            return service->error();
        service->hold({holding});
        power = std::make_unique<tray::LogindPowerOff>(bus.address());
        schedule = std::make_unique<tray::Schedule>(tray::ScheduleServices{
            dialogs, catalogue, locale, window, bell, *power, [this] { return clock; }});
        return QString();
    }

    tmtest::PrivateBus bus;
    std::unique_ptr<tmtest::HeldService> service;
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
        const QString why = rig.start(canPowerOff, false, QStringLiteral("CanPowerOff"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();

        rig.dialogs.inputs << QStringLiteral("15:00");
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.schedule->mnuDesligar_Click();
        TM_TRY_COMPARE(rig.service->held(), 1);
        const int before = ticks;
        TM_TRY_VERIFY2(ticks >= before + 3, "the window's timer to tick while the session manager is silent");
        QVERIFY(rig.dialogs.shown.isEmpty());
        QVERIFY(!rig.schedule->shutdownArmed());

        rig.service->release();
        TM_TRY_COMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text, allowed
                                                ? rig.catalogue.GetMessageText(39, QStringLiteral("15:00"))
                                                : tray::shutdownUnavailableText(rig.catalogue, canPowerOff));
        QCOMPARE(rig.schedule->shutdownArmed(), allowed);
        QCOMPARE(rig.service->calls(QStringLiteral("CanPowerOff")), 1);
        QCOMPARE(rig.dialogs.unscripted, 0);
    }

    void powerOffGoesOnFromTheAnswer()
    {
        Rig rig;
        const QString why = rig.start(QStringLiteral("yes"), true, QStringLiteral("PowerOff"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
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
        TM_TRY_COMPARE(rig.service->held(), 1);
        const int beeps = rig.bell.beeps;
        TM_TRY_VERIFY2(rig.bell.beeps >= beeps + 5, "the tray tick to beep while the power-off is pending");
        QCOMPARE(rig.service->calls(QStringLiteral("PowerOff")), 1);
        QCOMPARE(rig.dialogs.shown.size(), 1); // the question only

        rig.service->release();
        TM_TRY_COMPARE(rig.dialogs.shown.size(), 2);
        QCOMPARE(rig.dialogs.shown[1].text, tray::shutdownFailedText(rig.catalogue, kRefusal));
        QVERIFY(!rig.schedule->shutdownArmed());
        QCOMPARE(rig.window.unloads, 0);
        QCOMPARE(rig.service->calls(QStringLiteral("Get")), 1);
        QCOMPARE(rig.service->calls(QStringLiteral("PowerOff")), 1);
    }
};

TALLYMOOR_TEST(TestSessionManagerCalls)
#include "test_logindpoweroff.moc"
