#include "app/startup.h"

#include "platform/termination.h"

#include "app/frmsystray.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/singleinstance.h"
#include "app/toolkittranslation.h"
#include "app/trace.h"
#include "platform/locale.h"
#include "platform/runtimefolder.h"
#include "platform/settings.h"

#include <QApplication>
#include <QStandardPaths>

namespace app
{

QString argumentText(const QStringList &arguments)
{
    return arguments.join(QLatin1Char(' '));
}

bool CommandLine::sendsClose() const
{
    return text == QLatin1String("atualiza") || text == QLatin1String("fechar");
}

bool CommandLine::endsAfterClose() const
{
    return text == QLatin1String("fechar");
}

bool CommandLine::asksForAuxiliary() const
{
    return text.left(5) == QLatin1String("outra");
}

bool CommandLine::asksForTimeMode() const
{
    return text.right(5) == QLatin1String("tempo");
}

bool CommandLine::trayOnly() const
{
    return text == QLatin1String("systray");
}

bool CommandLine::plainMenus() const
{
    return text == QLatin1String("debugar");
}

StartRole decideRole(const CommandLine &line, bool firstCopyRunning, bool auxiliaryRunning)
{
    if (line.endsAfterClose())
        return StartRole::Closing;
    if (!firstCopyRunning)
        return StartRole::First;
    if (!line.asksForAuxiliary())
        return StartRole::Waking;
    return auxiliaryRunning ? StartRole::WakingAuxiliary : StartRole::Auxiliary;
}

bool firstCopyShowsCalculator(const CommandLine &line, const std::function<bool()> &trayAvailable)
{
    // Without a notification area a tray-only start would leave the program running invisibly.
    return !line.trayOnly() || !trayAvailable();
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

int Main(const QStringList &arguments, const WindowFactory &makeWindows)
{
    // The program lives on in the notification area after its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    Globals globals;
    platform::SettingsStore settings;
    MessageCatalogue catalogue;
    ToolkitTranslation toolkitTranslation;
    catalogue.setLanguageListener(
        [&toolkitTranslation](int language) { toolkitTranslation.apply(language); });
    frmSysTray::Environment environment;
    environment.locale = platform::Locale::system();
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tallymoor");
    environment.runtimeFolder = platform::runtimeFolder();

    frmSysTray tray(globals, settings, catalogue, environment, argumentText(arguments));
    StartupContext context{globals, settings, catalogue, tray, environment.locale};
    const OwnedWindows windows = makeWindows ? makeWindows(context) : OwnedWindows{};
    tray.setWindows(windows.view());

    // A session that ends or a polite kill closes the program as its Exit command does; a second
    // one ends it at once, but only after the tape file is written. Watched before the load, which
    // ends by listening for other starts: from then on anyone may ask this copy to close.
    const platform::TerminationWatcher terminationWatcher(
        [&tray, &globals] {
            globals.ExitForcedBySignal = true;
            if (!tray.isUnloaded())
                tray.mnuSair_Click();
        },
        [&windows] {
            if (windows.frmCalcula)
                windows.frmCalcula->keepTape();
        });
    tray.Form_Load();
    const int result = tray.isUnloaded() ? 0 : QCoreApplication::exec();
    trace(QStringLiteral("exit"));
    return result;
}

} // namespace app
