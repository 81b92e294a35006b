// The period block that the date window leaves on the tape when it closes.
#include "daterig.h"
#include "support/testregistry.h"
#include "tools/dates/periodblock.h"

#include <QtTest>

using dates::Field;
using datetest::Rig;

namespace
{
// A run of n blanks, used to build the indents of the expected lines.
QString blanks(int n)
{
    return QString(n, u' ');
}
const QString kEnd = QStringLiteral("\r\n");
// The two date lines come final date first, each indented nine blanks and closed by "-" and "="
// respectively.
const QString kDates =
    blanks(9) + QStringLiteral("[01/01/2005] - \r\n") + blanks(9) + QStringLiteral("[01/01/2004] = \r\n");
const QString kSeparator = QStringLiteral(" =========================\r\n");
} // namespace

class TestPeriodBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void writtenOnlyForTheLastResult_data();
    void writtenOnlyForTheLastResult();
};

// Language 2 gives English labels and 1 Portuguese; Spanish, 3, gets the same Portuguese lines.
void TestPeriodBlock::lines_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QStringList>("pieces");
    // Each unit line is 24 characters before CRLF, its number ending at the 23rd: 14 blanks plus "
    // years: 1 " make 24, and the seven-digit days value leaves room for only 9 blanks.
    const QString years1 = blanks(14) + QStringLiteral(" years: 1 ") + kEnd;
    QTest::newRow("one year") << 2 << "1|0|0|0" << QStringList{kDates, years1, kSeparator};
    QTest::newRow("every unit") << 2 << "1|2|3|4"
                                << QStringList{kDates,
                                               years1,
                                               blanks(13) + QStringLiteral(" months: 2 ") + kEnd,
                                               blanks(12) + QStringLiteral("   weeks: 3 ") + kEnd,
                                               blanks(15) + QStringLiteral(" days: 4 ") + kEnd,
                                               kSeparator};
    const QStringList portuguese{kDates,
                                 blanks(14) + QStringLiteral("  anos: 1 ") + kEnd,
                                 blanks(13) + QStringLiteral("  meses: 2 ") + kEnd,
                                 blanks(12) + QStringLiteral(" semanas: 3 ") + kEnd,
                                 blanks(15) + QStringLiteral(" dias: 4 ") + kEnd,
                                 kSeparator};
    QTest::newRow("Portuguese") << 1 << "1|2|3|4" << portuguese;
    QTest::newRow("Spanish as Portuguese") << 3 << "1|2|3|4" << portuguese;
    QTest::newRow("wide numbers keep column 23")
        << 2 << "0|11|0|1234567"
        << QStringList{kDates, blanks(12) + QStringLiteral(" months: 11 ") + kEnd,
                       blanks(9) + QStringLiteral(" days: 1234567 ") + kEnd, kSeparator};
    // A period of zeros or of empty boxes writes no block at all, not even the date lines.
    QTest::newRow("zero period") << 2 << "0|0|0|0" << QStringList{};
    QTest::newRow("empty period") << 2 << "|||" << QStringList{};
}

void TestPeriodBlock::lines()
{
    QFETCH(int, language);
    QFETCH(QString, period);
    QFETCH(QStringList, pieces);
    // The period text always holds three bars, so the split gives the four parts read below.
    const QStringList p = period.split(u'|');
    const auto block = dates::periodBlock(QStringLiteral("01/01/2005"), QStringLiteral("01/01/2004"),
                                          {p[0], p[1], p[2], p[3]}, language);
    QCOMPARE(QStringList(block.begin(), block.end()), pieces);
    // Only the unit lines are checked for width; the first piece is the date lines and the last
    // the separator.
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i)
        QCOMPARE(pieces[i].size(), 24 + 2);
}

