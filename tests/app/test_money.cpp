/*
 * Checks that app::FormatMoney formats an amount with two decimals and the locale's group and
 * decimal symbols, from text read in that locale and from a double.
 */
#include "app/money.h"
#include "support/testregistry.h"

#include <QTest>
#include <limits>

class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatMoney_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pt_BR number") << "pt_BR"
                                      << "1234,5"
                                      << "1.234,50";
        QTest::newRow("en_US number") << "en_US"
                                      << "1234.5"
                                      << "1,234.50";
        // Group symbols in the input are read, and 1.234.567,891 is brought to two places as
        // 1.234.567,89.
        QTest::newRow("pt_BR grouped input") << "pt_BR"
                                             << "1.234.567,891"
                                             << "1.234.567,89";
        QTest::newRow("pt_BR negative") << "pt_BR"
                                        << "-0,5"
                                        << "-0,50";
        // Unreadable or empty text gives "0,00" with a comma in both locales, not a zero formatted
        // for the locale.
        QTest::newRow("pt_BR text") << "pt_BR"
                                    << "abc"
                                    << "0,00";
        QTest::newRow("en_US text") << "en_US"
                                    << "abc"
                                    << "0,00";
        QTest::newRow("en_US empty") << "en_US"
                                     << ""
                                     << "0,00";
    }
    void formatMoney()
    {
        QFETCH(QString, locale);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(app::FormatMoney(value, platform::Locale::fromName(locale)), expected);
    }

    void formatMoneyOfNumbers()
    {
        const platform::Locale ptBR = platform::Locale::fromName(QStringLiteral("pt_BR"));
        const platform::Locale enUS = platform::Locale::fromName(QStringLiteral("en_US"));
        QCOMPARE(app::FormatMoney(1234.5, ptBR), QStringLiteral("1.234,50"));
        QCOMPARE(app::FormatMoney(1234.5, enUS), QStringLiteral("1,234.50"));
        // An infinite double gives the same fixed "0,00" as unreadable text.
        QCOMPARE(app::FormatMoney(std::numeric_limits<double>::infinity(), enUS), QStringLiteral("0,00"));
    }
};

TALLYMOOR_TEST(TestMoney)
#include "test_money.moc"
