/*
 * Checks that app::ConverterExtenso spells amounts out in Portuguese words in capitals, from text
 * and from a double, with and without currency words. Each data row gives the typed amount, the
 * currency flag and the expected words. amounts() runs the conversion with a fake dialog service.
 * Where the expected text is empty, it also checks the single warning box that goes with a
 * refusal. A second test runs one number in two locales to show that a double needs no reading of
 * decimal symbols.
 */
#include "app/extenso.h"
#include "support/fakes.h"
#include "support/testregistry.h"

#include <QTest>

class TestExtenso : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amounts_data()
    {
        QTest::addColumn<QString>("amount"); // pt_BR text
        QTest::addColumn<bool>("moeda");
        QTest::addColumn<QString>("expected"); // empty: refused with the message

        const auto currency = [](const char *amount, const char *expected) {
            QTest::addRow("currency %s", amount)
                << QString::fromUtf8(amount) << true << QString::fromUtf8(expected);
        };
        currency("0,01", "UM CENTAVO");
        currency("0,45", "QUARENTA E CINCO CENTAVOS");
        currency("1,00", "UM REAL");
        currency("10,00", "DEZ REAIS");
        currency("100,00", "CEM REAIS");
        currency("101,50", "CENTO E UM REAIS E CINQUENTA CENTAVOS");
        currency("110,00", "CENTO E DEZ REAIS");
        currency("200,00", "DUZENTOS REAIS");
        // Thousands are spoken as "UM MIL", not "MIL", and each non-empty group below them joins
        // with "E".
        currency("1000,00", "UM MIL REAIS");
        currency("1001,01", "UM MIL E UM REAIS E UM CENTAVO");
        currency("1234,56", "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
        // A round million or billion takes "DE REAIS", while a lower group after it joins with "E"
        // and drops the "DE", as 1001000,00 and 1000000001,00 show.
        currency("1000000,00", "UM MILHÃO DE REAIS");
        currency("1001000,00", "UM MILHÃO E UM MIL REAIS");
        currency("2000000,01", "DOIS MILHÕES DE REAIS E UM CENTAVO");
        currency("2500000,00", "DOIS MILHÕES E QUINHENTOS MIL REAIS");
        currency("1000000000,00", "UM BILHÃO DE REAIS");
        currency("1000000001,00", "UM BILHÃO E UM REAIS");
        currency("2000000000,00", "DOIS BILHÕES DE REAIS");
        currency("999999999999,99",
                 "NOVECENTOS E NOVENTA E NOVE BILHÕES E NOVECENTOS E NOVENTA E NOVE MILHÕES E NOVECENTOS E "
                 "NOVENTA E NOVE MIL E NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS");
        // Beyond the table: accents in capitals, "cento e" before units and teens, grouped input.
        currency("3,00", "TRÊS REAIS");
        currency("105,00", "CENTO E CINCO REAIS");
        currency("1.234,56", "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
        // 0,014 is above the 0,01 floor and gives one centavo, while 0,009 below is refused. So
        // the bounds apply to the amount as typed, before it is cut to cents; likewise
        // 999999999999,999 is refused although its first two decimals fit.
        currency("0,014", "UM CENTAVO");

        const auto plain = [](const char *amount, const char *expected) {
            QTest::addRow("plain %s", amount)
                << QString::fromUtf8(amount) << false << QString::fromUtf8(expected);
        };
        // Without currency each result ends in a blank and names no unit; 0,45 gives only the
        // words for its 45.
        plain("1", "UM ");
        plain("15", "QUINZE ");
        plain("21", "VINTE E UM ");
        plain("115", "CENTO E QUINZE ");
        plain("2004", "DOIS MIL E QUATRO ");
        plain("0,45", "QUARENTA E CINCO ");

        const auto refused = [](const char *amount) {
            QTest::addRow("refused %s", amount) << QString::fromUtf8(amount) << true << QString();
        };
        refused("0");
        refused("0,009");
        refused("-1");
        refused("-0,5");
        refused("1000000000000,00");
        refused("999999999999,999");
        refused("abc");
        refused("");
    }
    void amounts()
    {
        QFETCH(QString, amount);
        QFETCH(bool, moeda);
        QFETCH(QString, expected);
        const platform::Locale ptBR = platform::Locale::fromName(QStringLiteral("pt_BR"));
        tmtest::ScriptedDialogs dialogs;

        // The fake records every box asked for, so the counts below cover the whole conversion.
        QCOMPARE(app::ConverterExtenso(amount, moeda, ptBR, dialogs), expected);

        if (expected.isEmpty()) {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.shown[0].text, QStringLiteral("Dados inválidos para se converter por extenso"));
            QCOMPARE(dialogs.shown[0].icon, app::MsgIcon::Exclamation);
            QCOMPARE(dialogs.shown[0].buttons, app::MsgButtons::Ok);
            QCOMPARE(dialogs.shown[0].title, QStringLiteral(" Tallymoor"));
        } else {
            QCOMPARE(dialogs.shown.size(), 0);
        }
    }

    // A number needs no locale reading, and the cents come out the same with either decimal symbol.
    void numbersInEitherLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("pt_BR") << QStringLiteral("pt_BR");
        QTest::newRow("en_US") << QStringLiteral("en_US");
    }
    void numbersInEitherLocale()
    {
        QFETCH(QString, locale);
        const platform::Locale loc = platform::Locale::fromName(locale);
        tmtest::ScriptedDialogs dialogs;
        QCOMPARE(app::ConverterExtenso(1234.56, true, loc, dialogs),
                 QStringLiteral("UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"));
        // NaN is refused like bad text; the count of one covers both calls, so the valid first
        // call showed no box.
        QCOMPARE(app::ConverterExtenso(std::numeric_limits<double>::quiet_NaN(), true, loc, dialogs),
                 QString());
        QCOMPARE(dialogs.shown.size(), 1);
    }
};

TALLYMOOR_TEST(TestExtenso)
#include "test_extenso.moc"
