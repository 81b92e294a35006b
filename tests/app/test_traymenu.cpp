// The tray icon's tick and the tray menu: the blink picture by picture, a signal that holds the
// blinking, the right click that pops the program's own menu, and the Tools items.
#include "app/frmsystray.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/traytools.h"
#include "platform/settings.h"
#include "support/testenv.h"
#include "support/testregistry.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace app;

namespace
{

class RecordingTools final : public TrayTools
{
public:
    void mnuAlarme_Click() override { log << QStringLiteral("alarme"); }
    void mnuDesligar_Click() override { log << QStringLiteral("desligar"); }
    void mnuProteger_Click() override { log << QStringLiteral("proteger"); }
    void mnuAtalho_Click() override { log << QStringLiteral("atalho"); }
    void tmrTray_Timer() override { log << QStringLiteral("tick"); }
    bool signalling() const override { return signal; }
    QStringList log;
    bool signal = false;
};

struct Tray {
    Tray() : settings(tmtest::homeRoot() + QStringLiteral("/traymenu.ini"))
    {
        frmSysTray::Environment environment;
        environment.locale = platform::Locale::fromName(QStringLiteral("en_US"));
        environment.trayAvailable = [] { return false; };
        environment.quit = [] {};
        tray = std::make_unique<frmSysTray>(globals, settings, catalogue, environment, QString());
        tray->setTools(&tools);
        tray->fTraduzir();
    }
    // The pictures of `ticks` ticks, one digit each.
    QString tick(int ticks)
    {
        QString pictures;
        for (int i = 0; i < ticks; ++i) {
            tray->trayIcon().tmrTray_Timer();
            pictures += QString::number(tray->trayIcon().shownPicture());
        }
        return pictures;
    }
    Globals globals;
    platform::SettingsStore settings;
    MessageCatalogue catalogue;
    RecordingTools tools;
    std::unique_ptr<frmSysTray> tray;
};

} // namespace

class TestTrayMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainBlink()
    {
        Tray t;
        t.tray->startBlinking();
        QVERIFY(t.tray->trayIcon().isBlinking());
        // The normal picture first; the 14th tick ends the blink on the normal picture.
        QCOMPARE(t.tick(14), QStringLiteral("02020202020200"));
        QVERIFY(!t.tray->trayIcon().isBlinking());
        QCOMPARE(t.tools.log.count(QStringLiteral("tick")), 14);
        // A new blink starts over.
        t.tray->startBlinking();
        QCOMPARE(t.tick(2), QStringLiteral("02"));
    }

    void blinkKeepsItsCountWhenStartedAgain()
    {
        Tray t;
        t.tray->startBlinking();
        t.tick(10);
        t.tray->startBlinking();
        t.tick(4);
        QVERIFY(!t.tray->trayIcon().isBlinking());
    }

    void signalHoldsTheBlinking()
    {
        Tray t;
        t.tools.signal = true;
        t.tray->startBlinking();
        QCOMPARE(t.tick(20), QStringLiteral("02020202020202020202"));
        QVERIFY(t.tray->trayIcon().isBlinking());
        // The signal ends: the blinking stops at the next tick, which has counted past 13.
        t.tools.signal = false;
        QCOMPARE(t.tick(1), QStringLiteral("0"));
        QVERIFY(!t.tray->trayIcon().isBlinking());
    }

    void rightClickPopsTheMenu()
    {
        Tray t;
        t.tray->trayIcon().activate(QSystemTrayIcon::Context);
        QMenu *menu = t.tray->mnu0();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->defaultAction(), t.tray->mnuSystray);
        menu->hide();
        // Other activations do not open it.
        t.tray->trayIcon().activate(QSystemTrayIcon::DoubleClick);
        t.tray->trayIcon().activate(QSystemTrayIcon::MiddleClick);
        QVERIFY(!menu->isVisible());
    }

    void toolItemsRunTheirCommands()
    {
        Tray t;
        t.tray->mnuAlarme->trigger();
        t.tray->mnuDesligar->trigger();
        t.tray->mnuProteger->trigger();
        t.tray->mnuAtalho->trigger();
        QCOMPARE(t.tools.log, QStringList({"alarme", "desligar", "proteger", "atalho"}));
        // The click alone checks nothing: the command sets the mark.
        QVERIFY(!t.tray->mnuAlarme->isChecked());
        QVERIFY(!t.tray->mnuDesligar->isChecked());
        QVERIFY(!t.tray->mnuProteger->isChecked());
    }
};

TALLYMOOR_TEST(TestTrayMenu)
#include "test_traymenu.moc"
