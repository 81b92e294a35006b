/*
 * Exercises JuroForm, the interest form's fields and calculation, with no window. Writing to a
 * field triggers its rules at once: instalment and rate clear each other, the days field and the
 * at-once state follow each other, lostFocus reformats money fields, and pastedInsert decides
 * whether a paste is accepted or refused. cmdCalcular_Click validates the five inputs and returns
 * a CalcOutcome with a message number, icon and focus, writing instalment, rate, final amount and
 * total interest back into the fields. Rows run in pt_BR and en_US to cover both sets of symbols.
 */
#include "support/testregistry.h"
#include "tools/finance/juroform.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using tools::finance::CalcOutcome;
using tools::finance::JuroField;
using tools::finance::JuroForm;

namespace
{

// "1,234.50" written with the locale's symbols.
QString loc(const QString &enUs, const platform::Locale &l)
{
    // Turns each "," into the locale's group symbol and each "." into its decimal symbol; with
    // pt_BR, "1,234.50" becomes "1.234,50", as the pt rows expect.
    QString out;
    for (QChar c : enUs)
        out += c == u',' ? l.group : (c == u'.' ? l.decimal : QString(c));
    return out;
}

} // namespace

class TestJuroForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instalmentOrRate();
    void daysRule();
    void moneyOnLeaving_data();
    void moneyOnLeaving();
    void pastesAreNumbersOrRefused_data();
    void pastesAreNumbersOrRefused();
    void calculate_data();
    void calculate();
};

void TestJuroForm::instalmentOrRate()
{
    JuroForm f(platform::Locale::fromName(u"en_US"_s));
    f.txtJuroAp.setText(u"2"_s);
    f.txtValPrest.setText(u"0"_s); // zero empties nothing
    QCOMPARE(f.txtJuroAp.text(), u"2"_s);
    // A nonzero instalment, even written "01", clears the rate.
    f.txtValPrest.setText(u"01"_s);
    QCOMPARE(f.txtJuroAp.text(), QString());
    // A rate clears the instalment in turn.
    f.txtJuroAp.setText(u"2"_s);
    QCOMPARE(f.txtValPrest.text(), QString());
    // With calcularTag "ok" and valPrestTag "1", writing the instalment leaves the rate alone.
    f.calcularTag = u"ok"_s;
    f.valPrestTag = u"1"_s; // the solver's own writes
    f.txtValPrest.setText(u"5"_s);
    QCOMPARE(f.txtJuroAp.text(), u"2"_s);
    // Setting the tags by hand does not count as a solve.
    QVERIFY(!f.solved());
}

void TestJuroForm::daysRule()
{
    JuroForm f(platform::Locale::fromName(u"pt_BR"_s));
    QVector<bool> shown;
    f.vistaChanged.connect([&](bool v) { shown << v; });
    // Turning the at-once state on writes "0" into days.
    f.setVista(true);
    QCOMPARE(f.txtDias.text(), u"0"_s);
    // A nonzero day count turns it off.
    f.txtDias.setText(u"45"_s);
    QVERIFY(!f.vista());
    // A zero count, even "00", turns it back on.
    f.txtDias.setText(u"00"_s);
    QVERIFY(f.vista());
    QCOMPARE(f.txtDias.text(), u"0"_s); // the box's click writes "0"
    // An empty field is not zero and turns it off.
    f.txtDias.setText(QString());
    QVERIFY(!f.vista());
    f.setVista(true);
    // Turning it off again leaves the days text as it was.
    f.setVista(false); // unchecking changes nothing
    QCOMPARE(f.txtDias.text(), u"0"_s);
    // Six notifications, one for each change above, alternating on and off.
    QCOMPARE(shown, (QVector<bool>{true, false, true, false, true, false}));
}

