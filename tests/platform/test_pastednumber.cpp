#include "platform/pastednumber.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestPastedNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The field's text after the paste is read whole in the locale: a number the field can hold is
    // taken as the number it is, anything else is refused whole, never filtered into another number.
    void judgedWhole_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("count");   // whole, unsigned, digits alone
        QTest::addColumn<QString>("edit"); // "at|removed|text", or "refused"
        struct Case {
            const char *name, *locale;
            QString text;
            int at, removed;
            QString pasted;
            int limit;
            bool count;
            QString edit;
        };
        const QString pt = u"1.234,56"_s;
        const QString refused = u"refused"_s;
        const Case cases[] = {
            {"grouped in Brazil", "pt_BR", {}, 0, 0, pt, 10, false, u"0|0|1.234,56"_s},
            {"grouped in the US", "en_US", {}, 0, 0, u"1,234.56"_s, 10, false, u"0|0|1,234.56"_s},
            {"plain", "pt_BR", {}, 0, 0, u"12,5"_s, 10, false, u"0|0|12,5"_s},
            {"blanks around", "pt_BR", {}, 0, 0, u" 1.234,56\t"_s, 10, false, u"0|0|1.234,56"_s},
            {"over the whole text", "pt_BR", u"99,99"_s, 0, 5, pt, 10, false, u"0|5|1.234,56"_s},
            {"completes the number", "pt_BR", u"1,"_s, 2, 0, u"5"_s, 10, false, u"2|0|5"_s},
            {"signed", "en_US", {}, 0, 0, u"-5"_s, 10, false, u"0|0|-5"_s},
            {"just fits", "en_US", u"12345"_s, 5, 0, u"67890"_s, 10, false, u"5|0|67890"_s},
            {"no limit",
             "en_US",
             {},
             0,
             0,
             u"123456789012345678901234"_s,
             0,
             false,
             u"0|0|123456789012345678901234"_s},
            // Typed key by key these became 1,525, 53 and 1,234,567,8: each is refused whole.
            {"a second number beside", "pt_BR", u"1,5"_s, 3, 0, u"2,5"_s, 10, false, refused},
            // The field's own grouped text, edited: its group symbols were written by the field.
            {"into an edited text", "pt_BR", u"12.34"_s, 5, 0, u"56"_s, 10, false, u"5|0|56"_s},
            {"into an edited text in the US", "en_US", u"1,5234.50"_s, 9, 0, u"7"_s, 12, false, u"9|0|7"_s},
            {"no number into an edited text", "en_US", u"1,5234.50"_s, 3, 0, u"2,5"_s, 12, false, refused},
            {"a second decimal symbol into an edited text", "pt_BR", u"12.34,5"_s, 7, 0, u"6,7"_s, 12, false,
             refused},
            {"a sign inside", "en_US", u"5"_s, 1, 0, u"-3"_s, 10, false, refused},
            {"too long", "pt_BR", {}, 0, 0, u"1.234.567,89"_s, 10, false, refused},
            {"too long with the text kept", "en_US", u"12345"_s, 5, 0, u"678901"_s, 10, false, refused},
            // Texts that are no number: filtered, they became 1,23456, 1.23456 (sign lost), 100 and 125.
            {"letters", "en_US", {}, 0, 0, u"a1b2.5"_s, 10, false, refused},
            {"the US form in Brazil", "pt_BR", {}, 0, 0, u"1,234.56"_s, 10, false, refused},
            {"the Brazilian form in the US", "en_US", {}, 0, 0, u"-1.234,56"_s, 10, false, refused},
            {"a currency", "pt_BR", {}, 0, 0, u"R$ 10,00"_s, 10, true, refused},
            {"a fraction in the US form in Brazil", "pt_BR", {}, 0, 0, u"12.5"_s, 10, false, refused},
            {"nothing", "en_US", u"5"_s, 1, 0, u"  "_s, 10, false, refused},
            {"a count, fraction", "pt_BR", {}, 0, 0, u"1,5"_s, 3, true, refused},
            {"a count, signed", "en_US", {}, 0, 0, u"-5"_s, 3, true, refused},
            // A count box holds digits alone: the grouped number goes in as its digits.
            {"a count, grouped", "pt_BR", u"7"_s, 0, 1, u"1.234"_s, 4, true, u"0|1|1234"_s},
            // An exponent form is the number it is, written as the field's keys write it, and judged so.
            {"exponent", "en_US", {}, 0, 0, u"1e3"_s, 10, false, u"0|0|1000"_s},
            {"exponent, small", "en_US", {}, 0, 0, u"2.5E-3"_s, 10, false, u"0|0|0.0025"_s},
            {"exponent in Brazil", "pt_BR", {}, 0, 0, u"1,5E+3"_s, 10, false, u"0|0|1500"_s},
            {"exponent over the selection", "en_US", u"99"_s, 0, 2, u"1e3"_s, 10, false, u"0|2|1000"_s},
            {"exponent completing the field", "en_US", u"5"_s, 1, 0, u"e3"_s, 10, false, u"0|1|5000"_s},
            {"exponent, negative", "en_US", {}, 0, 0, u"-1e3"_s, 10, false, u"0|0|-1000"_s},
            {"exponent too long written out", "en_US", {}, 0, 0, u"1e12"_s, 10, false, refused},
            {"a count, exponent", "en_US", {}, 0, 0, u"1e3"_s, 4, true, u"0|0|1000"_s},
            {"a count, exponent of a fraction", "en_US", {}, 0, 0, u"2.5e-1"_s, 4, true, refused},
            {"a count, negative exponent", "en_US", {}, 0, 0, u"-1e3"_s, 5, true, refused},
            // The locale's own digits go in as the digits the keys type.
            {"Arabic-Indic digits",
             "ar_EG",
             {},
             0,
             0,
             u"\u0661\u0662\u066B\u0665"_s,
             10,
             false,
             u"0|0|12\u066B5"_s},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.locale) << c.text << c.at << c.removed << c.pasted
                                  << c.limit << c.count << c.edit;
    }
    void judgedWhole()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, pasted);
        QFETCH(int, limit);
        QFETCH(bool, count);
        QFETCH(QString, edit);
        const platform::NumberField field{limit, count, !count, !count};
        const auto judged =
            platform::judgeNumberPaste(text, at, removed, pasted, field, platform::Locale::fromName(locale));
        const QString got =
            judged ? u"%1|%2|%3"_s.arg(judged->at).arg(judged->removed).arg(judged->text) : u"refused"_s;
        QCOMPARE(got, edit);
    }
};

TALLYMOOR_TEST(TestPastedNumber)
#include "test_pastednumber.moc"
