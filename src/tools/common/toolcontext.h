#pragma once
// What a tool window (interest, dates, rule of three, unit converter) reaches of the program: the
// calculator's model and window through a small link, the settings, the message catalogue and
// the boxes. Tests hand in fakes; no main window is needed.
#include "app/dialogs.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/numlock.h"
#include "platform/locale.h"
#include "platform/settings.h"

#include <QDateTime>
#include <QPoint>
#include <functional>

class QWidget;

namespace calculator
{
class Calculator;
}

namespace tools
{

// The calculator window as the tool windows see it.
class CalculatorLink
{
public:
    virtual ~CalculatorLink() = default;
    // The calculator's model (tape, entry, pending operator, the "=" key, the key engine, LimpaTudo,
    // mnuLimpar_Click); null while the calculator window is not loaded.
    virtual calculator::Calculator *calculator() = 0;
    // frmCalcula.SetFocus: the keyboard focus back to the calculator window; nothing when it
    // cannot take it.
    virtual void setFocus() = 0;
    // The window's Left and Top: its frame's position in pixels.
    virtual QPoint position() const = 0;
    // Whether the NumLock option (`mnuNumLock`) is checked.
    virtual bool numLockOption() const = 0;
    // The calculator window, which waits on a tool window while it is open; null while it is not
    // loaded (and where a test has no window).
    virtual QWidget *window() const { return nullptr; }
};

struct ToolContext {
    app::Globals &globals;
    platform::SettingsStore &settings;
    app::MessageCatalogue &catalogue;
    app::Dialogs &dialogs;
    CalculatorLink &main;
    platform::Locale locale; // the calculator's, with the decimal symbol its load settled on
    std::function<app::NumLockOutcome(bool)> ensureNumLockOn = &app::EnsureNumLockOn;
    std::function<QDateTime()> now = &QDateTime::currentDateTime;
};

} // namespace tools
