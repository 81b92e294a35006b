#pragma once
// Change handlers of the display labels: negative values in red, and the running total without
// a trailing decimal symbol. The counter's handler keeps the undo records (UndoRedo).
namespace calculator
{

class Calculator;

class DisplayLabels
{
public:
    explicit DisplayLabels(Calculator &calc) : c(calc) {}

    // Index 0 the display, 2 the time display; 1, the counter, is UndoRedo's.
    void lblVisor_Change(int Index);
    void lblTotal_Change();

private:
    Calculator &c;
};

} // namespace calculator
