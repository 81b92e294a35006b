/*
 * Tests for the calculator's state handling: that LimpaTudo resets the displays, entry, counter
 * and undo history but keeps the tape and LastOperand; that ConvertTimeValue turns seconds into
 * h:m:s and back in each locale; that SelectEntry restores the entry limit without cutting longer
 * text; and that assigning unchanged tape text fires no handler. Each test builds its own Rig, so
 * no state carries over between tests.
 */
#include "calculator/timevalue.h"
#include "rig.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using calctest::forLocale;
using calctest::Rig;

class TestCalculatorState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limpaTudo_data();
    void limpaTudo();
    void convertTimeValue_data();
    void convertTimeValue();
    void selectEntryKeepsLongerText();
    void assigningTheSameTextRunsNoHandler();
};

// Each locale gets each of the three number modes; numeral mode shows a bare "0", the others
// "0.00", converted to the locale by forLocale.
void TestCalculatorState::limpaTudo_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("numberMode");
    QTest::addColumn<QString>("zero");
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"floating "_s + loc)) << loc << 0 << u"0.00"_s;
        QTest::newRow(qPrintable(u"fixed "_s + loc)) << loc << 1 << u"0.00"_s;
        QTest::newRow(qPrintable(u"numeral "_s + loc)) << loc << 2 << u"0"_s;
    }
}

void TestCalculatorState::limpaTudo()
{
    QFETCH(QString, locale);
    QFETCH(int, numberMode);
    QFETCH(QString, zero);
    Rig rig(locale);
    rig.calc->mnuNumeral_Click(numberMode);
    // "{UNDO}" after "4" leaves redo enabled (checked next), so the reset is seen clearing a
    // non-empty history.
    rig.keys(u"12+3*4{UNDO}5"_s);
    QVERIFY(rig.s().menus.redoEnabled());
    // Snapshots taken before the reset, because LimpaTudo must leave both unchanged.
    const QString tape = rig.s().tape.text();
    const QString lastOperand = rig.s().vars.LastOperand;

    rig.calc->LimpaTudo();

    const auto &s = rig.s();
    QCOMPARE(s.display.text(), forLocale(zero, rig.locale));
    QCOMPARE(s.total.text(), forLocale(zero, rig.locale));
    QCOMPARE(s.counter.text(), u"000"_s);
    QCOMPARE(s.timeDisplay.text(), u"00:00:00"_s);
    QCOMPARE(s.pending, u"+"_s);
    QCOMPARE(s.entry.text(), u"0"_s);
    // The whole "0" is selected, so the next digit typed replaces it.
    QCOMPARE(s.entry.selStart(), 0);
    QCOMPARE(s.entry.selLength(), 1);
    QCOMPARE(s.entry.maxLength(), 12);
    QVERIFY(!s.menus.undoEnabled());
    QVERIFY(!s.menus.redoEnabled());
    QVERIFY(s.undo.UndoTotals.isEmpty() && s.undo.RedoNumbers.isEmpty());
    QCOMPARE(s.tape.text(), tape);
    QCOMPARE(s.vars.LastOperand, lastOperand);
}

void TestCalculatorState::convertTimeValue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    struct Case {
        const char *name;
        QString input, output;
    };
    // Inputs are written in en_US notation and rewritten per locale below; outputs hold no
    // separators. For example, 1:30:45 is 3600 + 1800 + 45 = 5445, and 3599.6 rounds to 3600,
    // which is 01:00:00. Unreadable input gives an empty string, but a leading "-" survives.
    const Case cases[] = {
        {"time to seconds", u"1:30:45"_s, u"5445"_s},
        {"seconds to time", u"5445"_s, u"01:30:45"_s},
        {"negative seconds", u"-90"_s, u"-00:01:30"_s},
        {"negative time", u"-00:01:30"_s, u"-90"_s},
        {"hundred hours", u"360000"_s, u"100:00:00"_s},
        {"zero", u"0"_s, u"00:00:00"_s},
        {"seconds rounded up", u"90.6"_s, u"00:01:31"_s},
        {"rounding carries into the hour", u"3599.6"_s, u"01:00:00"_s},
        {"rounding down", u"3599.4"_s, u"00:59:59"_s},
        {"grouped seconds", u"5,445.00"_s, u"01:30:45"_s},
        {"grouped hours", u"1,000:00:00"_s, u"3600000"_s},
        {"not a number", u"abc"_s, u""_s},
        {"sign of no number", u"-x"_s, u"-"_s},
        {"seconds not digits", u"1:30:4x"_s, u""_s},
    };
    for (const QString &loc : calctest::Locales) {
        const auto l = platform::Locale::fromName(loc);
        for (const Case &c : cases)
            QTest::newRow(qPrintable(QString::fromLatin1(c.name) + u" "_s + loc))
                << loc << forLocale(c.input, l) << c.output;
    }
}

void TestCalculatorState::convertTimeValue()
{
    QFETCH(QString, locale);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(calculator::ConvertTimeValue(input, platform::Locale::fromName(locale)), output);
}

void TestCalculatorState::selectEntryKeepsLongerText()
{
    Rig rig(u"pt_BR"_s);
    auto &entry = rig.s().entry;
    entry.setMaxLength(22);
    entry.setText(u"12345678901234567890"_s);
    // SelectEntry sets the limit back to 12 but keeps all 20 characters and selects them all.
    rig.calc->SelectEntry();
    QCOMPARE(entry.maxLength(), 12);
    QCOMPARE(entry.text(), u"12345678901234567890"_s);
    QCOMPARE(entry.selLength(), 20);
    // Past the limit nothing more can be typed at the end; a typed digit replaces the selection.
    entry.setSelStart(200);
    QVERIFY(!entry.typeChar(u'5'));
    entry.setSelStart(0);
    entry.setSelLength(200);
    QVERIFY(entry.typeChar(u'5'));
    QCOMPARE(entry.text(), u"5"_s);
}

void TestCalculatorState::assigningTheSameTextRunsNoHandler()
{
    Rig rig(u"en_US"_s);
    int tapeChanges = 0;
    // Counts every endEdited signal; typing "5+" must add exactly one tape change.
    rig.s().tape.endEdited.connect([&](qsizetype, const QString &) { ++tapeChanges; });
    rig.keys(u"5+"_s);
    QCOMPARE(tapeChanges, 1);
    const QString display = rig.display();
    rig.keys(u"%"_s); // the zero exit assigns "0" to an entry that already is "0"
    QCOMPARE(rig.display(), display);
    QCOMPARE(rig.display(), u"5.00"_s);
    // Replacing the tape end with the text it already holds must not signal, so the count stays at
    // 1.
    rig.s().tape.replaceEnd(4, u" +\r\n"_s); // the same operator again
    QCOMPARE(tapeChanges, 1);
}

TALLYMOOR_TEST(TestCalculatorState)
#include "test_state.moc"
