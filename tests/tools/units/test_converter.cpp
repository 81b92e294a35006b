// The unit converter: its table against values worked out apart from the program, the value's
// key filter, the result boxes and the copied line.
#include "support/fakes.h"
#include "support/testregistry.h"
#include "tools/units/converterform.h"
#include "tools/units/unittable.h"

#include <QtTest>

using units::ConverterForm;

namespace
{
// "1,234.5" written the locale's way.
QString inLocale(const QString &enUs, const platform::Locale &loc)
{
    // Replaces each ',' with the locale's group symbol and each '.' with its decimal symbol,
    // copying every other character unchanged. For example, with pt_BR's '.' group and ','
    // decimal, "1,234.5" becomes "1.234,5".
    QString out;
    for (const QChar c : enUs)
        out += c == u',' ? loc.group : c == u'.' ? loc.decimal : QString(c);
    return out;
}

// The locale, dialogs and clipboard are declared before form because members are built in
// declaration order and the form's constructor takes all three.
struct Rig {
    explicit Rig(const QString &localeName)
        : locale(platform::Locale::fromName(localeName)), form(locale, dialogs, clipboard)
    {
    }
    // The value typed the en_US way, then the unit.
    void convert(const QString &value, int unit)
    {
        // Both the text and the unit recompute the results (see resultsFollowValueAndUnit), so
        // after this call the slots hold the results for this pair.
        form.txtValor1.setText(inLocale(value, locale));
        form.setListIndex(unit);
    }
    QStringList results() const
    {
        // Each of the four slots reads as caption=value, so an empty slot reads "=".
        QStringList r;
        for (int j = 0; j < 4; ++j)
            r << form.lblResult[j] + u'=' + form.txtResult[j];
        return r;
    }
    platform::Locale locale;
    tmtest::ScriptedDialogs dialogs;
    tmtest::MemoryClipboard clipboard;
    ConverterForm form;
};

// Every data-driven table runs once per locale, which checks both the '.'/',' and ','/'.'
// conventions.
const QStringList kLocales{QStringLiteral("en_US"), QStringLiteral("pt_BR")};
} // namespace

class TestConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableShape();
    void oneRowOfEachUnit_data();
    void oneRowOfEachUnit();
    void examples_data();
    void examples();
    void resultsFollowValueAndUnit();
    void valueFilter_data();
    void valueFilter();
    void pastedValue();
    void leavingValueFormatsIt();
    void editedValueKeepsItsResults_data();
    void editedValueKeepsItsResults();
    void copiesResultLine();
};

void TestConverter::tableShape()
{
    // Counting targets per unit: a unit with zero targets would land in bySize[0], but 7+9+15+6
    // accounts for all 37 units. In rows that is 7·1+9·2+15·3+6·4 = 94. Every target caption must
    // carry exactly one '&'.
    const auto units = units::sourceUnits();
    QCOMPARE(int(units.size()), 37);
    int rows = 0;
    int bySize[5] = {};
    for (const auto &u : units) {
        rows += u.targetCount;
        ++bySize[u.targetCount];
        for (int j = 0; j < u.targetCount; ++j)
            QCOMPARE(QString::fromUtf16(u.targets[j].caption).count(u'&'), 1);
    }
    QCOMPARE(rows, 94);
    QCOMPARE(bySize[1], 7);
    QCOMPARE(bySize[2], 9);
    QCOMPARE(bySize[3], 15);
    QCOMPARE(bySize[4], 6);
    // Names come in list order, which is the unit index that setListIndex takes.
    const QStringList names = ConverterForm::unitNames();
    QCOMPARE(names.first(), QStringLiteral("Bar"));
    QCOMPARE(names[14], QStringLiteral("Kilos/Metros Cúbico"));
    QCOMPARE(names.last(), QStringLiteral("Toneladas Métricas"));
}