void TestJuroForm::moneyOnLeaving_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    for (const QString &l : {u"pt_BR"_s, u"en_US"_s}) {
        const auto L = platform::Locale::fromName(l);
        // An empty initial value becomes "0,00" in both locales, while an empty instalment stays
        // empty.
        QTest::addRow("%s initial empty", qPrintable(l))
            << l << int(JuroField::ValVista) << QString() << u"0,00"_s;
        QTest::addRow("%s instalment empty", qPrintable(l))
            << l << int(JuroField::ValPrest) << QString() << QString();
        QTest::addRow("%s instalment 0", qPrintable(l)) << l << int(JuroField::ValPrest) << u"0"_s << u"0"_s;
        // Written grouped with two decimals: 1234.5 becomes "1,234.50" in en_US and "1.234,50" in
        // pt_BR.
        QTest::addRow("%s initial", qPrintable(l))
            << l << int(JuroField::ValVista) << loc(u"1234.5"_s, L) << loc(u"1,234.50"_s, L);
        QTest::addRow("%s instalment", qPrintable(l))
            << l << int(JuroField::ValPrest) << loc(u"1234.5"_s, L) << loc(u"1,234.50"_s, L);
    }
    // The field's own text edited where it wrote group symbols: they count wherever they stand before
    // the decimal symbol, which no key of the field types.
    const auto edited = [](const char *name, const char *l, JuroField f, const QString &text,
                           const QString &left) {
        QTest::newRow(name) << QString::fromLatin1(l) << int(f) << text << left;
    };
    // "1,5234.50" is read as 15234.50 and regrouped as "15,234.50".
    edited("en digit typed into a group", "en_US", JuroField::ValVista, u"1,5234.50"_s, u"15,234.50"_s);
    edited("en first digit deleted", "en_US", JuroField::ValVista, u",234.50"_s, u"234.50"_s);
    edited("en instalment edited", "en_US", JuroField::ValPrest, u"1,5234.50"_s, u"15,234.50"_s);
    // In pt_BR "1.24,50" is read as 124.50 and printed "124,50".
    edited("pt digit deleted", "pt_BR", JuroField::ValVista, u"1.24,50"_s, u"124,50"_s);
    edited("pt instalment edited", "pt_BR", JuroField::ValPrest, u"1.24,50"_s, u"124,50"_s);
    // A group symbol after the decimal symbol was not written by the field: no number.
    edited("en group after the decimal", "en_US", JuroField::ValVista, u"1,234.5,0"_s, u"0,00"_s);
}

void TestJuroForm::moneyOnLeaving()
{
    QFETCH(QString, locale);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    JuroForm f(platform::Locale::fromName(locale));
    f.field(JuroField(field)).setText(typed);
    // lostFocus on the same field stands for leaving it.
    f.lostFocus(JuroField(field));
    QCOMPARE(f.field(JuroField(field)).text(), left);
}

