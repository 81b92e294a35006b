#pragma once
// The tape's change handler: each line written to the tape is counted, applied to the running
// total with the pending operator, and a requested total closes the block (clipboard, display,
// total block). It never reads the tape back, so a line costs the same on any tape length.
#include "calculator/state.h"

namespace calculator
{

class Calculator;

class AddingMachine
{
public:
    explicit AddingMachine(Calculator &calc) : c(calc) {}

    void txtFita_Change();

    // Seconds beyond this are refused as an overflow in time mode: their "hh:mm:ss" text would
    // no longer fit the display and the tape's value column, and whole seconds stay exact.
    static constexpr double MaxTimeSeconds = 1e15;

private:
    StepFailure applyPendingOperator();
    void markLastLine();
    void closeBlock(bool failed);
    void placeCaret();

    Calculator &c;
    bool m_marking = false; // the mark's own change of the tape is no new line
};

} // namespace calculator
