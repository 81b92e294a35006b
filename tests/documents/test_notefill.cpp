/*
 * Tests the promissory note's number and due-date helpers under the pt_BR locale. nextNoteNumber
 * takes the stored number text and gives the next number to show. dueDateFields turns typed text
 * into a day, a month name, a year and the date in words followed by the filler, or gives nothing
 * for text that is no date. The due-date cases pass a scripted dialog fake and check that no
 * dialog appears.
 */
#include "documents/notefill.h"
#include "support/fakes.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace documents;

class TestNoteFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextNumber_data();
    void nextNumber();
    void dueDate_data();
    void dueDate();
    void textThatIsNoDate();

private:
    // Every call gets this locale, so "12,5" is read with the decimal comma and the month names
    // and words come out in Portuguese.
    const platform::Locale m_pt = platform::Locale::fromName(QStringLiteral("pt_BR"));
};

void TestNoteFill::nextNumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The rows expect at least five digits with zero padding. "99999" grows to six digits, and
    // blanks around " 7 " are ignored.
    QTest::newRow("fresh settings") << "0"
                                    << "00001";
    QTest::newRow("zero-padded") << "00041"
                                 << "00042";
    QTest::newRow("past five digits") << "99999"
                                      << "100000";
    QTest::newRow("blanks around") << " 7 "
                                   << "00008";
    // "12,5" is read as twelve and a half, and the row expects 00014.
    QTest::newRow("fraction rounds") << "12,5"
                                     << "00014";
    // The sign stays in front of the padding: -3 + 1 = -2 shows as "-00002".
    QTest::newRow("negative") << "-3"
                              << "-00002";
    // Text that is not a number comes back unchanged, and so does the empty string.
    QTest::newRow("not a number") << "ABC"
                                  << "ABC";
    QTest::newRow("empty") << ""
                           << "";
}

void TestNoteFill::nextNumber()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(nextNoteNumber(stored, m_pt), shown);
}

void TestNoteFill::dueDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("words");
    // The first of the month reads "PRIMEIRO DIA" rather than a count of days.
    QTest::newRow("first of the month") << "01/03/2027"
                                        << "01"
                                        << "março"
                                        << "2027"
                                        << "PRIMEIRO DIA DO MÊS DE MARÇO DO ANO DE DOIS MIL E VINTE E SETE ";
    QTest::newRow("other day")
        << "24/02/2027"
        << "24"
        << "fevereiro"
        << "2027"
        << "VINTE E QUATRO DIAS DO MÊS DE FEVEREIRO DO ANO DE DOIS MIL E VINTE E SETE ";
    // "2/12" has no year, so 2026 comes from the date passed as today, and the day is padded to
    // "02".
    QTest::newRow("day two, year from today")
        << "2/12"
        << "02"
        << "dezembro"
        << "2026"
        << "DOIS DIAS DO MÊS DE DEZEMBRO DO ANO DE DOIS MIL E VINTE E SEIS ";
}

void TestNoteFill::dueDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, words);
    tmtest::ScriptedDialogs dialogs;
    // The fixed today of 14 December 2026 keeps the row without a year independent of the clock.
    const auto fields = dueDateFields(typed, m_pt, dialogs, QDate(2026, 12, 14));
    QVERIFY(fields);
    QCOMPARE(fields->day, day);
    QCOMPARE(fields->month, month);
    QCOMPARE(fields->year, year);
    // Each row's words end in a blank, and the filler follows directly after it.
    QCOMPARE(fields->words, words + dueDateFiller());
    QCOMPARE(dialogs.shown.size(), 0);

    // 45 characters with 23 asterisks, starting and ending with one, leaves 22 other characters
    // between them.
    const QString filler = dueDateFiller();
    QCOMPARE(filler.size(), 45);
    QCOMPARE(filler.count(QLatin1Char('*')), 23);
    QVERIFY(filler.startsWith(QLatin1Char('*')) && filler.endsWith(QLatin1Char('*')));
}

// None of these texts gives fields: 31 February does not exist, "amanhã" is a word, and the last
// one is empty. None of them raises a dialog either.
void TestNoteFill::textThatIsNoDate()
{
    tmtest::ScriptedDialogs dialogs;
    for (const char *typed : {"31/02/2027", "amanhã", ""})
        QVERIFY2(!dueDateFields(QString::fromUtf8(typed), m_pt, dialogs), typed);
    QCOMPARE(dialogs.shown.size(), 0);
}

TALLYMOOR_TEST(TestNoteFill)
#include "test_notefill.moc"