// Each row sets the boxes, optionally calculates with a button, runs follow-up steps and says
// whether unloading writes the block.
void TestPeriodBlock::writtenOnlyForTheLastResult_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("button"); // -1: no calculation
    // Steps after the calculation: "field:keys" separated by ";", "field:=text" pastes, "field:" only
    // moves the focus.
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("written");
    // clang-format off
    QTest::newRow("calculated") << "01/01/2004" << "01/01/2005" << "|||" << 0 << "" << true;
    // Moving the focus across boxes without typing keeps the result standing.
    QTest::newRow("calculated, focus moved on") << "01/01/2004" << "01/01/2005" << "|||" << 0 << "1:;3:;0:" << true;
    // Equal dates give a zero period, which writes nothing, whichever button computes it.
    QTest::newRow("equal dates") << "01/01/2004" << "01/01/2004" << "|||" << 0 << "" << false;
    QTest::newRow("days button, equal dates") << "01/01/2004" << "01/01/2004" << "|||" << 3 << "" << false;
    QTest::newRow("period never calculated") << "01/01/2004" << "" << "|3||" << -1 << "" << false;
    // Any change to a date after calculating, by key, paste or Backspace, means the result no
    // longer stands.
    QTest::newRow("date typed after") << "01/01/2004" << "01/01/2005" << "|||" << 0 << "1:0" << false;
    QTest::newRow("backspace in the initial date") << "01/01/2004" << "01/01/2005" << "|||" << 0
        << "0:{END}{BS}" << false;
    QTest::newRow("paste into the initial date") << "01/01/2004" << "01/01/2005" << "|||" << 0
        << "0:=02" << false;
    QTest::newRow("today into an emptied initial date") << "01/01/2004" << "01/01/2005" << "|||" << 0
        << "0:{BS}" << false;
    QTest::newRow("today into the final date on entering") << "01/01/2004" << "01/01/2005" << "|||" << 0
        << "1:{BS};3:;1:" << false;
    // A calculation from these values that yields no result, and a final date before the initial
    // one, write nothing.
    QTest::newRow("failed calculation") << "01/03/9995" << "" << "4|10||6" << 4 << "" << false;
    QTest::newRow("earlier final date") << "01/01/2005" << "01/01/2004" << "|||" << 0 << "" << false;
    // clang-format on
}

void TestPeriodBlock::writtenOnlyForTheLastResult()
{
    QFETCH(QString, initial);
    QFETCH(QString, final);
    QFETCH(QString, period);
    QFETCH(int, button);
    QFETCH(QString, after);
    QFETCH(bool, written);

    Rig rig(QStringLiteral("pt_BR"));
    dates::DateForm &f = *rig.form;
    f.txtData[0].setText(initial);
    f.txtData[1].setText(final);
    const QStringList p = period.split(u'|');
    f.txtAnos.setText(p[0]);
    f.txtMeses.setText(p[1]);
    f.txtSemanas.setText(p[2]);
    f.txtDias.setText(p[3]);
    // A negative button skips the calculation, leaving only what was typed.
    if (button >= 0)
        f.cmdCalcula_Click(button);
    // Each step is a field index before the colon and keys after it; keys starting with = are
    // pasted, and empty keys only move the focus.
    for (const QString &step : after.split(u';', Qt::SkipEmptyParts)) {
        const QString keys = step.section(u':', 1);
        f.setFocus(Field(step.section(u':', 0, 0).toInt()));
        if (keys.startsWith(u'='))
            f.paste(keys.mid(1));
        else
            rig.keys(keys);
    }
    rig.dialogs.shown.clear();

    // Unloading returns the block; when it is written, the final date box is also left as the
    // empty mask.
    const auto block = f.Form_Unload();
    if (written) {
        QCOMPARE(QStringList(block.begin(), block.end()),
                 (QStringList{kDates, blanks(14) + QStringLiteral(" years: 1 ") + kEnd, kSeparator}));
        QCOMPARE(f.txtData[1].text(), QStringLiteral("__/__/____"));
    } else {
        QVERIFY(block.empty());
    }
}

TALLYMOOR_TEST(TestPeriodBlock)
#include "test_periodblock.moc"
