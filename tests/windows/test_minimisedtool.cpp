// A tool window minimised through the window manager (which offers that on every window, whatever
// the window asks) while the calculator waits on it, then the calculator brought back by the hot
// key, the tray icon or a second start: the tool window belongs to the calculator where the window
// manager groups windows, and comes back with it, in front of it; a window that closes when the
// calculator becomes active may close instead. A box over a tool window belongs to the tool window
// and comes back in front of it. The box itself is not minimised here: the toolkit hands the focus
// that the windows it blocks are given on to the box, which may bring the group straight back from
// the window manager's list, so the state after such a minimise is none to wait for.
#include "programrig.h"
#include "support/desktopwait.h"
#include "support/testregistry.h"
#include "trayrig.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include "app/activation.h"
#include "app/widgetdialogs.h"

// Last: the X11 headers' macros would spoil the others.
#include "support/x11frame.h"

#include <X11/Xutil.h>

using mainwindow::Tool;
using namespace Qt::StringLiterals;

namespace
{

enum class WayBack { HotKey, TrayClick, SecondStart };

void comeBack(WayBack way, tmtest::TrayRig &rig)
{
    switch (way) {
    case WayBack::HotKey:
        QVERIFY(tmtest::pressHotKeyOnTheRoot());
        break;
    case WayBack::TrayClick:
        rig.tray.trayIcon().activate(QSystemTrayIcon::Trigger);
        break;
    case WayBack::SecondStart:
        QVERIFY(tmtest::startSecondCopy());
        break;
    }
}

Window nativeOf(const QWidget &w)
{
    return Window(w.windowHandle() ? w.windowHandle()->winId() : 0);
}

// WM_STATE's state: NormalState, IconicState, or WithdrawnState when there is none.
long wmState(Display *display, Window window)
{
    const Atom type = XInternAtom(display, "WM_STATE", False);
    const QList<long> v = tmtest::windowProperty(display, window, "WM_STATE", type, 2);
    return v.isEmpty() ? WithdrawnState : v.first();
}

Window transientFor(Display *display, Window window)
{
    Window owner = 0;
    return XGetTransientForHint(display, window, &owner) ? owner : 0;
}

bool statedModal(Display *display, Window window)
{
    const QList<long> states = tmtest::windowProperty(display, window, "_NET_WM_STATE", XA_ATOM, 32);
    return states.contains(long(XInternAtom(display, "_NET_WM_STATE_MODAL", False)));
}

// The place of the window's frame in the stacking order of the screen, counted from the bottom;
// -1 when it is not there.
int stackingPlace(Display *display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window top = window;
    while (XQueryTree(display, top, &root, &parent, &children, &count)) {
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        top = parent;
    }
    int place = -1;
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i)
            if (children[i] == top)
                place = int(i);
        if (children)
            XFree(children);
    }
    return place;
}

// On the screen, not minimised.
bool shownNormally(Display *display, Window window)
{
    return wmState(display, window) == NormalState && tmtest::isViewable(display, window);
}

bool shownInFrontOf(Display *display, Window window, Window behind)
{
    return shownNormally(display, window) && stackingPlace(display, window) > stackingPlace(display, behind);
}

bool waitX(Display *display, const auto &done, const char *what)
{
    return tmtest::waitFor(
        [&] {
            XSync(display, False);
            return done();
        },
        what);
}

} // namespace

class TestMinimisedTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server");
    }
    void cleanup() { tmtest::deleteToolWindows(); }

    void waitedForWindowComesBackWithTheCalculator_data();
    void waitedForWindowComesBackWithTheCalculator();
    void belongingOutlivesANewNativeWindow();
};

// Switching stay-on-top makes the native window again, and the toolkit clears the owner at each
// mapping of a window that is no dialog: the window still belongs to its owner afterwards.
void TestMinimisedTool::belongingOutlivesANewNativeWindow()
{
    const tmtest::TestDisplay display;
    Display *d = display.get();
    QWidget owner;
    owner.setWindowTitle(u"owner"_s);
    owner.show();
    QVERIFY(tmtest::waitExposed(&owner));
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(u"window"_s);
    app::setOwner(window, &owner);
    QCOMPARE(app::ownerOf(window), &owner);
    Window first = 0;
    for (const bool onTop : {true, false}) {
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        window.show();
        QVERIFY(tmtest::waitExposed(&window));
        if (onTop)
            first = nativeOf(window);
        else
            QVERIFY(nativeOf(window) != first);
        QVERIFY2(waitX(
                     d, [&] { return transientFor(d, nativeOf(window)) == nativeOf(owner); },
                     "the window transient for its owner"),
                 onTop ? "first shown" : "its native window made again");
    }
}