// A paste that leaves the field holding a number it can hold is that number; anything else is refused
// whole, never filtered into another number.
void TestJuroForm::pastesAreNumbersOrRefused_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selected"); // characters at the start that the paste replaces
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept"); // "refused": the field stays as it was
    const QString refused = u"refused"_s;
    const auto row = [](const char *name, const char *locale, JuroField f, const QString &before,
                        int selected, const QString &pasted, const QString &kept) {
        QTest::newRow(name) << QString::fromLatin1(locale) << int(f) << before << selected << pasted << kept;
    };
    // The grouped form of the row's own locale is accepted as written.
    row("grouped in Brazil", "pt_BR", JuroField::ValVista, {}, 0, u"1.234,56"_s, u"1.234,56"_s);
    row("grouped in the US", "en_US", JuroField::ValPrest, {}, 0, u"1,234.56"_s, u"1,234.56"_s);
    // Blanks and a tab around a copied cell are trimmed.
    row("a copied cell's blanks", "pt_BR", JuroField::ValVista, {}, 0, u" 1.234,56\t"_s, u"1.234,56"_s);
    // With selected 4, the whole "0,00" is replaced.
    row("over the selection", "pt_BR", JuroField::ValVista, u"0,00"_s, 4, u"1.234,56"_s, u"1.234,56"_s);
    row("rate without a limit", "en_US", JuroField::JuroAp, {}, 0, u"1,234,567,890,123,456.789"_s,
        u"1,234,567,890,123,456.789"_s);
    // "1," followed by "25" makes a number, so it is accepted; the expected edit text is "25".
    row("completes the number", "pt_BR", JuroField::ValPrest, u"1,"_s, 0, u"25"_s, u"25"_s);
    row("count whole", "pt_BR", JuroField::Parcelas, {}, 0, u"12"_s, u"12"_s);
    row("exponent", "en_US", JuroField::ValVista, {}, 0, u"1e3"_s, u"1000"_s);
    // Exponent forms become their value: "1,5E+1" with the pt_BR decimal comma is 15.
    row("exponent rate", "pt_BR", JuroField::JuroAp, {}, 0, u"1,5E+1"_s, u"15"_s);
    row("count in exponent form", "en_US", JuroField::Parcelas, {}, 0, u"1.2e1"_s, u"12"_s);
    // Refused whole: typed key by key they became 1234, 2,5, 12, 55 and a positive 1.23456.
    row("letters and signs", "en_US", JuroField::ValVista, {}, 0, u"-1a 2.3.4"_s, refused);
    row("letters", "pt_BR", JuroField::JuroAp, {}, 0, u"2.5x"_s, refused);
    // A three-digit count is refused, while "12" above is accepted.
    row("count limit", "en_US", JuroField::Parcelas, {}, 0, u"123"_s, refused);
    // "4" followed by "5.5" would give days that are not whole.
    row("days whole", "en_US", JuroField::Dias, u"4"_s, 0, u"5.5"_s, refused);
    row("the US form in Brazil", "pt_BR", JuroField::ValVista, {}, 0, u"1,234.56"_s, refused);
    row("the Brazilian form in the US", "en_US", JuroField::ValVista, {}, 0, u"-1.234,56"_s, refused);
    row("a comma in a US rate", "en_US", JuroField::JuroAp, {}, 0, u"12,5"_s, refused);
    // "1,5" followed by ",25" would hold two decimal symbols.
    row("second decimal", "pt_BR", JuroField::ValPrest, u"1,5"_s, 0, u",25"_s, refused);
    row("count not whole", "pt_BR", JuroField::Parcelas, {}, 0, u"1,5"_s, refused);
    row("days past the limit in exponent form", "en_US", JuroField::Dias, {}, 0, u"1e3"_s, refused);
    // Two more digits on a 19-digit amount go past the money limit.
    row("money limit", "en_US", JuroField::ValVista, u"1234567890123456789"_s, 0, u"99"_s, refused);
    row("negative", "en_US", JuroField::ValVista, {}, 0, u"-5"_s, refused);
}

void TestJuroForm::pastesAreNumbersOrRefused()
{
    QFETCH(QString, locale);
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    JuroForm f(platform::Locale::fromName(locale));
    // A selection is taken to start at 0; otherwise the paste goes at the end of before.
    const qsizetype at = selected > 0 ? 0 : before.size();
    const auto edit = f.pastedInsert(JuroField(field), before, at, selected, pasted);
    // A refusal returns an empty optional, mapped to "refused" to match the data's marker.
    QCOMPARE(edit ? edit->text : u"refused"_s, kept);
}

