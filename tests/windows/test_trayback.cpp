// The calculator hidden to the tray and brought back, on a real X server (with and without a
// window manager): by the tray icon, the tray menu, a second start and the hot key pressed in
// another program. The window comes back as a new window, with its owner-drawn menus.
#include "support/desktopwait.h"
#include "support/testregistry.h"
#include "trayrig.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace
{

enum class WayBack { TrayClick, TrayMenu, SecondStart, HotKey };

void comeBack(WayBack way, tmtest::TrayRig &rig)
{
    switch (way) {
    case WayBack::TrayClick:
        rig.tray.trayIcon().activate(QSystemTrayIcon::Trigger);
        break;
    case WayBack::TrayMenu:
        rig.tray.mnuSystray->trigger();
        break;
    case WayBack::SecondStart:
        QVERIFY(tmtest::startSecondCopy());
        break;
    case WayBack::HotKey:
        QVERIFY(tmtest::pressHotKeyOnTheRoot());
        break;
    }
}

QString windowName(const QWidget *window)
{
    if (!window)
        return u"none"_s;
    return QString::fromLatin1(window->metaObject()->className()) + u' ' + window->objectName() + u' ' +
           window->windowTitle();
}

// Esc as the user presses it: in the calculator, once it is the active window again.
bool pressEscape(QWidget *calculator)
{
    if (!tmtest::waitFor(
            [calculator] {
                return QApplication::activeWindow() == calculator && !QApplication::activePopupWidget();
            },
            "the calculator to be the active window")) {
        qWarning("the active window: %s", qPrintable(windowName(QApplication::activeWindow())));
        return false;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    return true;
}

// The calculator's first menu as the X server shows it, opened from the menu bar.
QImage shownMenu(mainwindow::frmCalcula &w)
{
    QMenuBar *bar = w.menuBar();
    QAction *first = bar->actions().constFirst();
    const auto open = [bar, first] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(first).center());
    };
    open();
    auto *menu = qobject_cast<QMenu *>(first->menu());
    if (!menu || !tmtest::waitExposed(menu))
        return {};
    // Painted once the captions (black on either look) are on the screen, nothing is left of the
    // black an unpainted window shows, and two looks agree.
    QImage shot;
    const auto grab = [menu] {
        const QRect g = menu->geometry();
        return menu->screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
    };
    const bool painted = tmtest::waitFor(
        [&] {
            // An activation that the way back still had on its way closes a menu opened before it
            // arrived (a loaded machine delays it); the user opens it again.
            if (!menu->isVisible() && !QApplication::activePopupWidget()) {
                qInfo("the menu closed before it was painted (the active window: %s); opening it again",
                      qPrintable(windowName(QApplication::activeWindow())));
                shot = {};
                open();
                return false;
            }
            const QImage previous = std::exchange(shot, grab());
            bool captions = false;
            for (int y = 0; y < shot.height() && !captions; ++y)
                for (int x = shot.width() / 3; x < shot.width() && !captions; ++x)
                    captions = qGray(shot.pixel(x, y)) < 40;
            return captions && shot.pixelColor(1, shot.height() / 2) != QColor(Qt::black) && shot == previous;
        },
        "the menu to be painted on the screen");
    menu->hide();
    // The keys typed next go to the window, not to a menu still open.
    tmtest::waitFor([] { return !QApplication::activePopupWidget(); }, "the menus to close");
    return painted ? shot : QImage();
}

// The owner-drawn look: a tinted icon gutter down the left with coloured icons in it, the items
// white beside it. Qt's own menus have one plain background and no icons.
bool ownerDrawn(const QImage &menu)
{
    if (menu.isNull())
        return false;
    int coloured = 0;
    for (int y = 0; y < menu.height(); ++y)
        for (int x = 0; x < 22; ++x) {
            const QColor c = menu.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                ++coloured;
        }
    const int y = menu.height() / 2;
    const QColor gutter = menu.pixelColor(4, y);
    const QColor item = menu.pixelColor(menu.width() - 6, y);
    return coloured > 40 && item == QColor(Qt::white) && gutter != item;
}

} // namespace

class TestTrayBack : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server");
    }

    void menusKeepTheirLookAfterEveryWayBack_data();
    void menusKeepTheirLookAfterEveryWayBack();
    void hotKeyShowsTheCalculatorFromTheTray_data();
    void hotKeyShowsTheCalculatorFromTheTray();
};

