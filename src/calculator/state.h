#pragma once
// The calculator's state, each item once: the window's captions and entry as model objects whose
// assignments run their change handlers at once, the option marks the window sets, and the
// window variables the engine keeps between keys. The handlers live in the engine's parts
// (key engine, adding machine, entry, labels, undo); Calculator wires them.
#include "calculator/entrybox.h"
#include "calculator/keypad.h"
#include "calculator/notify.h"
#include "calculator/tape.h"
#include "calculator/textitem.h"

#include <QString>
#include <QStringList>

namespace calculator
{

enum class NumberMode { FloatingCurrency = 0, FixedCurrency = 1, Numeral = 2 }; // mnuNumeral(i)
enum class SoundMode { Silent, Beep, Notes };                                   // mnuSemSom/Beep/Som
// A step of the running total that could not be computed.
enum class StepFailure { None, DivisionByZero, Overflow };

inline const QString PatternCurrency = QStringLiteral("#,##0.00####");
inline const QString PatternNumeral = QStringLiteral("#,##0.######");

// Option check marks. The window sets them (time mode and the number format through
// Calculator, which has more to do); the engine only reads them.
struct Options {
    bool timeMode = false;    // mnuTempo
    bool enterAdds = false;   // mnuEnter checked; mnuIgual otherwise
    bool numLockHeld = false; // mnuNumLock; off: the laptop letters J K L U I O M type digits
    SoundMode sound = SoundMode::Silent;
    NumberMode numberMode = NumberMode::FloatingCurrency;
    bool monitor = true;        // mnuMonit
    bool windowVisible = true;  // counting and undo records happen only while visible
    bool windowNormal = true;   // neither minimised nor maximised: the key-down rules act
    bool auxiliaryCopy = false; // the tray window's tag is "2"
};

// Window variables of frmCalcula that the calculator's procedures share.
struct WindowVars {
    QString NumberFormat = PatternCurrency;
    QString LastOperand;
    QString LastOperator;
    QString LastOperatorKey;
    QString LastClipText;
    QString LastSearchText;
    QString ColumnProducts;
    int ReselectPos = 0;
    int LastKeyCode = 0;
    int NoteIndex = 0;
    bool NumLockSynthesized = false; // set by the NumLock keeper when it pressed the key itself
};

// Undo and redo records, newest last. Kept as lists of texts, so a total of any length fits.
struct UndoRecords {
    QStringList UndoTotals;
    QStringList UndoOperators;
    QStringList RedoNumbers;
    QStringList RedoOperators;
    bool undoRunning = false; // the check mark of mnuUndo while an undo runs
};

// Enabled state of the Undo and Redo menu items.
struct MenuStates {
    bool undoEnabled() const { return m_undo; }
    bool redoEnabled() const { return m_redo; }
    void setUndoEnabled(bool on)
    {
        if (on != m_undo) {
            m_undo = on;
            changed();
        }
    }
    void setRedoEnabled(bool on)
    {
        if (on != m_redo) {
            m_redo = on;
            changed();
        }
    }
    Notifier<> changed;

private:
    bool m_undo = false;
    bool m_redo = false;
};

struct CalculatorState {
    EntryBox entry;                                   // txtEntrada
    DisplayItem display;                              // lblVisor(0)
    TextItem counter{QStringLiteral("000")};          // lblVisor(1)
    TextItem timeDisplay{QStringLiteral("00:00:00")}; // lblVisor(2)
    TextItem total;                                   // lblTotal, the running total
    QString totalTag;                                 // lblTotal's tag: "T" while a total is requested
    QString pending = QStringLiteral("+");            // the window's tag: the pending operator
    Tape tape;                                        // txtFita
    Keypad keypad;
    ColourItem displayColour{ColourBlue};     // lblVisor(0).ForeColor
    ColourItem timeDisplayColour{ColourBlue}; // lblVisor(2).ForeColor
    MenuStates menus;                         // mnuUndo, mnuRedo enabled
    Options options;
    WindowVars vars;
    UndoRecords undo;
    // Set by the adding machine when a line could not be computed, until the key engine that
    // wrote the line has told the user.
    StepFailure failure = StepFailure::None;
    Notifier<> optionsChanged; // time mode or number format switched by Calculator
};

} // namespace calculator