void TestConverter::oneRowOfEachUnit_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");
    // Value and result are written in en_US notation and turned into the locale's notation only at
    // comparison.
    struct Row {
        int unit;
        const char16_t *name;
        int slot;
        const char16_t *caption;
        const char *value, *result;
    };
    // Worked out in decimal from the table's constants: 15 significant digits, then ten decimals.
    // clang-format off
    const Row rows[] = {
        {0, u"Bar", 2, u"&Pascal (Pa)", "10", "1,000,005.93396"},
        {1, u"Bar/M", 1, u"&Kpa/M", "2", "199.99777284"},
        {2, u"Barris", 2, u"&Galões", "3", "126.0001585037"},
        {3, u"Barris/Pés", 1, u"&Metros Cúbicos/Metro", "1", "0.521648409"},
        {4, u"Barris/Stroke", 1, u"&Litros/Stroke", "1", "158.9825119237"},
        {5, u"Centímetros (cm)", 2, u"P&és (feet)", "100", "3.280839895"},
        {6, u"Decanewtons", 2, u"&Toneladas Métricas", "1000", "1.0205070721"},
        {7, u"Galões", 2, u"&Barris", "5", "0.1190474693"},
        {8, u"Graus Celsius", 0, u"&Graus Fahrenheit", "37", "98.6"},
        {9, u"Graus Fahrenheit", 0, u"&Graus Celsius", "98.6", "37"},
        {10, u"KiloPascal (Kpa)", 1, u"&Bar", "100", "0.9999940661"},
        {11, u"Kilos", 1, u"&Decanewtons", "50", "48.99525086"},
        {12, u"Kilos/Litro", 2, u"&Libras/Barril", "1.2", "420.5978403895"},
        {13, u"Kilos/Metro", 0, u"&Libras/Pés", "7", "4.7036688617"},
        {14, u"Kilos/Metros Cúbico", 3, u"&Kilo/Litro", "1000", "1.0000040996"},
        {15, u"Kpa/M", 1, u"&Bar/M", "10", "0.1000011136"},
        {16, u"Libras", 2, u"&Toneladas Métricas", "1", "0.000453597"},
        {17, u"Libras/Barril", 3, u"&Kilo/Litro", "1", "0.0028530817"},
        {18, u"Libras/Pés", 0, u"&Kilos/Metro", "3", "4.4646"},
        {19, u"Libras/Pés Cúbicos", 3, u"&Kilo/Litro", "1", "0.0001601862"},
        {20, u"Litros", 1, u"&Galões", "20", "5.2834574946"},
        {21, u"Litros/Metro", 1, u"&Metros Cúbicos/Metro", "1000", "1.0000698009"},
        {22, u"Litros/Stroke", 1, u"&Metros Cúbicos/Stroke", "12.5", "0.0125003529"},
        {23, u"Metros (M)", 0, u"&Pés (feet)", "100", "328.0839895013"},
        {24, u"Metros Cúbicos", 1, u"&Galões", "0.5", "132.0865"},
        {25, u"Metros Cúbicos/Metro", 1, u"&Litros/Metro", "2", "1,999.860408"},
        {26, u"Metros Cúbicos/Stroke", 1, u"&Litros/Stroke", "1", "999.9717707969"},
        {27, u"Milhas", 0, u"&Quilômetros", "26.2", "42.1558"},
        {28, u"Milímetros (mm)", 2, u"P&és (feet)", "1000", "3.280839895"},
        {29, u"Mud Weight PPG", 3, u"Libras/Pés &Cúbicos", "9.5", "7,106.42711772"},
        {30, u"Pascal (Pa)", 1, u"&Bar", "101325", "1.0132439875"},
        {31, u"Pés (feet)", 2, u"&Milímetros (mm)", "6", "1,828.8"},
        {32, u"Polegadas", 3, u"P&és (feet)", "12", "1"},
        {33, u"PSI", 2, u"&Pascal (Pa)", "14.7", "101,353.56"},
        {34, u"PSI/Pés", 0, u"&Kpa/M", "0.52", "11.762712"},
        {35, u"Quilômetros", 0, u"&Milhas", "42.195", "26.2243629584"},
        {36, u"Toneladas Métricas", 1, u"&Decanewtons", "2", "1,959.8100344"},
    };
    // clang-format on
    for (const QString &locale : kLocales)
        for (const Row &r : rows)
            QTest::addRow("%s %s", qPrintable(locale), qPrintable(QString::fromUtf16(r.name)))
                << locale << r.unit << r.slot << QString::fromUtf16(r.caption) << r.value << r.result;
}

