// The pictures of the interest and rule-of-three windows draw their marks in bold: the mark wholly
// covers clearly more pixels than the same mark in the regular weight.
#include "platform/fonts.h"
#include "support/testregistry.h"
#include "tools/finance/juropictures.h"
#include "tools/finance/regrapictures.h"

#include <QPainter>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace
{

// Pixels wholly of the colour, within `radius` of the picture's centre (the mark's place, clear of
// any frame drawn in the same colour).
int coveredBy(const QImage &image, QColor colour, int radius)
{
    const QPoint centre(image.width() / 2, image.height() / 2);
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((QPoint(x, y) - centre).manhattanLength() <= radius && image.pixel(x, y) == colour.rgb())
                ++covered;
    return covered;
}

} // namespace

class TestFinancePictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // As the windows do before they draw anything.
    void initTestCase() { platform::loadWindowFonts(); }
    void marksAreBold_data()
    {
        QTest::addColumn<std::function<QImage()>>("picture");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QColor>("ground");
        QTest::newRow("interest: per cent")
            << std::function<QImage()>(tools::finance::juroPicture) << u"%"_s << QRect(14, 0, 18, 20) << 18
            << QColor(0, 0x80, 0) << 32 << QColor(Qt::transparent);
        QTest::newRow("rule of three: window icon")
            << std::function<QImage()>(tools::finance::regraWindowIcon) << u"3"_s << QRect(0, 0, 32, 32) << 20
            << QColor(Qt::black) << 12 << QColor(Qt::white);
        QTest::newRow("rule of three: question")
            << std::function<QImage()>(tools::finance::regraQuestionPicture) << u"?"_s << QRect(0, 0, 32, 32)
            << 28 << QColor(0xE0, 0, 0) << 32 << QColor(Qt::transparent);
    }
    void marksAreBold()
    {
        QFETCH(std::function<QImage()>, picture);
        QFETCH(QString, mark);
        QFETCH(QRect, place);
        QFETCH(int, pixels);
        QFETCH(QColor, colour);
        QFETCH(int, radius);
        QFETCH(QColor, ground);
        const QImage shown = picture();
        QImage regular(shown.size(), QImage::Format_ARGB32_Premultiplied);
        regular.fill(ground);
        QPainter p(&regular);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(platform::tahomaPixels(pixels, false));
        p.setPen(colour);
        p.drawText(place, Qt::AlignCenter, mark);
        p.end();
        const int bold = coveredBy(shown, colour, radius), thin = coveredBy(regular, colour, radius);
        QVERIFY2(bold > thin * 3 / 2, qPrintable(u"shown %1, regular %2"_s.arg(bold).arg(thin)));
    }
};

TALLYMOOR_TEST(TestFinancePictures)
#include "test_financepictures.moc"
