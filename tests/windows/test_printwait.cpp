// Printing against a print server that has stopped answering (a private scheduler, stopped with
// SIGSTOP): the windows go on answering while their job waits, and continue from the answer once
// the server goes on.
#include "documents/frmimp.h"
#include "mainwindow/windowrig.h"
#include "printwindows.h"
#include "support/privatecups.h"
#include "support/testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using tmtest::SolvedRegra;

namespace
{

// How long a stopped server may hold a test whose window waits for it: the suite's one patience,
// which only ends a test that hangs.
constexpr int WatchdogMs = tmtest::PatienceMs;

} // namespace

class TestPrintWait : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup()
    {
        if (m_cups)
            m_cups->resume();
    }
    void cleanupTestCase() { m_cups.reset(); }
    void ruleOfThreeAnswersWhileItsPrintWaits();
    void ruleOfThreeClosedWhileItsPrintWaits();
    void tapePrintLeavesTheCalculatorAnswering();
    void chequePrintWaitsWithoutHoldingTheProgram();
    void printerChoiceFillsItsListWhenItComes();

private:
    std::unique_ptr<tmtest::PrivateCups> m_cups;
};

void TestPrintWait::initTestCase()
{
    m_cups = tmtest::startPrivateCups({{u"Stalled"_s, u"A4"_s}});
    if (m_cups)
        QVERIFY2(m_cups->isRunning(), qPrintable(m_cups->error()));
}

void TestPrintWait::init()
{
    TM_SKIP_WITHOUT_CUPS(m_cups);
}

// Print with the server stopped: a key typed meanwhile is handled, a second Print starts no other
// job, and message 16 comes once the server goes on.
void TestPrintWait::ruleOfThreeAnswersWhileItsPrintWaits()
{
    SolvedRegra r;
    const int jobsBefore = m_cups->jobCount();
    QVERIFY(m_cups->pause(WatchdogMs));
    r.print();
    QVERIFY(r.jobs.pending(r.w));
    r.print();
    // A new value typed: its key handler runs (Calculate enabled again, Print disabled).
    auto *value = r.w->findChild<QLineEdit *>(u"txtValor2_0"_s);
    QVERIFY(value);
    value->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(value, u"1"_s);
    QVERIFY2(!m_cups->resumedByWatchdog(), "the window waited for the stopped print server");
    QVERIFY2(value->text().endsWith(u'1'), qPrintable(value->text()));
    QVERIFY(r.w->findChild<controls::XPButton *>(u"cmdCalcular"_s)->buttonEnabled());
    QVERIFY(r.rig.dialogs.shown.isEmpty());
    QVERIFY(r.jobs.pending(r.w));

    m_cups->resume();
    TM_TRY_VERIFY2(r.jobs.idle(), "the print's answer");
    QCOMPARE(r.rig.dialogs.shown.size(), 1);
    QCOMPARE(r.rig.dialogs.shown[0].text, r.rig.catalogue.GetMessageText(16));
    QVERIFY(r.w && r.w->isVisible());
    TM_TRY_COMPARE(m_cups->jobCount(), jobsBefore + 1);
}

// Esc while the print waits closes the window; the answer that comes later touches nothing.
void TestPrintWait::ruleOfThreeClosedWhileItsPrintWaits()
{
    SolvedRegra r;
    QVERIFY(m_cups->pause(WatchdogMs));
    r.print();
    QVERIFY(r.jobs.pending(r.w));
    QTest::keyClick(r.w->focusWidget(), Qt::Key_Escape);
    QVERIFY2(!m_cups->resumedByWatchdog(), "the window waited for the stopped print server");
    TM_TRY_VERIFY2(!r.w, "the window's end");
    m_cups->resume();
    TM_TRY_VERIFY2(r.jobs.idle(), "the print's answer");
    QVERIFY(r.rig.dialogs.shown.isEmpty());
}