void TestJuroForm::calculate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("fields"); // initial, instalment, count, days, rate
    QTest::addColumn<int>("message");
    QTest::addColumn<QStringList>("after"); // instalment, rate, final, total interest
    const auto row = [](const char *name, const QString &l, const QStringList &in, int message,
                        const QStringList &after) { QTest::newRow(name) << l << in << message << after; };
    const QString en = u"en_US"_s, pt = u"pt_BR"_s;
    row("no initial", en, {QString(), u"10"_s, u"2"_s, u"30"_s, QString()}, 22, {});
    // 0,50 ends in the same message (22) as a missing initial value.
    row("initial 0,50", pt, {u"0,50"_s, u"10"_s, u"2"_s, u"30"_s, QString()}, 22, {});
    row("no count", en, {u"1000"_s, u"10"_s, QString(), u"30"_s, QString()}, 23, {});
    // A count of "00" ends like a missing one (23).
    row("count 00", en, {u"1000"_s, u"10"_s, u"00"_s, u"30"_s, QString()}, 23, {});
    row("no days", en, {u"1000"_s, u"10"_s, u"2"_s, QString(), QString()}, 24, {});
    row("neither", en, {u"1000"_s, QString(), u"2"_s, u"30"_s, u"0.004"_s}, 25, {});
    // Twelve instalments of 1000 against 1000 end in message 26.
    row("instalment too high", en, {u"1000"_s, u"1000"_s, u"12"_s, u"30"_s, QString()}, 26, {});
    // Past the currency range the comparison itself overflows: a failure, not a refusal.
    row("initial past currency", en, {u"99999999999999999999"_s, u"1"_s, u"2"_s, u"30"_s, QString()}, 28,
        {u"Erro"_s, u"Erro"_s, QString(), QString()});
    row("instalment past currency", en, {u"1000"_s, u"99999999999999999999"_s, u"2"_s, u"30"_s, QString()},
        28, {u"Erro"_s, u"Erro"_s, QString(), QString()});
    // One instalment of 1000 over 30 days: rate "0", final 1,000.00, interest 0.00.
    row("one of 1000", en, {u"1000"_s, u"1000"_s, u"1"_s, u"30"_s, QString()}, 0,
        {u"1,000.00"_s, u"0"_s, u"1,000.00"_s, u"0.00"_s});
    row("one at 2%", en, {u"1000"_s, QString(), u"1"_s, u"30"_s, u"2"_s}, 0,
        {u"1,020.00"_s, u"2"_s, u"1,020.00"_s, u"20.00"_s});
    row("one at 2% 45 days", en, {u"1000"_s, QString(), u"1"_s, u"45"_s, u"2"_s}, 0,
        {u"1,030.00"_s, u"2"_s, u"1,030.00"_s, u"30.00"_s});
    row("one at once", en, {u"1000"_s, QString(), u"1"_s, u"0"_s, u"2"_s}, 0,
        {u"1,000.00"_s, u"2"_s, u"1,000.00"_s, u"0.00"_s});
    // Final is count × instalment (2 × 515.04 = 1,030.08), and interest is final minus initial
    // (30.08).
    row("two at 2%", en, {u"1000"_s, QString(), u"2"_s, u"30"_s, u"2"_s}, 0,
        {u"515.04"_s, u"2"_s, u"1,030.08"_s, u"30.08"_s});
    row("two at 2% pt", pt, {u"1000"_s, QString(), u"2"_s, u"30"_s, u"2"_s}, 0,
        {u"515,04"_s, u"2"_s, u"1.030,08"_s, u"30,08"_s});
    row("ten at once", en, {u"1000"_s, QString(), u"10"_s, u"0"_s, u"2"_s}, 0,
        {u"109.14"_s, u"2"_s, u"1,091.40"_s, u"91.40"_s});
    row("rate of 2x520", en, {u"1000"_s, u"520"_s, u"2"_s, u"30"_s, QString()}, 0,
        {u"520.00"_s, u"2.655072"_s, u"1,040.00"_s, u"40.00"_s});
    row("rate of 2x520 pt", pt, {u"1000"_s, u"520"_s, u"2"_s, u"30"_s, QString()}, 0,
        {u"520,00"_s, u"2,655072"_s, u"1.040,00"_s, u"40,00"_s});
    row("rate 45 days", en, {u"1000"_s, u"100"_s, u"12"_s, u"45"_s, QString()}, 0,
        {u"100.00"_s, u"2.704855"_s, u"1,200.00"_s, u"200.00"_s});
    // The solve fails, yet final and interest are filled from the instalment 150 found in
    // instalmentSearch: 99 × 150 = 14,850.00 and 14,850 − 1,000 = 13,850.00. Instalment and rate
    // show "Erro".
    row("99 at 15% falls short", en, {u"1000"_s, QString(), u"99"_s, u"30"_s, u"15"_s}, 28,
        {u"Erro"_s, u"Erro"_s, u"14,850.00"_s, u"13,850.00"_s});
    // One instalment of 900 at once: final 900.00 and interest −100.00 are still written.
    row("rate does not matter", en, {u"1000"_s, u"900"_s, u"1"_s, u"0"_s, QString()}, 28,
        {u"Erro"_s, u"Erro"_s, u"900.00"_s, u"-100.00"_s});
    row("rate walk past -100", en, {u"1000"_s, u"1"_s, u"1"_s, u"30"_s, QString()}, 28,
        {u"Erro"_s, u"Erro"_s, u"1.00"_s, u"-999.00"_s});
    // 99 × 23,277,294.74 = 2,304,452,179.26.
    row("big plan", en, {u"1000000000"_s, QString(), u"99"_s, u"30"_s, u"2"_s}, 0,
        {u"23,277,294.74"_s, u"2"_s, u"2,304,452,179.26"_s, u"1,304,452,179.26"_s});
    // Both given: the rewriting decides which is sought.
    row("both, instalment rewritten", en, {u"1000"_s, u"520"_s, u"2"_s, u"30"_s, u"7"_s}, 0,
        {u"520.00"_s, u"2.655072"_s, u"1,040.00"_s, u"40.00"_s});
    // Edited after the field wrote them grouped: "1,000.00" with a zero deleted.
    row("edited initial", en, {u"1,00.00"_s, QString(), u"1"_s, u"30"_s, u"2"_s}, 0,
        {u"102.00"_s, u"2"_s, u"102.00"_s, u"2.00"_s});
    // "1.00,00" is read as 100,00, so 100 × 1.02 = 102,00.
    row("edited initial pt", pt, {u"1.00,00"_s, QString(), u"1"_s, u"30"_s, u"2"_s}, 0,
        {u"102,00"_s, u"2"_s, u"102,00"_s, u"2,00"_s});
    row("edited instalment", en, {u"1000"_s, u"5,20.00"_s, u"2"_s, u"30"_s, QString()}, 0,
        {u"520.00"_s, u"2.655072"_s, u"1,040.00"_s, u"40.00"_s});
    row("edited instalment pt", pt, {u"1000"_s, u"5.20,00"_s, u"2"_s, u"30"_s, QString()}, 0,
        {u"520,00"_s, u"2,655072"_s, u"1.040,00"_s, u"40,00"_s});
    // Given "520.00" and "2.50", the rate stays and the instalment is recomputed as 518.82 (final
    // 1,037.64).
    row("both, rate rewritten", en, {u"1000"_s, u"520.00"_s, u"2"_s, u"30"_s, u"2.50"_s}, 0,
        {u"518.82"_s, u"2.5"_s, u"1,037.64"_s, u"37.64"_s});
}