void TestConverter::oneRowOfEachUnit()
{
    QFETCH(QString, locale);
    QFETCH(int, unit);
    QFETCH(int, slot);
    QFETCH(QString, caption);
    QFETCH(QString, value);
    QFETCH(QString, result);
    Rig rig(locale);
    rig.convert(value, unit);
    // Only the named slot is checked, and its caption is compared with its '&' mnemonic.
    QCOMPARE(rig.form.lblResult[slot], caption);
    QCOMPARE(rig.form.txtResult[slot], inLocale(result, rig.locale));
}

void TestConverter::examples_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("results"); // caption=value per slot
    struct Row {
        const char *name, *value;
        int unit;
        QStringList results;
    };
    // An empty slot has both its caption and its value empty. The last two rows show that a value
    // that is no number empties even the captions of every slot.
    const QString none = QStringLiteral("=");
    const Row examples[] = {
        {"10 bar",
         "10",
         0,
         {"&PSI=145.0377", "&KiloPascal (Kpa)=1,000.00593396", "&Pascal (Pa)=1,000,005.93396", none}},
        {"212 Fahrenheit", "212", 9, {"&Graus Celsius=100", none, none, none}},
        {"100 Celsius", "100", 8, {"&Graus Fahrenheit=212", none, none, none}},
        {"0 Fahrenheit", "0", 9, {"&Graus Celsius=-17.7777777778", none, none, none}},
        {"1 inch",
         "1",
         32,
         {"&Metros (M)=0.0254", "&Centímetros (cm)=2.54", "&Milímetros (mm)=25.4",
          "P&és (feet)=0.0833333333"}},
        {"1 kg per litre",
         "1",
         12,
         {"&Mud Weight PPG=8.3454", "&Kilos/Metros Cúbicos=999.9959004", "&Libras/Barril=350.4982003246",
          "Libras/Pés &Cúbicos=6,242.7344071811"}},
        {"1 decanewton",
         "1",
         6,
         {"&Libras=2.2498098911", "&Kilos=1.0205070721", "&Toneladas Métricas=0.0010205071", none}},
        {"0 kg", "0", 11, {"&Libras=0", "&Decanewtons=0", "&Toneladas Métricas=0", none}},
        {"0 Celsius", "0", 8, {"&Graus Fahrenheit=32", none, none, none}},
        {"20 digits",
         "99999999999999999999",
         27,
         {"&Quilômetros=160,900,000,000,000,000,000", none, none, none}},
        {"not a number", "1.2.3", 0, {none, none, none, none}},
        {"empty", "", 0, {none, none, none, none}},
    };
    // A worked number from the 20-digit row: one mile gives 1.609 km (see
    // resultsFollowValueAndUnit), so 99999999999999999999 gives 1.609e20, written with group
    // symbols.
    for (const QString &locale : kLocales)
        for (const Row &r : examples)
            QTest::addRow("%s %s", qPrintable(locale), r.name) << locale << r.value << r.unit << r.results;
}

void TestConverter::examples()
{
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(int, unit);
    QFETCH(QStringList, results);
    Rig rig(locale);
    rig.convert(value, unit);
    // Only the text after the first '=' is translated to the locale, so captions keep their own
    // characters and an empty slot stays "=".
    for (QString &r : results)
        r = r.section(u'=', 0, 0) + u'=' + inLocale(r.section(u'=', 1), rig.locale);
    QCOMPARE(rig.results(), results);
    // A result box is visible exactly when it holds text.
    for (int j = 0; j < 4; ++j)
        QCOMPARE(rig.form.resultVisible(j), !rig.form.txtResult[j].isEmpty());
}

