#include "app/numlock.h"
#include "support/testregistry.h"

#include <QGuiApplication>
#include <QTest>

class TestNumLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionOffDoesNothing()
    {
        app::NumLockSynthesized = false;
        QCOMPARE(app::EnsureNumLockOn(false), app::NumLockOutcome::OptionOff);
        QCOMPARE(app::NumLockSynthesized, false);
    }

    void withoutX11DoesNothing()
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QSKIP("runs on a real X server");
        app::NumLockSynthesized = false;
        QCOMPARE(app::EnsureNumLockOn(true), app::NumLockOutcome::NotAvailable);
        QCOMPARE(app::NumLockSynthesized, false);
    }

    // On an X server (Xvfb): the lock comes on once and stays on; no key is pressed.
    void x11SwitchesTheLockOn()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        app::NumLockSynthesized = false;
        const app::NumLockOutcome first = app::EnsureNumLockOn(true);
        QVERIFY(first == app::NumLockOutcome::SwitchedOn || first == app::NumLockOutcome::AlreadyOn);
        QCOMPARE(app::EnsureNumLockOn(true), app::NumLockOutcome::AlreadyOn);
        QCOMPARE(app::NumLockSynthesized, false);
    }
};

TALLYMOOR_TEST(TestNumLock)
#include "test_numlock.moc"
