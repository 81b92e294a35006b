// The item records: text parsing, the walk, keys and the by-key members.
#include "menufixture.h"
#include "support/testregistry.h"

#include <QTest>

using namespace controls;

// Checks the item records built from the menus: caption parsing, the order of the walk, lookup by
// key or number, the by-key accessors, the saved properties and the switch-off rule.
class MenuModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows follow the parsing rules. A tab splits the caption from the shortcut text. The access
    // key is the upper-cased character after a single &. A lone | marks a column break with a line
    // and is removed, while || stands for one bar. A leading ^ marks a column break without a
    // line. A trailing & gives no key. && stays doubled in the caption and gives & as the key.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("accessKey");
        QTest::addColumn<bool>("breakLine");
        QTest::addColumn<bool>("breakPlain");
        QTest::newRow("plain") << "&Open"
                               << "&Open"
                               << ""
                               << "O" << false << false;
        QTest::newRow("lower access key") << "e&xit"
                                          << "e&xit"
                                          << ""
                                          << "X" << false << false;
        QTest::newRow("shortcut after tab") << "&Copy\tCtrl+C"
                                            << "&Copy"
                                            << "Ctrl+C"
                                            << "C" << false << false;
        QTest::newRow("column line") << "Ne|xt &one\tF2"
                                     << "Next &one"
                                     << "F2"
                                     << "O" << true << false;
        QTest::newRow("doubled bar is literal") << "A||B"
                                                << "A|B"
                                                << ""
                                                << "" << false << false;
        QTest::newRow("column without line") << "^Right"
                                             << "Right"
                                             << ""
                                             << "" << false << true;
        QTest::newRow("ampersand last") << "Fish &"
                                        << "Fish &"
                                        << ""
                                        << "" << false << false;
        QTest::newRow("doubled ampersand") << "R&&D"
                                           << "R&&D"
                                           << ""
                                           << "&" << false << false;
    }
    void parse()
    {
        QFETCH(QString, text);
        MenuItem item;
        // The third argument is false here. The paint tests pass true only for the text "-".
        ParseItemCaption(item, text, false);
        QTEST(item.Caption, "caption");
        QTEST(item.ShortcutText, "shortcut");
        QTEST(item.AccessKey, "accessKey");
        QTEST(item.ColumnBreakLine, "breakLine");
        QTEST(item.ColumnBreak, "breakPlain");
    }

    void walkIsDepthFirstWithoutHiddenItems()
    {
        MenuFixture f;
        QStringList keys;
        // Indexes run from 1 to ItemCount inclusive.
        for (int n = 1; n <= f.menu.ItemCount(); ++n)
            keys << f.menu.item(n).Key;
        // Each submenu's items follow straight after its entry, and items that are not shown are
        // absent.
        QCOMPARE(keys,
                 (QStringList{"mnuFile", "mnuOpen", "mnuSave", "mnuMore", "mnuDeep", "mnuSep", "mnuExit"}));
        QCOMPARE(f.menu.item(3).ShortcutText, QStringLiteral("Ctrl+S"));
        QCOMPARE(f.menu.item(6).Caption, QStringLiteral("-"));
        QCOMPARE(f.menu.item(4).ParentMenu.data(), f.sub);
        QCOMPARE(f.menu.item(5).MenuHandle.data(), static_cast<QWidget *>(f.sub));
    }

    void keys()
    {
        MenuFixture f;
        // The caller's keys, as for indexed menu controls.
        f.menu.SubClassMenu(&f.window, false, [](const QAction *a) {
            return a->objectName() == QLatin1String("mnuExit") ? QStringLiteral("mnuNumeral(1)")
                                                               : a->objectName();
        });
        QCOMPARE(f.menu.MenuIndex(QStringLiteral("mnuNumeral(1)")), 7);
        // A string that reads as a number is taken as an index, not looked up as a key.
        QCOMPARE(f.menu.MenuIndex(QStringLiteral("3")), 3); // a number, never a name
        QCOMPARE(f.menu.MenuIndex(3), 3);
        // A successful lookup leaves no error.
        QVERIFY(!f.menu.lastError());
        // A failed lookup returns -1 and records error 9, with a source ending in ".cFlyout".
        QCOMPARE(f.menu.MenuIndex(QStringLiteral("mnuopen")), -1); // names are case-sensitive
        QVERIFY(f.menu.lastError());
        QCOMPARE(f.menu.lastError()->number, 9);
        QVERIFY(f.menu.lastError()->source.endsWith(QLatin1String(".cFlyout")));
        // 8 is one past the seven items, so it fails.
        QCOMPARE(f.menu.MenuIndex(8), -1);
        QCOMPARE(f.menu.ItemIcon(QStringLiteral("0")), 0);
        // A later successful call clears the earlier error.
        QVERIFY(!f.menu.lastError());
    }

    void byKeyMembers()
    {
        MenuFixture f;
        f.menu.setItemRadio(QStringLiteral("mnuOpen"), false);
        QVERIFY(f.menu.ItemRadio(QStringLiteral("mnuOpen")));
        f.menu.setMenuDefault(QStringLiteral("mnuOpen"), true);
        // Two items can both be default at once: setting one does not clear the other.
        f.menu.setMenuDefault(QStringLiteral("mnuSave"), true);
        QVERIFY(f.menu.MenuDefault(QStringLiteral("mnuOpen")) &&
                f.menu.MenuDefault(QStringLiteral("mnuSave")));
        // setEnabled writes to the QAction, and Enabled reads the action back, so a change made
        // straight on the action is seen.
        f.menu.setEnabled(QStringLiteral("mnuSave"), false);
        QVERIFY(!f.save->isEnabled());
        f.save->setEnabled(true);
        QVERIFY(f.menu.Enabled(QStringLiteral("mnuSave"))); // read from the action
        f.menu.setItemIcon(QStringLiteral("nothing"), 3);   // no such key: nothing changes
        QVERIFY(f.menu.lastError());
        // The replacement text is parsed like any caption, and the icon index becomes 2, but the
        // item keeps its place in the popup.
        f.menu.ReplaceItem(QStringLiteral("mnuExit"), {QStringLiteral("&Quit\tAlt+F4"), {}, {}, 2, {}, {}});
        QCOMPARE(f.menu.item(7).Caption, QStringLiteral("&Quit"));
        QCOMPARE(f.menu.item(7).IconIndex, 2);
        QCOMPARE(f.file->actions().last(), f.exit); // still last
    }

    void propertiesAndBag()
    {
        PopMenu menu;
        // The default background depends on OfficeXpStyle until a colour is set explicitly. After
        // that the set value stays.
        QCOMPARE(menu.MenuBackgroundColor(), qint32(0x80000004));
        menu.setOfficeXpStyle(true);
        QCOMPARE(menu.MenuBackgroundColor(), qint32(0x80000005));
        QCOMPARE(menu.ActiveMenuForeColor(), qint32(0x80000007));
        menu.setMenuBackgroundColor(0xFFFFFF);
        QCOMPARE(menu.MenuBackgroundColor(), 0xFFFFFF);
        platform::PropertyBag saved;
        PopMenu fresh;
        fresh.UserControl_WriteProperties(saved);
        // Only values that differ from their defaults are written, in the order OfficeXpStyle then
        // MenuBackgroundColor.
        QVERIFY(saved.isEmpty()); // defaults are not written
        menu.UserControl_WriteProperties(saved);
        QCOMPARE(saved.keys(), (QStringList{"OfficeXpStyle", "MenuBackgroundColor"}));
    }

    void switchOffRule_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("on");
        // tag is the copy number of the running program. Only the first copy switches the control
        // on. Only a command line of exactly "debugar", same case and nothing else, switches it
        // off. A false setting also switches it off.
        QTest::newRow("first copy") << "1"
                                    << "" << true << true;
        QTest::newRow("auxiliary copy") << "2"
                                        << "" << true << false;
        QTest::newRow("debugar") << "1"
                                 << "debugar" << true << false;
        QTest::newRow("Debugar stays on") << "1"
                                          << "Debugar" << true << true;
        QTest::newRow("debugar and more stays on") << "1"
                                                   << "debugar x" << true << true;
        QTest::newRow("setting off") << "1"
                                     << "" << false << false;
    }
    void switchOffRule()
    {
        QFETCH(QString, tag);
        QFETCH(QString, commandLine);
        QFETCH(bool, setting);
        MenuFixture::pinFonts();
        QMainWindow window;
        QMenu *m = window.menuBar()->addMenu(QStringLiteral("&File"));
        m->addAction(QStringLiteral("&Open"));
        PopMenu menu;
        // An empty property bag is read, so only the run context decides.
        menu.UserControl_ReadProperties({}, &window, MenuRunContext{true, tag, commandLine, setting});
        menu.SubClassMenu(&window);
        QTEST(menu.switchedOn(), "on");
        // When switched on, the control has items and gives the popup its own style. When switched
        // off, it has neither.
        QCOMPARE(menu.ItemCount() > 0, menu.switchedOn());
        QCOMPARE(m->style() != QApplication::style(), menu.switchedOn());
    }

    void itemHeightFromTheMenuFont()
    {
        MenuFixture f;
        // With the pinned font, the 22-pixel height comes from the icons rather than the text.
        QCOMPARE(f.menu.ItemHeight(), 22); // Tahoma 8.25 is 13 high: the icons decide
        QApplication::setFont(platform::tahoma(18), "QMenu");
        // RefreshMetrics picks up the larger font set for QMenu, and the height grows past 22.
        f.menu.RefreshMetrics();
        QVERIFY(f.menu.ItemHeight() > 22);
        // Pins the fonts again so later tests see Tahoma 8.25.
        MenuFixture::pinFonts();
    }
};

TALLYMOOR_TEST(MenuModelTest)
#include "tst_menumodel.moc"
