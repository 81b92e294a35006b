// The tray menu's look: taken over by the window's menu control at the end of every translation,
// unless the copy, the command line or the setting keeps it plain.
#include "app/frmsystray.h"
#include "app/globals.h"
#include "app/messages.h"
#include "controls/menu/menustyle.h"
#include "platform/settings.h"
#include "support/menudensity.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace app;

namespace
{

// A tray window of a usual start, its menu drawn by the menu control.
struct StyledTray {
    // The directory must come before settings because members are built in declaration order and
    // the settings file path is taken from it; environment likewise must exist before tray, which
    // receives it.
    QTemporaryDir dir;
    platform::SettingsStore settings{dir.filePath(QStringLiteral("Tallym.ini"))};
    Globals globals;
    MessageCatalogue catalogue;
    frmSysTray::Environment environment{quietEnvironment()};
    frmSysTray tray{globals, settings, catalogue, environment, QString()};

    StyledTray()
    {
        // Empty command line and a fixed true last flag, so this tray is always styled whatever
        // the settings file holds; styling() passes the real command line and setting in the same
        // places.
        tray.PopMenu1.UserControl_ReadProperties(trayMenuProperties(), tray.mnu0(),
                                                 {true, tray.Tag(), QString(), true});
        // The menu control takes over the look only during translation, so this call must follow
        // ReadProperties.
        tray.fTraduzir();
    }
    static frmSysTray::Environment quietEnvironment()
    {
        frmSysTray::Environment environment;
        // No tray is reported and quit does nothing, so nothing the tray window does can end the
        // test run.
        environment.trayAvailable = [] { return false; };
        environment.quit = [] {};
        return environment;
    }
};

} // namespace

class TestTrayMenuStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The command-line match is case-sensitive: only lowercase "debugar" keeps the menu plain,
    // while "Debugar" is styled like a usual start.
    void styling_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("menuXp");
        QTest::addColumn<bool>("styled");
        QTest::newRow("usual start") << ""
                                     << "True" << true;
        QTest::newRow("debugar") << "debugar"
                                 << "True" << false;
        QTest::newRow("Debugar is another word") << "Debugar"
                                                 << "True" << true;
        QTest::newRow("MenuXP False") << ""
                                      << "False" << false;
    }
    void styling()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, menuXp);
        QFETCH(bool, styled);
        QTemporaryDir dir;
        platform::SettingsStore settings(dir.filePath(QStringLiteral("Tallym.ini")));
        // Written before the tray is built so that controls::menuXpSetting reads this row's value
        // below.
        settings.save(QStringLiteral("Configura"), QStringLiteral("MenuXP"), menuXp);
        Globals globals;
        MessageCatalogue catalogue;
        frmSysTray::Environment environment;
        environment.trayAvailable = [] { return false; };
        environment.quit = [] {};
        frmSysTray tray(globals, settings, catalogue, environment, commandLine);
        tray.PopMenu1.UserControl_ReadProperties(
            trayMenuProperties(), tray.mnu0(),
            {true, tray.Tag(), commandLine, controls::menuXpSetting(settings)});
        tray.fTraduzir();

        // Styled means the menu's QStyle is a controls::MenuStyle; otherwise it keeps the
        // application style.
        QCOMPARE(qobject_cast<controls::MenuStyle *>(tray.mnu0()->style()) != nullptr, styled);
        controls::PopMenu &menu = tray.PopMenu1;
        QCOMPARE(menu.MenuDefault(QStringLiteral("mnuSystray")), styled);
        if (!styled)
            return;
        // Expected image-list index for each item key; the menu must hand out exactly these
        // indices once styled.
        const std::pair<const char *, int> icons[] = {
            {"mnuSystray", 0},  {"mnuUtil", 2},   {"mnuAlarme", 3}, {"mnuDesligar", 4},
            {"mnuProteger", 5}, {"mnuAtalho", 6}, {"mnuSair", 8}};
        for (const auto &[key, index] : icons)
            QCOMPARE(menu.ItemIcon(QLatin1String(key)), index);
        // The submenu behind the third action of the tray menu must carry the style too, not only
        // the top menu.
        QVERIFY(qobject_cast<controls::MenuStyle *>(tray.mnu0()->actions().at(2)->menu()->style()));
        // The icons are restored when the menu first draws one: an item is drawn with its icon.
        const auto drawn = [&menu] {
            // One item tall and 160 pixels wide, enough to hold the item's icon and the start of
            // its caption.
            QImage picture(160, menu.ItemHeight(), QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            menu.paint(painter, menu.MenuIndex(QStringLiteral("mnuSair")), {}, picture.rect());
            return picture;
        };
        const QImage withIcon = drawn();
        // An empty icon source clears the images, so the same item must now draw differently; the
        // next translation must restore them so the picture matches the first one pixel for pixel.
        menu.setImageList(controls::PopMenu::IconSource());
        QVERIFY(drawn() != withIcon);
        tray.fTraduzir();
        QCOMPARE(drawn(), withIcon);

        // The condition is tested at every translation: switched off now, the menu is plain again.
        settings.save(QStringLiteral("Configura"), QStringLiteral("MenuXP"), QStringLiteral("False"));
        // With MenuXP now False, the same translation call hands the menu back to the application
        // style and leaves the control with no items.
        tray.fTraduzir();
        QCOMPARE(tray.mnu0()->style(), QApplication::style());
        QCOMPARE(menu.ItemCount(), 0);
    }

    // The tray menu's icons on a dense screen: the icons' own detail (tmtest::verifyDenseIconDetail).
    void iconsDrawnForTheScreensDensity_data() { tmtest::addDenseRatioRows(); }
    void iconsDrawnForTheScreensDensity()
    {
        QFETCH(qreal, ratio);
        StyledTray styled;
        tmtest::verifyDenseIconDetail(styled.tray.PopMenu1, QStringLiteral("mnuSair"), ratio);
    }

    void armedCaptionIsDrawn()
    {
        StyledTray styled;
        frmSysTray &tray = styled.tray;
        // The QMenu showing the alarm item is the first object associated with the mnuAlarme
        // action.
        auto *popup = qobject_cast<QMenu *>(tray.mnuAlarme->associatedObjects().first());
        QVERIFY(popup);
        // Grabbed before the text changes so the later grab proves the new caption is actually
        // repainted.
        const QImage before = popup->grab().toImage();
        // What arming the alarm does to the item's text.
        const QString armed = QStringLiteral("Sound Alarm at 14:30:00 hs.");
        tray.mnuAlarme->setText(armed);
        controls::PopMenu &menu = tray.PopMenu1;
        // Setting the action's text must reach the control's own item caption, which is what the
        // control draws.
        QCOMPARE(menu.item(menu.MenuIndex(QStringLiteral("mnuAlarme"))).Caption, armed);
        QVERIFY(popup->grab().toImage() != before);
    }
};

TALLYMOOR_TEST(TestTrayMenuStyle)
#include "test_traymenustyle.moc"
