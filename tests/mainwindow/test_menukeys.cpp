// The calculator window's menu bar from the keyboard: an access key opens a menu, the arrows walk
// the bar, Esc closes, Alt or F10 selects the bar; the calculator's keys work again afterwards.
#include "support/testregistry.h"
#include "windowrig.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace Qt::StringLiterals;
using mwtest::WindowRig;

namespace
{

// The keys go where the keyboard sends them: the open menu, else the focused widget.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

QString openMenu()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu ? menu->objectName() : QString();
}

} // namespace

class TestMenuKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrowsWalkTheMenuBar()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        QMenuBar *bar = w.menuBar();
        press(Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(openMenu(), u"mnu1"_s);
        press(Qt::Key_Right);
        QTRY_COMPARE(openMenu(), u"mnuConfig"_s);
        press(Qt::Key_Right);
        QTRY_COMPARE(openMenu(), u"mnu9"_s);
        press(Qt::Key_Left);
        QTRY_COMPARE(openMenu(), u"mnuConfig"_s);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        press(Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());
        QVERIFY(rig.host.isLoaded()); // the menu's Esc did not close the calculator

        // F10 selects the bar without opening a menu; Down opens the selected one.
        press(Qt::Key_F10);
        QTRY_VERIFY(bar->activeAction());
        QCOMPARE(bar->activeAction()->menu()->objectName(), u"mnu1"_s);
        QVERIFY(!QApplication::activePopupWidget());
        press(Qt::Key_Down);
        QTRY_COMPARE(openMenu(), u"mnu1"_s);
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());

        // With the menus closed the keys are the calculator's again.
        w.activateWindow();
        rig.type(u"12+"_s);
        QVERIFY(w.calc().state().tape.text().endsWith(u"12.00 +\r\n"_s));
    }

    void altAloneSelectsTheMenuBar_data()
    {
        QTest::addColumn<bool>("fromTape");
        QTest::newRow("entry focused") << false;
        QTest::newRow("tape focused") << true;
    }
    void altAloneSelectsTheMenuBar()
    {
        QFETCH(bool, fromTape);
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        if (fromTape)
            w.findChild<QWidget *>(u"txtFita"_s)->setFocus();

        press(Qt::Key_Alt, Qt::AltModifier);
        QTRY_VERIFY(w.menuBar()->activeAction());
        press(Qt::Key_Right);
        QTRY_COMPARE(w.menuBar()->activeAction()->menu()->objectName(), u"mnuConfig"_s);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!w.menuBar()->activeAction());
        QVERIFY(rig.host.isLoaded());
    }
};

TALLYMOOR_TEST(TestMenuKeys)
#include "test_menukeys.moc"
