// What opening and closing a window leaves behind: each tool window and document window is opened
// as the calculator opens it (load, hand-over, shown modally and painted) and closed, 50 times in
// a row, after one opening that warms the caches every window shares. Reported per opening: the
// growth of the resident memory and of the heap in use. A window that keeps nothing levels off
// at 0; what each opening keeps shows as a steady growth. Budget: a few kB an opening at most.
// The platform is offscreen unless QT_QPA_PLATFORM names another (xvfb-run with xcb, say).
#include "app/globals.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "documents/currentprinter.h"
#include "documents/frmcheque.h"
#include "documents/frmpromissoria.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "support/fakes.h"
#include "support/printfakes.h"
#include "tools/common/toolhost.h"
#include "tools/dates/frmdata.h"
#include "tools/finance/frmjuro.h"
#include "tools/finance/frmregra.h"
#include "tools/units/frmconverte.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <memory>

namespace
{

class Calculator final : public tools::CalculatorLink
{
public:
    calculator::Calculator *calculator() override { return calc; }
    void setFocus() override {}
    QPoint position() const override { return {120, 90}; }
    bool numLockOption() const override { return false; }
    calculator::Calculator *calc = nullptr;
};

// The surroundings of the windows in Portuguese, as the document windows open only there.
struct Program {
    Program()
    {
        globals.UserLangId = qint16(locale.langId);
        globals.UiLanguage = app::Portuguese;
        globals.WindowsFolder = dir.path() + QStringLiteral("/data/");
        globals.DecimalSeparator = locale.decimal;
        globals.ShortDateFormat = locale.shortDateFormat;
        globals.ParagraphBreak = QStringLiteral("\r\n\r\n");
        calc.hooks.today = [] { return QDate(2024, 3, 15); };
        calc.mnuLimpar_Click();
        link.calc = &calc;
    }
    tools::ToolContext context()
    {
        tools::ToolContext c{globals, settings, catalogue, dialogs, link, locale};
        c.ensureNumLockOn = [](bool) { return app::NumLockOutcome::NotAvailable; };
        return c;
    }

    QTemporaryDir dir;
    platform::Locale locale = platform::Locale::fromName(QStringLiteral("pt_BR"));
    app::Globals globals;
    platform::SettingsStore settings{dir.path() + QStringLiteral("/Tallym.ini")};
    app::MessageCatalogue catalogue{app::Portuguese};
    tmtest::ScriptedDialogs dialogs;
    tmtest::MemoryClipboard clipboard;
    calculator::Calculator calc{locale, clipboard, dialogs, catalogue};
    Calculator link;
    tmtest::FakePrinterList printers{{{QStringLiteral("Laser"), QString()}}, QStringLiteral("Laser")};
    tmtest::RecordingDocumentPrinter printer;
    documents::CurrentPrinter current{printers};
    documents::DocumentPrinting printing{printers, printer, current, printer.printJobs};
};

// Made once, and never destroyed: its windows' widgets must not outlive the application.
Program &program()
{
    static Program &p = *new Program;
    return p;
}

long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
}

// One opening: the window shown modally over its own event loop, painted, then closed.
void openAndClose(tools::ToolHost &host)
{
    QTimer::singleShot(0, [&host] {
        QCoreApplication::processEvents();
        if (tools::ToolWindow *w = host.window())
            benchmark::DoNotOptimize(w->grab());
        host.unload();
    });
    host.showModal([](tools::ToolWindow &w) {
        w.receive({QStringLiteral("***1.234,56"),
                   QStringLiteral("(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS)"),
                   QStringLiteral("20/04/2024")});
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_OpenAndClose(benchmark::State &state, const tools::ToolHost::Factory &factory)
{
    tools::ToolHost host(factory);
    openAndClose(host);
    malloc_trim(0);
    const long rss = residentKilobytes();
    const long heap = heapBytes();
    for (auto _ : state)
        openAndClose(host);
    malloc_trim(0);
    const double openings = double(state.iterations());
    state.counters["rss_kB_per_opening"] = double(residentKilobytes() - rss) / openings;
    state.counters["heap_B_per_opening"] = double(heapBytes() - heap) / openings;
}

template <typename W> tools::ToolHost::Factory tool()
{
    return [] { return new W(program().context()); };
}

BENCHMARK_CAPTURE(BM_OpenAndClose, frmJuro, tool<tools::finance::frmJuro>())->Iterations(50);
BENCHMARK_CAPTURE(BM_OpenAndClose, frmRegra, tools::ToolHost::Factory([] {
                      return new tools::finance::frmRegra(program().context(), program().printer,
                                                          program().printer.printJobs);
                  }))
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_OpenAndClose, frmData, tool<tools::frmData>())->Iterations(50);
BENCHMARK_CAPTURE(BM_OpenAndClose, frmConverte, tool<tools::frmConverte>())->Iterations(50);
BENCHMARK_CAPTURE(
    BM_OpenAndClose, frmCheque, tools::ToolHost::Factory([] {
        return new documents::frmCheque(program().context(), {program().printing, program().dir.path()});
    }))
    ->Iterations(50);
BENCHMARK_CAPTURE(BM_OpenAndClose, frmPromissoria, tools::ToolHost::Factory([] {
                      return new documents::frmPromissoria(program().context(), {program().printing});
                  }))
    ->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
