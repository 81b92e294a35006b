// The start-up controller inside one process: command-line roles, globals, the order of the
// shutdown, and the messages a running copy accepts from other starts.
#include "app/frmsystray.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/singleinstance.h"
#include "app/startup.h"
#include "platform/runtimefolder.h"
#include "platform/settings.h"
#include "support/testregistry.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMenu>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <unistd.h>

using namespace app;

namespace
{

// Windows that write what happens to them into one shared log.
class FakeWindow : public ManagedWindow
{
public:
    // The log is held by reference, so the list passed in must outlive the window; in Copy both
    // are members.
    FakeWindow(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}
    bool isLoaded() const override { return loaded; }
    void unload() override
    {
        // onUnload runs before the log line, so whatever it logs or does appears ahead of "unload
        // <name>".
        loaded = false;
        if (onUnload)
            onUnload();
        m_log << QStringLiteral("unload ") + m_name;
    }
    // Tests set this directly to choose which tools a shutdown finds open.
    bool loaded = false;
    // Hook run inside unload; closeWaitsForWholeShutdown uses it to ask a question during
    // shutdown.
    std::function<void()> onUnload;

private:
    QString m_name;
    QStringList &m_log;
};

// Calculator double whose loaded and shown states are one flag, set by show and cleared by unload.
class FakeCalculator : public CalculatorWindow
{
public:
    explicit FakeCalculator(QStringList &log) : m_log(log) {}
    bool isLoaded() const override { return loaded; }
    void keepTape() override { m_log << QStringLiteral("keepTape"); }
    void unload() override
    {
        loaded = false;
        m_log << QStringLiteral("unload frmCalcula");
    }
    void show() override
    {
        loaded = true;
        // onShow runs after loaded is set and before the log line, so markerComesLast probes the
        // instance slot while the window already counts as shown.
        if (onShow)
            onShow();
        m_log << QStringLiteral("show frmCalcula");
    }
    void showNormalFocused() override { m_log << QStringLiteral("showNormalFocused"); }
    bool isShown() const override { return loaded; }
    void mnuTempo_Click() override { m_log << QStringLiteral("mnuTempo_Click"); }
    // exitWaitsForTheTape flips letsClose to make the calculator hold back the Exit or allow it.
    bool tapeLetsClose() override { return letsClose; }
    bool loaded = false;
    bool letsClose = true;
    std::function<void()> onShow;

private:
    QStringList &m_log;
};

// One copy of the program inside the test process, with fake windows.
struct Copy {
    // Members are built in declaration order, and tray is created in the body once globals,
    // settings and catalogue exist.
    Copy(const QString &runtime, const QString &commandLine, const QString &settingsFile,
         bool trayAvailable = false)
        : settings(settingsFile), calculator(log)
    {
        frmSysTray::Environment environment;
        environment.locale = platform::Locale::fromName(QStringLiteral("pt_BR"));
        environment.programFolder = QStringLiteral("/opt/tallymoor");
        environment.dataFolder = QStringLiteral("/home/u/.local/share/tallymoor");
        environment.runtimeFolder = runtime;
        // Short waits keep the socket tests quick: 300 ms of patience and 100 ms for a wake
        // answer.
        environment.patienceMs = 300;
        environment.wakeAnswerMs = 100;
        // Counts each question, so trayOnlyStart can check that the answer is asked for only once.
        environment.trayAvailable = [this, trayAvailable] {
            ++trayQuestions;
            return trayAvailable;
        };
        // Does nothing, so ending a copy never ends the test process.
        environment.quit = [] {};
        tray = std::make_unique<frmSysTray>(globals, settings, catalogue, environment, commandLine);
        for (const char *name :
             {"frmRegra", "frmCheque", "frmPromissoria", "frmData", "frmJuro", "frmConverte"})
            tools.push_back(std::make_unique<FakeWindow>(QLatin1String(name), log));
        // The calculator comes first, then the six tools in the order of the names above;
        // shutdownOrder's expected unload order follows this list.
        tray->setWindows({&calculator, tools[0].get(), tools[1].get(), tools[2].get(), tools[3].get(),
                          tools[4].get(), tools[5].get()});
    }