void TestConverter::resultsFollowValueAndUnit()
{
    Rig rig(QStringLiteral("en_US"));
    ConverterForm &f = rig.form;
    f.txtValor1.setText(QStringLiteral("10"));
    QCOMPARE(f.lblResult[0], QString()); // no unit yet
    f.lstTipo_GotFocus();                // entering the list selects its first unit
    QCOMPARE(f.ListIndex(), 0);
    QCOMPARE(f.txtResult[0], QStringLiteral("145.0377"));
    QVERIFY(f.resultVisible(2) && !f.resultVisible(3));
    f.txtValor1.setText(QStringLiteral("1"));
    // 1 bar gives 14.50377, a tenth of 10 bar's 145.0377, so a text change alone recomputes the
    // results.
    QCOMPARE(f.txtResult[0], QStringLiteral("14.50377"));
    f.setListIndex(12); // four targets
    QVERIFY(f.resultVisible(3));
    f.setListIndex(27); // one target: the other slots empty and hidden
    QCOMPARE(rig.results(), (QStringList{QStringLiteral("&Quilômetros=1.609"), QStringLiteral("="),
                                         QStringLiteral("="), QStringLiteral("=")}));
    // A lone '.' is no number, so all four slots, captions included, are emptied.
    f.txtValor1.setText(QStringLiteral("."));
    QCOMPARE(rig.results().join(QString()), QStringLiteral("===="));

    // A pasted value whose results leave the double range: no result box for them.
    f.txtValor1.setText(QStringLiteral("17") + QString(307, u'0'));
    // 17 followed by 307 zeros is 1.7e308, still a double, but times the roughly 14.5 PSI per bar
    // it exceeds the double maximum of about 1.8e308, and the other two targets grow it further.
    // The caption stays even though every box is hidden.
    f.setListIndex(0);
    QCOMPARE(f.lblResult[0], QStringLiteral("&PSI"));
    QVERIFY(!f.resultVisible(0) && !f.resultVisible(1) && !f.resultVisible(2));
    f.setListIndex(35); // kilometres to miles stays finite
    QVERIFY(f.resultVisible(0));
}

// The decimal key ("," or ".", whichever the keyboard gives) types the locale's decimal symbol, once per
// value; every other character but the digits and Backspace is dropped.
void TestConverter::valueFilter_data()
{
    // selLength is the length of the current selection, which the typed key would replace.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed"); // what goes into the box; empty when the key is dropped
    // clang-format off
    QTest::newRow("digit") << "en_US" << "12" << 0 << "5" << "5";
    QTest::newRow("first decimal") << "en_US" << "12" << 0 << "." << ".";
    QTest::newRow("comma types the point") << "en_US" << "12" << 0 << "," << ".";
    QTest::newRow("second decimal") << "en_US" << "12.5" << 0 << "." << "";
    QTest::newRow("second decimal by the other key") << "en_US" << "12.5" << 0 << "," << "";
    QTest::newRow("decimal over selected decimal") << "en_US" << "12.5" << 4 << "," << "";
    QTest::newRow("comma in pt_BR") << "pt_BR" << "12" << 0 << "," << ",";
    QTest::newRow("point types the comma in pt_BR") << "pt_BR" << "12" << 0 << "." << ",";
    QTest::newRow("second decimal in pt_BR") << "pt_BR" << "12,5" << 0 << "." << "";
    QTest::newRow("point types the Arabic symbol") << "ar_EG" << "12" << 0 << "." << QStringLiteral("\u066B");
    QTest::newRow("comma types the Arabic symbol") << "ar_EG" << "12" << 0 << "," << QStringLiteral("\u066B");
    QTest::newRow("the Arabic symbol itself") << "ar_EG" << "12" << 0 << QStringLiteral("\u066B") << QStringLiteral("\u066B");
    QTest::newRow("second Arabic decimal") << "ar_EG" << QStringLiteral("12\u066B5") << 0 << "." << "";
    QTest::newRow("minus") << "en_US" << "" << 0 << "-" << "";
    QTest::newRow("letter") << "en_US" << "1" << 0 << "e" << "";
    QTest::newRow("blank") << "en_US" << "1" << 0 << " " << "";
    QTest::newRow("enter") << "en_US" << "1" << 0 << "\r" << "";
    QTest::newRow("ctrl+v") << "en_US" << "1" << 0 << "\x16" << "";
    QTest::newRow("backspace") << "en_US" << "12.5" << 0 << "\b" << "\b";
    QTest::newRow("twenty-first character") << "en_US" << "12345678901234567890" << 0 << "1" << "";
    QTest::newRow("twenty-first as a decimal") << "pt_BR" << "12345678901234567890" << 0 << "." << "";
    QTest::newRow("replacing within twenty") << "en_US" << "12345678901234567890" << 1 << "1" << "1";
    // clang-format on
}

