// Layout arithmetic, stored options, key codes and key notes, without a window.
#include "mainwindow/keynotes.h"
#include "mainwindow/layout.h"
#include "mainwindow/storedoptions.h"
#include "platform/settings.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mainwindow;

// Runs the layout, option, key and note functions on plain values with no window; the fixed en_US
// locale is handed to every text-reading call, so each row's expected number is checked against
// one locale.
class TestLayoutLogic : public QObject
{
    Q_OBJECT
    const platform::Locale en = platform::Locale::fromName(u"en_US"_s);

private Q_SLOTS:
    // Enlarging multiplies by 1.6 and restoring by 0.625, and 1.6 × 0.625 = 1, so positions come
    // back. Traced: width 3262.5 × 1.6 = 5220 and 5220 × 0.625 = 3262.5; frame height 1785 × 1.6 =
    // 2856; key font 8 → 12.8 → 13, then 13 → 8.125 → 8. The tape font follows a different rule on
    // the way back: 14.9 × 0.625 − 0.5 = 8.8125, not the start value.
    void enlargeThenRestoreComesBack()
    {
        LayoutModel l;
        // A default-built model is the reference for the positions and sizes after the round trip.
        const LayoutModel start;
        scaleLayout(l, true, l.tapeFont);
        QCOMPARE(l.windowWidth, 5220.0f);
        QCOMPARE(l.keyFont[0], 13);
        QCOMPARE(l.tapeFont, 14.9f);
        QCOMPARE(l.frame.height, 2856.0f);
        scaleLayout(l, false, l.tapeFont);
        QCOMPARE(l.windowWidth, 3262.5f);
        QCOMPARE(l.keyFont[0], 8);
        QCOMPARE(l.tapeFont, 14.9f * 0.625f - 0.5f);
        // Each key is compared within 0.01, since the float products of 1.6 and 0.625 need not
        // return bit for bit.
        for (std::size_t i = 0; i < l.keys.size(); ++i) {
            QVERIFY(qAbs(l.keys[i].left - start.keys[i].left) < 0.01f);
            QVERIFY(qAbs(l.keys[i].height - start.keys[i].height) < 0.01f);
        }
        QVERIFY(qAbs(l.visor[0].width - start.visor[0].width) < 0.01f);
    }

    // Halves go to the even neighbour: 5 × 0.5 = 2.5 gives 2, not 3. Values that are not halves
    // round to the nearest integer: 12.8 gives 13 and 8.125 gives 8.
    void keyFontsRoundHalvesToEven()
    {
        QCOMPARE(scaledKeyFont(8, 1.6), 13);
        QCOMPARE(scaledKeyFont(13, 0.625), 8);
        QCOMPARE(scaledKeyFont(5, 0.5), 2);
    }

    void stackingUnderTheTape()
    {
        // With the flag set, the tape gives up 2155: the 370 of the unset case plus the 1785
        // passed in. The label sits 60 below the tape's bottom (2155 − 2095), and the frame starts
        // 1765 up, 20 lower than 1785 would place it.
        const Stacking s = stackLayout(3990, 315, 1785, true, 1545);
        QCOMPARE(s.tapeHeight, 3990.0f - 2155);
        QCOMPARE(s.labelTop, 3990.0f - 2095);
        QCOMPARE(s.frameTop, 3990.0f - 1765);
        QCOMPARE(stackLayout(3990, 315, 1785, false, 0).tapeHeight, 3990.0f - 370);
        // Too short for the display row and the keypad: the tape keeps its height.
        QCOMPARE(stackLayout(1000, 315, 1785, true, 777).tapeHeight, 777.0f);
    }

