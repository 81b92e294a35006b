/*
 * Table-driven checks of the platform number helpers, each against a locale built by
 * Locale::fromName from a row's name. Each _data function lists rows of input and expected output,
 * and its paired test fetches one row, makes one call and compares the result. The reading rows
 * give a numeric flag together with a value, and the value is compared only when the flag holds.
 * Later groups check val's scan for a leading number, currency rounding, fifteen-digit text and
 * pattern formatting. The last group checks that infinity and NaN give empty text.
 */
#include "platform/numbers.h"
#include "support/testregistry.h"

#include <QtTest>
#include <cmath>
#include <limits>

using platform::Locale;

class TestNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localeSymbols_data();
    void localeSymbols();
    void reading_data();
    void reading();
    void fieldReading_data();
    void fieldReading();
    void valLeadingNumber_data();
    void valLeadingNumber();
    void currency_data();
    void currency();
    void fifteenDigitText_data();
    void fifteenDigitText();
    void patterns_data();
    void patterns();
    void textThroughPattern_data();
    void textThroughPattern();
    void nonFinite();
};

void TestNumbers::localeSymbols_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("dateSeparator");
    QTest::newRow("pt_BR") << "pt_BR" << "," << "." << "dd/mm/yyyy" << "/";
    QTest::newRow("en_US") << "en_US" << "." << "," << "mm/dd/yyyy" << "/";
    QTest::newRow("es_ES") << "es_ES" << "," << "." << "dd/mm/yyyy" << "/";
    // The row expects ja_JP to report mm/dd/yyyy with a slash, not a year-first format.
    QTest::newRow("year first") << "ja_JP" << "." << "," << "mm/dd/yyyy" << "/";
    // Day-first order with "." as separator shows that the format and the separator are read
    // independently.
    QTest::newRow("day first with points") << "de_DE" << "," << "." << "dd/mm/yyyy" << ".";
    // The fr_FR group symbol is U+202F, the narrow no-break space, not an ASCII blank.
    QTest::newRow("narrow blank group") << "fr_FR" << "," << QString(QChar(0x202F)) << "dd/mm/yyyy" << "/";
    // clang-format on
}

void TestNumbers::localeSymbols()
{
    QFETCH(QString, locale);
    const Locale loc = Locale::fromName(locale);
    // The name must come back exactly as it was passed in.
    QCOMPARE(loc.name, locale);
    QTEST(loc.decimal, "decimal");
    QTEST(loc.group, "group");
    QTEST(loc.shortDateFormat, "shortDate");
    QTEST(loc.dateSeparator, "dateSeparator");
}