void TestConverter::valueFilter()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, selLength);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    Rig rig(locale);
    // The key goes in as its character code and the filter rewrites it in place, with 0 meaning
    // the key is dropped.
    int keyAscii = key[0].unicode();
    rig.form.txtValor1_KeyPress(keyAscii, text, selLength);
    // Backspace passes through as itself, while a decimal key comes back as the locale's symbol.
    QCOMPARE(keyAscii == 0 ? QString() : QString(QChar(keyAscii)), typed);
}

// A paste into the value is the number it is, or nothing: "1e3" gives the results of 1000, and a
// text that is no number leaves the value as it was.
void TestConverter::pastedValue()
{
    Rig rig(QStringLiteral("en_US"));
    ConverterForm &f = rig.form;
    rig.convert(QStringLiteral("1000"), 0);
    const QStringList thousand = rig.results();
    // Pastes over the whole text, from 0 to its size. takesPaste returns where to write, how much
    // to remove and the text to insert; when it returns nothing, the box is left as it was.
    const auto paste = [&](const QString &pasted) {
        const QString text = f.txtValor1.text();
        if (const auto kept = f.takesPaste(text, 0, text.size(), pasted))
            f.txtValor1.setText(QString(text).replace(kept->at, kept->removed, kept->text));
    };
    // The value starts at 5, so a paste that took would show as the 1000 written below.
    rig.convert(QStringLiteral("5"), 0);
    paste(QStringLiteral("1e3"));
    QCOMPARE(f.txtValor1.text(), QStringLiteral("1000"));
    QCOMPARE(rig.results(), thousand);
    // A grouped value, a comma decimal in en_US and a currency sign are each refused, and the text
    // stays 1000.
    for (const QString &other : {QStringLiteral("1.000,00"), QStringLiteral("12,5"), QStringLiteral("$5")}) {
        paste(other);
        QCOMPARE(f.txtValor1.text(), QStringLiteral("1000"));
    }
}

void TestConverter::leavingValueFormatsIt()
{
    Rig rig(QStringLiteral("en_US"));
    ConverterForm &f = rig.form;
    // Leaving the box rewrites 1234.5 as 1,234.5 without changing the results. An empty value
    // stays empty on leaving and shows no result.
    rig.convert(QStringLiteral("1234.5"), 0);
    const QStringList before = rig.results();
    f.txtValor1_LostFocus();
    QCOMPARE(f.txtValor1.text(), QStringLiteral("1,234.5"));
    QCOMPARE(rig.results(), before);
    f.txtValor1.setText(QString());
    f.txtValor1_LostFocus();
    QCOMPARE(f.txtValor1.text(), QString());
    QVERIFY(!f.resultVisible(0));
}

