#pragma once
// The real calculator window with scripted boxes, a fake clipboard, a recording MIDI output and
// registry, a fixed clock, a fresh settings store and a data folder in the temporary HOME.
#include "app/dialogs.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/registry.h"
#include "mainwindow/calculahost.h"
#include "platform/clipboard.h"
#include "platform/midiout.h"
#include "platform/settings.h"
#include "support/fakes.h"
#include "support/testenv.h"

#include <QList>
#include <QTemporaryDir>
#include <QUrl>

namespace mwtest
{

using FakeClipboard = tmtest::MemoryClipboard;

class ScriptedDialogs : public app::Dialogs
{
public:
    // A box with one button needs no script; a question or an input box nobody answered counts.
    app::MsgResult message(const QString &text, app::MsgButtons buttons, app::MsgIcon icon,
                           const QString &title, int defaultButton) override
    {
        shown.append(text);
        icons.append(icon);
        titles.append(title);
        if (real)
            return real->message(text, buttons, icon, title, defaultButton);
        if (answers.isEmpty()) {
            if (buttons != app::MsgButtons::Ok)
                ++unscripted;
            return app::MsgResult::Ok;
        }
        return answers.takeFirst();
    }
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        shown.append(prompt);
        icons.append(app::MsgIcon::None);
        titles.append(title);
        inputDefaults.append(defaultText);
        if (real)
            return real->input(prompt, title, defaultText);
        if (inputs.isEmpty()) {
            ++unscripted;
            return QString();
        }
        return inputs.takeFirst();
    }
    app::Dialogs *real = nullptr; // shows the boxes on screen instead of answering them
    QList<app::MsgResult> answers;
    QStringList inputs; // typed answers of the input boxes, in order
    QStringList shown;
    QList<app::MsgIcon> icons;
    QStringList titles;
    QStringList inputDefaults;
    int unscripted = 0;
};

class FakeTray : public mainwindow::TrayLink
{
public:
    QString Tag() const override { return tag; }
    void SysTray(int xQual) override { sysTray.append(xQual); }
    void startBlinking() override { ++blinks; }
    void mnuSair_Click() override { ++exits; }
    void fTraduzir() override { ++translations; }
    void AbrirUtil() override { ++utilPopups; }
    bool isTrayWindow(const QWidget *) const override { return false; }
    bool trayAvailable() const override { return available; }
    void setWindowHotKey(QWidget *window) override { hotKeyWindow = window; }
    QString tag = QStringLiteral("1");
    bool available = true;
    QList<int> sysTray;
    int blinks = 0;
    int exits = 0;
    int translations = 0;
    int utilPopups = 0;
    QWidget *hotKeyWindow = nullptr;
};

struct WindowRig {
    explicit WindowRig(const QString &localeName = QStringLiteral("en_US"));
    ~WindowRig();

    mainwindow::CalculaServices services();
    // Loads and shows the window, which then has the focus.
    mainwindow::frmCalcula &open();
    void close();
    mainwindow::frmCalcula *w() const { return host.window(); }
    // Typed keys, as the keyboard delivers them to the focused widget.
    void type(const QString &keys);
    QString dataFolder() const { return dir.path() + QStringLiteral("/data/"); }
    QString header() const;

    QTemporaryDir dir{tmtest::homeRoot() + QStringLiteral("/rig-XXXXXX")};
    platform::Locale locale;
    app::Globals globals;
    platform::SettingsStore settings{dir.path() + QStringLiteral("/Tallym.ini")};
    app::MessageCatalogue catalogue{app::English};
    FakeTray tray;
    mainwindow::TrayLink *trayLink = nullptr; // null: the recording `tray`
    ScriptedDialogs dialogs;
    FakeClipboard clipboard;
    platform::Clipboard *desktopClipboard = nullptr; // set: the window reads this one instead
    tmtest::RecordingRegistry registry;
    tmtest::RecordingMidiOut midi;
    QDateTime now{QDate(2024, 3, 15), QTime(10, 0, 0)};
    QList<QUrl> opened;
    bool openerAccepts = true;
    int numLockCalls = 0;
    QString commandLine;
    bool useHotKey = false;                   // the global key is grabbed only where a test asks for it
    mainwindow::MenuSkin *skin = nullptr;     // null: the window's plain menus
    mainwindow::ToolWindows *tools = nullptr; // null: the menu opens no tool window
    QRect availableArea;                      // empty: the screen's own
    struct Launch {
        QString program;
        QStringList arguments;
    };
    QList<Launch> launched;
    bool launchSucceeds = true;
    QStringList searchPaths{QStringLiteral("/nonexistent")}; // no system calculator unless a test adds one
    mainwindow::CalculaHost host{[this] { return services(); }};
};

} // namespace mwtest