void TestNumbers::reading_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    // When numeric is false the value column is never compared.
    QTest::addColumn<double>("value");
    QTest::newRow("br plain") << "pt_BR" << "1234,5" << true << 1234.5;
    QTest::newRow("br grouped") << "pt_BR" << "1.234,5" << true << 1234.5;
    QTest::newRow("br blanks and sign") << "pt_BR" << " \t-1.234.567,25\r\n" << true << -1234567.25;
    QTest::newRow("br plus sign") << "pt_BR" << "+7" << true << 7.0;
    QTest::newRow("br group of one") << "pt_BR" << "1.5" << false << 0.0;
    QTest::newRow("br last group of two") << "pt_BR" << "12.5" << false << 0.0;
    QTest::newRow("br group of four") << "pt_BR" << "1.2345,6" << false << 0.0;
    QTest::newRow("br first group of four") << "pt_BR" << "1234.567" << false << 0.0;
    QTest::newRow("br inner group of two") << "pt_BR" << "1.23.456" << false << 0.0;
    // Text in the other convention is rejected, not reinterpreted.
    QTest::newRow("br other convention") << "pt_BR" << "1,234.56" << false << 0.0;
    QTest::newRow("br long groups") << "pt_BR" << "12.345.678.901,5" << true << 12345678901.5;
    // A decimal symbol may have digits on one side only (",5" gives 0.5 and "5," gives 5), but a
    // group symbol may neither lead nor trail.
    QTest::newRow("br leading decimal") << "pt_BR" << ",5" << true << 0.5;
    QTest::newRow("br trailing decimal") << "pt_BR" << "5," << true << 5.0;
    QTest::newRow("br two decimals") << "pt_BR" << "1,2,3" << false << 0.0;
    QTest::newRow("br group after decimal") << "pt_BR" << "1,234.5" << false << 0.0;
    QTest::newRow("br leading group") << "pt_BR" << ".5" << false << 0.0;
    QTest::newRow("br trailing group") << "pt_BR" << "5." << false << 0.0;
    QTest::newRow("br double group") << "pt_BR" << "1..000" << false << 0.0;
    // The exponent takes E or e, an optional sign and at least one digit, with no decimal symbol
    // inside it.
    QTest::newRow("br exponent") << "pt_BR" << "1E5" << true << 100000.0;
    QTest::newRow("br exponent with decimal") << "pt_BR" << "2,5E-3" << true << 0.0025;
    QTest::newRow("br exponent with plus") << "pt_BR" << "1,23457E+17" << true << 1.23457e17;
    QTest::newRow("br exponent lower case") << "pt_BR" << "-1e3" << true << -1000.0;
    QTest::newRow("br exponent without digits") << "pt_BR" << "1E" << false << 0.0;
    QTest::newRow("br exponent sign only") << "pt_BR" << "1E+" << false << 0.0;
    QTest::newRow("br exponent alone") << "pt_BR" << "E5" << false << 0.0;
    QTest::newRow("br exponent with decimal in it") << "pt_BR" << "1E2,5" << false << 0.0;
    // 1E400 is past the double range and is rejected, not read as infinity.
    QTest::newRow("br exponent too big") << "pt_BR" << "1E400" << false << 0.0;
    // U+2212, the typographic minus, is accepted as the sign.
    QTest::newRow("br unicode minus") << "pt_BR" << QStringLiteral("\u22125") << true << -5.0;
    QTest::newRow("br empty") << "pt_BR" << "" << false << 0.0;
    QTest::newRow("br blanks only") << "pt_BR" << "   " << false << 0.0;
    QTest::newRow("br sign only") << "pt_BR" << "-" << false << 0.0;
    QTest::newRow("br decimal only") << "pt_BR" << "," << false << 0.0;
    // An ASCII blank is no pt_BR group; the fr_FR and pt_PT rows below accept one in place of
    // their no-break group symbol.
    QTest::newRow("br inner blank") << "pt_BR" << "1 000" << false << 0.0;
    QTest::newRow("br letters") << "pt_BR" << "12a" << false << 0.0;
    QTest::newRow("us grouped") << "en_US" << "1,234.5" << true << 1234.5;
    QTest::newRow("us comma decimal") << "en_US" << "1234,5" << false << 0.0;
    QTest::newRow("us group of two") << "en_US" << "12,5" << false << 0.0;
    QTest::newRow("us other convention") << "en_US" << "-1.234,56" << false << 0.0;
    QTest::newRow("us exponent") << "en_US" << "1.23457E+17" << true << 1.23457e17;
    QTest::newRow("us two points") << "en_US" << "1.2.3" << false << 0.0;
    // "-0" must read as positive zero, which the signbit check in reading() enforces.
    QTest::newRow("us negative zero") << "en_US" << "-0" << true << 0.0;
    QTest::newRow("us too big") << "en_US" << QString(400, u'9') << false << 0.0;
    QTest::newRow("es grouped") << "es_ES" << "1.234,50" << true << 1234.5;
    QTest::newRow("fr blank group") << "fr_FR" << "1 234,5" << true << 1234.5;
    QTest::newRow("fr narrow blank group") << "fr_FR" << QStringLiteral("1\u202F234,5") << true << 1234.5;
    QTest::newRow("es point decimal") << "es_ES" << "0.5" << false << 0.0;
    QTest::newRow("pt_PT no-break blank") << "pt_PT" << QStringLiteral("1\u00A0234,56") << true << 1234.56;
    QTest::newRow("pt_PT plain blank") << "pt_PT" << "1 234 567,5" << true << 1234567.5;
    QTest::newRow("fr no-break blank for narrow") << "fr_FR" << QStringLiteral("-1\u00A0234,5") << true << -1234.5;
    QTest::newRow("fr blank group of two") << "fr_FR" << "12 34,5" << false << 0.0;
    QTest::newRow("ch typographic apostrophe") << "de_CH" << QStringLiteral("1\u2019234.5") << true << 1234.5;
    QTest::newRow("ch plain apostrophe") << "de_CH" << "1'234'567.5" << true << 1234567.5;
    // en_IN accepts two-digit lakh groups or groups of three, but not a mix of both
    // ("1,234,56,789" fails).
    QTest::newRow("in lakh groups") << "en_IN" << "12,34,567.5" << true << 1234567.5;
    QTest::newRow("in groups of three") << "en_IN" << "1,234,567.5" << true << 1234567.5;
    QTest::newRow("in mixed groups") << "en_IN" << "1,234,56,789" << false << 0.0;
    // ar_EG reads its own digits with U+066C as group and U+066B as decimal, giving 1234.5; ASCII
    // digits are read too, and a U+061C mark before the sign is passed over.
    QTest::newRow("eg own digits") << "ar_EG" << QStringLiteral("\u0661\u066C\u0662\u0663\u0664\u066B\u0665") << true << 1234.5;
    QTest::newRow("eg ascii digits") << "ar_EG" << QStringLiteral("12\u066B5") << true << 12.5;
    QTest::newRow("eg sign with its mark") << "ar_EG" << QStringLiteral("\u061C-\u0667") << true << -7.0;
    QTest::newRow("eg point is no decimal") << "ar_EG" << "12.5" << false << 0.0;
    // Digits of another script are not read in a locale that does not use them.
    QTest::newRow("br arabic digits are not its own") << "pt_BR" << QStringLiteral("\u0661\u0662") << false << 0.0;
    // clang-format on
}

