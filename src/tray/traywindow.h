#pragma once
// The tray utilities: the alarm and the scheduled shutdown, the lock-down of desktop settings and
// the application-menu shortcut, reached from the Tools items of the tray menu. The models here
// hold no widgets; they act on the tray window, the machine and the desktop only through the
// interfaces below, which main.cpp wires to the real ones and tests to recording fakes.
#include <QString>
#include <functional>

namespace tray
{

// What the utilities do to the hidden tray window.
class TrayWindow
{
public:
    enum class Item { Alarm, Shutdown, Protect };

    virtual ~TrayWindow() = default;
    virtual void setItem(Item item, const QString &caption, bool checked) = 0;
    virtual void setChecked(Item item, bool checked) = 0;
    virtual bool isChecked(Item item) const = 0;
    // tmrTray.Enabled = True: the icon blinks and each tick runs the signal step.
    virtual void startBlinking() = 0;
    virtual void enableTmrTempo(bool enabled) = 0;
    // Ends the program as the Exit command does.
    virtual void unload() = 0;
};

// The desktop's bell.
class Bell
{
public:
    virtual ~Bell() = default;
    virtual void beep() = 0;
};

// Turning the machine off through the session manager, never forced. The session manager is
// another process that may be slow, stopped or waiting for the user to authenticate: each answer
// comes through `reply` on the window's thread, at once or later, and no window waits for it.
class PowerOff
{
public:
    struct Answer {
        bool ok = false;
        QString reason; // why not, as the session manager put it
    };
    using Reply = std::function<void(const Answer &)>;
    virtual ~PowerOff() = default;
    // Whether the user may turn the machine off at all.
    virtual void canPowerOff(Reply reply) = 0;
    // Asks for the power-off; ok only when the request was accepted.
    virtual void powerOff(Reply reply) = 0;
};

} // namespace tray
