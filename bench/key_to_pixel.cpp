// Key to pixel on the real calculator window: a digit and "+" typed into a window whose tape was
// restored with 100,000 lines, each press followed by the window's repaint. The time per line
// must not grow with what the window does between keys (the tape file follows the calculation
// only after the typing pauses).
#include "app/globals.h"
#include "app/messages.h"
#include "calculator/tapeformat.h"
#include "mainwindow/calculahost.h"
#include "mainwindow/tapefile.h"
#include "offscreen_main.h"
#include "platform/dates.h"
#include "platform/settings.h"

#include "support/fakes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

class NoTray : public mainwindow::TrayLink
{
public:
    QString Tag() const override { return QStringLiteral("1"); }
    void SysTray(int) override {}
    void startBlinking() override {}
    void mnuSair_Click() override {}
    void fTraduzir() override {}
    void AbrirUtil() override {}
    bool isTrayWindow(const QWidget *) const override { return false; }
    bool trayAvailable() const override { return true; }
};

struct Window {
    QTemporaryDir dir;
    platform::Locale locale = platform::Locale::fromName(QStringLiteral("en_US"));
    app::Globals globals;
    platform::SettingsStore settings{dir.path() + QStringLiteral("/Tallym.ini")};
    app::MessageCatalogue catalogue{app::English};
    NoTray tray;
    tmtest::ScriptedDialogs dialogs;
    tmtest::MemoryClipboard clipboard;
    tmtest::RecordingRegistry registry;
    tmtest::RecordingMidiOut midi;
    mainwindow::CalculaHost host{[this] {
        return mainwindow::CalculaServices{globals,
                                           settings,
                                           catalogue,
                                           tray,
                                           dialogs,
                                           clipboard,
                                           registry,
                                           midi,
                                           locale,
                                           [](const QUrl &) { return false; },
                                           [](bool) { return app::NumLockOutcome::NotAvailable; },
                                           &QDateTime::currentDateTime,
                                           QStringLiteral("/usr/bin/tallymoor"),
                                           false};
    }};

    explicit Window(int lines)
    {
        dialogs.unscriptedAnswer = app::MsgResult::No;
        globals.UserLangId = qint16(locale.langId);
        globals.UiLanguage = app::English;
        globals.WindowsFolder = dir.path() + QStringLiteral("/");
        globals.DecimalSeparator = locale.decimal;
        globals.ShortDateFormat = locale.shortDateFormat;
        settings.save(QStringLiteral("Configura"), QStringLiteral("Sons"), QStringLiteral("1"));
        const QDate today = QDate::currentDate();
        QString tape = calculator::datedHeaderLine(today, locale);
        const QString line = calculator::numberLine(QStringLiteral("1.00"), QStringLiteral("+"));
        tape.reserve(tape.size() + line.size() * lines);
        for (int i = 0; i < lines; ++i)
            tape += line;
        mainwindow::writeTapeFile(mainwindow::tapeFilePath(globals.WindowsFolder, QStringLiteral("1")),
                                  {platform::shortDateText(today, locale), tape,
                                   QString::number(lines) + ".00", QStringLiteral("+"), QStringLiteral("0"),
                                   QStringLiteral("0.00"), QString::number(lines)});
        host.show();
        QApplication::setActiveWindow(host.window());
        QCoreApplication::processEvents();
    }
};

void press(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

void BM_KeyToPixel(benchmark::State &state)
{
    Window window(int(state.range(0)));
    mainwindow::frmCalcula *w = window.host.window();
    for (auto _ : state) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        press(target, Qt::Key_1, QStringLiteral("1"));
        w->repaint();
        press(target, Qt::Key_Plus, QStringLiteral("+"));
        w->repaint();
    }
    state.counters["tape_chars"] = double(w->calc().state().tape.length());
}
BENCHMARK(BM_KeyToPixel)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

TALLYMOOR_OFFSCREEN_BENCHMARK_MAIN()
