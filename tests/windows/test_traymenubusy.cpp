// The tray menu opens for every right click at the icon while the rule of three is open, on a busy
// desktop: two busy loops a core, or a window manager that gets no time at all while the press goes
// through it. A menu that opens and closes again by itself counts as not opened. Under a real window
// manager (openbox on Xvfb, tests/support/with-wm.sh, which says where it runs); skipped elsewhere.
#include "support/desktopwait.h"
#include "support/printfakes.h"
#include "support/stoppedmanager.h"
#include "support/testregistry.h"
#include "tools/common/calculalink.h"
#include "tools/common/toolhost.h"
#include "tools/finance/frmregra.h"
#include "trayrig.h"

#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

// Last: the X11 headers' macros would spoil the others.
#include "support/x11frame.h"

using mainwindow::Tool;
using namespace Qt::StringLiterals;

namespace
{

// Busy loops, `perCore` for each of the machine's cores, for as long as it lives.
class BusyLoops
{
public:
    explicit BusyLoops(int perCore)
    {
        for (int i = 0; i < perCore * QThread::idealThreadCount(); ++i) {
            auto &loop = m_loops.emplace_back(std::make_unique<QProcess>());
            loop->start(u"sh"_s, {u"-c"_s, u"while :; do :; done"_s});
        }
    }
    ~BusyLoops()
    {
        for (auto &loop : m_loops) {
            loop->kill();
            loop->waitForFinished();
        }
    }
    BusyLoops(const BusyLoops &) = delete;
    BusyLoops &operator=(const BusyLoops &) = delete;

    bool running() const
    {
        return std::all_of(m_loops.cbegin(), m_loops.cend(),
                           [](const auto &loop) { return loop->state() == QProcess::Running; });
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_loops;
};

} // namespace

class TestTrayMenuOnABusyDesktop : public QObject
{
    Q_OBJECT

    const tmtest::TestDisplay m_x;
    Display *const m_display = m_x.get();

private Q_SLOTS:
    void init()
    {
        if (!m_display || !tmtest::windowManagerRuns(m_display) || tmtest::windowManagerProcess() <= 0)
            QSKIP("needs an X server with a window manager");
    }

    void everyRightClickOpensTheMenu_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("busyLoopsPerCore");
        // The window manager stopped from before the press until the program has read everything the
        // X server sent it meanwhile: the press waits in the manager's hands, as on a busy desktop.
        QTest::addColumn<bool>("managerLags");
        QTest::newRow("busy desktop") << 40 << 2 << false;
        QTest::newRow("window manager lagging") << 3 << 0 << true;
    }

    void everyRightClickOpensTheMenu()
    {
        QFETCH(int, clicks);
        QFETCH(int, busyLoopsPerCore);
        QFETCH(bool, managerLags);
        // Counted for as long as the menu lives.
        int hidden = 0;
        mwtest::WindowRig calcula;
        tmtest::TrayRig rig(calcula);
        rig.start();
        QVERIFY(rig.tray.trayIcon().isShown());
        QWidget *icon = rig.exposedIcon();
        QVERIFY2(icon, "the icon's window exposed");
        QMenu *menu = rig.tray.mnu0();
        connect(menu, &QMenu::aboutToHide, this, [&hidden] { ++hidden; });

        tmtest::RecordingDocumentPrinter printer;
        tools::CalculaLink link{calcula.host};
        app::OwnedWindows windows;
        tools::ToolLauncher launcher;
        launcher.install(Tool::Regra, windows.frmRegra, [&] {
            return new tools::finance::frmRegra(
                {calcula.globals, calcula.settings, calcula.catalogue, calcula.dialogs, link, calcula.locale},
                printer, printer.printJobs);
        });

        QString failure = u"the rule of three never came up"_s;
        QTimer::singleShot(0, [&] {
            const QPointer<QWidget> window = QApplication::activeModalWidget();
            if (!window)
                return;
            const auto closing = qScopeGuard([&] {
                menu->hide();
                if (auto *tool = qobject_cast<tools::ToolWindow *>(window.data()))
                    tool->unloadWindow();
            });
            if (!tmtest::waitExposed(window))
                return;
            rig.area.show(*icon);
            const BusyLoops busy(busyLoopsPerCore);
            const Window iconWindow = Window(icon->winId());
            for (int n = 1; n <= clicks; ++n) {
                const int hiddenBefore = hidden;
                std::optional<tmtest::StoppedManager> stopped;
                if (managerLags)
                    stopped.emplace(tmtest::windowManagerProcess());
                if (!tmtest::click(*icon, Qt::RightButton, n % 4)) {
                    failure = u"xdotool could not click"_s;
                    return;
                }
                if (stopped) {
                    tmtest::programCaughtUp(m_display, iconWindow);
                    stopped.reset();
                }
                // Whatever the click set going has come through: the manager has let the press go on,
                // the program has read it and done what it called for.
                const bool caughtUp = tmtest::windowManagerCaughtUp(m_display) &&
                                      tmtest::programCaughtUp(m_display, iconWindow);
                if (!caughtUp || !menu->isVisible() || hidden != hiddenBefore) {
                    failure = u"click %1 of %2: %3"_s.arg(n).arg(clicks).arg(
                        !caughtUp                ? u"the program or the window manager never caught up"_s
                        : menu->isVisible()      ? u"the menu opened, closed by itself and opened again"_s
                        : hidden != hiddenBefore ? u"the menu opened and closed by itself"_s
                                                 : u"the menu never opened"_s);
                    return;
                }
                menu->hide();
                if (!busy.running()) {
                    failure = u"the busy loops ended"_s;
                    return;
                }
            }
            failure.clear();
        });
        launcher.showModal(Tool::Regra);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

TALLYMOOR_TEST(TestTrayMenuOnABusyDesktop)
#include "test_traymenubusy.moc"
