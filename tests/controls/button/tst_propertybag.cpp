// The property bag and the flat button's stored properties.
#include "buttonfixture.h"
#include "controls/button/storedbuttons.h"
#include "platform/propertybag.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QTest>

using controls::XPButton;
using platform::PropertyBag;

// Covers the bag's own key handling and typed reads, then how XPButton writes, loads and announces
// its stored properties.
class PropertyBagTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysIgnoreCaseAndKeepTheirPlace()
    {
        PropertyBag bag;
        bag.write(QStringLiteral("TX"), QStringLiteral("a"));
        bag.write(QStringLiteral("ENAB"), true);
        // Writing an existing key in another case replaces the value but keeps the first spelling
        // and its place in keys().
        bag.write(QStringLiteral("tx"), QStringLiteral("b"));
        QCOMPARE(bag.keys(), QStringList({"TX", "ENAB"}));
        QCOMPARE(bag.readText(QStringLiteral("Tx")), QStringLiteral("b"));
        QVERIFY(bag.contains(QStringLiteral("enab")));
        // Only the whole key: a shorter or longer one is another key.
        QVERIFY(!bag.contains(QStringLiteral("T")));
        QVERIFY(!bag.contains(QStringLiteral("TXT")));
        // Case is ignored beyond ASCII too: the key is found as "ação" and removed as "Ação".
        bag.write(QStringLiteral("AÇÃO"), 1);
        QVERIFY(bag.contains(QStringLiteral("ação")));
        bag.remove(QStringLiteral("Ação"));
        bag.remove(QStringLiteral("eNaB"));
        QCOMPARE(bag.keys(), QStringList({"TX"}));
        // A missing key reads as the fallback given.
        QCOMPARE(bag.readText(QStringLiteral("missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    }

    void typedReads_data()
    {
        // asLong is readLong with fallback 7; asBool is 0 or 1 for readBool, or -1 when readBool
        // returns whatever fallback it is handed.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("asLong"); // with fallback 7
        QTest::addColumn<int>("asBool"); // -1 fallback taken
        QTest::newRow("int") << QVariant(42) << 42 << 1;
        QTest::newRow("zero") << QVariant(0) << 0 << 0;
        // System colours above 0x7FFFFFFF come back as the same bits in a signed int.
        QTest::newRow("system colour as unsigned") << QVariant(0x8000000Fu) << int(0x8000000F) << 1;
        QTest::newRow("system colour as 64-bit") << QVariant(qint64(0x8000000F)) << int(0x8000000F) << 1;
        // Text of the form &H...& is read as hexadecimal, trailing & included.
        QTest::newRow("hex text") << QVariant(QStringLiteral("&H8000000F&")) << int(0x8000000F) << 1;
        // Surrounding blanks are trimmed before the decimal read.
        QTest::newRow("decimal text") << QVariant(QStringLiteral(" 16777215 ")) << 0xFFFFFF << 1;
        // "true" is no number, so readLong falls back to 7, while readBool reads it as true.
        QTest::newRow("True text") << QVariant(QStringLiteral("true")) << 7 << 1;
        QTest::newRow("False text") << QVariant(QStringLiteral("False")) << 7 << 0;
        // A stored true reads as the integer -1.
        QTest::newRow("bool") << QVariant(true) << -1 << 1;
        // 2 to the 40th does not fit 32 bits, so both reads fall back.
        QTest::newRow("too big") << QVariant(qint64(1) << 40) << 7 << -1;
        QTest::newRow("garbage") << QVariant(QStringLiteral("blue")) << 7 << -1;
    }
    void typedReads()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, asLong);
        QFETCH(int, asBool);
        // The key is stored as "K" and read as "k".
        const PropertyBag bag{{QStringLiteral("K"), stored}};
        QCOMPARE(bag.readLong(QStringLiteral("k"), 7), asLong);
        if (asBool < 0) {
            // Both fallbacks are tried, so the result must be the fallback itself each time.
            QCOMPARE(bag.readBool(QStringLiteral("k"), true), true);
            QCOMPARE(bag.readBool(QStringLiteral("k"), false), false);
        } else {
            // The fallback is always the opposite of the expected result, so a pass shows the
            // stored value was used.
            QCOMPARE(bag.readBool(QStringLiteral("k"), asBool == 0), asBool == 1);
        }
    }

    void buttonWritesEveryKeyInOrder()
    {
        XPButton button;
        PropertyBag bag;
        button.writeProperties(bag);
        const QStringList order{"TX",   "ENAB",  "FONT", "FOCUSR", "BCOL", "BCOLO", "FCOL",  "FCOLO",
                                "MCOL", "UMCOL", "SOFT", "PICPOS", "FX",   "HAND",  "CHECK", "VALUE"};
        // A default button writes all 16 keys in this fixed order.
        QCOMPARE(bag.keys(), order);
        // A new instance: the control's own defaults.
        QCOMPARE(bag.readText(QStringLiteral("TX")), QStringLiteral("XPButton1"));
        QCOMPARE(bag.readLong(QStringLiteral("BCOL"), 0), 0xFFFFFF);
        QCOMPARE(bag.readLong(QStringLiteral("FCOLO"), 0), 0xFF0000);
        QCOMPARE(bag.readLong(QStringLiteral("MCOL"), 0), 0xC0C0C0);
        QCOMPARE(bag.readBool(QStringLiteral("HAND"), false), true);
        QCOMPARE(bag.read(QStringLiteral("FONT")).value<QFont>().family(), QStringLiteral("Verdana"));

        // With pictures, they sit between MCOL and UMCOL.
        QImage pic(4, 4, QImage::Format_RGB32);
        pic.fill(Qt::red);
        button.setPictureNormal(pic);
        button.setPictureOver(pic);
        PropertyBag withPictures;
        button.writeProperties(withPictures);
        // mid(8, 4) takes indices 8 to 11: once pictures are set their two keys sit there, pushing
        // UMCOL from index 9 to 11.
        QCOMPARE(withPictures.keys().mid(8, 4), QStringList({"MCOL", "PICN", "PICH", "UMCOL"}));
    }

    void storedInstanceRoundTrips()
    {
        auto bag = buttontest::keypadBag(QStringLiteral("&5"), 0x0000FF, true);
        bag.write(QStringLiteral("enab"), false);
        bag.write(QStringLiteral("value"), true);
        bag.write(QStringLiteral("picpos"), 3);
        std::unique_ptr<XPButton> button(XPButton::fromProperties(bag));
        QCOMPARE(button->caption(), QStringLiteral("&5"));
        // The character after & becomes the access key.
        QCOMPARE(button->accessKey(), QChar(QLatin1Char('5')));
        QVERIFY(!button->buttonEnabled());
        // ENAB false clears only the button's own enabled flag.
        QVERIFY(button->isEnabled()); // the widget itself is left alone
        QCOMPARE(button->foreColor(), 0x0000FFu);
        QCOMPARE(button->fontName(), QStringLiteral("Tahoma"));
        QCOMPARE(button->fontSize(), qint16(8));
        QVERIFY(button->checkBoxBehaviour());
        QVERIFY(button->value());
        QCOMPARE(button->picturePosition(), 3);
        QCOMPARE(button->specialEffect(), 1);

        PropertyBag out;
        button->writeProperties(out);
        // A new instance writes true here, a loaded one false.
        QCOMPARE(out.readBool(QStringLiteral("HAND"), true), false); // only a new instance has it
        std::unique_ptr<XPButton> copy(XPButton::fromProperties(out));
        PropertyBag again;
        copy->writeProperties(again);
        // out came from a loaded button; loading it once more and writing again must give an equal
        // bag.
        QCOMPARE(again, out);
    }

    void storedButtonsOfTheProgram()
    {
        std::unique_ptr<XPButton> print(
            XPButton::fromProperties(controls::commandButtonBag(QStringLiteral("&Imprimir"), true, false)));
        QVERIFY(print->fontBold());
        // Bold shows both as the flag and as the font's weight.
        QCOMPARE(print->buttonFont().weight(), QFont::Bold);
        QVERIFY(!print->buttonEnabled());
        QCOMPARE(print->foreColor(), 0u);
        QCOMPARE(print->maskColor(), 0xC0C0C0u);
        // The access key comes back lower case: "&Imprimir" gives 'i', not 'I'.
        QCOMPARE(print->accessKey(), QChar(QLatin1Char('i')));
        std::unique_ptr<XPButton> plus(
            XPButton::fromProperties(controls::operatorKeyBag(QStringLiteral("+"))));
        QCOMPARE(plus->foreOver(), 0x0000FFu);
        QCOMPARE(plus->maskColor(), 0xE0E0E0u);
        QCOMPARE(plus->specialEffect(), 1);
        QVERIFY(!plus->checkBoxBehaviour());
        std::unique_ptr<XPButton> comma(
            XPButton::fromProperties(controls::keypadKeyBag(QStringLiteral(","), true)));
        QVERIFY(comma->checkBoxBehaviour());
        QCOMPARE(comma->foreColor(), 0xFF0000u);
        QCOMPARE(comma->fontSize(), qint16(8));
    }

    void missingKeysReadAsDefaults()
    {
        // An empty bag, so every property takes its read fallback.
        std::unique_ptr<XPButton> button(XPButton::fromProperties(PropertyBag()));
        QCOMPARE(button->caption(), QString());
        QVERIFY(button->buttonEnabled());
        QVERIFY(button->showFocusRect());
        // 0xC0C0C0 here, where a new instance writes 0xFFFFFF.
        QCOMPARE(button->backColor(), 0xC0C0C0u); // the button face of the desktop scheme
        QCOMPARE(button->backOver(), 0xC0C0C0u);
        QCOMPARE(button->foreColor(), 0u);
        QCOMPARE(button->foreOver(), 0u);
        QCOMPARE(button->maskColor(), 0xC0C0C0u);
        QVERIFY(button->useMaskColor());
        QVERIFY(!button->softBevel());
        QVERIFY(!button->checkBoxBehaviour());
        QVERIFY(!button->value());
        QVERIFY(button->pictureNormal().isNull());

        // BCOLO and FCOLO missing: the colours just read for BCOL and FCOL.
        const PropertyBag partial{{QStringLiteral("bcol"), 0x80C0FF}, {QStringLiteral("fcol"), 0x8000000D}};
        button.reset(XPButton::fromProperties(partial));
        // With BCOLO missing, the back-over colour takes BCOL's 0x80C0FF.
        QCOMPARE(button->backOver(), 0x80C0FFu);
        // The stored value stays untranslated as 0x8000000D; derivedColors translates it to
        // 0x800000.
        QCOMPARE(button->foreOver(), 0x8000000Du);
        QCOMPARE(button->derivedColors().fore, 0x800000u);
    }

    void changesAreAnnounced()
    {
        XPButton button;
        QSignalSpy spy(&button, &XPButton::propertyChanged);
        // Each setter below except the two font ones emits propertyChanged once, with its key as
        // first argument.
        button.setCaption(QStringLiteral("x"));
        button.setValue(true);
        button.setBackColor(0x123456);
        // Setting the back-over colour to the value it already holds still announces BCOLO.
        button.setBackOver(0x123456);
        button.setButtonEnabled(false);
        button.setPicturePosition(2);
        button.setFontBold(true); // the font's own parts announce nothing
        button.setFontSize(10);
        QStringList keys;
        for (const auto &args : spy)
            keys << args.at(0).toString();
        QCOMPARE(keys, QStringList({"TX", "VALUE", "BCOL", "BCOLO", "ENAB", "PICPOS"}));
        // Run time: BackColor leaves BackOver alone.
        button.setBackColor(0xFFFFFF);
        QCOMPARE(button.backOver(), 0x123456u);
        // The font setters took effect although they announced nothing.
        QCOMPARE(button.fontSize(), qint16(10));
        QVERIFY(button.fontBold());
    }
};

TALLYMOOR_TEST(PropertyBagTest)
#include "tst_propertybag.moc"
