/*
 * Builds a test setup of the program for window tests: the calculator window rig, a fake printer
 * list, a recording printer with the document printing built on them, and a launcher that opens
 * each tool and document window. The constructor gives every window factory a context drawn from
 * the calculator rig and hands the launcher to the calculator. The destructor takes the launcher
 * back.
 */
#pragma once
// The program's tool and document windows, wired to the real calculator window as the program
// wires them, over the calculator rig.
#include "documents/documentrig.h"
#include "documents/frmcheque.h"
#include "documents/frmpromissoria.h"
#include "mainwindow/windowrig.h"
#include "tools/common/calculalink.h"
#include "tools/common/toolhost.h"
#include "tools/dates/frmdata.h"
#include "tools/finance/frmjuro.h"
#include "tools/finance/frmregra.h"
#include "tools/units/frmconverte.h"

namespace tmtest
{

struct ProgramRig {
    explicit ProgramRig(const QString &localeName, int uiLanguage) : calcula(localeName)
    {
        using mainwindow::Tool;
        calcula.globals.UiLanguage = quint8(uiLanguage);
        calcula.catalogue.setLanguage(uiLanguage);
        // Each factory calls this when it runs, so every window gets a ToolContext built at that
        // moment from the rig's members. It captures this, so the launcher must not open windows
        // once the rig is gone.
        const auto context = [this] {
            return tools::ToolContext{
                calcula.globals, calcula.settings, calcula.catalogue, calcula.dialogs, link, calcula.locale};
        };
        launcher.install(Tool::Juro, windows.frmJuro, [=] { return new tools::finance::frmJuro(context()); });
        launcher.install(Tool::Data, windows.frmData, [=] { return new tools::frmData(context()); });
        launcher.install(Tool::Converte, windows.frmConverte,
                         [=] { return new tools::frmConverte(context()); });
        launcher.install(Tool::Regra, windows.frmRegra, [=, this] {
            return new tools::finance::frmRegra(context(), printer, printer.printJobs);
        });
        launcher.install(Tool::Cheque, windows.frmCheque, [=, this] {
            return new documents::frmCheque(context(), {printing, calcula.dataFolder()});
        });
        launcher.install(Tool::Promissoria, windows.frmPromissoria,
                         [=, this] { return new documents::frmPromissoria(context(), {printing}); });
        calcula.tools = &launcher;
    }
    // Members are destroyed in reverse order, so the launcher goes before calcula. Clearing the
    // pointer first keeps calcula from holding a destroyed launcher during its own teardown.
    ~ProgramRig() { calcula.tools = nullptr; }

    mwtest::WindowRig calcula;
    tmtest::FakePrinterList printers{{{QStringLiteral("Laser"), QString()}}, QStringLiteral("Laser")};
    tmtest::RecordingDocumentPrinter printer;
    documents::CurrentPrinter current{printers};
    platform::PrintJobs jobs;
    // Declared after the printer list, printer, current printer and jobs, so all four exist before
    // it takes them.
    documents::DocumentPrinting printing{printers, printer, current, jobs};
    tools::CalculaLink link{calcula.host};
    tools::ToolLauncher launcher;
    app::OwnedWindows windows;
};

} // namespace tmtest