// isNumeric and toNumber must agree on every row; QCOMPARE compares doubles fuzzily, so 2,5E-3
// only has to come near 0.0025.
void TestNumbers::reading()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    const Locale loc = Locale::fromName(locale);
    QCOMPARE(platform::isNumeric(text, loc), numeric);
    const auto n = platform::toNumber(text, loc);
    QCOMPARE(n.has_value(), numeric);
    if (n) {
        QCOMPARE(*n, value);
        // A zero result must not carry the sign bit: signbit may be set only on a non-zero value.
        QVERIFY(!std::signbit(*n) || *n != 0);
    }
}

// A number field's own text, edited where the field wrote group symbols: they are skipped wherever they
// stand before the decimal symbol, while the same text from outside the field reads as the locale reads it.
void TestNumbers::fieldReading_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fromOutside"); // what toNumber reads in it
    // Field reading drops group symbols anywhere before the decimal, so "1,5234.50" gives 15234.5
    // even though isNumeric rejects it.
    QTest::newRow("us digit typed into a group") << "en_US" << "1,5234.50" << true << 15234.5 << false;
    QTest::newRow("us first digit deleted") << "en_US" << ",234.50" << true << 234.5 << false;
    QTest::newRow("us as written") << "en_US" << "1,234.50" << true << 1234.5 << true;
    QTest::newRow("us two groups left side by side") << "en_US" << "1,,234" << true << 1234.0 << false;
    // The group symbol between the sign and the digits is dropped, giving -5.
    QTest::newRow("us group before the sign's digits") << "en_US" << "-,5" << true << -5.0 << false;
    // After the decimal symbol a group symbol still fails, and text holding only group symbols has
    // no digits to read.
    QTest::newRow("us group after the decimal") << "en_US" << "1,234.5,6" << false << 0.0 << false;
    QTest::newRow("us comma decimal stays none") << "en_US" << "12.3,4" << false << 0.0 << false;
    QTest::newRow("us groups only") << "en_US" << ",," << false << 0.0 << false;
    QTest::newRow("br digit deleted") << "pt_BR" << "1.24,50" << true << 124.5 << false;
    // In pt_BR the point is only ever a group symbol, so "12.34" gives 1234 and "12." gives 12.
    QTest::newRow("br last digit deleted") << "pt_BR" << "12.34" << true << 1234.0 << false;
    QTest::newRow("br trailing group") << "pt_BR" << "12." << true << 12.0 << false;
    QTest::newRow("br group after the decimal") << "pt_BR" << "1,2.5" << false << 0.0 << false;
    // Both the typographic and the plain apostrophe are skipped as de_CH groups.
    QTest::newRow("ch typographic apostrophe") << "de_CH" << QStringLiteral("1\u20192345.5") << true << 12345.5 << false;
    QTest::newRow("ch plain apostrophe") << "de_CH" << "'234.5" << true << 234.5 << false;
    QTest::newRow("eg own digits") << "ar_EG" << QStringLiteral("\u0661\u066C\u0662\u0663\u0664\u0665\u066B\u0665") << true << 12345.5 << false;
    QTest::newRow("eg leading group") << "ar_EG" << QStringLiteral("\u066C\u0662\u0663\u0664\u066B\u0665") << true << 234.5 << false;
    QTest::newRow("eg point is no decimal") << "ar_EG" << "1.5" << false << 0.0 << false;
    QTest::newRow("in lakh group edited") << "en_IN" << "1,23,4567.5" << true << 1234567.5 << false;
    // Text that still keeps a valid lakh layout also reads from outside.
    QTest::newRow("in as written") << "en_IN" << "12,34,567.5" << true << 1234567.5 << true;
    // clang-format on
}

