// The calculator's start and a centred window while the window manager does not answer (stopped,
// as a hung one is): the window's thread goes on without the frame, and the frame the manager
// tells later, before or after it maps the window, places the window. The large layout switched
// while the manager answers late: its answers to earlier moves do not undo the last. Under a real
// window manager (openbox on Xvfb, tests/support/with-wm.sh, which says where it runs); skipped
// elsewhere. Run in a process of its own: a frame told earlier in the run would be known without
// asking.
#include "mainwindow/windowrig.h"
#include "support/desktopwait.h"
#include "support/printfakes.h"
#include "support/stoppedmanager.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/finance/frmregra.h"

#include <QScreen>
#include <QtTest>

#include <memory>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11frame.h"

#include <X11/Xutil.h>

using namespace Qt::StringLiterals;

namespace
{

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

class TestStoppedManager : public QObject
{
    Q_OBJECT

    const tmtest::TestDisplay m_x;
    Display *const m_display = m_x.get();
    pid_t m_manager = 0;

    // The frame the running manager draws round a bare window, of a fixed size or not, asked on
    // the test's own connection.
    QMargins frameOfBareWindow(bool fixed) const
    {
        const Window bare =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
        if (fixed) {
            XSizeHints hints{};
            hints.flags = PMinSize | PMaxSize;
            hints.min_width = hints.max_width = hints.min_height = hints.max_height = 100;
            XSetWMNormalHints(m_display, bare, &hints);
        }
        sendFrameRequest(bare);
        QMargins frame;
        tmtest::waitFor(
            [&] {
                const QList<long> v =
                    tmtest::windowProperty(m_display, bare, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
                if (v.size() == 4)
                    frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
                return v.size() == 4;
            },
            "the window manager to tell the frame of a bare window");
        XDestroyWindow(m_display, bare);
        XSync(m_display, False);
        return frame;
    }

    void sendFrameRequest(Window window) const
    {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = XInternAtom(m_display, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XSync(m_display, False);
    }

    // The windows whose frame the program asked the manager for since the last call (seen on the
    // root window, where the requests go).
    QList<Window> askedWindows() const
    {
        XSync(m_display, False);
        const Atom asking = XInternAtom(m_display, "_NET_REQUEST_FRAME_EXTENTS", False);
        QList<Window> asked;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == asking)
                asked.append(event.xclient.window);
        }
        return asked;
    }

    // Answers as the manager does, late: a question the program gave up (its window gone) stays
    // unanswered.
    void answer(const QList<Window> &asked, const QMargins &frame) const
    {
        const long values[] = {frame.left(), frame.right(), frame.top(), frame.bottom()};
        const auto previous = XSetErrorHandler(ignoreErrors);
        for (const Window window : asked)
            XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_FRAME_EXTENTS", False),
                            XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(values),
                            4);
        XSync(m_display, False);
        XSetErrorHandler(previous);
    }

    // As the manager tells a window where it put it and at what size (its client area, on the
    // screen).
    void sendConfigureNotify(Window window, const QRect &geometry) const
    {
        XEvent told{};
        told.xconfigure.type = ConfigureNotify;
        told.xconfigure.event = window;
        told.xconfigure.window = window;
        told.xconfigure.x = geometry.x();
        told.xconfigure.y = geometry.y();
        told.xconfigure.width = geometry.width();
        told.xconfigure.height = geometry.height();
        XSendEvent(m_display, window, False, StructureNotifyMask, &told);
        XSync(m_display, False);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_manager = tmtest::windowManagerProcess();
        if (m_display)
            XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    }

    // Skipped test by test: a skip of the whole class would also skip the test classes run after it.
    void init()
    {
        if (!m_display || !tmtest::windowManagerRuns(m_display) || m_manager <= 0)
            QSKIP("needs a window manager started by tests/support/with-wm.sh");
    }

