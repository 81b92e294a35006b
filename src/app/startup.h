#pragma once
// The start procedure and the command-line words that decide how a start of the program ends up.
#include "app/appwindows.h"
#include "platform/locale.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace platform
{
class SettingsStore;
}

namespace app
{

struct Globals;
class MessageCatalogue;
class frmSysTray;

// The argument text: the program's arguments (without the program itself) joined by one blank.
QString argumentText(const QStringList &arguments);

// The words of the argument text, compared exactly and case-sensitively.
struct CommandLine {
    QString text;

    bool sendsClose() const;       // "atualiza" or "fechar"
    bool endsAfterClose() const;   // "fechar"
    bool asksForAuxiliary() const; // begins with "outra"
    bool asksForTimeMode() const;  // ends with "tempo"
    bool trayOnly() const;         // "systray"
    bool plainMenus() const;       // "debugar"
};

enum class StartRole {
    Closing,         // closes the running copy, if any, and ends
    Waking,          // wakes the running first copy and ends
    WakingAuxiliary, // an auxiliary copy runs already: wakes it and ends
    Auxiliary,       // instance "2" beside the running first copy
    First,           // instance "1"
};

// The role of a start, once it knows whether a first copy and an auxiliary copy are running.
StartRole decideRole(const CommandLine &line, bool firstCopyRunning, bool auxiliaryRunning);

// Whether a first copy shows its calculator: always, except for "systray" on a desktop that has
// a notification area to put the icon in (asked only then).
bool firstCopyShowsCalculator(const CommandLine &line, const std::function<bool()> &trayAvailable);

// A folder with exactly one trailing "/".
QString withTrailingSlash(const QString &folder);

// What the windows receive from the start procedure.
struct StartupContext {
    Globals &globals;
    platform::SettingsStore &settings;
    MessageCatalogue &catalogue;
    frmSysTray &tray;
    const platform::Locale &locale; // the user's locale, taken once
};

using WindowFactory = std::function<OwnedWindows(StartupContext &)>;

// Main: brings up the companion controller, whose load does the start-up, and runs the program
// until the controller is unloaded. Needs a QApplication.
int Main(const QStringList &arguments, const WindowFactory &makeWindows);

} // namespace app