// The value as the box wrote it on leaving, then edited: its group symbols, which no key types, are
// the box's own wherever an edit left them, and the value reads as the digits the user sees.
void TestConverter::editedValueKeepsItsResults_data()
{
    // Worked cases: in pt_BR, deleting the last digit of "12.345" leaves "12.34", which reads as
    // 1234 and is rewritten as "1.234". "1.2734,5" reads as 12734,5 because the misplaced group
    // dot is ignored.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the box's text on leaving
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("sameAs");    // a value typed plainly with the same results
    QTest::addColumn<QString>("rewritten"); // the edited text on leaving
    // clang-format off
    QTest::newRow("br last digit deleted") << "pt_BR" << "12345" << "12.345" << "12.34" << "1234" << "1.234";
    QTest::newRow("br digit typed into a group") << "pt_BR" << "1234,5" << "1.234,5" << "1.2734,5" << "12734,5" << "12.734,5";
    QTest::newRow("us first digit deleted") << "en_US" << "1234.5" << "1,234.5" << ",234.5" << "234.5" << "234.5";
    // A group symbol after the decimal makes no number, so the results equal those of an empty
    // value and leaving does not rewrite the text.
    QTest::newRow("us group after the decimal") << "en_US" << "1234.5" << "1,234.5" << "1,234.5,6" << "" << "1,234.5,6";
    // clang-format on
}

void TestConverter::editedValueKeepsItsResults()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, edited);
    QFETCH(QString, sameAs);
    QFETCH(QString, rewritten);
    Rig rig(locale);
    ConverterForm &f = rig.form;
    // The unit is chosen first so that each setText below recomputes the results for Bar.
    f.setListIndex(0);
    // The results of the plain value become the reference for the edited one.
    f.txtValor1.setText(sameAs);
    const QStringList expected = rig.results();
    f.txtValor1.setText(typed);
    f.txtValor1_LostFocus();
    QCOMPARE(f.txtValor1.text(), written);
    // Setting the edited text alone must reproduce the reference, before any leave rewrites it.
    f.txtValor1.setText(edited);
    QCOMPARE(rig.results(), expected);
    f.txtValor1_LostFocus();
    QCOMPARE(f.txtValor1.text(), rewritten);
    QCOMPARE(rig.results(), expected);
}

void TestConverter::copiesResultLine()
{
    Rig rig(QStringLiteral("pt_BR"));
    ConverterForm &f = rig.form;
    QVERIFY(!f.txtResult_KeyPress(0, 13)); // no unit: nothing to copy
    rig.convert(QStringLiteral("10"), 0);
    QVERIFY(!f.txtResult_KeyPress(0, 'x'));
    QCOMPARE(rig.clipboard.writes, 0);

    // Enter (13) on slot 1 clears the clipboard once and writes "value unit = result caption". The
    // result uses pt_BR's symbols and the caption keeps its '&'.
    QVERIFY(f.txtResult_KeyPress(1, 13));
    QCOMPARE(rig.clipboard.clears, 1);
    QCOMPARE(rig.clipboard.text(), QStringLiteral("10 Bar = 1.000,00593396 &KiloPascal (Kpa)"));
    // The single box shows the copied line, two carriage returns and the copied note.
    QCOMPARE(rig.dialogs.shown.size(), 1);
    QCOMPARE(rig.dialogs.shown[0].text,
             QStringLiteral("10 Bar = 1.000,00593396 &KiloPascal (Kpa)\r\r"
                            "Copiado para Área de Transferência do Windows (use Colar: Ctrl+V)"));
    QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Information);
    QCOMPARE(rig.dialogs.shown[0].title, QStringLiteral(" Converter Pesos e Medidas"));

    // The box shows what the clipboard gives back, also when the clipboard refused the text.
    struct RefusingClipboard : tmtest::MemoryClipboard {
        void setText(const QString &) override {}
    } refusing;
    // The refusing clipboard starts out holding other text, yet the box begins with the two
    // returns. Its line part is empty, neither the refused line nor the text held before.
    refusing.copied(QStringLiteral("outro texto"));
    tmtest::ScriptedDialogs dialogs;
    ConverterForm other(rig.locale, dialogs, refusing);
    other.txtValor1.setText(QStringLiteral("10"));
    other.setListIndex(0);
    QVERIFY(other.txtResult_KeyPress(0, 13));
    QVERIFY(dialogs.shown[0].text.startsWith(QStringLiteral("\r\rCopiado")));
}

TALLYMOOR_TEST(TestConverter)
#include "test_converter.moc"
