/*
 * Checks how typed keys build the calculator's entry text and its formatted display, for every
 * locale in calctest::Locales and each number mode picked through mnuNumeral_Click. Each test
 * builds a fresh Rig, types a key string through rig.keys (plain characters mixed with tokens in
 * braces such as {BS} and {TIME}) and compares the entry, the display, the time display or the
 * tape. Expected amounts are written once and passed through forLocale with the locale under test.
 */
#include "rig.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using calctest::forLocale;
using calctest::Rig;

class TestEntryDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void timeTyping_data();
    void timeTyping();
    void separatorAloneGetsZero();
    void decimalKeyTypesTheLocaleSymbol_data();
    void decimalKeyTypesTheLocaleSymbol();
    void longNumberAddsAsShown_data();
    void longNumberAddsAsShown();
    void displayColour_data();
    void displayColour();
    void numberFormatSwitch_data();
    void numberFormatSwitch();
};

// Columns hold the locale, the number mode given to mnuNumeral_Click (0, 1 or 2 below), the
// enterAdds option, the keys typed, and the expected entry and display.
void TestEntryDisplay::typing_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("numberMode");
    QTest::addColumn<bool>("enterAdds");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("display");
    struct Case {
        const char *name;
        int mode;
        bool enterAdds;
        QString keys, entry, display;
    };
    // In mode 1 digits fill from the cents, so 12345 shows 123.45, while a typed separator makes
    // 5. a whole 5.00. Mode 2 shows only the decimals typed, so 12. shows 12 and 1.0 keeps its
    // zero. In mode 0 thirteen typed digits keep twelve and seven decimals keep six. With
    // enterAdds, a minus typed after the digits makes the entry negative. The negative
    // sixteen-digit case formats to 21 characters and the eighteen nines to exactly 22, so both
    // show whole.
    const Case cases[] = {
        {"separator alone", 0, false, u"."_s, u"0."_s, u"0.00"_s},
        {"second separator restarts", 0, false, u"1.5."_s, u"0"_s, u"0.00"_s},
        {"backspace to empty", 0, false, u"5{BS}"_s, u"0"_s, u"0.00"_s},
        {"letters dropped", 0, false, u"5a#b"_s, u"5"_s, u"5.00"_s},
        {"floating rounds two", 0, false, u"1.5"_s, u"1.5"_s, u"1.50"_s},
        {"floating keeps typed zeros", 0, false, u"1.500"_s, u"1.500"_s, u"1.500"_s},
        {"six decimals at most", 0, false, u"1.1234567"_s, u"1.123456"_s, u"1.123456"_s},
        {"twelve digits at most", 0, false, u"1234567890123"_s, u"123456789012"_s, u"123,456,789,012.00"_s},
        {"fixed cents", 1, false, u"5"_s, u"5"_s, u"0.05"_s},
        {"fixed grouping", 1, false, u"123456"_s, u"123456"_s, u"1,234.56"_s},
        {"fixed hundreds", 1, false, u"12345"_s, u"12345"_s, u"123.45"_s},
        {"fixed negative", 1, false, u"-5"_s, u"-05"_s, u"-0.05"_s},
        {"fixed with separator", 1, false, u"5."_s, u"5."_s, u"5.00"_s},
        {"numeral trailing separator", 2, false, u"12."_s, u"12."_s, u"12"_s},
        {"numeral typed zero decimal", 2, false, u"1.0"_s, u"1.0"_s, u"1.0"_s},
        {"numeral grouping", 2, false, u"1234.5"_s, u"1234.5"_s, u"1,234.5"_s},
        // Twelve digits, the sign and six decimals format to 23 characters; 22 are shown.
        {"display never passes 22", 0, true, u"123456789012-.123456"_s, u"-123456789012.123456"_s,
         u"-123,456,789,012.12345"_s},
        // More than 15 significant digits: the hidden rounding of the decimals carries nothing over.
        {"sixteen digits keep their whole part", 0, false, u"123456789012.9996"_s, u"123456789012.9996"_s,
         u"123,456,789,012.9996"_s},
        {"eighteen nines", 0, false, u"999999999999.999999"_s, u"999999999999.999999"_s,
         u"999,999,999,999.999999"_s},
        {"numeral eighteen nines", 2, false, u"999999999999.999999"_s, u"999999999999.999999"_s,
         u"999,999,999,999.999999"_s},
        {"negative sixteen digits", 0, true, u"123456789012-.9996"_s, u"-123456789012.9996"_s,
         u"-123,456,789,012.9996"_s},
    };
    // Every case becomes one row per locale, with the locale appended so row names stay unique;
    // only the entry is localised here, and the display is localised in typing() against
    // rig.locale.
    for (const QString &loc : calctest::Locales) {
        const auto l = platform::Locale::fromName(loc);
        for (const Case &c : cases)
            QTest::newRow(qPrintable(QString::fromLatin1(c.name) + u" "_s + loc))
                << loc << c.mode << c.enterAdds << c.keys << forLocale(c.entry, l) << c.display;
    }
}

