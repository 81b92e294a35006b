#pragma once
// The entry box's handlers: the entry formatted onto the display in the floating, fixed-point
// and numeral formats and in time mode, and the entry's own key filter.
namespace calculator
{

class Calculator;

class EntryDisplay
{
public:
    explicit EntryDisplay(Calculator &calc) : c(calc) {}

    void txtEntrada_Change();
    // The tape's caret goes before its final CR LF, which keeps the last line in view.
    void txtEntrada_GotFocus();
    // Keeps digits and Backspace, turns "," and "." into the locale's decimal symbol, drops the rest.
    void txtEntrada_KeyPress(int &KeyAscii);

private:
    Calculator &c;
};

} // namespace calculator
