// The four colour schemes, the scheme a load picks from the stored `Cor`, and the flag picture.
#include "mainwindow/colorschemes.h"
#include "platform/locale.h"
#include "support/testregistry.h"

#include <QPalette>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mainwindow;

// Checks the four colour schemes that colourScheme() returns, field by field. It also checks how
// schemeForStoredCor() picks a scheme from the stored Cor text and a Windows language number, and
// which scheme a first start gets from the desktop's locale name. Colours are integers with red in
// the low byte, which toQColor() turns into QColor order, and imgUSA() is checked pixel by pixel.
// The tests share no state and can run in any order.
class TestColorSchemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemes_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<uint>("window");
        QTest::addColumn<uint>("frame");
        QTest::addColumn<uint>("tapeBack");
        QTest::addColumn<int>("tapeFore"); // -1: left as it is
        QTest::addColumn<uint>("keys");
        QTest::addColumn<uint>("labels");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("cor");
        // Colours here are in the scheme's own byte order, red low and blue high, so the standard
        // tape foreground 0xFF0000 is blue, as colours() shows. The standard scheme is the only
        // row that sets a tape foreground.
        QTest::newRow("standard") << 1 << 0x8000000Fu << 0x8000000Fu << 0xFFFFFFu << 0xFF0000 << 0xFFFFFFu
                                  << 0xFFFFC0u << false << u"1"_s;
        QTest::newRow("usa") << 2 << 0xFFFFFFu << 0x0000FFu << 0xFFFFFFu << -1 << 0x80C0FFu << 0xFFFFC0u
                             << true << u"2"_s;
        QTest::newRow("green") << 3 << 0x00FFFFu << 0xC0FFC0u << 0xC0FFC0u << -1 << 0xFFFF80u << 0x80FF80u
                               << false << u"3"_s;
        QTest::newRow("pink") << 4 << 0xFFC0FFu << 0xFF80FFu << 0xC0FFFFu << -1 << 0x80C0FFu << 0xFFFFFFu
                              << false << u"4"_s;
    }
    void schemes()
    {
        QFETCH(int, number);
        const ColourScheme &s = colourScheme(number);
        QCOMPARE(s.number, number);
        QTEST(uint(s.window), "window");
        QTEST(uint(s.keypadFrame), "frame");
        QTEST(uint(s.tapeBack), "tapeBack");
        // tapeFore is optional; an empty one is compared as -1 so that every row can share one int
        // column.
        QTEST(s.tapeFore ? int(*s.tapeFore) : -1, "tapeFore");
        QTEST(uint(s.operatorKeys), "keys");
        QTEST(uint(s.displayLabels), "labels");
        QTEST(s.showFlag, "flag");
        QTEST(QString::fromLatin1(s.cor), "cor");
    }

    void numberOutsideTheRangeIsStandard()
    {
        // Numbers below 1 or above 4 give the standard scheme rather than failing.
        QCOMPARE(colourScheme(0).number, 1);
        QCOMPARE(colourScheme(5).number, 1);
    }

    void storedCor_data()
    {
        QTest::addColumn<QString>("cor");
        QTest::addColumn<int>("langId");
        QTest::addColumn<int>("scheme");
        // A stored number from 1 to 4 wins over the language: the US English (1033) and Brazilian
        // Portuguese (1046) rows give the same scheme.
        for (int n = 1; n <= 4; ++n) {
            QTest::addRow("%d us", n) << QString::number(n) << 1033 << n;
            QTest::addRow("%d br", n) << QString::number(n) << 1046 << n;
        }
        // An empty, out-of-range or zero Cor falls back to the language's default: USA (2) for
        // 1033, and standard (1) for every other id tried here.
        QTest::newRow("empty us") << QString() << 1033 << 2;
        QTest::newRow("empty br") << QString() << 1046 << 1;
        QTest::newRow("empty uk") << QString() << 2057 << 1;
        QTest::newRow("7 us") << u"7"_s << 1033 << 2;
        QTest::newRow("7 es") << u"7"_s << 3082 << 1;
        QTest::newRow("0 default us") << u"0"_s << 1033 << 2;
        QTest::newRow("0 default br") << u"0"_s << 1046 << 1;
        // A leading blank or zero is not read as 3: both rows give 1, the Brazilian default.
        QTest::newRow("blank around 3") << u" 3"_s << 1046 << 1;
        QTest::newRow("03") << u"03"_s << 1046 << 1;
    }
    void storedCor()
    {
        QFETCH(QString, cor);
        QFETCH(int, langId);
        QTEST(schemeForStoredCor(cor, quint16(langId)), "scheme");
    }

    // The first start's scheme for the desktop's locale: USA for US English only.
    void firstStartByLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("scheme");
        QTest::newRow("en_US") << u"en_US"_s << 2;
        for (const char *name : {"en_IN", "en_GB", "en_AU", "C", "pt_BR", "de_DE", "ar_EG", "xx_YY"})
            QTest::newRow(name) << QString::fromLatin1(name) << 1;
    }
    void firstStartByLocale()
    {
        QFETCH(QString, locale);
        // platform::Locale::fromName turns the name into a language id, so this goes through the
        // same fallback as an empty stored Cor; names such as C and xx_YY also end at 1.
        QTEST(schemeForStoredCor(QString(), platform::Locale::fromName(locale).langId), "scheme");
    }

    void colours()
    {
        // toQColor swaps the low and high bytes, so 0x0000FF is red and 0x80C0FF becomes red 255,
        // green 192 and blue 128.
        QCOMPARE(toQColor(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(toQColor(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(toQColor(0x80C0FF), QColor(255, 192, 128));
        // Without a palette the button face is the classic grey; with one, the palette's.
        QCOMPARE(toQColor(kButtonFace), QColor(192, 192, 192));
        QPalette palette;
        palette.setColor(QPalette::Button, QColor(10, 20, 30));
        QCOMPARE(toQColor(kButtonFace, &palette), QColor(10, 20, 30));
        // A plain colour ignores the palette: 0xFFFFC0 still gives (192, 255, 255).
        QCOMPARE(toQColor(0xFFFFC0, &palette), QColor(192, 255, 255));
    }

    void flagPicture()
    {
        const QImage image = imgUSA();
        QCOMPARE(image.size(), QSize(16, 16));
        const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
        const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
        const auto at = [&](int col, int row) { return image.pixel(col, row); };
        // Rows 0 to 2 and 14 to 15 are fully transparent, so the flag is a band 11 rows high with
        // a black frame on rows 3 and 13 and on columns 0 and 15.
        for (int col = 0; col < 16; ++col) {
            for (int row : {0, 1, 2, 14, 15})
                QCOMPARE(qAlpha(at(col, row)), 0);
            QCOMPARE(at(col, 3), black);
            QCOMPARE(at(col, 13), black);
        }
        for (int row = 4; row <= 12; ++row) {
            QCOMPARE(at(0, row), black);
            QCOMPARE(at(15, row), black);
        }
        // The field: row 4 starts blue at column 1 and alternates.
        QCOMPARE(at(1, 4), blue);
        QCOMPARE(at(2, 4), white);
        QCOMPARE(at(1, 5), white);
        QCOMPARE(at(7, 8), blue);
        QCOMPARE(at(6, 8), white);
        int bluePixels = 0;
        // The field is a checkerboard over columns 1 to 7 and rows 4 to 8; counting its blue
        // pixels catches a pattern with too many or too few of them beyond the few points sampled
        // above.
        for (int row = 4; row <= 8; ++row)
            for (int col = 1; col <= 7; ++col)
                bluePixels += at(col, row) == blue;
        QCOMPARE(bluePixels, 18); // 4, 3, 4, 3, 4 in rows 4 to 8
        // Beside the field and below it, the stripes.
        for (int col = 8; col <= 14; ++col) {
            QCOMPARE(at(col, 4), white);
            QCOMPARE(at(col, 5), red);
            QCOMPARE(at(col, 8), white);
        }
        // Rows 9 to 12 run the full width inside the frame; rows 6 and 7 beside the field are not
        // checked.
        for (int col = 1; col <= 14; ++col) {
            QCOMPARE(at(col, 9), red);
            QCOMPARE(at(col, 10), white);
            QCOMPARE(at(col, 11), red);
            QCOMPARE(at(col, 12), white);
        }
    }
};

TALLYMOOR_TEST(TestColorSchemes)
#include "test_colorschemes.moc"
