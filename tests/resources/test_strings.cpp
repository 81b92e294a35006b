/*
 * Checks the compiled string table through resources::stringTable and resources::findString. An id
 * is a base times ten plus a language from 1 to 3, and textOf and the tests build ids that way.
 * The tests check several things: the table is ordered and each entry is found again; each listed
 * base has exactly its expected languages; marks and line breaks agree across languages; some
 * texts keep fixed widths or tape layouts; and chosen texts stay character for character as
 * quoted.
 */
#include "resources/strings.h"
#include "support/testregistry.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTest>

#include <map>

using resources::findString;
using resources::stringTable;

namespace
{

// Builds the id from base and language, so base 21 and language 3 give 213. A missing id gives an
// empty QString rather than a null pointer.
QString textOf(int base, int language)
{
    const char16_t *t = findString(base * 10 + language);
    return t ? QString::fromUtf16(t) : QString();
}

// Counts line-break marks and each of the three marks in one text. The defaulted == compares all
// four, so two texts agree only if every count matches.
struct Shape {
    qsizetype breaks, mark1, mark2, mark3;
    bool operator==(const Shape &o) const = default;
};

Shape shapeOf(const QString &text)
{
    return {text.count(QChar(resources::kLineBreakMark)), text.count(QChar(resources::kMark1)),
            text.count(QChar(resources::kMark2)), text.count(QChar(resources::kMark3))};
}

// Every base the program shows, the about text included.
const QList<int> kAllBases = {
    4,    7,    8,    9,    10,   12,   13,   14,   16,   17,   18,   19,   20,   21,   22,   23,
    24,   25,   26,   27,   28,   29,   30,   31,   32,   33,   34,   38,   39,   40,   41,   42,
    43,   45,   54,   55,   56,   57,   58,   59,   60,   61,   62,   63,   64,   65,   66,   67,
    68,   69,   70,   80,   81,   83,   84,   85,   87,   88,   89,   90,   91,   92,   93,   94,
    96,   97,   98,   99,   100,  101,  102,  103,  104,  105,  106,  107,  108,  109,  110,  111,
    112,  113,  114,  115,  116,  117,  118,  120,  121,  122,  123,  124,  125,  126,  128,  129,
    130,  131,  132,  133,  134,  135,  136,  137,  138,  139,  140,  141,  142,  143,  144,  145,
    146,  147,  148,  149,  150,  151,  152,  153,  154,  155,  156,  157,  158,  159,  160,  161,
    169,  170,  171,  172,  173,  174,  175,  176,  177,  178,  179,  180,  181,  182,  183,  184,
    185,  186,  187,  188,  189,  190,  191,  192,  193,  194,  195,  196,  197,  199,  200,  201,
    202,  203,  204,  205,  206,  207,  208,  209,  210,  211,  212,  213,  214,  215,  216,  217,
    218,  219,  900,  944,  947,  948,  971,  972,  973,  974,  999,  1320, 1321, 1322, 1340, 1341,
    1342, 1343, 1344, 1345, 1346, 1347, 1348, 1349, 1360, 1361, 1362, 1363, 1380,
};

} // namespace

class StringTableTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortedAndFound()
    {
        const auto table = stringTable();
        QVERIFY(!table.empty());
        // Ids must rise strictly, so no id appears twice, and findString must return the very
        // pointer stored for each entry.
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto &e = table[i];
            QVERIFY2(e.language >= 1 && e.language <= 3, qPrintable(QString::number(e.id())));
            if (i > 0)
                QVERIFY2(table[i - 1].id() < e.id(), qPrintable(QString::number(e.id())));
            QCOMPARE(findString(e.id()), e.text);
        }
        // Ids 9002 and 9003 belong to the listed base 900 yet must be missing. Under the next
        // test's rule, that holds only if base 900 is Portuguese-only and kPortuguese is language
        // 1.
        for (int absent : {-1, 0, 11, 44, 53, 1190, 2200, 8991, 9002, 9003, 10001})
            QVERIFY2(findString(absent) == nullptr, qPrintable(QString::number(absent)));
    }

    void everyBaseInItsLanguages()
    {
        QSet<int> seen;
        for (const auto &e : stringTable())
            seen.insert(e.base);
        // The bases in the table must equal the list exactly, so a base added to one and not the
        // other fails here.
        QCOMPARE(seen, QSet<int>(kAllBases.begin(), kAllBases.end()));

        for (int base : kAllBases) {
            const bool portugueseOnly = resources::isPortugueseOnlyBase(base);
            for (int language = 1; language <= 3; ++language) {
                // A Portuguese-only base must have its Portuguese text and lack the other two; any
                // other base must have all three, none of them empty.
                const bool expected = language == resources::kPortuguese || !portugueseOnly;
                const QString what = QStringLiteral("base %1 language %2").arg(base).arg(language);
                QVERIFY2((findString(base * 10 + language) != nullptr) == expected, qPrintable(what));
                if (expected)
                    QVERIFY2(!textOf(base, language).isEmpty(), qPrintable(what));
            }
        }
    }

    // A text holds each mark at most once (only the first is ever replaced) and no real line
    // breaks (those are "|"); the languages of a base agree on marks and breaks.
    void marksAndBreaksAgree()
    {
        // Where the languages differ on purpose: the Portuguese result messages add the amount in
        // words on a line of its own; the instrument prompt has always been laid out differently.
        const std::map<std::pair<int, int>, Shape> expectedDifferences = {
            {{29, resources::kPortuguese}, {4, 1, 1, 0}},
            {{31, resources::kPortuguese}, {4, 1, 1, 0}},
            {{57, resources::kEnglish}, {7, 0, 0, 0}},
        };
        for (const auto &e : stringTable()) {
            const QString text = QString::fromUtf16(e.text);
            const QString what = QStringLiteral("id %1").arg(e.id());
            QVERIFY2(!text.contains(u'\r') && !text.contains(u'\n'), qPrintable(what));
            const Shape s = shapeOf(text);
            QVERIFY2(s.mark1 <= 1 && s.mark2 <= 1 && s.mark3 <= 1, qPrintable(what));
            // A Portuguese-only base has no other language to agree with.
            if (resources::isPortugueseOnlyBase(e.base))
                continue;
            // Spanish is the reference: none of its texts differs on purpose.
            const auto odd = expectedDifferences.find({e.base, e.language});
            // The listed exceptions set their own shape, and every other text must match its
            // base's Spanish shape. For example, base 29 in Portuguese needs four breaks, one each
            // of the first two marks and no third.
            const Shape expected =
                odd != expectedDifferences.end() ? odd->second : shapeOf(textOf(e.base, resources::kSpanish));
            QVERIFY2(s == expected, qPrintable(what));
        }
    }

    // Each row's width holds for all three languages. For example, the Portuguese title 2101
    // quoted below is a blank and "TOTAL DAS CAPITALIZAÇÕES:", which is 26 characters.
    void fixedWidths_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("width");
        QTest::newRow("group title") << 210 << 26;
        QTest::newRow("group total interest") << 211 << 15;
        QTest::newRow("group final amount") << 212 << 13;
        QTest::newRow("group initial value") << 213 << 14;
        QTest::newRow("first instalment in cash") << 150 << 9;
    }
    void fixedWidths()
    {
        QFETCH(int, base);
        QFETCH(int, width);
        for (int language = 1; language <= 3; ++language)
            QCOMPARE(textOf(base, language).size(), width);
    }

    // Interest tape labels stand right-aligned in 26 columns with a few blanks before them.
    void tapeLabels()
    {
        for (int language = 1; language <= 3; ++language) {
            QSet<QString> labels;
            for (int base = 154; base <= 160; ++base) {
                const QString label = textOf(base, language);
                const QString what = QStringLiteral("base %1 language %2").arg(base).arg(language);
                // Each label ends in exactly one blank, and with at most 23 characters it leaves
                // at least three of the 26 columns free.
                QVERIFY2(label.endsWith(u' ') && !label.endsWith(QLatin1String("  ")), qPrintable(what));
                QVERIFY2(label.size() <= 23, qPrintable(what));
                labels.insert(label);
            }
            // The seven bases from 154 to 160 must give seven different labels in each language.
            QCOMPARE(labels.size(), 7);
            // Group looks for "label CR LF" anywhere in the tape, so a searched label must not end
            // another label line.
            for (int searched : {154, 158, 159})
                for (int other = 154; other <= 160; ++other)
                    QVERIFY(other == searched ||
                            !textOf(other, language).endsWith(textOf(searched, language)));
        }
    }

    void quotedTextsKeptExactly_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // Each row pins one id to its exact text, spelling slips and leading or trailing blanks
        // included; for example, 262 is base 26 in language 2.
        QTest::newRow("typo the the")
            << 262
            << QString::fromUtf16(u"Installment value could NOT be equal or higher the the initial value");
        QTest::newRow("Spanish alarm typo")
            << 433 << QString::fromUtf16(u"Alarama Activada a las:|\u008D hs.||\u017D");
        QTest::newRow("trailing blank shutdown")
            << 802 << QString::fromUtf16(u"Turn off the Computer at \u008D hs. ");
        QTest::newRow("Spanish clear no blank") << 1613 << QString::fromUtf16(u" Limpiar");
        QTest::newRow("Portuguese group title") << 2101 << QString::fromUtf16(u" TOTAL DAS CAPITALIZAÇÕES:");
        QTest::newRow("backup path") << 1721
                                     << QString::fromUtf16(
                                            u"Não foi possível abrir o arquivo de backup:||c:\\calcula.txt");
        QTest::newRow("cheque save question")
            << 9481 << QString::fromUtf16(u"Deseja salvar as alterações feitas em \"\u008D\" ?");
        QTest::newRow("enter key caption") << 1222 << QString::fromUtf16(u"\"ENTER\" Key &Function");
    }
    void quotedTextsKeptExactly()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(QString::fromUtf16(findString(id)), text);
    }
};

TALLYMOOR_TEST(StringTableTest)
#include "test_strings.moc"
