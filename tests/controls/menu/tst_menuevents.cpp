// Events from scripted use of menus taken over by the control.
#include "menufixture.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace controls;

// Checks the signals PopMenu emits when its menus are used from code rather than by the mouse.
class MenuEventsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clickComesAfterTheWindowsOwnHandler()
    {
        QStringList order;
        auto f = std::make_unique<MenuFixture>();
        // The window connected its handler before the control took the menus over.
        QObject::connect(f->save, &QAction::triggered, [&order] { order << QStringLiteral("window"); });
        // SubClassMenu runs after the window's connection, yet Click must still come after the
        // window's handler.
        f->menu.SubClassMenu(&f->window);
        QObject::connect(&f->menu, &PopMenu::Click, [&order](int n) { order << QString::number(n); });
        f->save->trigger();
        // 3 is the walk index of mnuSave: mnuFile is 1, mnuOpen 2, mnuSave 3.
        QCOMPARE(order, (QStringList{"window", "3"}));
    }

    void highlightExitAndInitPopup()
    {
        MenuFixture f;
        QSignalSpy exits(&f.menu, &PopMenu::MenuExit);
        QSignalSpy inits(&f.menu, &PopMenu::InitPopupMenu);
        QList<int> lit;
        // A handler may change the enabled state it is given.
        QObject::connect(&f.menu, &PopMenu::ItemHighlight, [&lit](int n, bool &enabled, bool) {
            lit << n;
            enabled = false;
        });
        f.file->popup(QPoint(10, 10));
        QCOMPARE(inits.count(), 1);
        // Opening the popup emits InitPopupMenu once, carrying index 1, the bar item that owns the
        // File popup.
        QCOMPARE(inits.at(0).at(0).toInt(), 1); // the bar's File item opens it
        Q_EMIT f.file->hovered(f.open);
        QCOMPARE(lit, QList<int>{2});
        QVERIFY(!f.menu.item(2).Enabled);
        // Moving onto an entry that opens a submenu emits MenuExit once. Hiding the popup emits it
        // a second time.
        Q_EMIT f.file->hovered(f.sub->menuAction()); // an entry that opens a submenu
        QCOMPARE(exits.count(), 1);
        f.file->hide();
        QCOMPARE(exits.count(), 2);
    }

    void accessKeysExecuteTheLastItemWithTheKey()
    {
        MenuFixture f;
        QAction *second = f.file->addAction(QStringLiteral("&Other"));
        f.menu.SubClassMenu(&f.window);
        int opened = 0, other = 0;
        QObject::connect(f.open, &QAction::triggered, [&opened] { ++opened; });
        QObject::connect(second, &QAction::triggered, [&other] { ++other; });
        f.file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(f.file));
        // With two items sharing the key, the later one, Other, runs. Open is not triggered, and
        // the popup closes.
        QTest::keyClick(f.file, Qt::Key_O, Qt::NoModifier); // lower case "o"
        QCOMPARE(other, 1);
        QCOMPARE(opened, 0);
        QVERIFY(!f.file->isVisible());
    }

    void styleMeasuresTheItems()
    {
        MenuFixture f;
        f.file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(f.file));
        QCOMPARE(f.file->actionGeometry(f.open).height(), 24);
        // The fifth action measures 3 high, the same height MeasureMenuItem gives a separator in
        // MenuPaintTest.
        QCOMPARE(f.file->actionGeometry(f.file->actions().at(4)).height(), 3);
        // Painting goes through the control: the icon gutter shows.
        const QImage shot = f.file->grab().toImage();
        const QRect item = f.file->actionGeometry(f.exit);
        QCOMPARE(shot.pixel(item.left() + 10, item.top() + 1),
                 platform::rgbFromBgr(BlendColor(0xFFFFFF, qint32(0x8000000F), 128)));
        f.file->hide();
    }

    void fontChangeRemeasuresOnce()
    {
        MenuFixture f;
        QSignalSpy changes(&f.menu, &PopMenu::WinIniChange);
        const QFont before = QApplication::font();
        QApplication::setFont(platform::tahoma(18));
        // The application font change must lead to exactly one WinIniChange.
        QTRY_COMPARE(changes.count(), 1);
        // The short wait lets any further change notices arrive, so a second emission would be
        // caught.
        QTest::qWait(20);
        QCOMPARE(changes.count(), 1);
        QVERIFY(f.menu.ItemHeight() > 22);
        f.file->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(f.file));
        // The style lays each item out at ItemHeight plus 2: 22 + 2 = 24 at the pinned font.
        QCOMPARE(f.file->actionGeometry(f.open).height(), f.menu.ItemHeight() + 2);
        f.file->hide();
        // The font is restored and pinned again so later tests measure against Tahoma 8.25.
        QApplication::setFont(before);
        MenuFixture::pinFonts();
    }
};

TALLYMOOR_TEST(MenuEventsTest)
#include "tst_menuevents.moc"
