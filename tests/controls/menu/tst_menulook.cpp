// The owner-drawn menus as the user sees them: items renamed at run time, submenu arrows, captions
// drawn as the program's other texts are, and the menu bar as one band.
#include "menufixture.h"
#include "support/testregistry.h"

#include <QTest>

using namespace controls;

namespace
{

QImage shot(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class MenuLookTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void renamedItemIsDrawnWithItsNewText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("open");
        QTest::newRow("closed popup") << "mnuOpen"
                                      << "Sound Alarm at 14:30:00 hs." << false;
        QTest::newRow("open popup") << "mnuOpen"
                                    << "Sound Alarm at 14:30:00 hs." << true;
        QTest::newRow("shortcut dropped") << "mnuSave"
                                          << "&Store" << false;
        QTest::newRow("submenu entry") << "mnuMore"
                                       << "Number Display &Format" << false;
    }
    void renamedItemIsDrawnWithItsNewText()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, open);
        MenuFixture renamed;
        if (open) {
            renamed.file->popup(QPoint(10, 10));
            QVERIFY(QTest::qWaitForWindowExposed(renamed.file));
        }
        const auto actionOf = [&key](MenuFixture &f) { return f.window.findChild<QAction *>(key); };
        actionOf(renamed)->setText(text);
        // The same menu taken over after the change.
        MenuFixture fresh;
        actionOf(fresh)->setText(text);
        fresh.menu.SubClassMenu(&fresh.window);

        const MenuItem &item = renamed.menu.item(renamed.menu.MenuIndex(key));
        const MenuItem &expected = fresh.menu.item(fresh.menu.MenuIndex(key));
        QCOMPARE(item.Caption, expected.Caption);
        QCOMPARE(item.ShortcutText, expected.ShortcutText);
        QCOMPARE(item.AccessKey, expected.AccessKey);
        if (open)
            fresh.file->resize(fresh.file->sizeHint());
        QCOMPARE(renamed.file->size(), fresh.file->size());
        QVERIFY(shot(renamed.file) == shot(fresh.file));
        renamed.file->hide();
    }

    void captionGivenByTheCallerStaysWhenOnlyTheCheckChanges()
    {
        MenuFixture f;
        f.open->setCheckable(true);
        PopMenu::Replacement given;
        given.caption = QStringLiteral("&Given");
        f.menu.ReplaceItem(QStringLiteral("mnuOpen"), given);
        f.open->setChecked(true);
        QCOMPARE(f.menu.item(f.menu.MenuIndex(QStringLiteral("mnuOpen"))).Caption, QStringLiteral("&Given"));
        f.open->setText(QStringLiteral("&Renamed"));
        QCOMPARE(f.menu.item(f.menu.MenuIndex(QStringLiteral("mnuOpen"))).Caption,
                 QStringLiteral("&Renamed"));
    }
};

TALLYMOOR_TEST(MenuLookTest)
#include "tst_menulook.moc"