void TestNumbers::fieldReading()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    QFETCH(bool, fromOutside);
    const Locale loc = Locale::fromName(locale);
    QCOMPARE(platform::isFieldNumeric(text, loc), numeric);
    const auto n = platform::toFieldNumber(text, loc);
    QCOMPARE(n.has_value(), numeric);
    if (n)
        QCOMPARE(*n, value);
    // The same text through isNumeric shows where field reading is looser than outside reading.
    QCOMPARE(platform::isNumeric(text, loc), fromOutside);
}

void TestNumbers::valLeadingNumber_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // val takes no locale: the point is the decimal, blanks, tabs and newlines are skipped, and
    // the scan stops at the first other mark, so " 1 2\t3\n.5x" gives 123.5; with no number at all
    // it gives 0.
    QTest::newRow("plain") << "12.5" << 12.5;
    QTest::newRow("blanks inside") << " 1 2\t3\n.5x" << 123.5;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("sign") << "-3.25 kg" << -3.25;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    // The rows expect four hex digits to read as a signed 16-bit value ("&HFFFF" gives -1), while
    // "&H10000" is past 16 bits and gives 65536.
    QTest::newRow("hex") << "&HFF" << 255.0;
    QTest::newRow("hex 16-bit") << "&HFFFF" << -1.0;
    QTest::newRow("hex long") << "&H10000" << 65536.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    // An overflowing run of digits gives 0, not infinity.
    QTest::newRow("huge") << QString(400, u'9') << 0.0;
    // clang-format on
}

void TestNumbers::valLeadingNumber()
{
    QFETCH(QString, text);
    QTEST(platform::val(text), "value");
}

void TestNumbers::currency_data()
{
    // clang-format off
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("result");
    // toCurrency rounds to four decimals with ties going to the even digit: 0.00005 gives 0,
    // 0.00015 gives 0.0002, 0.00025 stays 0.0002, and 0.000251, above the tie, gives 0.0003.
    QTest::newRow("even down") << 0.00005 << true << 0.0;
    QTest::newRow("odd up") << 0.00015 << true << 0.0002;
    QTest::newRow("even stays") << 0.00025 << true << 0.0002;
    QTest::newRow("above half") << 0.000251 << true << 0.0003;
    QTest::newRow("negative half") << -1.00035 << true << -1.0004;
    QTest::newRow("plain") << 12.34567 << true << 12.3457;
    QTest::newRow("negative") << -2.5 << true << -2.5;
    // The largest whole value listed is accepted, while 1e15, -1e15, infinity and NaN give no
    // value.
    QTest::newRow("range") << 922337203685477.0 << true << 922337203685477.0;
    QTest::newRow("over range") << 1e15 << false << 0.0;
    QTest::newRow("under range") << -1e15 << false << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << 0.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << 0.0;
    // clang-format on
}

void TestNumbers::currency()
{
    QFETCH(double, value);
    QFETCH(bool, valid);
    const auto c = platform::toCurrency(value);
    QCOMPARE(c.has_value(), valid);
    if (c)
        QTEST(*c, "result");
}