void TestTrayBack::menusKeepTheirLookAfterEveryWayBack_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("menuXp");   // the stored style option at the start
    QTest::addColumn<bool>("switched"); // the option switched over once before the first closing
    QTest::newRow("tray click") << int(WayBack::TrayClick) << true << false;
    QTest::newRow("tray menu") << int(WayBack::TrayMenu) << true << false;
    QTest::newRow("second start") << int(WayBack::SecondStart) << true << false;
    QTest::newRow("hot key") << int(WayBack::HotKey) << true << false;
    QTest::newRow("style off") << int(WayBack::TrayClick) << false << false;
    // The option acts when the window next loads.
    QTest::newRow("style switched on") << int(WayBack::TrayClick) << false << true;
    QTest::newRow("style switched off") << int(WayBack::TrayClick) << true << true;
}

void TestTrayBack::menusKeepTheirLookAfterEveryWayBack()
{
    QFETCH(int, way);
    QFETCH(bool, menuXp);
    QFETCH(bool, switched);
    mwtest::WindowRig calcula;
    calcula.useHotKey = true;
    calcula.settings.save(u"Configura"_s, u"MenuXP"_s, platform::flagText(menuXp));
    tmtest::TrayRig rig(calcula);
    rig.start();
    QVERIFY(rig.tray.trayIcon().isShown());

    QVERIFY(calcula.w());
    calcula.w()->activateWindow();
    QVERIFY(tmtest::waitActive(calcula.w()));
    QImage menu = shownMenu(*calcula.w());
    QVERIFY(!menu.isNull());
    QCOMPARE(ownerDrawn(menu), menuXp);
    if (switched) {
        calcula.w()->mnuXP->trigger();
        menu = shownMenu(*calcula.w());
        QVERIFY(!menu.isNull());
        QCOMPARE(ownerDrawn(menu), menuXp); // until the window loads again
    }
    const bool expected = menuXp != switched;
    calcula.type(u"12+"_s);
    for (int round = 1; round <= 2; ++round) {
        QVERIFY(pressEscape(calcula.w()));
        QVERIFY(!calcula.host.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        comeBack(WayBack(way), rig);
        TM_TRY_VERIFY2(calcula.w() && calcula.w()->isVisible(), "the calculator shown again");
        QVERIFY(tmtest::waitActive(calcula.w()));
        menu = shownMenu(*calcula.w());
        QVERIFY(!menu.isNull());
        QVERIFY2(ownerDrawn(menu) == expected, qPrintable(u"round %1"_s.arg(round)));
        QVERIFY(calcula.w()->calc().state().tape.text().contains(u"12.00 +"_s));
    }
}

void TestTrayBack::hotKeyShowsTheCalculatorFromTheTray_data()
{
    QTest::addColumn<bool>("shownBefore"); // false: a start with "systray"
    QTest::newRow("closed") << true;
    QTest::newRow("never shown") << false;
}

void TestTrayBack::hotKeyShowsTheCalculatorFromTheTray()
{
    QFETCH(bool, shownBefore);
    mwtest::WindowRig calcula;
    calcula.useHotKey = true;
    tmtest::TrayRig rig(calcula, shownBefore ? QString() : u"systray"_s);
    rig.start();
    QVERIFY(rig.tray.trayIcon().isShown());
    if (shownBefore) {
        QVERIFY(calcula.w());
        calcula.w()->activateWindow();
        QVERIFY(tmtest::waitActive(calcula.w()));
        calcula.type(u"12+"_s);
        QVERIFY(pressEscape(calcula.w()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!calcula.host.isLoaded());
    }
    QCoreApplication::processEvents();
    QVERIFY(tmtest::pressHotKeyOnTheRoot());
    TM_TRY_VERIFY2(calcula.w() && calcula.w()->isVisible(), "the calculator shown again");
    QVERIFY(tmtest::waitActive(calcula.w()));
    TM_TRY_COMPARE(QApplication::focusWidget(), calcula.w()->findChild<QWidget *>(u"txtEntrada"_s));
    if (shownBefore)
        QVERIFY(calcula.w()->calc().state().tape.text().contains(u"12.00 +"_s));

    // Exit gives the key back to the desktop.
    rig.tray.mnuSair_Click();
    QCoreApplication::processEvents();
    QVERIFY(!rig.tray.holdsHotKey());
}

TALLYMOOR_TEST(TestTrayBack)
#include "test_trayback.moc"
