// The calculator window's menus taken over by its menu control through the language routine.
#include "app/messages.h"
#include "controls/menu/menustyle.h"
#include "mainwindow/menutree.h"
#include "mainwindow/popmenuskin.h"
#include "support/testregistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace mainwindow;

class TestPopMenuSkin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks what the control holds right after load, before any language is applied: Office XP
    // style on, foreground 0, background 0xFFFFFF and an 8.25-point Tahoma font.
    void storedProperties()
    {
        PopMenuSkin skin([] { return controls::MenuRunContext{}; });
        QMainWindow window;
        skin.load(&window);
        controls::PopMenu &menu = skin.control();
        QVERIFY(menu.OfficeXpStyle());
        QCOMPARE(menu.ActiveMenuForeColor(), 0);
        QCOMPARE(menu.MenuBackgroundColor(), 0xFFFFFF);
        QCOMPARE(menu.Font()->family(), QStringLiteral("Tahoma"));
        QCOMPARE(menu.Font()->pointSizeF(), 8.25);
    }

    void iconsAndRadioMarksOnTheRightItems()
    {
        QMainWindow window;
        MenuTree tree(window.menuBar());
        app::MessageCatalogue catalogue;
        EmptyImageList images;
        PopMenuSkin skin([] { return controls::MenuRunContext{}; });
        skin.load(&window);
        LanguageTargets targets;
        targets.window = &window;
        targets.ownerDrawn = true;
        targets.skin = &skin;
        targets.images = &images;
        // Because the targets carry ownerDrawn and the skin, applying the language copies the menu
        // tree's items into the skin's control and sets their icons and radio marks.
        ApplyLanguage(tree, catalogue, 2, targets);

        controls::PopMenu &menu = skin.control();
        // Items are looked up by action name, and an arrayed item adds its index in parentheses,
        // so "mnuImprimir(2)" is the third entry of that array.
        QVERIFY(menu.ItemCount() > 40);
        QCOMPARE(menu.ItemIcon(QStringLiteral("mnuOutra")), 1);
        QCOMPARE(menu.ItemIcon(QStringLiteral("mnuImprimir(2)")), 21);
        QVERIFY(menu.ItemRadio(QStringLiteral("mnuNumeral(0)")));
        QVERIFY(!menu.ItemRadio(QStringLiteral("mnuOutra")));
        // Both the menu bar and a submenu from the tree must carry the MenuStyle, or they are
        // drawn without the control.
        QVERIFY(qobject_cast<controls::MenuStyle *>(window.menuBar()->style()));
        QVERIFY(qobject_cast<controls::MenuStyle *>(tree.menu(QStringLiteral("mnu1"))->style()));
    }

    void offAtLoadStaysOff()
    {
        QMainWindow window;
        MenuTree tree(window.menuBar());
        bool menuXp = false;
        // The lambda captures menuXp by reference, so each call reads the flag as it stands at
        // that moment, not as it stood when the skin was built.
        PopMenuSkin skin([&menuXp] {
            return controls::MenuRunContext{true, QStringLiteral("1"), QString(), menuXp};
        });
        skin.load(&window);
        // The option switched on while running acts at the next start only.
        menuXp = true;
        // No items and no MenuStyle on the menu bar show that SubClassMenu did nothing, even
        // though the context now reports the option on.
        skin.SubClassMenu(&window, tree);
        QCOMPARE(skin.control().ItemCount(), 0);
        QVERIFY(!qobject_cast<controls::MenuStyle *>(window.menuBar()->style()));
    }
};

TALLYMOOR_TEST(TestPopMenuSkin)
#include "test_popmenuskin.moc"
