// The five buttons of the date window: a period turned into a final date, or the days between two
// dates broken down into years, months, weeks and days with their 29 Februaries.
#include "app/dialogs.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "tools/dates/datearithmetic.h"
#include "tools/dates/dateform.h"

namespace dates
{

void DateForm::cmdCalcula_Click(int Index)
{
    if (Index < 0 || Index > 4)
        Index = 3;
    const Outcome outcome = calculate(Index);
    if (outcome == Outcome::Done)
        m_result = snapshot();
    else
        m_result.reset();
    if (outcome == Outcome::Earlier)
        return;
    if (outcome == Outcome::Failed)
        warn(34);
    if (calculator::EntryBox *b = box(m_focus)) {
        b->setSelStart(0);
        b->setSelLength(20);
    }
}

DateForm::Outcome DateForm::calculate(int index)
{
    txtData_LostFocus(0);
    txtData_LostFocus(1);
    if (dateIn(1))
        ClearPeriodFields();
    calculator::EntryBox *const period[] = {&txtAnos, &txtMeses, &txtSemanas, &txtDias};
    for (calculator::EntryBox *b : period)
        if (!platform::isFieldNumeric(b->text(), m_locale))
            b->setText(QStringLiteral("0"));
    auto value = [this](const calculator::EntryBox &b) {
        return platform::toFieldNumber(b.text(), m_locale).value_or(0);
    };

    const auto count = periodDayCount(value(txtAnos), value(txtMeses), value(txtSemanas), value(txtDias));
    const auto initial = dateIn(0);
    if (!count || !initial)
        return Outcome::Failed;
    if (*count != 0) {
        const auto last = platform::addDays(*initial, *count);
        if (!last)
            return Outcome::Failed;
        txtData[1].setText(shortDate(*last));
    }
    auto last = dateIn(1);
    if (!last || txtData[1].text().size() <= 7)
        return Outcome::Failed;
    if (*last < *initial) {
        warn(33);
        return Outcome::Earlier;
    }

    qint32 days = qint32(initial->daysTo(*last));
    static constexpr Field focusFor[] = {Field::txtAnos, Field::txtMeses, Field::txtSemanas, Field::txtDias,
                                         Field::txtAnos};
    setFocus(focusFor[index]);
    int leapDays = 0;
    const bool years = index == 0 || index == 4;
    if (years && days > 364) {
        leapDays = countLeapDays(*initial, *last);
        if (value(txtAnos) != 0) {
            // A period given in years ends on the same calendar day: every 29 February it
            // crosses moves the end one day on, which may cross another one.
            const auto extended = extendOverLeapDays(*initial, days);
            if (!extended)
                return Outcome::Failed;
            txtData[1].setText(shortDate(extended->end));
            txtAnos.setText(QStringLiteral("0"));
            days = qint32(initial->daysTo(extended->end));
            leapDays = extended->leapDays;
        }
        days -= leapDays;
    }

    // Units the button does not break down into come out as 0.
    const Breakdown b = breakDown(days, index);
    txtAnos.setText(QString::number(b.years));
    txtMeses.setText(QString::number(b.months));
    txtSemanas.setText(QString::number(b.weeks));
    lblBissextos.setText(QString::number(leapDays));
    txtDias.setText(QString::number(b.days));
    return Outcome::Done;
}

} // namespace dates
