// The icon stores compiled into the program, each window's 16 x 16 icons and their 32 x 32
// drawings: whole image list files in the stored form.
#include "controls/imagelist/imagelistfile.h"
#include "controls/imagelist/rkonimagelist.h"
#include "resources/iconstores.h"
#include "support/testregistry.h"

#include <QTest>

class IconStoresTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stores_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("icons");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("bytesPerIcon");   // the icon stream of one icon
        QTest::addColumn<int>("calculatorIcon"); // the number of the accessories-calculator icon
        QTest::newRow("calculator") << resources::calculatorIconStore() << 44 << 16 << 1148 << 3;
        QTest::newRow("tray") << resources::trayIconStore() << 9 << 16 << 1148 << 1;
        QTest::newRow("calculator, dense") << resources::calculatorDenseIconStore() << 44 << 32 << 4412 << 3;
        QTest::newRow("tray, dense") << resources::trayDenseIconStore() << 9 << 32 << 4412 << 1;
    }
    void stores()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, icons);
        QFETCH(int, side);
        QFETCH(int, bytesPerIcon);
        QFETCH(int, calculatorIcon);
        platform::PropertyBag bag = controls::storedPropertiesOfFile(file);
        QCOMPARE(bag.readLong(QStringLiteral("Size"), 0), icons * bytesPerIcon);
        QCOMPARE(bag.readLong(QStringLiteral("Version"), 0), 0x90000);
        QCOMPARE(bag.readLong(QStringLiteral("KeyCount"), 0), icons);
        QCOMPARE(bag.readText(QStringLiteral("Keys")), QString(icons - 1, QChar(0x00FF)));

        // The window's stored properties give the list its icon size.
        bag.write(QStringLiteral("IconSizeX"), side);
        bag.write(QStringLiteral("IconSizeY"), side);
        controls::rkonImageList list;
        list.UserControl_ReadProperties(bag);
        QVERIFY(list.hIml() != 0);
        QCOMPARE(list.ImageCount(), icons);
        for (int n = 1; n <= icons; ++n) {
            const QImage icon = list.image(n);
            QCOMPARE(icon.size(), QSize(side, side));
            QVERIFY(list.ItemKey(n).isEmpty());
        }
        // The theme's picture, its clear pixels as transparent black.
        QImage picture(
            QStringLiteral(TALLYMOOR_ICON_THEME "/%1x%1/apps/accessories-calculator.png").arg(side));
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (qAlpha(picture.pixel(x, y)) == 0)
                    picture.setPixel(x, y, 0);
        QCOMPARE(list.image(calculatorIcon), picture);
        QVERIFY(list.image(calculatorIcon) != list.image(calculatorIcon + 1));
    }
};

TALLYMOOR_TEST(IconStoresTest)
#include "test_iconstores.moc"