// Sets the number mode and enterAdds before LimpaTudo and the keys. It then checks the entry, the
// localised display and, on every row, that the display fits in 22 characters.
void TestEntryDisplay::typing()
{
    QFETCH(QString, locale);
    QFETCH(int, numberMode);
    QFETCH(bool, enterAdds);
    QFETCH(QString, keys);
    QFETCH(QString, entry);
    QFETCH(QString, display);
    Rig rig(locale);
    rig.calc->mnuNumeral_Click(numberMode);
    rig.s().options.enterAdds = enterAdds;
    rig.calc->LimpaTudo();
    rig.keys(keys);
    QCOMPARE(rig.s().entry.text(), entry);
    QCOMPARE(rig.display(), forLocale(display, rig.locale));
    QVERIFY(rig.display().size() <= 22);
}

// In time mode digits fill a clock from the right and the display shows total seconds: 13000 gives
// 01:30:00, 1×3600 + 30×60 = 5400, and 1234567 gives 123:45:67, 123×3600 + 45×60 + 67 = 445567,
// with the 67 seconds left as typed. A leading minus makes the time negative, and typed separators
// are dropped.
void TestEntryDisplay::timeTyping_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("display");
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"hours "_s + loc)) << loc << u"13000"_s << u"01:30:00"_s << u"5400"_s;
        QTest::newRow(qPrintable(u"seconds "_s + loc)) << loc << u"5"_s << u"00:00:05"_s << u"5"_s;
        QTest::newRow(qPrintable(u"three hour digits "_s + loc))
            << loc << u"1234567"_s << u"123:45:67"_s << u"445567"_s;
        QTest::newRow(qPrintable(u"negative "_s + loc)) << loc << u"-5"_s << u"-00:00:05"_s << u"-5"_s;
        QTest::newRow(qPrintable(u"separator ignored "_s + loc))
            << loc << u"1.5,"_s << u"00:00:15"_s << u"15"_s;
    }
}

void TestEntryDisplay::timeTyping()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(QString, time);
    QFETCH(QString, display);
    Rig rig(locale);
    rig.keys(u"{TIME}"_s + keys);
    QCOMPARE(rig.s().timeDisplay.text(), time);
    // The seconds display is compared as written, with no forLocale and no grouping, unlike the
    // number displays.
    QCOMPARE(rig.display(), display);
}

// In pt_BR a lone comma gets a zero in front, leaves the caret after the comma and lights the
// keypad's decimal key; the next digit becomes the first decimal, shown with mode 0's two places
// as 0,50.
void TestEntryDisplay::separatorAloneGetsZero()
{
    Rig rig(u"pt_BR"_s);
    rig.keys(u","_s);
    QCOMPARE(rig.s().entry.text(), u"0,"_s);
    QCOMPARE(rig.s().entry.selStart(), 2);
    QCOMPARE(rig.s().entry.maxLength(), 8);
    QVERIFY(rig.s().keypad.value(calculator::PadKey::Virgula));
    rig.keys(u"5"_s);
    QCOMPARE(rig.display(), u"0,50"_s);
}

