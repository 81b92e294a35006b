// The utilities on the program's tray window: the Tools items arm through the window's menu, a
// language change puts back the plain captions and keeps the marks, the shortcut's failure is told.
#include "app/frmsystray.h"
#include "app/globals.h"
#include "app/messages.h"
#include "platform/settings.h"
#include "support/fakes.h"
#include "support/testenv.h"
#include "support/testregistry.h"
#include "tray/trayfakes.h"
#include "tray/traytexts.h"
#include "tray/utilities.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// trayAvailable returns false and quit does nothing, so the window is built without a system tray.
// Utilities needs the window, so setTools runs after both exist, and fTraduzir then sets the first
// captions.
struct Rig {
    Rig() : settings(tmtest::homeRoot() + QStringLiteral("/utilities.ini"))
    {
        app::frmSysTray::Environment environment;
        environment.locale = locale;
        environment.trayAvailable = [] { return false; };
        environment.quit = [] {};
        tray = std::make_unique<app::frmSysTray>(globals, settings, catalogue, environment, QString());
        utilities = std::make_unique<tray::Utilities>(tray::UtilitiesServices{
            *tray, dialogs, catalogue, locale, bell, power, registry, settings, desktop,
            QStringLiteral("/opt/tallymoor/tallymoor"), home.filePath(QStringLiteral("data")),
            home.filePath(QStringLiteral("config")), [this] { return clock; }});
        tray->setTools(utilities.get());
        tray->fTraduzir();
    }
    QTemporaryDir home;
    app::Globals globals;
    platform::SettingsStore settings;
    app::MessageCatalogue catalogue{app::English};
    platform::Locale locale = platform::Locale::fromName(QStringLiteral("en_US"));
    tmtest::ScriptedDialogs dialogs;
    traytest::CountingBell bell;
    traytest::ScriptedPower power;
    tmtest::RecordingRegistry registry;
    traytest::FakeDesktopLock desktop;
    QDateTime clock = QDateTime(QDate(2026, 3, 10), QTime(14, 0), Qt::UTC);
    std::unique_ptr<app::frmSysTray> tray;
    std::unique_ptr<tray::Utilities> utilities;
};
} // namespace

class TestUtilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Inputs are queued in prompt order: alarm time, reason, shutdown time; the Yes answers the
    // shutdown question.
    void languageChangeKeepsTheMarks()
    {
        Rig rig;
        rig.dialogs.inputs << QStringLiteral("15:00") << QStringLiteral("call") << QStringLiteral("16:00");
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.tray->mnuAlarme->trigger();
        rig.tray->mnuDesligar->trigger();
        QCOMPARE(rig.tray->mnuAlarme->text(), QStringLiteral("Sound Alarm at 15:00:00 hs."));
        QCOMPARE(rig.tray->mnuDesligar->text(), QStringLiteral("Turn off the Computer at 16:00:00 hs. "));
        QVERIFY(rig.utilities->isTmrTempoEnabled());

        // After the switch the captions are the plain Portuguese ones, while the check marks stay
        // as they were.
        rig.catalogue.setLanguage(app::Portuguese);
        rig.tray->fTraduzir();
        QCOMPARE(rig.tray->mnuAlarme->text(), QStringLiteral("Agendar Horário para Alarme"));
        QVERIFY(rig.tray->mnuAlarme->isChecked());
        QVERIFY(rig.tray->mnuDesligar->isChecked());

        // The command on a checked item cancels it.
        rig.tray->mnuAlarme->trigger();
        QVERIFY(!rig.tray->mnuAlarme->isChecked());
        QVERIFY(!rig.utilities->schedule().alarmArmed());
    }

    // The Yes answers the lock's question; arming stores "True" under Configura/Segur, and a
    // second trigger clears the check.
    void lockThroughTheMenu()
    {
        Rig rig;
        rig.dialogs.answers << app::MsgResult::Yes;
        rig.tray->mnuProteger->trigger();
        QVERIFY(rig.tray->mnuProteger->isChecked());
        QCOMPARE(rig.settings.get(QStringLiteral("Configura"), QStringLiteral("Segur")),
                 QStringLiteral("True"));
        rig.tray->mnuProteger->trigger();
        QVERIFY(!rig.tray->mnuProteger->isChecked());
    }

    // The first trigger writes the desktop entry without a box.
    void shortcutFailureIsTold()
    {
        Rig rig;
        rig.tray->mnuAtalho->trigger();
        QVERIFY(rig.dialogs.shown.isEmpty());
        QVERIFY(QFile::exists(rig.home.filePath(QStringLiteral("data/applications/tallymoor.desktop"))));

        // A plain file in place of the directory makes the directory entry impossible to write,
        // and the box names that entry's path.
        QVERIFY(QDir(rig.home.filePath(QStringLiteral("data/desktop-directories"))).removeRecursively());
        QFile blocker(rig.home.filePath(QStringLiteral("data/desktop-directories")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        rig.tray->mnuAtalho->trigger();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text,
                 tray::shortcutFailedText(
                     rig.catalogue,
                     rig.home.filePath(QStringLiteral("data/desktop-directories/tallymoor.directory"))));
    }
};

TALLYMOOR_TEST(TestUtilities)
#include "test_utilities.moc"
