// The calculator window on an X server, under a real window manager (openbox on Xvfb:
// tests/support/with-wm.sh) and without one: its frame, title bar and borders included, stays whole
// on the screen in every rule that places or sizes the window, and the stored place and height are
// the frame's. The frame is measured from the X server, as the window manager drew it; without a
// manager the frame is the window itself. Skipped without an X server.
#include "support/desktopwait.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QTest>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11frame.h"

using namespace Qt::StringLiterals;
using mwtest::WindowRig;

namespace
{

enum class Step { Shown, Enlarge, EnlargeAndRestore, DragTallerThanTheScreen, KeypadShownAgainAtTheBottom };

} // namespace

class TestFrameGeometry : public QObject
{
    Q_OBJECT

    const tmtest::TestDisplay m_x;
    Display *const m_display = m_x.get();
    QRect m_screen;
    bool m_managed = false;

    QRect settledFrame(const QWidget &w) const { return tmtest::settledFrame(m_display, w); }

    void verifyInside(const QRect &frame, const char *what)
    {
        QVERIFY2(!frame.isEmpty() && m_screen.contains(frame),
                 qPrintable(u"%1: frame %2 on the screen %3"_s.arg(
                     QLatin1String(what), tmtest::rectText(frame), tmtest::rectText(m_screen))));
    }

private Q_SLOTS:
    // Skipped test by test: a skip of the whole class would also skip the test classes run after it.
    void initTestCase()
    {
        if (!m_display)
            return;
        const bool managed = tmtest::windowManagerRuns(m_display);
        m_managed = managed;
        qInfo("%s", managed ? "a window manager draws the frames" : "no window manager: no frames");
        m_screen = QRect(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                         DisplayHeight(m_display, DefaultScreen(m_display)));
    }

    void init()
    {
        if (m_screen.isEmpty())
            QSKIP("needs an X server");
    }

    // The first start: the frame's top at the screen's, its right edge 900 twips (60 pixels) short
    // of the screen's.
    void firstStartPlace()
    {
        WindowRig rig;
        const QRect frame = settledFrame(rig.open());
        QCOMPARE(frame.top(), 0);
        QCOMPARE(frame.right() + 1, m_screen.width() - 60);
    }

