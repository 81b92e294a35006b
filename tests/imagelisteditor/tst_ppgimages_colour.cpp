// The images page's transparent colour: the two options, the colour boxes and their preview, and
// picking a colour in the colour dialog.
#include "imagesrig.h"
#include "support/testregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using imagelisttest::ImagesRig;

namespace
{

QRgb previewOf(const ImagesRig &rig)
{
    return rig.page->lblColor->palette().color(QPalette::Window).rgb();
}

constexpr QRgb ButtonFace = 0xFFC0C0C0;

} // namespace

class ImagesColourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // At the start the colour is automatic: boxes read-only in grey, the preview button face, no Pick.
    void automaticAtStart()
    {
        ImagesRig rig;
        QVERIFY(rig.page->optTransparentColour[0]->isChecked());
        QCOMPARE(rig.page->transparentColour(), -1);
        QCOMPARE(previewOf(rig), ButtonFace);
        QVERIFY(!rig.page->cmdPickColour->isEnabled());
        for (QLineEdit *box : rig.page->txtRGB) {
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->palette().color(QPalette::Base).rgb(), ButtonFace);
            QCOMPARE(box->palette().color(QPalette::Text).rgb(), 0xFF808080);
        }
        QCOMPARE(rig.page->lblRGB[0]->palette().color(QPalette::WindowText).rgb(), 0xFF808080);
    }

    // "Use Colour:" with the design values shows cyan; back to automatic greys everything again.
    void useColourShowsTheBoxes()
    {
        ImagesRig rig;
        rig.page->optTransparentColour[1]->click();
        QCOMPARE(previewOf(rig), qRgb(0, 255, 255));
        QCOMPARE(rig.page->transparentColour(), 0xFFFF00);
        QVERIFY(rig.page->cmdPickColour->isEnabled());
        QVERIFY(!rig.page->txtRGB[2]->isReadOnly());
        QCOMPARE(rig.page->txtRGB[2]->palette().color(QPalette::Base).rgb(), 0xFFFFFFFF);
        QCOMPARE(rig.page->lblRGB[2]->palette().color(QPalette::WindowText).rgb(), 0xFF000000);
        rig.page->optTransparentColour[0]->click();
        QCOMPARE(previewOf(rig), ButtonFace);
        QCOMPARE(rig.page->transparentColour(), -1);
        QVERIFY(!rig.page->cmdPickColour->isEnabled());
        QVERIFY(!rig.page->Changed());
    }

    // Each box gives a component from 0 to 255: the number at its start, rounded half to even.
    void boxesGiveComponents_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<qint32>("colour");
        QTest::newRow("beyond, negative, letters") << QStringList{"300", "-5", "abc"} << 0x0000FF;
        QTest::newRow("halves to even") << QStringList{"12.5", "13.5", " 7x"} << 0x070E0C;
        QTest::newRow("magenta") << QStringList{"255", "0", "255"} << 0xFF00FF;
    }
    void boxesGiveComponents()
    {
        QFETCH(QStringList, texts);
        QFETCH(qint32, colour);
        ImagesRig rig;
        rig.page->optTransparentColour[1]->click();
        for (int i = 0; i < 3; ++i)
            rig.page->txtRGB[i]->setText(texts[i]);
        QCOMPARE(rig.page->transparentColour(), colour);
        QCOMPARE(previewOf(rig), qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    }

    // Pick opens on the shown colour with any colour and the custom part open; the choice fills the
    // boxes. Cancelling changes nothing.
    void pickFillsTheBoxes()
    {
        ImagesRig rig;
        rig.page->optTransparentColour[1]->click();
        rig.colourAnswers << std::nullopt << 0x123456;
        rig.page->cmdPickColour->click();
        QCOMPARE(rig.colourSetups.size(), 1);
        QCOMPARE(rig.colourSetups[0].color, 0xFFFF00);
        QCOMPARE(rig.colourSetups[0].flags, app::cc::RgbInit | app::cc::AnyColor | app::cc::FullOpen);
        QCOMPARE(rig.page->transparentColour(), 0xFFFF00);

        rig.page->cmdPickColour->click();
        QCOMPARE(rig.page->txtRGB[0]->text(), QStringLiteral("86"));
        QCOMPARE(rig.page->txtRGB[1]->text(), QStringLiteral("52"));
        QCOMPARE(rig.page->txtRGB[2]->text(), QStringLiteral("18"));
        QCOMPARE(rig.page->transparentColour(), 0x123456);
        QCOMPARE(previewOf(rig), qRgb(0x56, 0x34, 0x12));
    }
};

TALLYMOOR_TEST(ImagesColourTest)
#include "tst_ppgimages_colour.moc"
