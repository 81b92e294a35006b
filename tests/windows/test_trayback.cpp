// The calculator hidden to the tray and brought back, on a real X server (with and without a
// window manager): by the tray icon, the tray menu, a second start and the hot key pressed in
// another program. The window comes back as a new window, with its owner-drawn menus.
#include "support/testregistry.h"
#include "trayrig.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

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

// The calculator's first menu as the X server shows it, opened from the menu bar.
QImage shownMenu(mainwindow::frmCalcula &w)
{
    QMenuBar *bar = w.menuBar();
    QAction *first = bar->actions().constFirst();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(first).center());
    auto *menu = qobject_cast<QMenu *>(first->menu());
    if (!menu || !QTest::qWaitForWindowExposed(menu))
        return {};
    QImage shot;
    // Painted once the captions (black on either look) are on the screen.
    const bool painted = QTest::qWaitFor([&] {
        const QRect g = menu->geometry();
        shot = menu->screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = shot.width() / 3; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 40)
                    return true;
        return false;
    });
    menu->hide();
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
    QTest::addColumn<QString>("menuXp"); // the stored style option
    QTest::newRow("tray click") << int(WayBack::TrayClick) << u"True"_s;
    QTest::newRow("tray menu") << int(WayBack::TrayMenu) << u"True"_s;
    QTest::newRow("second start") << int(WayBack::SecondStart) << u"True"_s;
    QTest::newRow("hot key") << int(WayBack::HotKey) << u"True"_s;
    QTest::newRow("style off, tray click") << int(WayBack::TrayClick) << u"False"_s;
}

void TestTrayBack::menusKeepTheirLookAfterEveryWayBack()
{
    QFETCH(int, way);
    QFETCH(QString, menuXp);
    mwtest::WindowRig calcula;
    calcula.useHotKey = true;
    calcula.settings.save(u"Configura"_s, u"MenuXP"_s, menuXp);
    tmtest::TrayRig rig(calcula);
    rig.start();
    QVERIFY(rig.tray.trayIcon().isShown());
    const bool expected = menuXp == u"True"_s;

    QVERIFY(calcula.w());
    calcula.w()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calcula.w()));
    QImage menu = shownMenu(*calcula.w());
    QCOMPARE(ownerDrawn(menu), expected);
    calcula.type(u"12+"_s);
    for (int round = 1; round <= 2; ++round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!calcula.host.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        comeBack(WayBack(way), rig);
        QTRY_VERIFY(calcula.w() && calcula.w()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(calcula.w()));
        menu = shownMenu(*calcula.w());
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
        QVERIFY(QTest::qWaitForWindowActive(calcula.w()));
        calcula.type(u"12+"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!calcula.host.isLoaded());
    }
    QCoreApplication::processEvents();
    QVERIFY(tmtest::pressHotKeyOnTheRoot());
    QTRY_VERIFY(calcula.w() && calcula.w()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(calcula.w()));
    QTRY_COMPARE(QApplication::focusWidget(), calcula.w()->findChild<QWidget *>(u"txtEntrada"_s));
    if (shownBefore)
        QVERIFY(calcula.w()->calc().state().tape.text().contains(u"12.00 +"_s));

    // Exit gives the key back to the desktop.
    rig.tray.mnuSair_Click();
    QCoreApplication::processEvents();
    QVERIFY(!rig.tray.holdsHotKey());
}

TALLYMOOR_TEST(TestTrayBack)
#include "test_trayback.moc"