void TestJuroForm::calculate()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, fields);
    QFETCH(int, message);
    QFETCH(QStringList, after);
    JuroForm f(platform::Locale::fromName(locale));
    // As typed: each field in turn, so the instalment-or-rate rule applies as it would.
    f.txtValVista.setText(fields[0]);
    // Each write runs the field rules, so the order matters.
    f.txtParcelas.setText(fields[2]);
    f.txtDias.setText(fields[3]);
    // Set only while instalment and rate are written, so both can be present before the solve.
    f.valPrestTag = u"1"_s; // both given, as a previous solve leaves them
    f.txtValPrest.setText(fields[1]);
    f.txtJuroAp.setText(fields[4]);
    // Cleared before the solve, and it must still be empty afterwards.
    f.valPrestTag.clear();
    const CalcOutcome out = f.cmdCalcular_Click();
    QCOMPARE(out.message, message);
    QVERIFY(f.valPrestTag.isEmpty());
    // solved() must be true exactly when the message is 0.
    QCOMPARE(f.solved(), message == 0);
    if (message == 0)
        QCOMPARE(out.focus, CalcOutcome::Focus::Calcular);
    // Message 28 expects a Critical icon; every other nonzero message expects Exclamation.
    if (message == 28)
        QCOMPARE(out.icon, app::MsgIcon::Critical);
    else if (message != 0)
        QCOMPARE(out.icon, app::MsgIcon::Exclamation);
    if (!after.isEmpty())
        QCOMPARE((QStringList{f.txtValPrest.text(), f.txtJuroAp.text(), f.txtValFinal.text(),
                              f.txtJuroTot.text()}),
                 after);
}

TALLYMOOR_TEST(TestJuroForm)
#include "test_juroform.moc"
