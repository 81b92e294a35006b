#include "app/frmsystray.h"
#include "app/globals.h"
#include "app/programname.h"
#include "app/registry.h"
#include "app/startup.h"
#include "app/widgetdialogs.h"
#include "documents/currentprinter.h"
#include "documents/frmcheque.h"
#include "documents/frmpromissoria.h"
#include "documents/layoutrestore.h"
#include "mainwindow/calculahost.h"
#include "mainwindow/popmenuskin.h"
#include "mainwindow/traylink.h"
#include "platform/documentprinter.h"
#include "platform/fieldpastes.h"
#include "platform/fluidsynthmidi.h"
#include "platform/locale.h"
#include "platform/printers.h"
#include "platform/printjobs.h"
#include "platform/settings.h"
#include "platform/systemclipboard.h"
#include "platform/termination.h"
#include "tools/common/calculalink.h"
#include "tools/common/ownerdialogs.h"
#include "tools/common/toolhost.h"
#include "tools/dates/frmdata.h"
#include "tools/finance/frmjuro.h"
#include "tools/finance/frmregra.h"
#include "tools/units/frmconverte.h"
#include "tray/desktopbell.h"
#include "tray/gsettingslock.h"
#include "tray/logind/logindpoweroff.h"
#include "tray/utilities.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <memory>

namespace
{

// What the calculator window uses for the whole run.
struct Services {
    explicit Services(app::frmSysTray &tray) : trayLink(tray) {}
    mainwindow::SysTrayLink trayLink;
    app::WidgetDialogs dialogs;
    platform::SystemClipboard clipboard;
    // Every text field's paste and context menu read the clipboard through it (before any window).
    platform::FieldPastes fieldPastes{clipboard};
    app::XdgRegistry registry;
    // Made with the calculator's first load (a start that only wakes or closes another copy needs
    // none); it loads its SoundFont on a thread of its own, off the first window's path.
    std::unique_ptr<platform::FluidSynthMidiOut> midi;
    // The tool windows of the calculator's menu, with their link to the calculator window.
    tools::ToolLauncher tools;
    tools::OwnerDialogs toolDialogs;
    std::unique_ptr<tools::CalculaLink> calculaLink;
    // The calculator window's owner-drawn menu control.
    std::unique_ptr<mainwindow::PopMenuSkin> menuSkin;
    // What the print jobs use. A job still running at the end (a print server that does not
    // answer) goes on using it: the end, which waits for no print job, leaves it to the process.
    struct PrintUse {
        // Pages for the system's print queues (the rule of three, the cheque and the note).
        platform::SystemDocumentPrinter documentPrinter;
        // One current printer for the run: the cheque and note choose it, the rule of three prints on it.
        platform::SystemPrinterList printers;
        documents::CurrentPrinter currentPrinter{printers};
    };
    std::unique_ptr<PrintUse> printUse = std::make_unique<PrintUse>();
    // Every print job and printer query of the run, in order; it ends before what its jobs use.
    platform::PrintJobs printJobs;
    documents::DocumentPrinting printing{printUse->printers, printUse->documentPrinter,
                                         printUse->currentPrinter, printJobs};
    // The tray's Tools: their boxes come to the front, over whatever window is active.
    app::WidgetDialogs trayDialogs{nullptr, true};
    tray::DesktopBell bell;
    tray::LogindPowerOff power;
    tray::GSettingsLock desktopLock;
    std::unique_ptr<tray::Utilities> trayTools;

    // What a tool window gets at each opening.
    tools::ToolContext toolContext(app::StartupContext &context)
    {
        calculator::Calculator *calc = calculaLink->calculator();
        return {context.globals, context.settings, context.catalogue,
                toolDialogs,     *calculaLink,     calc ? calc->locale() : context.locale};
    }
};

} // namespace

int main(int argc, char **argv)
{
    platform::surviveFileSizeLimit();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    app::nameProgram(QStringLiteral("tallymoor"));
    // The calculator draws its menus in its own bar: a desktop's global menu bar would take them out
    // of the window (and asking the desktop for one costs the start a call over the session bus).
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // An exported layout file opened with the program: offered for restoring, then a usual start.
    if (documents::isLayoutFileArgument(arguments)) {
        app::WidgetDialogs dialogs;
        platform::SettingsStore settings;
        documents::offerLayoutRestore(arguments.first(), dialogs, settings);
        arguments.clear();
    }
    std::unique_ptr<Services> services;
    const int result = app::Main(arguments, [&services](app::StartupContext &context) {
        services = std::make_unique<Services>(context.tray);
        services->trayTools = std::make_unique<tray::Utilities>(
            tray::UtilitiesServices{context.tray, services->trayDialogs, context.catalogue, context.locale,
                                    services->bell, services->power, services->registry, context.settings,
                                    services->desktopLock, QCoreApplication::applicationFilePath(),
                                    QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                    QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)});
        context.tray.setTools(services->trayTools.get());
        app::OwnedWindows windows;
        auto calculaHost = std::make_unique<mainwindow::CalculaHost>([&context, &services] {
            Services &sv = *services;
            if (!sv.midi)
                sv.midi = std::make_unique<platform::FluidSynthMidiOut>();
            mainwindow::CalculaServices calcula{context.globals,
                                                context.settings,
                                                context.catalogue,
                                                sv.trayLink,
                                                sv.dialogs,
                                                sv.clipboard,
                                                sv.registry,
                                                *sv.midi,
                                                context.locale,
                                                app::desktopOpener(),
                                                &app::EnsureNumLockOn,
                                                &QDateTime::currentDateTime,
                                                QCoreApplication::applicationFilePath(),
                                                true};
            calcula.commandLine = context.tray.commandLine().text;
            calcula.tools = &sv.tools;
            calcula.printJobs = &sv.printJobs;
            if (!sv.menuSkin) {
                sv.menuSkin = std::make_unique<mainwindow::PopMenuSkin>([&context] {
                    return controls::MenuRunContext{true, context.tray.Tag(), context.tray.commandLine().text,
                                                    controls::menuXpSetting(context.settings)};
                });
            }
            calcula.menuSkin = sv.menuSkin.get();
            return calcula;
        });
        services->calculaLink = std::make_unique<tools::CalculaLink>(*calculaHost);
        windows.frmCalcula = std::move(calculaHost);
        // One line per tool window.
        services->tools.install(mainwindow::Tool::Juro, windows.frmJuro,
                                [&] { return new tools::finance::frmJuro(services->toolContext(context)); });
        services->tools.install(mainwindow::Tool::Data, windows.frmData,
                                [&] { return new tools::frmData(services->toolContext(context)); });
        services->tools.install(mainwindow::Tool::Converte, windows.frmConverte,
                                [&] { return new tools::frmConverte(services->toolContext(context)); });
        services->tools.install(mainwindow::Tool::Regra, windows.frmRegra, [&] {
            return new tools::finance::frmRegra(
                services->toolContext(context), services->printing.printer, services->printJobs,
                [&current = services->printing.current] { return current.target(); });
        });
        services->tools.install(mainwindow::Tool::Cheque, windows.frmCheque, [&context, &services] {
            return new documents::frmCheque(services->toolContext(context),
                                            {services->printing, QDir::homePath()});
        });
        services->tools.install(mainwindow::Tool::Promissoria, windows.frmPromissoria, [&context, &services] {
            return new documents::frmPromissoria(services->toolContext(context), {services->printing});
        });
        return windows;
    });
    // The tape and the options are saved by now. The end waits for no print job: one still
    // running ends with the process, and what it uses stays until then.
    if (services && services->printJobs.working())
        static_cast<void>(services->printUse.release());
    return result;
}
