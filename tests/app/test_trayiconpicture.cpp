// The notification-area icon's picture at every density: the 96-dpi picture as it always was, the
// larger ones drawn at their own size (not the small one stretched) and whole in the area's size.
#include "app/trayicon.h"
#include "support/testregistry.h"

#include <QPainter>
#include <QSet>
#include <QtTest>

namespace
{

// The 16-pixel design as the program has always drawn it.
QImage classicPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(5, 0, 6, 4, Qt::white);
    p.setPen(Qt::gray);
    p.drawRect(5, 0, 5, 3);
    p.fillRect(1, 3, 14, 13, Qt::darkGray);
    p.fillRect(3, 5, 10, 3, Qt::darkCyan);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(3 + col * 3 - (col == 3 ? 1 : 0), 9 + row * 2, 2, 1,
                       col == 3 ? Qt::lightGray : Qt::white);
    p.end();
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage pictureAt(qreal ratio, int logicalSize)
{
    const QPixmap pixmap = app::TrayIcon::picture(0).pixmap(QSize(logicalSize, logicalSize), ratio);
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestTrayIconPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classicAt96Dpi();
    void denseScreens_data();
    void denseScreens();
};

void TestTrayIconPicture::classicAt96Dpi()
{
    QCOMPARE(pictureAt(1, 16), classicPicture());
}

void TestTrayIconPicture::denseScreens_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("area"); // the notification area's icon size in device pixels
    QTest::newRow("200 %, 24-pixel area") << 2.0 << 24;
    QTest::newRow("200 %, 32-pixel area") << 2.0 << 32;
    QTest::newRow("150 %, 24-pixel area") << 1.5 << 24;
}

// The area shows the icon in its own size, ratio x logical size: the picture fills it whole, in
// the design's colours only (every edge on a whole pixel, nothing smeared), and at twice 16 pixels
// it is the 16-pixel design with each pixel a block of 2 x 2.
void TestTrayIconPicture::denseScreens()
{
    QFETCH(qreal, ratio);
    QFETCH(int, area);
    const QImage picture = pictureAt(ratio, qRound(area / ratio));
    QCOMPARE(picture.size(), QSize(area, area));
    const QImage classic = classicPicture();
    QSet<QRgb> colours;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            colours.insert(classic.pixel(x, y));
    for (int y = 0; y < area; ++y)
        for (int x = 0; x < area; ++x)
            QVERIFY2(colours.contains(picture.pixel(x, y)),
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    // The bottom row and the right column hold the keypad's body, as in the small picture.
    QCOMPARE(picture.pixel(area / 2, area - 1), classic.pixel(8, 15));
    QCOMPARE(picture.pixel(qRound(15 * area / 16.0) - 1, area / 2), classic.pixel(14, 8));
    if (area == 32)
        for (int y = 0; y < area; ++y)
            for (int x = 0; x < area; ++x)
                QCOMPARE(picture.pixel(x, y), classic.pixel(x / 2, y / 2));
}

TALLYMOOR_TEST(TestTrayIconPicture)
#include "test_trayiconpicture.moc"