void TestNumbers::fifteenDigitText_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("br fraction") << "pt_BR" << 1.5 << "1,5";
    QTest::newRow("us fraction") << "en_US" << 1.5 << "1.5";
    QTest::newRow("es fraction") << "es_ES" << -0.25 << "-0,25";
    // numberText writes at most fifteen significant digits and never an exponent: 1/3 gives
    // fifteen threes, and 0.1 + 0.2 (0.30000000000000004) gives "0.3" once the trailing zeros are
    // dropped.
    QTest::newRow("us third") << "en_US" << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("us binary noise") << "en_US" << 0.1 + 0.2 << "0.3";
    QTest::newRow("us whole") << "en_US" << 100.0 << "100";
    QTest::newRow("us zero") << "en_US" << 0.0 << "0";
    QTest::newRow("us negative zero") << "en_US" << -0.0 << "0";
    QTest::newRow("us large no exponent") << "en_US" << 1e20 << "100000000000000000000";
    // Past fifteen digits the value is rounded there and zeros fill the whole part:
    // 123456789012345678 becomes 123456789012346000.
    QTest::newRow("us 15 digits of large") << "en_US" << 123456789012345678.0 << "123456789012346000";
    QTest::newRow("us small no exponent") << "en_US" << 1.5e-7 << "0.00000015";
    // 10/100 + 1 is not exactly 1.1 in binary, yet its text is "1,1".
    QTest::newRow("br percent factor") << "pt_BR" << 10.0 / 100 + 1 << "1,1";
    // clang-format on
}

void TestNumbers::fifteenDigitText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QTEST(platform::numberText(value, Locale::fromName(locale)), "text");
}

void TestNumbers::patterns_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    const QString money = QStringLiteral("#,##0.00");
    const QString currencyMode = QStringLiteral("#,##0.00####");
    const QString numeral = QStringLiteral("#,##0.######");
    // Rounding is half away from zero on the decimal digits: 2.675 and 1.005 sit just below the
    // half as doubles, yet they give 2.68 and 1.01, and -2.675 gives -2.68.
    QTest::newRow("us half up on text") << "en_US" << 2.675 << money << "2.68";
    QTest::newRow("br half up on text") << "pt_BR" << 2.675 << money << "2,68";
    QTest::newRow("es half up on text") << "es_ES" << 2.675 << money << "2,68";
    QTest::newRow("us half away negative") << "en_US" << -2.675 << money << "-2.68";
    QTest::newRow("us 1.005") << "en_US" << 1.005 << money << "1.01";
    QTest::newRow("us grouped") << "en_US" << 1234567.891 << money << "1,234,567.89";
    QTest::newRow("br grouped") << "pt_BR" << 1234567.891 << money << "1.234.567,89";
    QTest::newRow("es four digits grouped") << "es_ES" << 1234.5 << money << "1.234,50";
    // A result that rounds to zero drops its minus sign.
    QTest::newRow("us no minus zero") << "en_US" << -0.001 << money << "0.00";
    QTest::newRow("br no minus zero") << "pt_BR" << -0.004 << "#,##0" << "0";
    // The carry from 999.995 adds a digit and a group: 1,000.00.
    QTest::newRow("us carry") << "en_US" << 999.995 << money << "1,000.00";
    QTest::newRow("us huge") << "en_US" << 1e20 << money << "100,000,000,000,000,000,000.00";
    QTest::newRow("us below one") << "en_US" << 0.5 << money << "0.50";
    // "0.00####" means two decimals that must appear and four that may, so 1.2345678 gives six
    // decimals, "1,234568".
    QTest::newRow("us currency mode") << "en_US" << 5.0 << currencyMode << "5.00";
    QTest::newRow("br currency mode decimals") << "pt_BR" << 1.2345678 << currencyMode << "1,234568";
    // With only "#" after the point, a whole value keeps the decimal symbol with no digits after
    // it: "5." and "5,".
    QTest::newRow("us numeral whole") << "en_US" << 5.0 << numeral << "5.";
    QTest::newRow("br numeral whole") << "pt_BR" << 5.0 << numeral << "5,";
    QTest::newRow("br numeral grouped") << "pt_BR" << 1234.0 << numeral << "1.234,";
    QTest::newRow("br numeral zero") << "pt_BR" << 0.0 << numeral << "0,";
    QTest::newRow("us numeral decimals") << "en_US" << 0.1 + 0.2 << numeral << "0.3";
    // "#,##0" rounds to a whole number, half away from zero: 1234.5 gives 1,235.
    QTest::newRow("us whole grouped") << "en_US" << 1234.5 << "#,##0" << "1,235";
    QTest::newRow("us whole small") << "en_US" << 12.0 << "#,##0" << "12";
    // Zeros set a minimum digit count without cutting longer values (1000 with "000" gives
    // "1000"), and a minus goes before the padding: "-005".
    QTest::newRow("us counter") << "en_US" << 7.0 << "000" << "007";
    QTest::newRow("us counter past 999") << "en_US" << 1000.0 << "000" << "1000";
    QTest::newRow("us negative position") << "en_US" << -5.0 << "000" << "-005";
    QTest::newRow("us two digits rounded") << "en_US" << 4.5 << "00" << "05";
    QTest::newRow("us five digits") << "en_US" << 42.0 << "00000" << "00042";
    QTest::newRow("us six digits") << "en_US" << 100000.0 << "00000" << "100000";
    QTest::newRow("br three at least") << "pt_BR" << 5.0 << "#000" << "005";
    // The colons split the digits into pairs: 13045 gives "01:30:45", and a longer value widens
    // the leftmost part, so 1000000 gives "100:00:00".
    QTest::newRow("br time pattern") << "pt_BR" << 13045.0 << "#00:00:00" << "01:30:45";
    QTest::newRow("br time pattern long") << "pt_BR" << 1000000.0 << "#00:00:00" << "100:00:00";
    // Twelve zeros pad the whole part, and with no comma in the pattern no group symbol is
    // written.
    QTest::newRow("br twelve digits") << "pt_BR" << 1234.567 << "000000000000.00" << "000000001234,57";
    QTest::newRow("us plain two") << "en_US" << 0.01 << "0.00" << "0.01";
    // "#0.0#####" keeps one decimal at least, so 2 gives "2,0".
    QTest::newRow("br rate") << "pt_BR" << 2.0 << "#0.0#####" << "2,0";
    QTest::newRow("br rate decimals") << "pt_BR" << 1.23456789 << "#0.0#####" << "1,234568";
    QTest::newRow("us ten decimals") << "en_US" << 1.0 / 3.0 << "#,##0.##########" << "0.3333333333";
    QTest::newRow("br ten decimals whole") << "pt_BR" << 2.0 << "#,##0.##########" << "2,";
    // "%" multiplies by 100 (0.125 gives 12.5%); after ";" a second section formats negatives
    // without a minus; quoted text is copied as it stands; an empty pattern gives plain text.
    QTest::newRow("us percent") << "en_US" << 0.125 << "0.0%" << "12.5%";
    QTest::newRow("us sections") << "en_US" << -3.0 << "0.00;(0.00)" << "(3.00)";
    QTest::newRow("us literal") << "en_US" << 3.0 << "\"R$ \"0.00" << "R$ 3.00";
    QTest::newRow("us empty pattern") << "en_US" << 2.5 << "" << "2.5";
    // clang-format on
}