    // Loaded while the manager does not answer; the answer, once the window's thread went on,
    // counts before the window shows: a stored height is the frame's, the client area gives up the
    // frame.
    void calculatorStartsWithoutTheManager()
    {
        const QMargins frame = frameOfBareWindow(false);
        mwtest::WindowRig rig;
        rig.settings.save(u"Configura"_s, u"CalcHeight"_s, u"7500"_s);
        tmtest::StoppedManager stopped(m_manager);
        askedWindows();
        QList<Window> asked;
        bool framedBeforeShown = false;
        rig.host.loaded = [&](mainwindow::frmCalcula &w) {
            asked = askedWindows();
            answer(asked, frame);
            framedBeforeShown =
                tmtest::waitFor([&] { return w.height() == 500 - frame.top() - frame.bottom(); },
                                "the calculator to take the frame told after its load");
        };
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY2(!asked.isEmpty(), "the calculator asked the window manager for its frame");
        QVERIFY(framedBeforeShown);
        stopped.resume();
        const QRect drawn = tmtest::settledFrame(m_display, w);
        const QRect screen(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                           DisplayHeight(m_display, DefaultScreen(m_display)));
        QVERIFY2(!drawn.isEmpty() && screen.contains(drawn), qPrintable(tmtest::rectText(drawn)));
        QCOMPARE(drawn.top(), 0);
        QCOMPARE(drawn.height(), 500);
        // What is stored is the frame the manager drew.
        rig.close();
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcTop"_s).toInt(), drawn.top() * 15);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcLeft2"_s).toInt(), drawn.left() * 15);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcHeight"_s).toInt(), drawn.height() * 15);
    }

    // The large layout switched on or off while the manager lags behind: the calculator has sent
    // its move off the screen, its new size and its centred place when the answer to an earlier
    // request comes (the window off the screen, where the manager let the move go, at a size it
    // had on the way). The window ends where the layout placed it: centred, screen height - 480
    // twips high, whole on the screen.
    void largeLayoutSwitchedWhileTheManagerLags_data()
    {
        QTest::addColumn<bool>("enlarge");
        QTest::newRow("enlarged") << true;
        QTest::newRow("restored") << false;
    }
    void largeLayoutSwitchedWhileTheManagerLags()
    {
        QFETCH(bool, enlarge);
        mwtest::WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY(!tmtest::settledFrame(m_display, w).isEmpty());
        if (!enlarge) {
            w.mnuGrande_Click();
            QVERIFY(!tmtest::settledFrame(m_display, w).isEmpty());
        }
        const auto window = Window(w.windowHandle()->winId());
        {
            tmtest::StoppedManager stopped(m_manager);
            w.mnuGrande_Click();
            // A size on the way differs from the last size told (the restore asks for 3262.5 twips,
            // 2 pixels short of the width that the resize rule then gives).
            sendConfigureNotify(window, QRect(QPoint(-150, -600), w.size() - QSize(2, 0)));
            QVERIFY2(tmtest::programCaughtUp(m_display, window),
                     "the calculator to take in the manager's late answer");
        }
        const QRect drawn = tmtest::settledFrame(m_display, w);
        const QRect screen(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                           DisplayHeight(m_display, DefaultScreen(m_display)));
        const QPoint offset = drawn.center() - screen.center();
        QVERIFY2(!drawn.isEmpty() && screen.contains(drawn) && std::abs(offset.x()) <= 1 &&
                     std::abs(offset.y()) <= 1,
                 qPrintable(u"frame %1 on %2"_s.arg(tmtest::rectText(drawn), tmtest::rectText(screen))));
        QCOMPARE(drawn.height(), screen.height() - 32);
    }

    void centredWindowOpensWithoutTheManager()
    {
        const QMargins frame = frameOfBareWindow(true);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        tmtest::ToolRig rig;
        tmtest::RecordingDocumentPrinter printer;
        tmtest::StoppedManager stopped(m_manager);
        askedWindows();
        const auto w = std::make_unique<tools::finance::frmRegra>(rig.context(), printer, printer.printJobs);
        w->Form_Load();
        const QList<Window> asked = askedWindows();
        QVERIFY2(!asked.isEmpty(), "the rule of three asked the window manager for its frame");
        answer(asked, frame);
        // Centred with the frame told once the window's thread went on, before the window shows.
        const auto outer = [&] { return QRect(w->pos(), w->size().grownBy(frame)); };
        TM_TRY_VERIFY2(
            (outer().center() - area.center()).manhattanLength() <= 2,
            qPrintable(u"frame %1 on %2"_s.arg(tmtest::rectText(outer()), tmtest::rectText(area))));
        w->show();
        stopped.resume();
        const QRect drawn = tmtest::settledFrame(m_display, *w);
        const QPoint offset = drawn.center() - area.center();
        QVERIFY2(!drawn.isEmpty() && std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
                 qPrintable(u"frame %1 on %2"_s.arg(tmtest::rectText(drawn), tmtest::rectText(area))));
    }
};

TALLYMOOR_TEST(TestStoppedManager)
#include "test_stoppedmanager.moc"
