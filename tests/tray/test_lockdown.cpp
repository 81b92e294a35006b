// The lock-down: what the lock and the unlock write and delete, in order; a failure at any write
// undoes the lock; the desktop's own lock is reset only by the unlock of a lock that set it.
#include "app/messages.h"
#include "app/registry.h"
#include "platform/settings.h"
#include "support/fakes.h"
#include "support/testenv.h"
#include "support/testregistry.h"
#include "tray/gsettingslock.h"
#include "tray/lockdown.h"
#include "tray/trayfakes.h"
#include "tray/traytexts.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>

using app::RegistryRoot;
using app::RegistryValue;
using Change = tmtest::RecordingRegistry::Change;
using Item = tray::TrayWindow::Item;

namespace
{
// Path of the key where the lock writes "MenuShowDelay" under the current user; the tests compare
// recorded key paths against it.
const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");

// Each test builds its own Rig. `registry` can be set to fail at a given write or removal, while
// `registry.inner` keeps the values and records every change in order.
struct Rig {
    // The settings file sits under the test home; removing it at construction makes every test
    // start with no "Segur" mark, which `noChangesNothing` checks as an empty string.
    Rig() : settings(tmtest::homeRoot() + QStringLiteral("/lockdown.ini"))
    {
        QFile::remove(settings.filePath());
    }
    void click() { lockdown.mnuProteger_Click(); }
    // The mark the lock keeps: "True" after a lock, "False" after an unlock, and empty when
    // nothing was ever written.
    QString segur() const { return settings.get(QStringLiteral("Configura"), QStringLiteral("Segur")); }
    std::optional<RegistryValue> value(const QString &key, const QString &name) const
    {
        // Reads through `inner`, so failure injection never affects it; nullopt means the value is
        // absent.
        return registry.inner.read(RegistryRoot::CurrentUser, key, name);
    }

    tmtest::ScriptedDialogs dialogs;
    app::MessageCatalogue catalogue{app::English};
    traytest::FailingRegistry registry;
    platform::SettingsStore settings;
    traytest::FakeDesktopLock desktop;
    traytest::RecordingWindow window;
    // Declared last: members are built in declaration order, so every service handed to the
    // lockdown already exists.
    tray::Lockdown lockdown{{dialogs, catalogue, registry, settings, desktop, window}};
};
} // namespace

class TestLockdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A lock makes 17 writes: "MenuShowDelay" as the text "10", then each of the 16 policies as
    // the number 1, in `policies()` order.
    void lockWritesInOrder()
    {
        Rig rig;
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.click();
        QCOMPARE(rig.dialogs.shown[0].text, rig.catalogue.GetMessageText(41));
        QCOMPARE(rig.dialogs.shown[0].buttons, app::MsgButtons::YesNo);
        const QList<Change> &changes = rig.registry.inner.changes;
        QCOMPARE(changes.size(), 17);
        QCOMPARE(changes[0].keyPath, kDesktopKey);
        QCOMPARE(changes[0].name, QStringLiteral("MenuShowDelay"));
        QCOMPARE(changes[0].value, (RegistryValue{RegistryValue::Type::Text, QStringLiteral("10"), 0}));
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(changes[i + 1].root, RegistryRoot::CurrentUser);
            QCOMPARE(changes[i + 1].keyPath, tray::Lockdown::policies()[i].first);
            QCOMPARE(changes[i + 1].name, tray::Lockdown::policies()[i].second);
            QCOMPARE(changes[i + 1].value, (RegistryValue{RegistryValue::Type::Number, QString(), 1}));
        }
        // Pins one entry to its index, so a reordering of `policies()` fails here and not only in
        // the loop.
        QCOMPARE(tray::Lockdown::policies()[8].second, QStringLiteral("NoPwdPage"));
        QVERIFY(rig.window.checked(Item::Protect));
        QCOMPARE(rig.dialogs.shown[1].text, rig.catalogue.GetMessageText(42));
        QCOMPARE(rig.segur(), QStringLiteral("True"));

        // Unlock: the 16 deleted in the same order, "MenuShowDelay" stays.
        rig.registry.inner.changes.clear();
        // `changes` refers to `inner.changes`, so after the clear it holds only the unlock's
        // changes: 16 removals.
        rig.click();
        QCOMPARE(changes.size(), 16);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(changes[i].kind, Change::Kind::Remove);
            QCOMPARE(changes[i].name, tray::Lockdown::policies()[i].second);
        }
        QCOMPARE(rig.value(kDesktopKey, QStringLiteral("MenuShowDelay"))->text, QStringLiteral("10"));
        QVERIFY(!rig.window.checked(Item::Protect));
        QCOMPARE(rig.dialogs.shown[2].text, rig.catalogue.GetMessageText(40));
        QCOMPARE(rig.segur(), QStringLiteral("False"));
    }

    // Answering No to the question leaves everything untouched: no registry change, no mark, no
    // desktop lock, and no dialog after the question.
    void noChangesNothing()
    {
        Rig rig;
        rig.dialogs.answers << app::MsgResult::No;
        rig.click();
        QVERIFY(rig.registry.inner.changes.isEmpty());
        QVERIFY(!rig.window.checked(Item::Protect));
        QVERIFY(rig.segur().isEmpty());
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.desktop.sets, 0);
    }

    void failedLockIsUndone_data()
    {
        // With 0 the registry never fails and the desktop lock's set fails instead (`failSet`), so
        // that row checks a failure after all 17 registry writes.
        QTest::addColumn<int>("failingWrite"); // 1 "MenuShowDelay", 2-17 the policies, 0 the desktop's lock
        QTest::newRow("MenuShowDelay") << 1;
        QTest::newRow("first policy") << 2;
        QTest::newRow("last policy") << 17;
        QTest::newRow("desktop lock") << 0;
    }
    void failedLockIsUndone()
    {
        QFETCH(int, failingWrite);
        Rig rig;
        // What was there before: a delay of the user's own and one policy already set.
        rig.registry.inner.write(RegistryRoot::CurrentUser, kDesktopKey, QStringLiteral("MenuShowDelay"),
                                 {RegistryValue::Type::Text, QStringLiteral("400"), 0});
        // Policy 3 is already present with the value 0, so undoing the lock must restore that
        // value rather than delete it.
        const auto &[key, name] = tray::Lockdown::policies()[3];
        rig.registry.inner.write(RegistryRoot::CurrentUser, key, name,
                                 {RegistryValue::Type::Number, QString(), 0});
        rig.registry.failAtWrite = failingWrite;
        rig.desktop.failSet = failingWrite == 0;
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.click();

        // The user's own "400" comes back whichever write failed, even when the failing write is
        // the delay itself.
        QCOMPARE(rig.value(kDesktopKey, QStringLiteral("MenuShowDelay"))->text, QStringLiteral("400"));
        QCOMPARE(rig.value(key, name)->number, 0);
        for (int i = 0; i < 16; ++i) {
            // Index 3 is skipped because it existed before the lock; every other policy must be
            // absent again.
            if (i != 3)
                QVERIFY2(
                    !rig.value(tray::Lockdown::policies()[i].first, tray::Lockdown::policies()[i].second),
                    qPrintable(tray::Lockdown::policies()[i].second));
        }
        QVERIFY(!rig.window.checked(Item::Protect));
        QVERIFY(rig.segur().isEmpty());
        QCOMPARE(rig.dialogs.shown.last().text, tray::lockFailedText(rig.catalogue));
        // The failure is reported with a critical icon as the last dialog.
        QCOMPARE(rig.dialogs.shown.last().icon, app::MsgIcon::Critical);
    }

    // The desktop's own lock is set only once the mark that the unlock takes it back by is kept: a
    // settings file that cannot be written (here a folder has its name) fails the lock before it.
    void aDesktopLockWithoutItsMarkIsNotSet()
    {
        Rig rig;
        // A folder at the settings file's path makes writing the mark fail.
        QVERIFY(QDir().mkpath(rig.settings.filePath()));
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.click();
        // Removes the folder so that nothing is left at the settings path once the test ends.
        QVERIFY(QDir(rig.settings.filePath()).removeRecursively());
        QCOMPARE(rig.desktop.sets, 0);
        QVERIFY(!rig.desktop.value);
        QVERIFY(!rig.window.checked(Item::Protect));
        // The delay is absent afterwards, so the registry is left as it was before the lock.
        QVERIFY(!rig.value(kDesktopKey, QStringLiteral("MenuShowDelay")));
        QCOMPARE(rig.dialogs.shown.last().text, tray::lockFailedText(rig.catalogue));
    }

    void failedUnlockKeepsTheMark()
    {
        Rig rig;
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.click();
        // The fifth removal of the unlock fails; the lock stays checked and the mark stays "True",
        // so a later click is again an unlock.
        rig.registry.failAtRemove = 5;
        rig.click();
        QVERIFY(rig.window.checked(Item::Protect));
        QCOMPARE(rig.segur(), QStringLiteral("True"));
        QCOMPARE(rig.dialogs.shown.last().text, tray::unlockFailedText(rig.catalogue));
        // The others were removed all the same; a second unlock finishes the job.
        QCOMPARE(rig.registry.inner.changes.count(), 17 + 15);
        rig.registry.failAtRemove = 0;
        rig.click();
        QVERIFY(!rig.window.checked(Item::Protect));
        QCOMPARE(rig.segur(), QStringLiteral("False"));
    }

    void unlockWithNothingThere()
    {
        Rig rig;
        // Only the menu check is set, with nothing in the registry or settings: the click unlocks
        // without asking and still shows message 40 and writes "False".
        rig.window.setChecked(Item::Protect, true);
        rig.click();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text, rig.catalogue.GetMessageText(40));
        QCOMPARE(rig.segur(), QStringLiteral("False"));
    }

    void desktopLock_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("setBefore");
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("resets");
        // The lock sets the desktop's own lock only when the setting exists and was not already
        // set; the unlock resets it only in that case.
        QTest::newRow("set by the lock, reset by the unlock") << true << false << 1 << 1;
        QTest::newRow("the user's own, left alone") << true << true << 0 << 0;
        QTest::newRow("no such setting here") << false << false << 0 << 0;
    }
    void desktopLock()
    {
        QFETCH(bool, available);
        QFETCH(bool, setBefore);
        QFETCH(int, sets);
        QFETCH(int, resets);
        Rig rig;
        rig.desktop.present = available;
        rig.desktop.value = setBefore;
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.click();
        QCOMPARE(rig.desktop.sets, sets);
        // After the lock the value is on if the setting exists and was either on before or set by
        // the lock. For the second row, available and setBefore are both true, so sets is 0 and
        // the value stays on.
        QCOMPARE(rig.desktop.value, available && (setBefore || sets == 1));
        rig.click();
        QCOMPARE(rig.desktop.resets, resets);
        QVERIFY(!rig.window.checked(Item::Protect));
        // After the unlock the value is back to what it was before: in the first row the lock set
        // it and the unlock reset it to false.
        QCOMPARE(rig.desktop.value, setBefore);
    }

    // The real setting, only ever in GSettings' memory backend: never the user's own settings. That
    // backend takes every write and keeps it nowhere the desktop reads: no lock is reported.
    void gsettingsInMemoryStoresNothing()
    {
        // Set before the lock object is built, so GSettings picks the memory backend.
        qputenv("GSETTINGS_BACKEND", "memory");
        tray::GSettingsLock lock;
        if (!lock.available())
            QSKIP("the desktop's lockdown schema is not installed");
        QVERIFY(!lock.isSet());
        for (const bool set : {true, false}) {
            std::optional<bool> stored;
            const auto answer = [&stored](bool s) { stored = s; };
            set ? lock.set(answer) : lock.reset(answer);
            QTRY_VERIFY(stored.has_value());
            // The backend accepts each write, yet the answer is false for both set and reset and
            // `isSet()` stays false.
            QCOMPARE(*stored, false);
            QVERIFY(!lock.isSet());
        }
    }
};

TALLYMOOR_TEST(TestLockdown)
#include "test_lockdown.moc"
