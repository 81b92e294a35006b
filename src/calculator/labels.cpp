/*
 * Colours the display and the time display red while their text holds a minus sign and blue
 * otherwise, and drops the trailing decimal symbol from a nonzero running total.
 */
#include "calculator/labels.h"

#include "calculator/calculator.h"
#include "calculator/valuetests.h"
#include "platform/numbers.h"

namespace calculator
{

void DisplayLabels::lblVisor_Change(int Index)
{
    CalculatorState &s = c.state();
    if (Index == 0)
        s.displayColour.setValue(s.display.shown().contains(u'-') ? ColourRed : ColourBlue);
    else if (Index == 2)
        s.timeDisplayColour.setValue(s.timeDisplay.text().contains(u'-') ? ColourRed : ColourBlue);
}

void DisplayLabels::lblTotal_Change()
{
    CalculatorState &s = c.state();
    // Time mode leaves the total text untouched.
    if (s.options.timeMode)
        return;
    // Zero keeps its trailing decimal symbol.
    if (testNonZero(s.total.text(), c.locale()))
        s.total.setText(withoutTrailingDecimal(s.total.text(), c.locale()));
}

} // namespace calculator
