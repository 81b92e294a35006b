#pragma once
// Undo and redo of the tape's lines within the current block. Every counted line leaves a record
// of the running total and pending operator from before it; undo restores them and removes the
// line, redo types the line's number again and presses its operator key.
namespace calculator
{

class Calculator;

class UndoRedo
{
public:
    explicit UndoRedo(Calculator &calc) : c(calc) {}

    // lblVisor_Change(1): every change of the item counter.
    void counterChanged();
    void mnuUndo_Click();
    void mnuRedo_Click();

private:
    Calculator &c;
};

} // namespace calculator
