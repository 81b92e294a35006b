/*
 * Writes an amount out in Portuguese words, in capitals. The value is checked against 0.01 to
 * 999999999999.99, formatted to twelve integer digits and two decimals, and cut into four groups
 * of three plus the cents. The words of each nonzero group come from groupWords and are joined
 * with the scale words and the "e" connectors. Invalid input shows a message through Dialogs and
 * returns the empty text; the text overload first reads the number in the locale.
 */
#include "app/extenso.h"

#include "platform/numbers.h"

#include <array>
#include <cmath>

namespace app
{

namespace
{

// Each table is indexed by a value and each word ends with a blank. Index 0 is empty, so a zero
// digit adds nothing.
const std::array<const char16_t *, 20> units = {
    u"",          u"um ",     u"dois ",      u"três ",      u"quatro ",  u"cinco ",   u"seis ",
    u"sete ",     u"oito ",   u"nove ",      u"dez ",       u"onze ",    u"doze ",    u"treze ",
    u"quatorze ", u"quinze ", u"dezesseis ", u"dezessete ", u"dezoito ", u"dezenove "};
const std::array<const char16_t *, 10> tens = {u"",          u"dez ",       u"vinte ",    u"trinta ",
                                               u"quarenta ", u"cinquenta ", u"sessenta ", u"setenta ",
                                               u"oitenta ",  u"noventa "};
const std::array<const char16_t *, 10> hundreds = {u"",
                                                   u"cento ",
                                                   u"duzentos ",
                                                   u"trezentos ",
                                                   u"quatrocentos ",
                                                   u"quinhentos ",
                                                   u"seiscentos ",
                                                   u"setecentos ",
                                                   u"oitocentos ",
                                                   u"novecentos "};

QString word(const char16_t *w)
{
    return QString::fromUtf16(w);
}

int digitAt(const QString &group, int i)
{
    return group.at(i).digitValue();
}

// The words of one group of three digits ("000" to "999"), each word followed by a blank.
QString groupWords(const QString &group)
{
    // Traces: "100" gives "cem ", "200" gives "duzentos ", "120" gives "cento e vinte ", "021"
    // gives "vinte e um ", and "000" gives the empty text.
    const int value = group.toInt();
    const int lastTwo = value % 100;
    QString text;
    if (value >= 100) {
        if (lastTwo == 0)
            return value == 100 ? QStringLiteral("cem ") : word(hundreds[digitAt(group, 0)]);
        text += word(hundreds[digitAt(group, 0)]) + QStringLiteral("e ");
    }
    if (value >= 10) {
        // From 10 to 19 the units table holds the whole word, so no tens word is used.
        if (lastTwo < 20)
            return text + word(units[lastTwo]);
        text += word(tens[digitAt(group, 1)]);
        if (lastTwo % 10 == 0)
            return text;
        text += QStringLiteral("e ");
    }
    return text + word(units[value % 10]);
}

QString refuse(Dialogs &dialogs)
{
    dialogs.message(QStringLiteral("Dados inválidos para se converter por extenso"), MsgButtons::Ok,
                    MsgIcon::Exclamation, defaultBoxTitle());
    return QString();
}

} // namespace

QString ConverterExtenso(double xValorNumerico, bool xMoeda, const platform::Locale &loc, Dialogs &dialogs)
{
    if (!std::isfinite(xValorNumerico) || xValorNumerico < 0.01 || xValorNumerico > 999999999999.99)
        return refuse(dialogs);

    // Twelve integer digits, the decimal symbol, two decimals: rounding to the cent happens here.
    const QString digits = platform::formatNumber(xValorNumerico, QStringLiteral("000000000000.00"), loc);
    // With "," as the decimal symbol the text is 15 characters long. A longer text or a sign means
    // the value did not fit the format.
    if (digits.size() != 12 + loc.decimal.size() + 2 || digits.startsWith(QLatin1Char('-')))
        return refuse(dialogs);
    const QString g1 = digits.mid(0, 3);
    const QString g2 = digits.mid(3, 3);
    const QString g3 = digits.mid(6, 3);
    const QString g4 = digits.mid(9, 3);
    // A "0" is put in front of the cents to make a three-digit group that groupWords can read.
    const QString g5 = QLatin1Char('0') + digits.right(2);
    const int n1 = g1.toInt(), n2 = g2.toInt(), n3 = g3.toInt(), n4 = g4.toInt(), cents = g5.toInt();

    const auto centsWord = [&] {
        if (!xMoeda)
            return QString();
        return cents == 1 ? QStringLiteral("centavo") : QStringLiteral("centavos");
    };

    QString text;
    // Below one unit only the cents are written: 0.05 with xMoeda gives "CINCO CENTAVOS".
    if (n1 == 0 && n2 == 0 && n3 == 0 && n4 == 0) {
        text = groupWords(g5) + centsWord();
        return text.toUpper();
    }

    if (n1 != 0)
        text += groupWords(g1) + (n1 == 1 ? QStringLiteral("bilhão ") : QStringLiteral("bilhões "));

    // When all lower groups are zero, "de" follows the billions: 2000000000 with xMoeda gives
    // "DOIS BILHÕES DE REAIS".
    if (n2 == 0 && n3 == 0 && n4 == 0) {
        text += QStringLiteral("de ");
    } else {
        if (n2 != 0 && !text.isEmpty())
            text += QStringLiteral("e ");
        if (n2 != 0)
            text += groupWords(g2) + (n2 == 1 ? QStringLiteral("milhão ") : QStringLiteral("milhões "));
    }

    // The same rule for millions: 1000000 with xMoeda gives "UM MILHÃO DE REAIS".
    if (n3 == 0 && n4 == 0 && n2 != 0) {
        text += QStringLiteral("de ");
    } else {
        if (n3 != 0 && !text.isEmpty())
            text += QStringLiteral("e ");
        if (n3 != 0)
            text += groupWords(g3) + QStringLiteral("mil ");
    }

    if (n4 != 0 && !text.isEmpty())
        text += QStringLiteral("e ");
    // groupWords("000") is empty, so 1000 gives "UM MIL REAIS". 1001 adds "e um " and gives "UM
    // MIL E UM REAIS".
    text += groupWords(g4);
    if (xMoeda) {
        // "real" is used only when the whole amount is exactly one unit.
        const bool one = n1 == 0 && n2 == 0 && n3 == 0 && n4 == 1;
        text += one ? QStringLiteral("real") : QStringLiteral("reais");
    }
    // Cents are added after " e ": 1.50 with xMoeda gives "UM REAL E CINQUENTA CENTAVOS".
    if (cents != 0)
        text += QStringLiteral(" e ") + groupWords(g5) + centsWord();

    return text.toUpper();
}

QString ConverterExtenso(const QString &xValorNumerico, bool xMoeda, const platform::Locale &loc,
                         Dialogs &dialogs)
{
    // A text that does not read as a number in the locale is refused with the same message.
    const std::optional<double> value = platform::toNumber(xValorNumerico, loc);
    if (!value)
        return refuse(dialogs);
    return ConverterExtenso(*value, xMoeda, loc, dialogs);
}

} // namespace app
