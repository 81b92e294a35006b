#pragma once
// The key engine Form_KeyPress: maps and filters characters, shows the keypad key pressed,
// turns each operator key into one tape line (or a new operator on the last line), sets the
// pending operator and readies the entry. The arithmetic happens in the tape's change handler.
#include <QString>

namespace calculator
{

class Calculator;

class KeyEngine
{
public:
    explicit KeyEngine(Calculator &calc) : c(calc) {}

    // On return KeyAscii is 0 when the key was consumed; otherwise the (maybe mapped) character
    // goes on to the entry's key filter.
    void Form_KeyPress(int &KeyAscii);
    // Esc, Delete and NumLock of the window's key-down; the key notes are the window's.
    void Form_KeyDown(int KeyCode);
    // Every key-up draws the keys released, except the latched decimal key.
    void Form_KeyUp(int KeyCode);

    // Tape-length past which "=" offers to clear the list (message 4).
    static constexpr int TapeFullLength = 21000;

private:
    void appendLine(const QString &symbol);
    void replaceLastOperator(const QString &symbol);
    void writeLine(const QString &symbol);
    void reportFailure();
    void silenceNote();
    void equalsKey(int &KeyAscii, bool numberEntered);
    void tail(int KeyAscii);
    void zeroExit();
    void startNegative(int &KeyAscii);
    bool displayZero() const;
    bool entryZero() const;
    void caretToEnd();

    Calculator &c;
};

} // namespace calculator
