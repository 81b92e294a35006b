// The calculator window's menu icons: its image list restored from the window's stored data.
#include "mainwindow/frmcalcula.h"
#include "mainwindow/menuimages.h"
#include "mainwindow/popmenuskin.h"
#include "platform/imagelist.h"
#include "support/menudensity.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QTest>

// Opens the real calculator window through the rig and checks the icons behind its menus.
class MenuIconsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The list holds 44 images of 16×16, numbered from 1. The menu wrapper counts the same 44 but
    // indexes them from 0, so icon 43 exists and 44 is null. Closing the window frees the list's
    // handle, and opening it again builds all 44 once more.
    void everyLoadRestoresTheFortyFourIcons()
    {
        mwtest::WindowRig rig;
        const controls::rkonImageList &image1 = rig.open().image1();
        QCOMPARE(image1.ImageCount(), 44);
        const platform::ImageListHandle first = image1.hIml();
        QVERIFY(platform::ImageList::fromHandle(first));
        for (int n = 1; n <= 44; ++n)
            QCOMPARE(image1.image(n).size(), QSize(16, 16));

        const mainwindow::ImageListMenuImages menuImages(image1);
        QCOMPARE(menuImages.count(), 44);
        QVERIFY(!menuImages.icon(43).isNull());
        QVERIFY(menuImages.icon(44).isNull());

        rig.close();
        QVERIFY(!platform::ImageList::fromHandle(first));
        QCOMPARE(rig.open().image1().ImageCount(), 44);
    }

    // A dense screen shows the icons' own detail (tmtest::verifyDenseIconDetail).
    void iconsDrawnForTheScreensDensity_data() { tmtest::addDenseRatioRows(); }
    void iconsDrawnForTheScreensDensity()
    {
        QFETCH(qreal, ratio);
        mwtest::WindowRig rig;
        // The skin must be set on the rig before open() so the window uses it; mnuOutra is
        // expected to carry icon index 1.
        mainwindow::PopMenuSkin skin([] { return controls::MenuRunContext{}; });
        rig.skin = &skin;
        rig.open();
        controls::PopMenu &menu = skin.control();
        const QString key = QStringLiteral("mnuOutra");
        QCOMPARE(menu.ItemIcon(key), 1);
        tmtest::verifyDenseIconDetail(menu, key, ratio);
    }
};

TALLYMOOR_TEST(MenuIconsTest)
#include "test_menuicons.moc"
