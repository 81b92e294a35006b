#include "platform/pastednumber.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using platform::NumberPaste;

class TestPastedNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The field's text after the paste is read whole in the locale: a number the field can hold is
    // taken as it stands, one it cannot hold is refused, and only a text that is no number is left to
    // the field's key filters.
    void judgedWhole_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("wholeOnly");
        QTest::addColumn<bool>("takesSign");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("taken");
        const int taken = int(NumberPaste::Verdict::Taken);
        const int refused = int(NumberPaste::Verdict::Refused);
        const int other = int(NumberPaste::Verdict::NotANumber);
        struct Case {
            const char *name, *locale;
            QString text;
            int at, removed;
            QString pasted;
            int limit;
            bool wholeOnly, takesSign;
            int verdict;
            QString taken;
        };
        const QString pt = u"1.234,56"_s;
        const Case cases[] = {
            {"grouped in Brazil", "pt_BR", {}, 0, 0, pt, 10, false, true, taken, pt},
            {"grouped in the US", "en_US", {}, 0, 0, u"1,234.56"_s, 10, false, true, taken, u"1,234.56"_s},
            {"plain", "pt_BR", {}, 0, 0, u"12,5"_s, 10, false, true, taken, u"12,5"_s},
            {"blanks around", "pt_BR", {}, 0, 0, u" 1.234,56\t"_s, 10, false, true, taken, pt},
            {"over the whole text", "pt_BR", u"99,99"_s, 0, 5, pt, 10, false, true, taken, pt},
            {"completes the number", "pt_BR", u"1,"_s, 2, 0, u"5"_s, 10, false, true, taken, u"5"_s},
            // Filtered, the pasted number would have become 1,525 or 53.
            {"a second number beside", "pt_BR", u"1,5"_s, 3, 0, u"2,5"_s, 10, false, true, refused, u"2,5"_s},
            {"a sign inside", "en_US", u"5"_s, 1, 0, u"-3"_s, 10, false, true, refused, u"-3"_s},
            {"too long", "pt_BR", {}, 0, 0, u"1.234.567,89"_s, 10, false, true, refused, u"1.234.567,89"_s},
            {"too long with the text kept", "en_US", u"12345"_s, 5, 0, u"678901"_s, 10, false, true, refused,
             u"678901"_s},
            {"just fits", "en_US", u"12345"_s, 5, 0, u"67890"_s, 10, false, true, taken, u"67890"_s},
            {"no limit",
             "en_US",
             {},
             0,
             0,
             u"123456789012345678901234"_s,
             0,
             false,
             true,
             taken,
             u"123456789012345678901234"_s},
            {"whole only, a fraction", "pt_BR", {}, 0, 0, u"1,5"_s, 3, true, false, refused, u"1,5"_s},
            {"whole only, grouped", "pt_BR", {}, 0, 0, u"1.234"_s, 7, true, false, taken, u"1.234"_s},
            {"signed", "en_US", {}, 0, 0, u"-5"_s, 10, false, true, taken, u"-5"_s},
            {"no sign typed", "en_US", {}, 0, 0, u"-5"_s, 10, false, false, refused, u"-5"_s},
            {"letters", "en_US", {}, 0, 0, u"a1b2.5"_s, 10, false, true, other, u"a1b2.5"_s},
            {"another locale's grouping", "en_US", {}, 0, 0, pt, 10, false, true, other, pt},
            {"nothing", "en_US", u"5"_s, 1, 0, u"  "_s, 10, false, true, other, {}},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.locale) << c.text << c.at << c.removed << c.pasted
                                  << c.limit << c.wholeOnly << c.takesSign << c.verdict << c.taken;
    }
    void judgedWhole()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, pasted);
        QFETCH(int, limit);
        QFETCH(bool, wholeOnly);
        QFETCH(bool, takesSign);
        QFETCH(int, verdict);
        QFETCH(QString, taken);
        const NumberPaste judged = platform::judgeNumberPaste(
            text, at, removed, pasted, {limit, wholeOnly, takesSign}, platform::Locale::fromName(locale));
        QCOMPARE(int(judged.verdict), verdict);
        QCOMPARE(judged.text, taken);
    }
};

TALLYMOOR_TEST(TestPastedNumber)
#include "test_pastednumber.moc"
