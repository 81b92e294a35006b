// The calculator window's menu icons: its image list restored from the window's stored data.
#include "mainwindow/menuimages.h"
#include "platform/imagelist.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QTest>

class MenuIconsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
};

TALLYMOOR_TEST(MenuIconsTest)
#include "test_menuicons.moc"