// Four locales are each paired with both the comma key and the full stop key; in every locale
// either key types that locale's own decimal symbol.
void TestEntryDisplay::decimalKeyTypesTheLocaleSymbol_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("key");
    // ar_EG's decimal symbol is U+066B, neither "," nor ".".
    for (const char *loc : {"pt_BR", "en_US", "ar_EG", "de_CH"})
        for (const char *key : {",", "."})
            QTest::newRow(qPrintable(QString::fromLatin1(loc) + u" "_s + QString::fromLatin1(key)))
                << QString::fromLatin1(loc) << QString::fromLatin1(key);
    // An Arabic keyboard has the symbol's own key.
    QTest::newRow("ar_EG own key") << u"ar_EG"_s << u"\u066B"_s;
}

// After 12, the key and 5, the entry holds the locale's decimal symbol, the display rounds to two
// places, and + prints the amount as one tape line.
void TestEntryDisplay::decimalKeyTypesTheLocaleSymbol()
{
    QFETCH(QString, locale);
    QFETCH(QString, key);
    Rig rig(locale);
    rig.keys(u"12"_s + key);
    // The keypad's decimal key lights for every key that types the symbol.
    QVERIFY(rig.s().keypad.value(calculator::PadKey::Virgula));
    rig.keys(u"5"_s);
    QCOMPARE(rig.s().entry.text(), u"12"_s + rig.locale.decimal + u"5"_s);
    QCOMPARE(rig.display(), forLocale(u"12.50"_s, rig.locale));
    rig.keys(u"+"_s);
    QCOMPARE(rig.tapeBody(), calctest::tapeOf({u"                   12.50 +"_s}, rig.locale));
}

void TestEntryDisplay::longNumberAddsAsShown_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &loc : calctest::Locales)
        QTest::newRow(qPrintable(loc)) << loc;
}

// Adds 123456789012.9996 and 5. The tape's first line keeps all four typed decimals, while the
// total 123456789017.9996 is shown rounded to two places, carrying into 018.00.
void TestEntryDisplay::longNumberAddsAsShown()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"123456789012.9996+5="_s);
    // section keeps the first tape line, and trimmed drops the padding that right-aligns the
    // amount.
    QCOMPARE(rig.tapeBody().section(u"\r\n"_s, 0, 0).trimmed(),
             forLocale(u"123,456,789,012.9996 +"_s, rig.locale));
    QCOMPARE(rig.display(), forLocale(u"123,456,789,018.00"_s, rig.locale));
}

void TestEntryDisplay::displayColour_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &loc : calctest::Locales)
        QTest::newRow(qPrintable(loc)) << loc;
}

// A negative entry or total turns the display red and a positive total turns it blue: -5 stays red
// after +, and -5 + 9 = 4 turns blue. The time display keeps its own colour, red for -5 and blue
// again once {DEL} clears it.
void TestEntryDisplay::displayColour()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    const auto &s = rig.s();
    rig.keys(u"-5"_s);
    QCOMPARE(s.displayColour.value(), calculator::ColourRed);
    rig.keys(u"+"_s);
    QCOMPARE(s.displayColour.value(), calculator::ColourRed);
    rig.keys(u"9="_s);
    QCOMPARE(s.displayColour.value(), calculator::ColourBlue);
    rig.keys(u"{TIME}-5"_s);
    QCOMPARE(s.timeDisplayColour.value(), calculator::ColourRed);
    rig.keys(u"{DEL}"_s);
    QCOMPARE(s.timeDisplayColour.value(), calculator::ColourBlue);
}

void TestEntryDisplay::numberFormatSwitch_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &loc : calctest::Locales)
        QTest::newRow(qPrintable(loc)) << loc;
}

// Switching mode reformats the shown value at once: 1,234.00 in mode 0 becomes 1,234 in mode 2.
// The .5 typed after the operator starts a new entry, shown as 0.5, which becomes 0.50 on
// switching back to mode 0.
void TestEntryDisplay::numberFormatSwitch()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"1234+"_s);
    QCOMPARE(rig.display(), forLocale(u"1,234.00"_s, rig.locale));
    rig.calc->mnuNumeral_Click(2);
    QCOMPARE(rig.display(), forLocale(u"1,234"_s, rig.locale));
    rig.keys(u".5"_s);
    QCOMPARE(rig.display(), forLocale(u"0.5"_s, rig.locale));
    rig.calc->mnuNumeral_Click(0);
    QCOMPARE(rig.display(), forLocale(u"0.50"_s, rig.locale));
}

TALLYMOOR_TEST(TestEntryDisplay)
#include "test_entrydisplay.moc"
