/*
 * Checks which app::NumLockOutcome app::EnsureNumLockOn reports: option off, no X server, or on an
 * X server switched on or already on.
 */
#include "app/numlock.h"
#include "support/testregistry.h"

#include <QGuiApplication>
#include <QTest>

class TestNumLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionOffDoesNothing() { QCOMPARE(app::EnsureNumLockOn(false), app::NumLockOutcome::OptionOff); }

    void withoutX11DoesNothing()
    {
        // Under xcb the call can reach a real X server, so the NotAvailable case is checked only
        // on other platforms.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QSKIP("runs on a real X server");
        QCOMPARE(app::EnsureNumLockOn(true), app::NumLockOutcome::NotAvailable);
    }

    // On an X server (Xvfb): the lock comes on once and stays on; no key is pressed.
    void x11SwitchesTheLockOn()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        const app::NumLockOutcome first = app::EnsureNumLockOn(true);
        QVERIFY(first == app::NumLockOutcome::SwitchedOn || first == app::NumLockOutcome::AlreadyOn);
        QCOMPARE(app::EnsureNumLockOn(true), app::NumLockOutcome::AlreadyOn);
    }
};

TALLYMOOR_TEST(TestNumLock)
#include "test_numlock.moc"
