/*
 * Checks splitWords, which splits text into two lines at a blank no further than a limit, or by
 * the given NoBlank rule when there is none, and checks the two filler strings. split requires the
 * first line to be a prefix of the text and the second to be all the rest, so no character is
 * lost, added or moved.
 */
#include "documents/wordlines.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace documents;

class TestWordLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void split_data();
    void split();
    void fillers();
};

namespace
{
// A text of `size` letters with blanks at the given 1-based places.
QString textWithBlanks(int size, std::initializer_list<int> blanks)
{
    QString t(size, QLatin1Char('X'));
    for (int b : blanks)
        t[b - 1] = QLatin1Char(' ');
    return t;
}
} // namespace

void TestWordLines::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("firstLength"); // line 2 is the rest
    const int cut = int(NoBlank::CutAtLimit);
    const int whole = int(NoBlank::WholeOnSecondLine);
    QTest::newRow("short") << QString(30, QLatin1Char('A')) << 69 << cut << 30;
    QTest::newRow("exactly the limit") << QString(69, QLatin1Char('A')) << 69 << cut << 69;
    QTest::newRow("word across the limit") << textWithBlanks(80, {10, 66, 72}) << 69 << cut << 66;
    QTest::newRow("blank at the limit") << textWithBlanks(80, {10, 69}) << 69 << cut << 69;
    QTest::newRow("word ending at the limit") << textWithBlanks(80, {10, 60, 70}) << 69 << cut << 60;
    // The first blank, at 75, is past the limit, so CutAtLimit cuts the word at 69.
    QTest::newRow("no blank: cut at the limit") << textWithBlanks(104, {75}) << 69 << cut << 69;
    QTest::newRow("no blank: all on line 2") << textWithBlanks(104, {75}) << 63 << whole << 0;
    QTest::newRow("note limit") << textWithBlanks(70, {40, 63}) << 63 << whole << 63;
    // Empty text gives two empty lines.
    QTest::newRow("empty") << QString() << 69 << cut << 0;
}

void TestWordLines::split()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(int, rule);
    QFETCH(int, firstLength);
    const WordLines lines = splitWords(text, limit, NoBlank(rule));
    QCOMPARE(lines.first, text.left(firstLength));
    QCOMPARE(lines.second, text.mid(firstLength));
}

void TestWordLines::fillers()
{
    // The first filler is 69 characters long, the same as the limit 69 in the split rows.
    QCOMPARE(firstLineFiller().size(), 69);
    QVERIFY(firstLineFiller().startsWith(QLatin1String("* *")) &&
            firstLineFiller().endsWith(QLatin1String(" *")));
    QCOMPARE(secondLineFiller().size(), 74);
    QVERIFY(secondLineFiller().startsWith(QLatin1String(" *")));
    // Exactly 35 of its 69 characters are asterisks.
    QCOMPARE(firstLineFiller().count(QLatin1Char('*')), 35);
}

TALLYMOOR_TEST(TestWordLines)
#include "test_wordlines.moc"