void TestMinimisedTool::waitedForWindowComesBackWithTheCalculator_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("box");    // a message box of the tool window open over it
    QTest::addColumn<bool>("closes"); // the tool window closes when the calculator becomes active
    QTest::newRow("rule of three, hot key") << u"mnuRegra"_s << int(WayBack::HotKey) << false << false;
    QTest::newRow("rule of three, tray icon") << u"mnuRegra"_s << int(WayBack::TrayClick) << false << false;
    QTest::newRow("rule of three, second start")
        << u"mnuRegra"_s << int(WayBack::SecondStart) << false << false;
    QTest::newRow("converter, hot key") << u"mnuConverte"_s << int(WayBack::HotKey) << false << false;
    QTest::newRow("box over the rule of three, hot key")
        << u"mnuRegra"_s << int(WayBack::HotKey) << true << false;
    // A box keeps the interest window from closing: both come back.
    QTest::newRow("box over the interest window, tray icon")
        << u"mnuJuro"_s << int(WayBack::TrayClick) << true << false;
    QTest::newRow("interest, hot key") << u"mnuJuro"_s << int(WayBack::HotKey) << false << true;
    QTest::newRow("dates, tray icon") << u"mnuData"_s << int(WayBack::TrayClick) << false << true;
    QTest::newRow("cheque, second start") << u"mnuCheque"_s << int(WayBack::SecondStart) << false << true;
    QTest::newRow("note, hot key") << u"mnuPromissoria"_s << int(WayBack::HotKey) << false << true;
}

void TestMinimisedTool::waitedForWindowComesBackWithTheCalculator()
{
    QFETCH(QString, menuItem);
    QFETCH(int, way);
    QFETCH(bool, box);
    QFETCH(bool, closes);
    const tmtest::TestDisplay display;
    Display *d = display.get();
    if (!tmtest::windowManagerRuns(d))
        QSKIP("needs a window manager");
    tmtest::ProgramRig program(u"pt_BR"_s, app::Portuguese);
    program.calcula.useHotKey = true;
    program.calcula.dialogs.inputs = {u"24/02/2027"_s}; // the note's due date
    tmtest::TrayRig tray(program.calcula);
    tray.start();
    mainwindow::frmCalcula *w = program.calcula.w();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(tmtest::waitActive(w));
    program.calcula.type(u"12"_s); // an amount the documents take
    const Window calculator = nativeOf(*w);

    bool cameBack = false;
    QPointer<tools::ToolWindow> tool;
    // Run once the window the calculator waits on last is up (the tool window or its box).
    const auto minimiseAndComeBack = [&] {
        const QPointer<QWidget> top = QApplication::activeModalWidget();
        QVERIFY(top);
        QVERIFY(tmtest::waitActive(top));
        const Window toolWindow = nativeOf(*tool);
        QVERIFY2(waitX(
                     d, [&] { return transientFor(d, toolWindow) == calculator; },
                     "the tool window transient for the calculator"),
                 "the tool window belongs to the calculator");
        QVERIFY2(statedModal(d, toolWindow), "the tool window stated modal");
        const Window boxWindow = box ? nativeOf(*top) : 0;
        if (box)
            QVERIFY2(waitX(
                         d, [&] { return transientFor(d, boxWindow) == toolWindow; },
                         "the box transient for the tool window"),
                     "the box belongs to the tool window");

        // The window manager has read the belonging, not only the X server: a busy manager that
        // minimises the tool window before it knows its owner minimises it alone.
        QVERIFY(tmtest::windowManagerCaughtUp(d));
        if (!box) {
            // As the window manager's minimise button does it.
            XIconifyWindow(d, toolWindow, DefaultScreen(d));
            QVERIFY2(
                waitX(
                    d, [&] { return wmState(d, toolWindow) == IconicState; }, "the tool window minimised"),
                "the tool window minimised");
        }
        // The program has taken in every state the window manager gave its windows meanwhile.
        QVERIFY(tmtest::programCaughtUp(d, calculator));

        comeBack(WayBack(way), tray);
        if (closes) {
            TM_TRY_VERIFY(!tool || tool->isUnloading());
            cameBack = true;
            return;
        }
        QVERIFY2(waitX(
                     d, [&] { return shownNormally(d, calculator); }, "the calculator shown"),
                 "the calculator shown again");
        QVERIFY2(waitX(
                     d, [&] { return shownInFrontOf(d, toolWindow, calculator); },
                     "the tool window shown in front of the calculator"),
                 "the tool window back in front of the calculator");
        if (box)
            QVERIFY2(waitX(
                         d, [&] { return shownInFrontOf(d, boxWindow, toolWindow); },
                         "the box shown in front of the tool window"),
                     "the box back in front of the tool window");
        // Typed keys go to it again.
        TM_TRY_COMPARE(QApplication::activeWindow(), top.data());
        cameBack = true;
    };
    QTimer::singleShot(0, [&] {
        tool = qobject_cast<tools::ToolWindow *>(QApplication::activeModalWidget());
        QVERIFY(tool);
        const auto closing = qScopeGuard([&] {
            if (tool)
                tool->unloadWindow();
        });
        if (!box) {
            minimiseAndComeBack();
            return;
        }
        QTimer::singleShot(0, [&] {
            const auto answering = qScopeGuard([] {
                if (auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    shown->reject();
            });
            minimiseAndComeBack();
        });
        app::WidgetDialogs(tool).message(u"Aviso"_s, app::MsgButtons::Ok, app::MsgIcon::Information);
    });
    w->findChild<QAction *>(menuItem)->trigger();
    QVERIFY(cameBack);
    QVERIFY(!QApplication::activeModalWidget());
    if (closes) {
        // The calculator itself comes back, active.
        QVERIFY2(waitX(
                     d, [&] { return shownNormally(d, calculator); }, "the calculator shown"),
                 "the calculator shown again");
        TM_TRY_COMPARE(QApplication::activeWindow(), w);
    }
    QCOMPARE(program.calcula.dialogs.unscripted, 0);
}

TALLYMOOR_TEST(TestMinimisedTool)
#include "test_minimisedtool.moc"