void TestNumbers::patterns()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QTEST(platform::formatNumber(value, pattern, Locale::fromName(locale)), "text");
}

void TestNumbers::textThroughPattern_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("result");
    // Text that reads as a number in the locale, surrounding blanks allowed, is reformatted
    // through the pattern; anything else, the empty string included, comes back unchanged.
    QTest::newRow("br number") << "pt_BR" << " 1234,5 " << "#,##0.00" << "1.234,50";
    QTest::newRow("us number") << "en_US" << "1234.5" << "#,##0.00" << "1,234.50";
    QTest::newRow("es number") << "es_ES" << "1234,5" << "#,##0.00" << "1.234,50";
    QTest::newRow("br not a number") << "pt_BR" << "abc" << "#,##0.00" << "abc";
    QTest::newRow("br empty") << "pt_BR" << "" << "#,##0.00" << "";
    // A typed trailing decimal survives the numeral pattern as "12,", while "#,##0" rewrites
    // "1.234," as "1.234".
    QTest::newRow("br typed trailing decimal") << "pt_BR" << "12," << "#,##0.######" << "12,";
    QTest::newRow("br total rewrite") << "pt_BR" << "1.234," << "#,##0" << "1.234";
    // clang-format on
}

void TestNumbers::textThroughPattern()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QTEST(platform::formatText(text, pattern, Locale::fromName(locale)), "result");
}

void TestNumbers::nonFinite()
{
    const Locale loc = Locale::fromName(QStringLiteral("en_US"));
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity of either sign and NaN give empty text from both formatNumber and numberText.
    QCOMPARE(platform::formatNumber(inf, QStringLiteral("#,##0.00"), loc), QString());
    QCOMPARE(platform::formatNumber(-inf, QStringLiteral("#,##0.00"), loc), QString());
    QCOMPARE(platform::formatNumber(std::nan(""), QStringLiteral("0"), loc), QString());
    QCOMPARE(platform::numberText(inf, loc), QString());
}

TALLYMOOR_TEST(TestNumbers)
#include "test_numbers.moc"
