#pragma once
// The clipboard monitor of frmCalcula: on each 50 ms tick a number, a list of numbers or two
// columns copied in another program are typed into the calculator through the key engine, and
// the minimised window's caption follows the display. Also the copy command.
#include "calculator/copiedamount.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace calculator
{

class Calculator;

// What the monitor needs of the window; the window implements it.
class MonitorWindow
{
public:
    virtual ~MonitorWindow() = default;
    virtual bool isMinimised() const = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual void focusEntry() = 0;
};

class ClipboardMonitor
{
public:
    // Lines entered in one tick: the real window takes a fraction of a millisecond a line
    // (bench/clipboard_column.cpp), so a longer list goes in over several ticks, the window's
    // thread free for keys and the screen between them. The user's keys take their turn there,
    // between two whole entries (copysTurn).
    static constexpr qsizetype LinesPerTick = 200;

    explicit ClipboardMonitor(Calculator &calc, MonitorWindow *window = nullptr) : c(calc), m_window(window)
    {
    }

    // The timer's tick. Does nothing while a tick is still running (a box of its own is open).
    void Timer1_Timer();
    // Whether the last tick did nothing: the next one would do nothing either until the
    // clipboard, the calculation, the options or the window's state change.
    bool idle() const { return m_idle.lastTickIdle; }
    // Copies the display (the time display in time mode) and marks it as the program's own.
    void mnuCopiar_Click();

private:
    // Waiting: another program's text is still on its way; the next tick looks again.
    enum class Outcome { Nothing, Waiting, Entered, Stopped };

    // The box that names a copied amount the tape cannot show as itself.
    static constexpr int TooLongMessage = 1380;

    // The copy being entered: its lines, the entry's text for each (empty: nothing to enter) and
    // the next one to enter.
    struct Entering {
        CopiedLines read;
        QStringList texts;
        qsizetype next = 0;
        bool single = false;
        bool entered = false;
        QString raw;
        // The mode the copy was read in: its lines are numbers, or a time.
        bool timeMode = false;
        // The operator pending when the copy came: its first line is that operator's operand.
        QString pending;
    };

    Outcome monitor();
    Outcome enterLines(CopiedLines read, bool single, const QString &raw);
    Outcome continueEntering();
    bool copysTurn(const Entering &job) const;
    std::optional<QString> entryText(double amount) const;
    void updateCaption();
    bool idleRepeat(const QString &raw) const;

    Calculator &c;
    MonitorWindow *m_window;
    bool m_running = false;

    std::optional<Entering> m_entering;

    // The last text that entered nothing, and what its pass depended on: the same text under
    // the same conditions would enter nothing again, so it is not scanned on every tick.
    struct Idle {
        bool valid = false;
        QString text;
        QString lastClipText;
        QString numberFormat;
        bool timeMode = false;
        bool tapeLocked = true;
        bool lastTickIdle = false;
    } m_idle;
};

} // namespace calculator
