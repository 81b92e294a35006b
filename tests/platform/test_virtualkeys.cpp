/*
 * Checks the number platform::virtualKeyCode returns for a Qt key code and a flag saying whether
 * the key sits on the keypad. codes_data lays out one row per case, and codes runs once for each
 * row, fetching its three columns and comparing the result.
 */
#include "platform/virtualkeys.h"
#include "support/testregistry.h"

#include <QTest>

class TestVirtualKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codes_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("code");
        QTest::newRow("letter") << int(Qt::Key_C) << false << 67;
        QTest::newRow("digit") << int(Qt::Key_7) << false << 55;
        // The keypad flag changes the answer for the same Qt key: Key_7 gives 55 above and 103
        // here, and Key_Plus gives 107 from the keypad but 187 from the main keys.
        QTest::newRow("keypad digit") << int(Qt::Key_7) << true << 103;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << true << 107;
        QTest::newRow("main plus") << int(Qt::Key_Plus) << false << 187;
        QTest::newRow("keypad comma") << int(Qt::Key_Comma) << true << 110;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true << 13;
        QTest::newRow("keypad home") << int(Qt::Key_Home) << true << 36;
        QTest::newRow("keypad left") << int(Qt::Key_Left) << true << 37;
        QTest::newRow("keypad delete") << int(Qt::Key_Delete) << true << 46;
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << 27;
        QTest::newRow("F3") << int(Qt::Key_F3) << false << 114;
        QTest::newRow("NumLock") << int(Qt::Key_NumLock) << false << 144;
        QTest::newRow("C cedilla") << int(Qt::Key_Ccedilla) << false << 199;
        QTest::newRow("unknown") << int(Qt::Key_VolumeUp) << false << 0;
    }
    void codes()
    {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(int, code);
        QCOMPARE(platform::virtualKeyCode(qtKey, keypad), code);
    }
};

TALLYMOOR_TEST(TestVirtualKeys)
#include "test_virtualkeys.moc"
