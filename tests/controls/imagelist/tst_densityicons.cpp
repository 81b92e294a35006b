// A window's icons with their dense drawings: the 96-dpi drawing as the window's list holds it, the
// dense one for a screen of more device pixels, and the dense store left alone until one is drawn.
#include "controls/imagelist/densityicons.h"
#include "iconfixture.h"
#include "support/testregistry.h"

#include <QPainter>
#include <QTest>

using namespace controls;
using namespace imagelisttest;

class TestDensityIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void denseDrawingOnlyWhenDrawnLarger();
};

// Drawn at its own size (a 96-dpi screen), an icon is the base list's picture and the dense store
// is never restored; at twice the density it is the dense list's picture, restored then.
void TestDensityIcons::denseDrawingOnlyWhenDrawnLarger()
{
    const auto base = listWithKeys({u"a"_qs, u"b"_qs});
    rkonImageList denseList;
    denseList.IconSizeX(32);
    denseList.IconSizeY(32);
    QVERIFY(denseList.Create());
    for (int seed = 11; seed <= 12; ++seed)
        QVERIFY(denseList.AddFromHandle(testPicture(32, 32, seed), ImageIcon));
    QByteArray store;
    QVERIFY(denseList.SaveToBytes(store).ok);

    const DensityIcons icons([&base]() -> const rkonImageList & { return *base; }, store);
    QVERIFY(icons.icon(3).isNull());
    const QIcon second = icons.icon(2);
    QCOMPARE(second.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    const auto argb = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32); };
    QCOMPARE(argb(second.pixmap(QSize(16, 16), 1.0).toImage()), argb(base->image(2)));
    QImage plain(16, 16, QImage::Format_ARGB32);
    plain.fill(Qt::transparent);
    {
        QPainter painter(&plain);
        second.paint(&painter, plain.rect());
    }
    QVERIFY(!icons.denseRestored());

    QImage dense = second.pixmap(QSize(16, 16), 2.0).toImage();
    QVERIFY(icons.denseRestored());
    QCOMPARE(dense.size(), QSize(32, 32));
    QCOMPARE(dense.devicePixelRatio(), 2.0);
    dense.setDevicePixelRatio(1);
    QCOMPARE(argb(dense), argb(denseList.image(2)));
}

TALLYMOOR_TEST(TestDensityIcons)
#include "tst_densityicons.moc"