    // clampToScreen(start, 500, 1500) keeps a start only while start + 500 fits in 1500: 1000 +
    // 500 = 1500 fits, 1001 + 500 does not and gives 0. A negative start also gives 0.
    void storedGeometryClampedToTheScreen_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("result");
        QTest::newRow("inside") << 100.0 << 100.0;
        QTest::newRow("edge exactly at the screen") << 1000.0 << 1000.0;
        QTest::newRow("past the screen") << 1001.0 << 0.0;
        QTest::newRow("negative") << -15.0 << 0.0;
    }
    void storedGeometryClampedToTheScreen()
    {
        QFETCH(double, start);
        QFETCH(double, result);
        QCOMPARE(clampToScreen(start, 500, 1500), result);
    }

    // The outer frame within an area that a panel leaves (0,0 1366x728): cut to its height, and
    // moved in from whichever edge it runs past; placed only when asked.
    void frameFitsInTheArea_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<bool>("place");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("inside") << QRect(100, 50, 342, 600) << true << QRect(100, 50, 342, 600);
        QTest::newRow("bottom edge exactly at the area's")
            << QRect(0, 128, 342, 600) << true << QRect(0, 128, 342, 600);
        // 200 + 761 runs past 728, so the height is cut to 728 and the top moved to 0. In the next
        // row, where placing is off, only the cut happens and the top stays at 200.
        QTest::newRow("past the bottom") << QRect(100, 200, 342, 761) << true << QRect(100, 0, 342, 728);
        QTest::newRow("taller, not placed")
            << QRect(100, 200, 342, 761) << false << QRect(100, 200, 342, 728);
        // 1025 + 342 = 1367 is one past the 1366-wide area, so the left edge moves in by one to
        // 1024.
        QTest::newRow("past the right edge")
            << QRect(1025, 10, 342, 300) << true << QRect(1024, 10, 342, 300);
        QTest::newRow("above and left of it") << QRect(-5, -20, 214, 310) << true << QRect(0, 0, 214, 310);
        // A frame wider than the area keeps its 1400 width and is pinned to the left edge rather
        // than shrunk.
        QTest::newRow("wider than the area") << QRect(50, 0, 1400, 300) << true << QRect(0, 0, 1400, 300);
    }
    void frameFitsInTheArea()
    {
        QFETCH(QRect, outer);
        QFETCH(bool, place);
        QFETCH(QRect, fitted);
        QCOMPARE(fitInside(outer, QRect(0, 0, 1366, 728), place), fitted);
    }

    // A store in a fresh temporary directory holds nothing, so every value read is a default.
    // CalcHeight, CalcLeft2 and UltimoPath take theirs from the braced values passed in; the rest
    // come from the table.
    void optionDefaultsInTableOrder()
    {
        QTemporaryDir dir;
        platform::SettingsStore store(dir.filePath(u"Tallym.ini"_s));
        const StoredOptions o = readStoredOptions(store, {4500, 12000, u"/opt/tm/"_s}, en);
        QCOMPARE(optionTable().front().key, "Idiomas2");
        QCOMPARE(optionTable().back().key, "UltimoPath");
        QCOMPARE(o.Idiomas2, u"0"_s);
        QCOMPARE(o.Formato, u"0"_s);
        QCOMPARE(o.CalcHeight, u"4500"_s);
        QCOMPARE(o.CalcLeft2, u"12000"_s);
        QCOMPARE(o.Sons, u"3"_s);
        QCOMPARE(o.Visivel, u"True"_s);
        QCOMPARE(o.Oculte, u"False"_s);
        QCOMPARE(o.Porta, u"LPT1"_s);
        QCOMPARE(o.UltimoArq, u"Tallymoor.txt"_s);
        QCOMPARE(o.UltimoPath, u"/opt/tm/"_s);
        // A value saved in the Configura section beats the default. The second read passes no
        // defaults at all and still gets the stored "1".
        store.save(Configura, u"Sons"_s, u"1"_s);
        QCOMPARE(readStoredOptions(store, {}, en).Sons, u"1"_s);
    }

    // formatIndex gives 0 for anything outside the rows it accepts ("3", "128", text).
    // instrumentNumber returns an empty optional for anything other than a whole number from 0 to
    // 127; -1 marks that case here.
    void formatAndInstrumentConvertOnlyWholeNumbersInRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("instrument"); // -1: does not convert
        QTest::newRow("zero") << u"0"_s << 0 << 0;
        QTest::newRow("two") << u"2"_s << 2 << 2;
        QTest::newRow("three") << u"3"_s << 0 << 3;
        QTest::newRow("127") << u"127"_s << 0 << 127;
        QTest::newRow("128") << u"128"_s << 0 << -1;
        QTest::newRow("negative") << u"-1"_s << 0 << -1;
        QTest::newRow("fraction") << u"1.5"_s << 0 << -1;
        QTest::newRow("text") << u"abc"_s << 0 << -1;
    }
    void formatAndInstrumentConvertOnlyWholeNumbersInRange()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(int, instrument);
        QCOMPARE(formatIndex(text, en), format);
        QCOMPARE(instrumentNumber(text, en).value_or(-1), instrument);
    }

    // The same Qt key maps to a different code depending on the keypad flag: 0 gives 96 on the
    // keypad and 48 on the main row. Some letters share a note with a calculator key: D with Enter
    // (16), R with keypad 0 (35). Insert and main minus both give 64. Modifiers, function keys,
    // arrows and NumLock have no note.
    void keyCodesAndNotes_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("note"); // -1: silent
        QTest::newRow("A") << int(Qt::Key_A) << false << 65 << 12;
        QTest::newRow("Z") << int(Qt::Key_Z) << false << 90 << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false << 13 << 16;
        QTest::newRow("D like Enter") << int(Qt::Key_D) << false << 68 << 16;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 96 << 35;
        QTest::newRow("R like keypad 0") << int(Qt::Key_R) << false << 82 << 35;
        QTest::newRow("digit 0") << int(Qt::Key_0) << false << 48 << 62;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << true << 107 << 29;
        QTest::newRow("keypad decimal") << int(Qt::Key_Period) << true << 110 << 33;
        QTest::newRow("C cedilla") << int(Qt::Key_Ccedilla) << false << 199 << 28;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << false << 45 << 64;
        QTest::newRow("main minus") << int(Qt::Key_Minus) << false << 189 << 64;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << false << 16 << -1;
        QTest::newRow("F1") << int(Qt::Key_F1) << false << 112 << -1;
        QTest::newRow("left arrow") << int(Qt::Key_Left) << false << 37 << -1;
        QTest::newRow("NumLock") << int(Qt::Key_NumLock) << false << 144 << -1;
    }
    void keyCodesAndNotes()
    {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(int, code);
        QFETCH(int, note);
        QCOMPARE(virtualKeyCode(qtKey, keypad), code);
        QCOMPARE(noteIndexOf(code).value_or(-1), note);
    }

    void midiMessages()
    {
        // The status 0x93 goes in the low byte, the note in the second and the velocity in the
        // third. Note index 12 becomes 48 and index 0 becomes 36, so the note sent is the index
        // plus 36.
        QCOMPARE(noteMessage(12, 120), 0x93u + 48u * 256u + 120u * 65536u);
        QCOMPARE(noteMessage(0, 0), 0x93u + 36u * 256u);
        // Program change puts 0xC3 in the low byte and the program number in the second; no third
        // byte is set.
        QCOMPARE(programChange(5), 5u * 256u + 0xC3u);
    }
};

TALLYMOOR_TEST(TestLayoutLogic)
#include "test_layoutlogic.moc"
