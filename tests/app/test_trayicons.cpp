// The tray window's menu icons: its image list restored from the window's stored data.
#include "app/frmsystray.h"
#include "app/globals.h"
#include "app/messages.h"
#include "platform/imagelist.h"
#include "platform/settings.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>

// Builds the tray window with a temporary settings file and runtime folder, with no system tray
// reported, and checks that its image list holds nine images, has a valid handle, and carries no
// keys.
class TrayIconsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theNineIconsComeWithTheWindow()
    {
        QTemporaryDir dir;
        app::Globals globals;
        platform::SettingsStore settings(dir.filePath(QStringLiteral("Tallym.ini")));
        app::MessageCatalogue catalogue;
        app::frmSysTray::Environment environment;
        environment.locale = platform::Locale::fromName(QStringLiteral("en_US"));
        environment.runtimeFolder = dir.path();
        environment.trayAvailable = [] { return false; };
        environment.quit = [] {};
        app::frmSysTray tray(globals, settings, catalogue, environment, QString());
        QCOMPARE(tray.image1().ImageCount(), 9);
        QVERIFY(platform::ImageList::fromHandle(tray.image1().hIml()));
        // Items are numbered 1 to 9 here, and each key must be empty.
        for (int n = 1; n <= 9; ++n)
            QVERIFY(tray.image1().ItemKey(n).isEmpty());
    }
};

TALLYMOOR_TEST(TrayIconsTest)
#include "test_trayicons.moc"