// The tape printed with the server stopped: the calculator takes the next keys, and the box of
// the print comes once the server goes on.
void TestPrintWait::tapePrintLeavesTheCalculatorAnswering()
{
    mwtest::WindowRig rig;
    mainwindow::frmCalcula &w = rig.open();
    rig.type(u"12+"_s);
    QVERIFY(m_cups->pause(WatchdogMs));
    auto *print = w.findChild<QAction *>(u"mnuImprimir0"_s);
    QVERIFY(print);
    print->trigger();
    const QString tape = w.calc().state().tape.text();
    rig.type(u"3+"_s);
    QVERIFY2(!m_cups->resumedByWatchdog(), "the window waited for the stopped print server");
    QVERIFY(w.calc().state().tape.text() != tape);
    const QString sent = rig.catalogue.GetMessageText(16);
    QVERIFY(!rig.dialogs.shown.contains(sent));

    m_cups->resume();
    TM_TRY_VERIFY2(rig.dialogs.shown.contains(sent), "the tape print's box");
}

// The cheque printed with the server stopped: the window stands as it prints, its input held off,
// while the program's events go on; the answer closes it. A window destroyed while a later job
// waits (as the program's end does) is not touched by that job's answer.
void TestPrintWait::chequePrintWaitsWithoutHoldingTheProgram()
{
    tmtest::ToolRig rig{u"pt_BR"_s, app::Portuguese};
    tmtest::RealPrinting real;
    QPointer<documents::frmCheque> w = tmtest::openCheque(rig, real.printing);
    QVERIFY(m_cups->pause(WatchdogMs));
    tmtest::pressPrint(w);
    bool eventsRan = false;
    QTimer::singleShot(0, [&eventsRan] { eventsRan = true; });
    TM_TRY_VERIFY2(eventsRan, "the program's events");
    QVERIFY2(!m_cups->resumedByWatchdog(), "the window waited for the stopped print server");
    QVERIFY(w && !w->isUnloading());
    QVERIFY(rig.dialogs.shown.isEmpty());
    m_cups->resume();
    TM_TRY_VERIFY2(!w || w->isUnloading(), "the cheque's print answer");
    QCOMPARE(rig.dialogs.shown.size(), 1);
    QCOMPARE(rig.dialogs.shown[0].text, rig.catalogue.GetMessageText(16));

    w = tmtest::openCheque(rig, real.printing);
    QVERIFY(m_cups->pause(WatchdogMs));
    tmtest::pressPrint(w);
    delete w.data();
    m_cups->resume();
    TM_TRY_VERIFY2(real.jobs.idle(), "the second print's answer");
    QCOMPARE(rig.dialogs.shown.size(), 1);
}

// The printer choice opens at once with the server stopped, and lists the printers when they come;
// the default printer chosen meanwhile stays chosen over the stored one.
void TestPrintWait::printerChoiceFillsItsListWhenItComes()
{
    tmtest::ToolRig rig{u"pt_BR"_s, app::Portuguese};
    rig.settings.save(documents::ImpDispoSection, documents::ImpDispoKey, u"Stalled"_s);
    platform::SystemPrinterList printers;
    platform::PrintJobs jobs;
    QVERIFY(m_cups->pause(WatchdogMs));
    documents::frmImp window({rig.settings, rig.dialogs, printers, jobs});
    window.Form_Load();
    window.show();
    QVERIFY2(!m_cups->resumedByWatchdog(), "the window waited for the stopped print server");
    auto *list = window.findChild<QComboBox *>(u"cbImpressora"_s);
    auto *option = window.findChild<QRadioButton *>(u"optPadrão"_s);
    QCOMPARE(list->count(), 0);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    QVERIFY(option->isChecked());

    m_cups->resume();
    TM_TRY_VERIFY2(jobs.idle(), "the list of printers");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->itemText(0), u"Stalled"_s);
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(option->isChecked());
}

TALLYMOOR_TEST(TestPrintWait)
#include "test_printwait.moc"