    // Each way the window is placed or sized, from the stored options or by the user, keeps the
    // four edges of its frame on the screen.
    void frameStaysOnTheScreen_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("storedCentred");
        QTest::addColumn<int>("step");
        QTest::newRow("first start") << false << false << int(Step::Shown);
        QTest::newRow("first start, large layout") << true << false << int(Step::Shown);
        QTest::newRow("large layout stored centred") << true << true << int(Step::Shown);
        QTest::newRow("enlarged") << false << false << int(Step::Enlarge);
        QTest::newRow("enlarged and restored") << false << false << int(Step::EnlargeAndRestore);
        QTest::newRow("dragged taller than the screen")
            << false << false << int(Step::DragTallerThanTheScreen);
        QTest::newRow("keypad shown again at the bottom")
            << false << false << int(Step::KeypadShownAgainAtTheBottom);
        QTest::newRow("large, keypad shown again at the bottom")
            << true << false << int(Step::KeypadShownAgainAtTheBottom);
    }
    void frameStaysOnTheScreen()
    {
        QFETCH(bool, large);
        QFETCH(bool, storedCentred);
        QFETCH(int, step);
        WindowRig rig;
        if (large)
            rig.settings.save(u"Configura"_s, u"Letrona"_s, u"True"_s);
        if (storedCentred) {
            // Where the large layout puts itself when enlarged: centred, screen height - 480 high.
            const int height = m_screen.height() * 15 - 480;
            rig.settings.save(u"Configura"_s, u"CalcHeight"_s, QString::number(height));
            rig.settings.save(u"Configura"_s, u"CalcTop"_s,
                              QString::number(m_screen.height() * 15 / 2 - height / 2));
            rig.settings.save(u"Configura"_s, u"CalcLeft2"_s,
                              QString::number((m_screen.width() * 15 - 5220) / 2));
        }
        mainwindow::frmCalcula &w = rig.open();
        verifyInside(settledFrame(w), "shown");
        switch (Step(step)) {
        case Step::Shown:
            break;
        case Step::Enlarge:
            w.mnuGrande_Click();
            break;
        case Step::EnlargeAndRestore:
            w.mnuGrande_Click();
            verifyInside(settledFrame(w), "enlarged");
            w.mnuGrande_Click();
            break;
        case Step::DragTallerThanTheScreen:
            // As the window manager resizes it: the client area taller than the whole screen.
            XResizeWindow(m_display, Window(w.winId()), unsigned(w.width()),
                          unsigned(m_screen.height() + 100));
            XSync(m_display, False);
            break;
        case Step::KeypadShownAgainAtTheBottom: {
            w.mnuOcultar_Click();
            const QRect hidden = settledFrame(w);
            w.move(hidden.x(), m_screen.bottom() + 1 - hidden.height());
            QCOMPARE(settledFrame(w).bottom(), m_screen.bottom());
            w.mnuOcultar_Click();
            break;
        }
        }
        const QRect frame = settledFrame(w);
        verifyInside(frame, "after the step");
        // What is stored is the frame: the next start puts it back where it was.
        rig.close();
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcTop"_s).toInt(), frame.top() * 15);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcLeft2"_s).toInt(), frame.left() * 15);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcHeight"_s).toInt(), frame.height() * 15);
    }

    // Closed while minimised (Esc minimises without a notification area; then "fechar" or the end
    // of the session closes it), the window keeps the place and the height the user gave it, the
    // keypad's hiding included.
    void minimisedWindowKeepsItsPlace()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        settledFrame(w);
        w.move(m_screen.width() / 2, 200);
        const QRect frame = settledFrame(w);
        QCOMPARE(frame.topLeft(), QPoint(m_screen.width() / 2, 200));
        w.showMinimized();
        const auto window = Window(w.windowHandle()->winId());
        if (m_managed)
            TM_TRY_VERIFY(tmtest::frameNow(m_display, window).isEmpty() && w.isMinimized());
        // The keypad hidden and shown again meanwhile (the tray's menu): the stored height follows.
        w.mnuOcultar_Click();
        const int hidden = rig.settings.get(u"Configura"_s, u"CalcHeight"_s).toInt();
        QVERIFY2(hidden > 0 && hidden < frame.height() * 15, qPrintable(QString::number(hidden)));
        w.mnuOcultar_Click();
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcHeight"_s).toInt(), frame.height() * 15);
        rig.close();
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcTop"_s).toInt(), frame.top() * 15);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcLeft2"_s).toInt(), frame.left() * 15);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcHeight"_s).toInt(), frame.height() * 15);
    }

    // A manager that tells the frame only after the window shows, or draws a taller title bar
    // later: the window keeps its stored outer height, the client area gives up the difference.
    void frameToldLater()
    {
        if (!m_managed)
            QSKIP("needs a window manager");
        WindowRig rig;
        rig.settings.save(u"Configura"_s, u"CalcHeight"_s, u"7500"_s);
        mainwindow::frmCalcula &w = rig.open();
        const QRect before = settledFrame(w);
        const QMargins told = tmtest::frameExtents(m_display, Window(w.winId())) + QMargins(0, 20, 0, 0);
        const long values[] = {told.left(), told.right(), told.top(), told.bottom()};
        XChangeProperty(m_display, Window(w.winId()), XInternAtom(m_display, "_NET_FRAME_EXTENTS", False),
                        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(values), 4);
        XSync(m_display, False);
        TM_TRY_COMPARE(w.height(), before.height() - told.top() - told.bottom());
        rig.close();
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcHeight"_s), u"7500"_s);
    }

    // Stored values inside the screen are the frame's own place and height, kept to the pixel;
    // a bottom edge exactly at the screen's is kept too.
    void storedPlaceIsTheFrames_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("atTheBottom");
        QTest::newRow("normal") << false << false;
        QTest::newRow("normal, bottom at the screen's") << false << true;
        QTest::newRow("large, bottom at the screen's") << true << true;
    }
    void storedPlaceIsTheFrames()
    {
        QFETCH(bool, large);
        QFETCH(bool, atTheBottom);
        WindowRig rig;
        const QRect stored(150, atTheBottom ? m_screen.height() - 500 : 40, 0, 500);
        rig.settings.save(u"Configura"_s, u"Letrona"_s, large ? u"True"_s : u"False"_s);
        rig.settings.save(u"Configura"_s, u"CalcHeight"_s, QString::number(stored.height() * 15));
        rig.settings.save(u"Configura"_s, u"CalcTop"_s, QString::number(stored.top() * 15));
        rig.settings.save(u"Configura"_s, u"CalcLeft2"_s, QString::number(stored.left() * 15));
        mainwindow::frmCalcula &w = rig.open();
        const QRect frame = settledFrame(w);
        QCOMPARE(frame.topLeft(), stored.topLeft());
        QCOMPARE(frame.height(), stored.height());
        verifyInside(frame, "stored");
    }
};

TALLYMOOR_TEST(TestFrameGeometry)
#include "test_framegeometry.moc"
