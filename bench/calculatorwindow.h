#pragma once
// The real calculator window for the benchmarks, in English on a US locale, shown and active: an
// in-memory clipboard, boxes that answer No, a recording key-note output and registry, and the
// settings and the day's tape file in a temporary folder. The tape file holds `lines` lines of
// "1.00 +" under today's header, restored by the window's load.
#include "app/globals.h"
#include "app/messages.h"
#include "calculator/tapeformat.h"
#include "mainwindow/calculahost.h"
#include "mainwindow/tapefile.h"
#include "platform/dates.h"
#include "platform/settings.h"

#include "support/fakes.h"

#include <QApplication>
#include <QTemporaryDir>

namespace benchwindow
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
    void setWindowHotKey(QWidget *) override {}
};

struct CalculatorWindow {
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
    // The key sound's output when the window plays on a real one (with the musical key sound).
    platform::MidiOut *keySound = nullptr;
    mainwindow::CalculaHost host{[this] {
        return mainwindow::CalculaServices{globals,
                                           settings,
                                           catalogue,
                                           tray,
                                           dialogs,
                                           clipboard,
                                           registry,
                                           keySound ? *keySound : midi,
                                           locale,
                                           [](const QUrl &, const app::OpenAnswer &answer) { answer(false); },
                                           [](bool) { return app::NumLockOutcome::NotAvailable; },
                                           &QDateTime::currentDateTime,
                                           QStringLiteral("/usr/bin/tallymoor"),
                                           false};
    }};

    explicit CalculatorWindow(int lines, platform::MidiOut *sound = nullptr) : keySound(sound)
    {
        dialogs.unscriptedAnswer = app::MsgResult::No;
        globals.UserLangId = qint16(locale.langId);
        globals.UiLanguage = app::English;
        globals.WindowsFolder = dir.path() + QStringLiteral("/");
        globals.DecimalSeparator = locale.decimal;
        globals.ShortDateFormat = locale.shortDateFormat;
        settings.save(QStringLiteral("Configura"), QStringLiteral("Sons"),
                      sound ? QStringLiteral("3") : QStringLiteral("1"));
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

} // namespace benchwindow
