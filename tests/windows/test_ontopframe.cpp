// The calculator's frame when "always on top" is switched, on a real X server (with and without a
// window manager): the switch gives the window a new native window, and the frame, title bar and
// borders included, keeps its size and its place on the screen through every way the window then
// goes to the tray and comes back. Skipped without an X server.
#include "support/desktopwait.h"
#include "support/testregistry.h"
#include "trayrig.h"

#include <QScreen>
#include <QtTest>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11frame.h"

using namespace Qt::StringLiterals;

class TestOnTopFrame : public QObject
{
    Q_OBJECT

    const tmtest::TestDisplay m_x;
    Display *const m_display = m_x.get();

    QRect screenRect() const
    {
        return QRect(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                     DisplayHeight(m_display, DefaultScreen(m_display)));
    }

private Q_SLOTS:
    // Skipped test by test: a skip of the whole class would also skip the test classes run after it.
    void init()
    {
        if (!m_display)
            QSKIP("needs an X server");
    }

    // Four rounds of: switch, Esc to the tray, Ctrl+Shift+C back. Then, on top switched off, the
    // large layout puts its frame in the middle of the screen.
    void frameSurvivesTheSwitch()
    {
        mwtest::WindowRig calcula;
        calcula.useHotKey = true;
        tmtest::TrayRig rig(calcula);
        rig.start();
        QVERIFY(calcula.w());
        const QRect screen = screenRect();
        const QRect first = tmtest::settledFrame(m_display, *calcula.w());
        QVERIFY2(screen.contains(first), qPrintable(tmtest::rectText(first)));
        for (int round = 1; round <= 4; ++round) {
            calcula.w()->mnuVisivel_Click();
            const QRect switched = tmtest::settledFrame(m_display, *calcula.w());
            QVERIFY2(switched == first,
                     qPrintable(u"round %1, switched: frame %2, at first %3"_s.arg(round).arg(
                         tmtest::rectText(switched), tmtest::rectText(first))));
            calcula.w()->activateWindow();
            QVERIFY(tmtest::waitActive(calcula.w()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!calcula.host.isLoaded());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            QVERIFY(tmtest::pressHotKeyOnTheRoot());
            TM_TRY_VERIFY(calcula.w() && calcula.w()->isVisible());
            const QRect back = tmtest::settledFrame(m_display, *calcula.w());
            QVERIFY2(back == first,
                     qPrintable(u"round %1, back: frame %2 (window %3x%4), at first %5"_s.arg(round)
                                    .arg(tmtest::rectText(back))
                                    .arg(calcula.w()->width())
                                    .arg(calcula.w()->height())
                                    .arg(tmtest::rectText(first))));
        }
        mainwindow::frmCalcula &w = *calcula.w();
        if (w.mnuVisivel->isChecked()) {
            w.mnuVisivel_Click();
            // Its native window made again is framed and placed before the layout changes.
            QVERIFY(!tmtest::settledFrame(m_display, w).isEmpty());
        }
        w.mnuGrande_Click();
        const QRect large = tmtest::settledFrame(m_display, w);
        QVERIFY2(screen.contains(large), qPrintable(tmtest::rectText(large)));
        const QPoint offset = large.center() - screen.center();
        QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
                 qPrintable(u"large layout: frame %1 on %2"_s.arg(tmtest::rectText(large),
                                                                  tmtest::rectText(screen))));
    }
};

TALLYMOOR_TEST(TestOnTopFrame)
#include "test_ontopframe.moc"