    // Declared before calculator and tools, so it exists when they take a reference to it.
    QStringList log;
    int trayQuestions = 0;
    Globals globals;
    platform::SettingsStore settings;
    MessageCatalogue catalogue;
    FakeCalculator calculator;
    std::vector<std::unique_ptr<FakeWindow>> tools;
    // Declared last, so it is destroyed first, before the windows it was given pointers to.
    std::unique_ptr<frmSysTray> tray;
};

// A start's side of the socket, written by hand.
std::unique_ptr<QLocalSocket> connectTo(const QString &runtime, const char *slot)
{
    auto socket = std::make_unique<QLocalSocket>();
    // The name is the runtime folder, then "/tallymoor-", the slot and ".socket"; slot "first"
    // gives <runtime>/tallymoor-first.socket, the file markersAreOwnerOnly inspects.
    socket->connectToServer(runtime + QStringLiteral("/tallymoor-") + QLatin1String(slot) +
                            QStringLiteral(".socket"));
    // Gives null when no copy listens within two seconds, so callers test the pointer before using
    // it.
    return socket->waitForConnected(2000) ? std::move(socket) : nullptr;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Recreated by init before each test, which deletes the previous folder with its runtime
    // folder and settings file, so no marker or setting carries over.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_runtime;
    QString m_settingsFile;

    // Each call makes another copy sharing this test's runtime folder and settings file, as
    // separate starts of the program would.
    std::unique_ptr<Copy> copy(const QString &commandLine, bool trayAvailable = false)
    {
        return std::make_unique<Copy>(m_runtime, commandLine, m_settingsFile, trayAvailable);
    }

private Q_SLOTS:
    // Qt Test calls init before every test slot.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_runtime = m_dir->filePath(QStringLiteral("runtime"));
        QDir().mkpath(m_runtime);
        // The runtime folder is made owner-only, the kind of folder
        // runtimeFolderFallsBackToPrivateTempFolder shows is accepted as private.
        QFile::setPermissions(m_runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_settingsFile = m_dir->filePath(QStringLiteral("Tallym.ini"));
    }

    void commandWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sendsClose");
        QTest::addColumn<bool>("endsAfterClose");
        QTest::addColumn<bool>("auxiliary");
        QTest::addColumn<bool>("timeMode");
        QTest::addColumn<bool>("trayOnly");
        QTest::addColumn<bool>("plainMenus");
        // Words match only exactly and in lower case, so "Fechar", "fechar " with a trailing
        // blank, "Outra", "OUTRA", "outr" and "SysTray" all give a plain start.
        QTest::newRow("empty") << "" << false << false << false << false << false << false;
        // "atualiza" sends the close but, unlike "fechar", does not end after it.
        QTest::newRow("atualiza") << "atualiza" << true << false << false << false << false << false;
        QTest::newRow("fechar") << "fechar" << true << true << false << false << false << false;
        QTest::newRow("Fechar") << "Fechar" << false << false << false << false << false << false;
        QTest::newRow("fechar blank") << "fechar " << false << false << false << false << false << false;
        QTest::newRow("outra") << "outra" << false << false << true << false << false << false;
        // The time mode is recognised both joined and with a blank, and always comes with the
        // auxiliary request.
        QTest::newRow("outratempo") << "outratempo" << false << false << true << true << false << false;
        QTest::newRow("outra tempo") << "outra tempo" << false << false << true << true << false << false;
        QTest::newRow("Outra") << "Outra" << false << false << false << false << false << false;
        QTest::newRow("OUTRA") << "OUTRA" << false << false << false << false << false << false;
        QTest::newRow("outr") << "outr" << false << false << false << false << false << false;
        QTest::newRow("systray") << "systray" << false << false << false << false << true << false;
        QTest::newRow("SysTray") << "SysTray" << false << false << false << false << false << false;
        QTest::newRow("debugar") << "debugar" << false << false << false << false << false << true;
    }
    void commandWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, sendsClose);
        QFETCH(bool, endsAfterClose);
        QFETCH(bool, auxiliary);
        QFETCH(bool, timeMode);
        QFETCH(bool, trayOnly);
        QFETCH(bool, plainMenus);
        const CommandLine line{text};
        QCOMPARE(line.sendsClose(), sendsClose);
        QCOMPARE(line.endsAfterClose(), endsAfterClose);
        QCOMPARE(line.asksForAuxiliary(), auxiliary);
        QCOMPARE(line.asksForTimeMode(), timeMode);
        QCOMPARE(line.trayOnly(), trayOnly);
        QCOMPARE(line.plainMenus(), plainMenus);
    }

    void roles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("firstRunning");
        QTest::addColumn<bool>("auxRunning");
        QTest::addColumn<StartRole>("role");
        // An unrecognised word, "systray" or "debugar" wakes a running first copy; with nothing
        // running, any start except "fechar" becomes the first copy.
        QTest::newRow("plain, nothing running") << "" << false << false << StartRole::First;
        QTest::newRow("plain, running") << "" << true << false << StartRole::Waking;
        QTest::newRow("Outra, running") << "Outra" << true << false << StartRole::Waking;
        QTest::newRow("OUTRA, running") << "OUTRA" << true << false << StartRole::Waking;
        QTest::newRow("systray, running") << "systray" << true << false << StartRole::Waking;
        QTest::newRow("systray, nothing running") << "systray" << false << false << StartRole::First;
        // "outra" needs a running first copy to become auxiliary, and it wakes an auxiliary copy
        // already running instead of making another.
        QTest::newRow("outra, running") << "outra" << true << false << StartRole::Auxiliary;
        QTest::newRow("outratempo, running") << "outratempo" << true << false << StartRole::Auxiliary;
        QTest::newRow("outra, aux running") << "outra" << true << true << StartRole::WakingAuxiliary;
        QTest::newRow("outra, nothing running") << "outra" << false << false << StartRole::First;
        // A running auxiliary copy alone does not count, so with no first copy this start becomes
        // the first.
        QTest::newRow("outratempo, only aux running") << "outratempo" << false << true << StartRole::First;
        // "fechar" gives a closing start whether or not a copy runs.
        QTest::newRow("fechar, running") << "fechar" << true << false << StartRole::Closing;
        QTest::newRow("fechar, nothing running") << "fechar" << false << false << StartRole::Closing;
        QTest::newRow("atualiza, closed") << "atualiza" << false << false << StartRole::First;
        QTest::newRow("debugar, running") << "debugar" << true << false << StartRole::Waking;
    }
    void roles()
    {
        QFETCH(QString, text);
        QFETCH(bool, firstRunning);
        QFETCH(bool, auxRunning);
        QFETCH(StartRole, role);
        QCOMPARE(decideRole(CommandLine{text}, firstRunning, auxRunning), role);
    }

    void textsAndFolders()
    {
        // argumentText joins the arguments with one blank and gives an empty string for none.
        QCOMPARE(argumentText({}), QString());
        QCOMPARE(argumentText({QStringLiteral("outra"), QStringLiteral("tempo")}),
                 QStringLiteral("outra tempo"));
        // withTrailingSlash adds a slash only when the text lacks one, so "/" stays as it is.
        QCOMPARE(withTrailingSlash(QStringLiteral("/")), QStringLiteral("/"));
        QCOMPARE(withTrailingSlash(QStringLiteral("/opt/tm")), QStringLiteral("/opt/tm/"));
        QCOMPARE(withTrailingSlash(QStringLiteral("/opt/tm/")), QStringLiteral("/opt/tm/"));
        const auto available = [] { return true; };
        const auto absent = [] { return false; };
        // The calculator is hidden only for "systray" and only when a notification area is
        // available; without one it is shown.
        QVERIFY(firstCopyShowsCalculator(CommandLine{QString()}, available));
        QVERIFY(!firstCopyShowsCalculator(CommandLine{QStringLiteral("systray")}, available));
        QVERIFY(firstCopyShowsCalculator(CommandLine{QStringLiteral("systray")}, absent));
    }

    void firstCopyFillsGlobalsAndTrayCaptions()
    {
        // A stored Segur of "True" is expected to come out as mnuProteger being checked.
        platform::SettingsStore(m_settingsFile)
            .save(QStringLiteral("Configura"), QStringLiteral("Segur"), QStringLiteral("True"));
        auto first = copy(QString());
        first->tray->Form_Load();
        const Globals &g = first->globals;
        QCOMPARE(first->tray->role(), StartRole::First);
        // Tag is "1" for the first copy and "2" for an auxiliary one, as auxiliaryCopy checks.
        QCOMPARE(first->tray->Tag(), QStringLiteral("1"));
        // These values come from the pt_BR locale and the folders set in Copy's environment.
        QCOMPARE(g.UserLangId, qint16(0x0416));
        QCOMPARE(int(g.WinPlatform), 2);
        QCOMPARE(int(g.UiLanguage), 1);
        // Both folders get the trailing slash that the environment's paths lacked.
        QCOMPARE(g.AppFolder, QStringLiteral("/opt/tallymoor/"));
        QCOMPARE(g.ParagraphBreak, QStringLiteral("\r\n\r\n"));
        QCOMPARE(g.WindowsFolder, QStringLiteral("/home/u/.local/share/tallymoor/"));
        QCOMPARE(g.DecimalSeparator, QStringLiteral(","));
        QCOMPARE(g.ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(first->tray->mnuSair->text(), QStringLiteral("Sair"));
        QCOMPARE(first->tray->mnuSystray->text(), QStringLiteral("Exibir Calculadora    Ctrl+Shift+C"));
        QCOMPARE(first->tray->mnuAlarme->text(), QStringLiteral("Agendar Horário para Alarme"));
        QVERIFY(first->tray->mnuProteger->isChecked());
        // Only the calculator is shown, and no tool window is loaded at start.
        QCOMPARE(first->log, QStringList{QStringLiteral("show frmCalcula")});
        QVERIFY(!first->tray->isUnloaded());
    }

    // The tray's Exit is the user's: a calculator whose tape could not be written (and whose user
    // chose to keep it) holds it back; once the tape is written or let go, the Exit ends the copy.
    void exitWaitsForTheTape()
    {
        auto first = copy(QString());
        first->tray->Form_Load();
        // With letsClose false the first Exit leaves the copy and its calculator loaded; only the
        // second Exit, after letsClose is set, unloads it.
        first->calculator.letsClose = false;
        first->tray->mnuSair->trigger();
        QVERIFY(!first->tray->isUnloaded());
        QVERIFY(first->calculator.loaded);
        first->calculator.letsClose = true;
        first->tray->mnuSair->trigger();
        QVERIFY(first->tray->isUnloaded());
    }

    void storedLanguageWins()
    {
        // Idiomas2 stored as "2" overrides the language the pt_BR locale gives (1 in
        // firstCopyFillsGlobalsAndTrayCaptions), and the captions follow it.
        platform::SettingsStore(m_settingsFile)
            .save(QStringLiteral("Configura"), QStringLiteral("Idiomas2"), QStringLiteral("2"));
        auto first = copy(QString());
        first->tray->Form_Load();
        QCOMPARE(int(first->globals.UiLanguage), 2);
        QCOMPARE(first->tray->mnuSair->text(), QStringLiteral("Exit"));
        QCOMPARE(first->tray->mnuDesligar->text(), QStringLiteral("Set Time to Turn Off the Computer"));
    }

    // A later start must not find a copy that is still starting: the marker comes after the window.
    void markerComesLast()
    {
        auto first = copy(QString());
        // A probe on the "first" slot, as a later start would use.
        InstanceSlot probe(m_runtime, QStringLiteral("first"), false);
        // Starts as Taken, so the check below also fails if onShow never ran and left it
        // unchanged.
        InstanceSlot::Claim atShow = InstanceSlot::Claim::Taken;
        first->calculator.onShow = [&] { atShow = probe.claim(0); };
        first->tray->Form_Load();
        // While the calculator is being shown the probe gets Unreachable, and only once Form_Load
        // has finished does it get Held.
        QCOMPARE(atShow, InstanceSlot::Claim::Unreachable);
        QCOMPARE(probe.claim(0), InstanceSlot::Claim::Held);
    }

    void trayOnlyStart_data()
    {
        QTest::addColumn<bool>("trayAvailable");
        QTest::newRow("notification area") << true;
        QTest::newRow("no notification area") << false;
    }
    void trayOnlyStart()
    {
        QFETCH(bool, trayAvailable);
        // Both rows start with "systray"; the row decides whether a notification area exists.
        auto first = copy(QStringLiteral("systray"), trayAvailable);
        first->tray->Form_Load();
        QCOMPARE(first->tray->role(), StartRole::First);
        // Without a notification area the program would run with no way back to it.
        QCOMPARE(first->calculator.loaded, !trayAvailable);
        // The icon blinks only when there is a notification area to show it.
        QCOMPARE(first->tray->trayIcon().isBlinking(), trayAvailable);
        // The calculator's hiding goes by the same answer, asked once.
        QCOMPARE(first->tray->trayAvailable(), trayAvailable);
        // The availability is used during Form_Load and by trayAvailable() above, yet the
        // environment was asked only once, so the first answer is reused.
        QCOMPARE(first->trayQuestions, 1);
    }

    void shutdownOrder_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("unloaded");
        const QStringList all{"frmRegra", "frmCheque", "frmPromissoria", "frmData", "frmJuro", "frmConverte"};
        QStringList allUnloaded;
        for (const QString &name : all)
            allUnloaded << QStringLiteral("unload ") + name;
        QTest::newRow("all tools open") << all << allUnloaded + QStringList{"unload frmCalcula"};
        // Unload order follows the window list given in Copy (frmCheque before frmJuro), not the
        // order of the row's list, and the calculator comes last.
        QTest::newRow("some open") << QStringList{"frmJuro", "frmCheque"}
                                   << QStringList{"unload frmCheque", "unload frmJuro", "unload frmCalcula"};
        QTest::newRow("calculator only") << QStringList{} << QStringList{"unload frmCalcula"};
    }
    void shutdownOrder()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, unloaded);
        auto first = copy(QString());
        first->tray->Form_Load();
        const QStringList names{"frmRegra", "frmCheque", "frmPromissoria",
                                "frmData",  "frmJuro",   "frmConverte"};
        // Tools are marked open after Form_Load, which loaded none of them.
        for (int i = 0; i < names.size(); ++i)
            first->tools[i]->loaded = loaded.contains(names[i]);
        // Clears the "show frmCalcula" line left by loading.
        first->log.clear();
        first->tray->mnuSair_Click();
        QCOMPARE(first->log, unloaded);
        QVERIFY(first->tray->isUnloaded());
        // A later Form_Unload adds nothing to the log, so nothing is unloaded twice.
        first->tray->Form_Unload();
        QCOMPARE(first->log, unloaded);
        // The marker is free again.
        InstanceSlot probe(m_runtime, QStringLiteral("first"), false);
        // Taken means the probe could claim the slot itself, so the shut copy released it.
        QCOMPARE(probe.claim(0), InstanceSlot::Claim::Taken);
    }

    // The calculator's own unload may end the program; its unload must not run a second time.
    void calculatorEndingTheProgramIsUnloadedOnce()
    {
        auto first = copy(QString());
        first->tray->Form_Load();
        first->log.clear();
        // With loaded false the shutdown skips the calculator, and no tool is open, so the log
        // stays empty.
        first->calculator.loaded = false; // its unload has begun
        first->tray->mnuSair_Click();
        QCOMPARE(first->log, QStringList{});
    }

    // A closing start with nothing running loads no window, so it writes no (empty) tape either.
    void fecharWithNothingRunning()
    {
        auto closing = copy(QStringLiteral("fechar"));
        closing->tray->Form_Load();
        QCOMPARE(closing->tray->role(), StartRole::Closing);
        // It ends at once and never shows the calculator, so nothing is logged.
        QVERIFY(closing->tray->isUnloaded());
        QCOMPARE(closing->log, QStringList{});
        InstanceSlot probe(m_runtime, QStringLiteral("first"), false);
        // It claimed no slot, so the probe can take "first" itself.
        QCOMPARE(probe.claim(0), InstanceSlot::Claim::Taken);
    }

    void wakeMessages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("woken");
        // A wake message is a lower-case "max", possibly followed by more text, and ended by a
        // newline.
        QTest::newRow("max and time") << QByteArray("max14:02:03\n") << true;
        QTest::newRow("max alone") << QByteArray("max\n") << true;
        QTest::newRow("capital M") << QByteArray("Max14:02:03\n") << false;
        QTest::newRow("MAX") << QByteArray("MAX14:02:03\n") << false;
        QTest::newRow("other word") << QByteArray("show\n") << false;
        // A line of "max" plus 400 more characters is refused, as is a line with no newline.
        QTest::newRow("too long") << QByteArray("max") + QByteArray(400, 'x') + '\n' << false;
        QTest::newRow("no line end") << QByteArray("max14:02:03") << false;
    }
    void wakeMessages()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, woken);
        auto first = copy(QString());
        first->tray->Form_Load();
        first->log.clear();
        // The test writes to the socket by hand, as another start would.
        auto socket = connectTo(m_runtime, "first");
        QVERIFY(socket);
        socket->write(message);
        socket->flush();
        if (woken) {
            // A wake shows the calculator and then brings it forward with focus, and the copy
            // answers "ok" on its own line.
            QTRY_COMPARE(first->log, (QStringList{"show frmCalcula", "showNormalFocused"}));
            QTRY_VERIFY(socket->canReadLine());
            QCOMPARE(socket->readLine(), QByteArray("ok\n"));
        } else {
            // For a refused message a fixed wait gives the copy time to act; the log must stay
            // empty and the copy must keep running.
            QTest::qWait(200);
            QCOMPARE(first->log, QStringList{});
            QVERIFY(!first->tray->isUnloaded());
        }
    }

    // A running copy answers a closing start only after its whole shutdown, questions included,
    // and a second close request meanwhile does not start a second shutdown.
    void closeWaitsForWholeShutdown()
    {
        auto first = copy(QString());
        first->tray->Form_Load();
        // tools[1] is frmCheque; opening it gives the shutdown a window whose unload asks a
        // question.
        first->tools[1]->loaded = true;
        std::unique_ptr<QLocalSocket> second;
        // The hook logs, sends a second close over a new connection, then runs its own event loop
        // for 300 ms, like a modal question, during which the second request can arrive.
        first->tools[1]->onUnload = [&] {
            first->log << QStringLiteral("question asked");
            second = connectTo(m_runtime, "first");
            if (second)
                second->write("close\n");
            QEventLoop answer;
            QTimer::singleShot(300, &answer, &QEventLoop::quit);
            answer.exec();
            first->log << QStringLiteral("question answered");
        };
        first->log.clear();
        auto closer = connectTo(m_runtime, "first");
        QVERIFY(closer);
        // Logging the answer's arrival places it in the log, which shows that it came after every
        // unload.
        connect(closer.get(), &QLocalSocket::readyRead, this,
                [&] { first->log << QStringLiteral("closer answered"); });
        closer->write("close\n");
        QTRY_VERIFY(first->tray->isUnloaded());
        QTRY_VERIFY(first->log.contains(QStringLiteral("closer answered")));
        // The second close, which arrived while the question was open, added no second round of
        // unloads.
        QCOMPARE(first->log, (QStringList{"question asked", "question answered", "unload frmCheque",
                                          "unload frmCalcula", "closer answered"}));
        // The closing start is told "closed" on its own line.
        QCOMPARE(closer->readLine(), QByteArray("closed\n"));
        QVERIFY(second);
        // The second requester must end up either dropped or answered, not left waiting while
        // connected.
        QTRY_VERIFY(second->state() != QLocalSocket::ConnectedState || second->canReadLine());
    }

    void auxiliaryCopy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("timeMode");
        QTest::newRow("outra") << "outra" << false;
        QTest::newRow("outratempo") << "outratempo" << true;
    }
    void auxiliaryCopy()
    {
        QFETCH(QString, text);
        QFETCH(bool, timeMode);
        auto first = copy(QString());
        first->tray->Form_Load();
        // The auxiliary start is given a notification area, yet it shows no tray icon, as checked
        // below.
        auto aux = copy(text, true);
        aux->tray->Form_Load();
        QCOMPARE(aux->tray->role(), StartRole::Auxiliary);
        QCOMPARE(aux->tray->Tag(), QStringLiteral("2"));
        QStringList expected{"show frmCalcula"};
        // "outratempo" also turns on the time mode after the calculator is shown.
        if (timeMode)
            expected << QStringLiteral("mnuTempo_Click");
        QCOMPARE(aux->log, expected);
        QVERIFY(!aux->tray->trayIcon().isShown());
        QVERIFY(!aux->tray->isUnloaded());

        // A further "outra" wakes the auxiliary copy instead of making a second one with the same tape.
        aux->log.clear();
        first->log.clear();
        // A third start with "outra" while both copies run.
        auto further = copy(QStringLiteral("outra"));
        further->tray->Form_Load();
        QCOMPARE(further->tray->role(), StartRole::WakingAuxiliary);
        // It ends at once and shows nothing; the auxiliary copy shows and focuses its calculator
        // while the first copy is untouched.
        QVERIFY(further->tray->isUnloaded());
        QCOMPARE(further->log, QStringList{});
        QTRY_COMPARE(aux->log, (QStringList{"show frmCalcula", "showNormalFocused"}));
        QCOMPARE(first->log, QStringList{});

        // The auxiliary copy takes no close request: "fechar" is for the first copy.
        auto socket = connectTo(m_runtime, "aux");
        QVERIFY(socket);
        socket->write("close\n");
        // It drops the connection without shutting down.
        QTRY_VERIFY(socket->state() != QLocalSocket::ConnectedState);
        QVERIFY(!aux->tray->isUnloaded());
    }

    void wakingStart()
    {
        auto first = copy(QString());
        first->tray->Form_Load();
        first->log.clear();
        // "Outra" is not the auxiliary word because case matters, so this start only wakes the
        // first copy.
        auto second = copy(QStringLiteral("Outra"));
        second->tray->Form_Load();
        QCOMPARE(second->tray->role(), StartRole::Waking);
        QVERIFY(second->tray->isUnloaded());
        QCOMPARE(second->log, QStringList{});
        // lblDDE1 keeps the message the start sent, which begins with "max".
        QVERIFY(second->tray->lblDDE1().startsWith(QLatin1String("max")));
        QTRY_COMPARE(first->log, (QStringList{"show frmCalcula", "showNormalFocused"}));
    }

    void markersAreOwnerOnly()
    {
        auto first = copy(QString());
        first->tray->Form_Load();
        // The socket is the first copy's marker in the runtime folder.
        const QFileInfo socket(m_runtime + QStringLiteral("/tallymoor-first.socket"));
        QVERIFY(socket.exists());
        // No read or write bit for group or others may be set.
        QCOMPARE(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    void runtimeFolderFallsBackToPrivateTempFolder()
    {
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemp = qgetenv("TMPDIR");
        // The guard puts the variables back even when a check fails and the test returns early.
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", saved);
            if (savedTemp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", savedTemp);
        });
        // TMPDIR points QDir::tempPath at the test folder, so the fallback folder is made inside
        // it and removed with it.
        qputenv("TMPDIR", QFile::encodeName(m_dir->path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
        // A private XDG_RUNTIME_DIR is used as it is.
        QCOMPARE(platform::runtimeFolder(), m_runtime);

        // With an effective user id of 1000, for example, this is <temp>/tallymoor-1000.
        const QString expected =
            QDir::tempPath() + QStringLiteral("/tallymoor-") + QString::number(::geteuid());
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(platform::runtimeFolder(), expected);
        QVERIFY(expected.startsWith(m_dir->path()));
        // 0x0077 covers all the group and other bits of QFileDevice::Permissions, and the fallback
        // folder must have none of them.
        QCOMPARE(QFileInfo(expected).permissions() & 0x0077, QFileDevice::Permissions());

        // A runtime folder that others can enter is not private.
        const QString open = m_dir->filePath(QStringLiteral("open"));
        QDir().mkpath(open);
        // Read and enter rights for others keep this folder from being used, so the temporary
        // fallback is chosen instead.
        QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
        QCOMPARE(platform::runtimeFolder(), expected);

        // The temporary folder's name taken and not private (as another user's would be): a private
        // folder of the user's own, never no marker at all.
        qunsetenv("XDG_RUNTIME_DIR");
        // Opening the fallback folder to others rules it out in turn, which leads to a folder
        // under the user's generic cache location.
        QFile::setPermissions(expected, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
        const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                            QStringLiteral("/tallymoor/runtime");
        QCOMPARE(platform::runtimeFolder(), own);
        QCOMPARE(QFileInfo(own).permissions() & 0x0077, QFileDevice::Permissions());
        // Asked again, runtimeFolder gives the same folder.
        QCOMPARE(platform::runtimeFolder(), own);
    }

    // Without a runtime folder no other copy can be found; the start still runs as a first copy.
    void noRuntimeFolder()
    {
        // An empty runtime path is passed on to each Copy.
        m_runtime.clear();
        auto first = copy(QString());
        first->tray->Form_Load();
        // The copy still starts as the first and shows its calculator.
        QCOMPARE(first->tray->role(), StartRole::First);
        QVERIFY(first->calculator.loaded);
    }
};

TALLYMOOR_TEST(TestStartup)
#include "test_startup.moc"
