/*
 * Builds the text lines that the interest window sends to the calculator's tape. Lines wraps the
 * output list and the interface texts, and lays out labels, values and running amounts in
 * 26-character columns; each label comes from the message catalogue. The two block builders read
 * the window's field texts, recompute the intermediate amounts from them, and copy the first and
 * last figures straight from the fields rather than recomputing them. tapeText turns a block into
 * the text the tape receives.
 */
#include "tools/finance/interestreport.h"

#include "app/money.h"
#include "calculator/tapeformat.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "tools/finance/walk.h"

#include <cmath>

namespace tools::finance
{

namespace
{

const QString Separator = QStringLiteral(" =========================");

// A text longer than the width gets no padding, so it shifts right instead of being cut.
QString rightAligned(const QString &text, int width)
{
    return QString(std::max<qsizetype>(0, width - text.size()), u' ') + text;
}

// 24 columns of amount, a blank and a one-character marker make up 26 characters.
QString running(const QString &amount, QChar marker)
{
    return rightAligned(amount, 24) + u' ' + marker;
}

QString valueLine(const QString &text)
{
    return rightAligned(text, 25) + u' ';
}

// The banner texts are 26 characters in both languages, and a dated line is 26 characters when the
// date shows 8 characters.
struct Lines {
    const ReportTexts &t;
    QStringList out;

    bool english() const { return t.uiLanguage == app::English; }
    void label(int id) { out << rightAligned(t.catalogue.GetMessageText(id), 26); }
    void labelled(int id, const QString &value)
    {
        label(id);
        out << valueLine(value);
    }
    void banner()
    {
        out << (english() ? QStringLiteral(" =========== CALCULATION =")
                          : QStringLiteral(" =============== C\u00C1LCULO ="));
    }
    // The window's fields as they wrote them (money grouped).
    double number(const QString &text) const { return platform::toFieldNumber(text, t.locale).value_or(0); }
    QString money(double value) const { return app::FormatMoney(value, t.locale); }
    QString date(const QDate &d) const
    {
        return platform::formatDate(d, t.shortDateFormat.left(8), t.locale);
    }
    void dated(const QDate &d, const QString &amount, QChar marker)
    {
        out << u' ' + date(d) + rightAligned(amount, 15) + u' ' + marker;
    }
};

} // namespace

QStringList capitalizationBlock(const CapitalizationData &data, const ReportTexts &texts)
{
    Lines l{texts, {}};
    const double days = l.number(data.days);
    const double rate = l.number(data.rate);
    const int months = int(std::floor(days / 30));
    // Whole days, halves to the even number.
    const int rest = int(std::nearbyint(days - 30.0 * months));
    const QDate start = data.start;

    l.out << Separator;
    l.labelled(154, data.initial);
    l.labelled(160, data.days);
    l.labelled(159, data.final);
    l.label(157);
    l.out << rightAligned(data.rate, 23) + QStringLiteral(" % ");
    l.banner();
    l.dated(start, data.initial, u'+');
    const QString thirty = l.english() ? QStringLiteral("30 days (") : QStringLiteral("30 dias (");
    QString amount = data.initial;
    // Each month reads the previous line's money text back, so every amount builds on the rounded
    // figure the tape shows. The last month takes the total marker T only when no leftover days
    // follow.
    for (int m = 1; m <= months; ++m) {
        // The rate text is cut to its first 7 characters to keep the line to 26.
        l.out << rightAligned(thirty + data.rate.left(7) + QStringLiteral("%) ="), 26);
        const double a = l.number(amount);
        amount = l.money(a + a * rate / 100);
        l.out << running(amount, m == months && rest == 0 ? u'T' : u'+');
    }
    // With fewer than 30 days only this part prints; with 0 days the block jumps from the opening
    // dated line straight to the interest line.
    if (rest != 0) {
        const QString restRate = platform::numberText(on15(rate / 30 * rest), texts.locale);
        const QString daysText = l.english() ? QStringLiteral(" days (") : QStringLiteral(" dias (");
        l.out << rightAligned(platform::formatNumber(rest, QStringLiteral("00"), texts.locale) + daysText +
                                  restRate.left(7) + QStringLiteral("%) ="),
                              26);
        // The closing amount is the final field's text and is not the amount computed above.
        l.dated(start.addDays(qint64(std::floor(days))), data.final, u'T');
    }
    l.out << QString();
    // The interest line is the final amount less the initial one, both read from their fields.
    l.labelled(158, l.money(l.number(data.final) - l.number(data.initial)));
    return l.out;
}

QStringList instalmentBlock(const InstalmentData &data, const ReportTexts &texts)
{
    Lines l{texts, {}};
    const double days = l.number(data.dias);
    const double rate = l.number(data.juroAp);
    const double p = l.number(data.valPrest);
    // A count that is not a plain integer gives 0, and then no period lines are printed.
    const int count = data.parcelas.toInt();

    l.out << Separator;
    l.labelled(154, data.valVista);
    l.label(155);
    l.out << rightAligned(data.parcelas, 23) + QStringLiteral(" x ");
    l.labelled(156, data.valPrest);
    l.label(157);
    l.out << rightAligned(data.juroAp, 23) + QStringLiteral(" % ");
    l.banner();
    l.out << running(data.valVista, u'T');
    double b = l.number(data.valVista);
    const QString daysWord = l.english() ? QStringLiteral(" days") : QStringLiteral(" dias");
    // Each period prints the balance carried (+), the period and its rate, the balance grown by
    // that rate (-), and the numbered instalment subtracted. The first period's rate is recomputed
    // the way periodRate does it.
    for (int k = 1; k <= count; ++k) {
        QString r = data.juroAp;
        if (k == 1 && days != 30)
            r = platform::numberText(platform::toCurrency(rate / 30 * days).value_or(0), texts.locale);
        const double rk = l.number(r);
        const QString r8 = r.left(8);
        QString period;
        if (k == 1)
            period = days == 0 ? texts.catalogue.GetMessageText(150) : rightAligned(data.dias, 4) + daysWord;
        else
            period = QStringLiteral("  30") + daysWord;
        l.out << running(l.money(b), u'+');
        // The rate text is cut to 8 characters and padded so that the period and the rate fill 11
        // columns before " (".
        l.out << QString(std::max<qsizetype>(0, 11 - r8.size()), u' ') + period + QStringLiteral(" (") + r8 +
                     QStringLiteral("%) =");
        l.out << running(l.money(b * (1 + rk / 100)), u'-');
        b = on15(b * (1 + rk / 100) - p);
        l.out << u' ' + platform::formatNumber(k, QStringLiteral("00"), texts.locale) + u'\u00AA' +
                     rightAligned(data.valPrest, 20) + QStringLiteral(" =");
    }
    l.out << running(l.money(b), u'T');
    l.out << QString();
    // Total interest and the final value are copied from their fields.
    l.labelled(158, data.juroTot);
    l.out << QString();
    l.labelled(159, data.valFinal);
    return l.out;
}

QString tapeText(const QStringList &block)
{
    // The closing separator is added only here, after the block's last line.
    return block.join(calculator::CrLf) + calculator::CrLf + Separator + calculator::CrLf;
}

} // namespace tools::finance
