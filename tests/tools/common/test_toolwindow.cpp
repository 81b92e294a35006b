/*
 * Drives tools::ToolWindow through a probe subclass that logs its load and unload hooks, rewrites
 * keys in its form-level key preview and drops commas only in its second field. init() gives each
 * test a fresh ToolRig and log, and open() builds, loads, shows and activates a window from the
 * rig's context. The tests then send real key, input-method and activation events and check the
 * log, the recorded key-ups, the rig's NumLock calls and its main window's focus calls. The
 * ToolHost and ToolLauncher tests run a modal loop, act inside it from a zero-delay timer, and
 * check that the loop returns once the window unloads. cleanup() deletes any tool window still on
 * screen before the rig goes, so no window outlives its context.
 */
#include "app/widgetdialogs.h"
#include "controls/button/storedbuttons.h"
#include "controls/button/xpbutton.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/common/toolhost.h"

#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;
using tools::ToolBehaviour;

namespace
{

// All three flags set; the tests expect such a window to stay on top, to unload when another
// window of the program becomes active, and to give the focus back to the main window once
// (focusCalls 1) when it unloads.
const ToolBehaviour ClosingTool{true, true, true}; // as the interest and date windows
// Default flags; the tests expect no unload on activation, no focus call and no NumLock call when
// Esc unloads it.
const ToolBehaviour StayingTool{};                 // as the rule-of-three window and the converter

// A tool window with two fields and a button: "." types ",", "x" and " " are dropped, the second
// field takes no ",".
class ProbeWindow final : public tools::ToolWindow
{
public:
    // The log is held by reference, so the list must outlive the window; the fixture's own log
    // member does. The widgets are made in this order, so the focus chain runs first, second,
    // button, which the Enter test relies on.
    ProbeWindow(tools::ToolContext context, ToolBehaviour behaviour, QStringList &log)
        : ToolWindow(std::move(context), behaviour), m_log(log)
    {
        auto *layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        button = controls::XPButton::fromProperties(controls::commandButtonBag(u"&Go"_s, false), this);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(button);
    }
    // Public so that open() can run it before show(), which makes "Load" the first log entry.
    void Form_Load() override { m_log << u"Load"_s; }
    QLineEdit *first;
    QLineEdit *second;
    controls::XPButton *button;
    QList<int> keyUps;

protected:
    void Form_QueryUnload() override { m_log << u"QueryUnload"_s; }
    void Form_Unload() override { m_log << u"Unload"_s; }
    // The preview rewrites the key in place before the base class sees it, and 0 drops it: typing
    // "1.x2" gives '1', ',', nothing, '2', that is "1,2".
    void Form_KeyPress(int &keyAscii) override
    {
        if (keyAscii == '.')
            keyAscii = ',';
        else if (keyAscii == 'x' || keyAscii == ' ')
            keyAscii = 0;
        ToolWindow::Form_KeyPress(keyAscii);
    }
    // Runs for the focused control after the form preview, so a typed '.' arrives here already as
    // ','; in the second field "3.4" becomes '3', dropped, '4', that is "34".
    void controlKeyPress(QWidget *control, int &keyAscii) override
    {
        if (control == second && keyAscii == ',')
            keyAscii = 0;
    }
    // Records the code before the base class handles the release, which the tests see as one
    // NumLock call per key-up.
    void Form_KeyUp(int keyCode) override
    {
        keyUps << keyCode;
        ToolWindow::Form_KeyUp(keyCode);
    }

private:
    QStringList &m_log;
};

} // namespace

Q_DECLARE_METATYPE(tools::ToolBehaviour)

class TestToolWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void keyPreviewMapsAndDropsBeforeTheControl();
    void composedTextPassesTheKeyPreview();
    void spacePressesTheFocusedButton();
    void enterMovesOnAndEscUnloadsWithClosingWork_data();
    void enterMovesOnAndEscUnloadsWithClosingWork();
    void closesOnlyForAnotherProgramWindow_data();
    void closesOnlyForAnotherProgramWindow();
    void trayBoxClosesTheWindow();
    void hostShowsAFreshModalWindowUntilItCloses();
    void exitUnloadsTheOpenWindowFromItsModalLoop();
    void launcherOpensOnlyInstalledTools();

private:
    std::unique_ptr<tmtest::ToolRig> rig;
    QStringList log;
    // Only warns if activation times out; checks that need an active window then fail on their
    // own.
    ProbeWindow *open(ToolBehaviour behaviour)
    {
        auto *w = new ProbeWindow(rig->context(), behaviour, log);
        w->Form_Load();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the tool window did not become active");
        return w;
    }
};

void TestToolWindow::init()
{
    rig = std::make_unique<tmtest::ToolRig>();
    log.clear();
}

// QPointers are collected first because deleting one window can delete another (a child window);
// its pointer then reads null and qDeleteAll skips it. The posted deferred deletes run before the
// rig is reset, so windows that unloaded through deleteLater go before their context.
void TestToolWindow::cleanup()
{
    QList<QPointer<tools::ToolWindow>> left;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *tool = qobject_cast<tools::ToolWindow *>(w))
            left << tool;
    qDeleteAll(left);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rig.reset();
}

// "1.x2" and "3.4" are seven key releases, and each key-up passes the main window's NumLock value,
// true until the rig clears it.
void TestToolWindow::keyPreviewMapsAndDropsBeforeTheControl()
{
    QPointer<ProbeWindow> w = open(ClosingTool);
    QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w->first->setFocus();
    QTest::keyClicks(w->first, u"1.x2"_s);
    QCOMPARE(w->first->text(), u"1,2"_s);
    w->second->setFocus();
    QTest::keyClicks(w->second, u"3.4"_s);
    QCOMPARE(w->second->text(), u"34"_s);
    // One key-up per release (the field leaves it to its parents), each with EnsureNumLockOn.
    QCOMPARE(w->keyUps.size(), 7);
    QCOMPARE(rig->numLockCalls, QList<bool>(7, true));
    rig->main.numLock = false;
    // F1 arrives as key code 112, with the NumLock call now false, and starts no unload.
    QTest::keyClick(w->second, Qt::Key_F1);
    QCOMPARE(w->keyUps.last(), 112);
    QCOMPARE(rig->numLockCalls.last(), false);
    QVERIFY(!w->isUnloading());
}

// Letters composed by a dead key or an input method come as a commit string: the key preview
// judges them as the keys they stand for.
void TestToolWindow::composedTextPassesTheKeyPreview()
{
    // The commit string goes through the same preview: 'x' is dropped and '.' becomes ',', so
    // "ãx.é" ends as "ã,é".
    QPointer<ProbeWindow> w = open(ClosingTool);
    w->first->setFocus();
    QInputMethodEvent composed;
    composed.setCommitString(u"\u00e3x.\u00e9"_s);
    QApplication::sendEvent(w->first, &composed);
    QCOMPARE(w->first->text(), u"\u00e3,\u00e9"_s);
}

// The preview drops a space typed into a field, yet the same key on a focused button still clicks
// it; QTRY_COMPARE waits because the click may come after the key event returns.
void TestToolWindow::spacePressesTheFocusedButton()
{
    QPointer<ProbeWindow> w = open(ClosingTool);
    int clicks = 0;
    connect(w->button, &controls::XPButton::Click, this, [&] { ++clicks; });
    w->first->setFocus();
    QTest::keyClick(w->first, Qt::Key_Space);
    QCOMPARE(w->first->text(), QString());
    w->button->setFocus();
    QTest::keyClick(w->button, Qt::Key_Space);
    QTRY_COMPARE(clicks, 1);
    QCOMPARE(w->keyUps.size(), 2);
}

void TestToolWindow::enterMovesOnAndEscUnloadsWithClosingWork_data()
{
    QTest::addColumn<bool>("closing");
    QTest::newRow("closing-tool") << true;
    QTest::newRow("staying-tool") << false;
}

// Enter moves to the next field without typing anything and Esc unloads, for both behaviours; only
// the closing tool gives the focus back to the main window.
void TestToolWindow::enterMovesOnAndEscUnloadsWithClosingWork()
{
    QFETCH(bool, closing);
    QPointer<ProbeWindow> w = open(closing ? ClosingTool : StayingTool);
    bool unloaded = false;
    connect(w, &tools::ToolWindow::unloaded, this, [&] { unloaded = true; });
    w->first->setFocus();
    QTest::keyClick(w->first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->second);
    QCOMPARE(w->first->text(), QString());
    QTest::keyClick(w->second, Qt::Key_Escape);
    QVERIFY(unloaded);
    QCOMPARE(log, (QStringList{u"Load"_s, u"QueryUnload"_s, u"Unload"_s}));
    QCOMPARE(rig->main.focusCalls, closing ? 1 : 0);
    // The unloaded window is deleted only when deferred deletes run, after which the QPointer
    // reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(rig->numLockCalls.size() <= (closing ? 2 : 0));
}

void TestToolWindow::closesOnlyForAnotherProgramWindow_data()
{
    QTest::addColumn<ToolBehaviour>("behaviour");
    QTest::addColumn<QString>("activated");
    QTest::addColumn<bool>("closes");
    QTest::newRow("another-program-window") << ClosingTool << u"program"_s << true;
    QTest::newRow("its-own-box") << ClosingTool << u"box"_s << false;
    QTest::newRow("a-window-it-opened") << ClosingTool << u"child"_s << false;
    QTest::newRow("another-application") << ClosingTool << u"none"_s << false;
    QTest::newRow("staying-tool") << StayingTool << u"program"_s << false;
}

// "program" is a separate top-level window, "child" a window owned by the tool, "box" an
// application-modal message box and "none" no active window at all; only a closing tool with
// another program window active unloads.
void TestToolWindow::closesOnlyForAnotherProgramWindow()
{
    QFETCH(ToolBehaviour, behaviour);
    QFETCH(QString, activated);
    QFETCH(bool, closes);
    QPointer<ProbeWindow> w = open(behaviour);
    std::unique_ptr<QWidget> other;
    if (activated == u"program")
        other = std::make_unique<QWidget>();
    else if (activated == u"child")
        other = std::make_unique<QWidget>(w.data(), Qt::Window);
    else if (activated == u"box")
        other = std::make_unique<QMessageBox>(QMessageBox::Information, u"t"_s, u"box"_s);
    if (other) {
        if (activated == u"box") {
            // As the program shows its boxes: modal, over the window that is active.
            other->setWindowModality(Qt::ApplicationModal);
            // The QMessageBox is a QDialog, so the cast holds for this row.
            app::showInFront(*static_cast<QDialog *>(other.get()), nullptr);
        }
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
    } else {
        // Clearing the active window stands for the focus moving to another application.
        QApplication::setActiveWindow(nullptr);
    }
    // Lets the activation change reach the tool before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(w && !w->isUnloading(), !closes);
    QCOMPARE(log.contains(u"QueryUnload"_s), closes);
    QCOMPARE(rig->main.focusCalls, closes ? 1 : 0);
    // The tool window owns the child and deletes it in cleanup(), so the unique_ptr must not
    // delete it too.
    if (activated == u"child")
        other.release(); // the window owns it
}

// The timer fires inside the box's modal loop: the active modal widget is then the box, not the
// tool, and the tool must unload while the box is still shown. The scope guard rejects the box
// even when a check returns early, so message() always returns.
void TestToolWindow::trayBoxClosesTheWindow()
{
    QPointer<ProbeWindow> w = open(ClosingTool);
    bool closedWhileShown = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(box && static_cast<QWidget *>(box) != w.data());
        const auto answer = qScopeGuard([box] { box->reject(); });
        QTRY_VERIFY(!w || w->isUnloading());
        closedWhileShown = log.contains(u"QueryUnload"_s);
    });
    // The alarm of the tray, as the tray's boxes show.
    app::WidgetDialogs(nullptr, true).message(u"alarm"_s, app::MsgButtons::Ok, app::MsgIcon::Information);
    QVERIFY(closedWhileShown);
    QCOMPARE(rig->main.focusCalls, 1);
}

// Each pass has a timer fire inside showModal(), check that the host's window is the active modal
// widget, and activate a separate window; that makes the tool unload and end the loop, and the
// separate window closes and deletes itself on the next turn. Two passes prove that each opening
// calls the factory for a fresh window.
void TestToolWindow::hostShowsAFreshModalWindowUntilItCloses()
{
    QList<ProbeWindow *> made;
    tools::ToolHost host([&]() -> tools::ToolWindow * {
        made << new ProbeWindow(rig->context(), ClosingTool, log);
        return made.last();
    });
    for (int opening = 1; opening <= 2; ++opening) {
        QTimer::singleShot(0, [&] {
            QVERIFY(host.isLoaded());
            QCOMPARE(QApplication::activeModalWidget(), host.window());
            // The calculator window becomes active (the hot key, a second start): the tool closes.
            auto *calcula = new QWidget;
            calcula->setAttribute(Qt::WA_DeleteOnClose);
            calcula->show();
            calcula->activateWindow();
            QTimer::singleShot(0, calcula, &QWidget::close);
        });
        host.showModal();
        QVERIFY(!host.isLoaded());
        QCOMPARE(made.size(), opening);
        QCOMPARE(log.count(u"Load"_s), opening);
        QCOMPARE(log.count(u"QueryUnload"_s), opening);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// install() fills windows.frmJuro with a managed window; unload() called from inside the modal
// loop runs QueryUnload and Unload before it returns, so "next window" is logged after both and
// showModal() returns afterwards.
void TestToolWindow::exitUnloadsTheOpenWindowFromItsModalLoop()
{
    app::OwnedWindows windows;
    tools::ToolLauncher launcher;
    launcher.install(mainwindow::Tool::Juro, windows.frmJuro,
                     [&] { return new ProbeWindow(rig->context(), ClosingTool, log); });
    QVERIFY(windows.frmJuro);
    QTimer::singleShot(0, [&] {
        QVERIFY(windows.frmJuro->isLoaded());
        log << u"exit"_s;
        windows.frmJuro->unload(); // as the program's exit does, in its order
        log << u"next window"_s;
    });
    launcher.showModal(mainwindow::Tool::Juro);
    QCOMPARE(log, (QStringList{u"Load"_s, u"exit"_s, u"QueryUnload"_s, u"Unload"_s, u"next window"_s}));
    QVERIFY(!windows.frmJuro->isLoaded());
}

// showModal() for a tool that is not installed makes no window and returns; the factory queues an
// Esc on its own window so the installed tool's loop ends, and made counts how often the factory
// runs.
void TestToolWindow::launcherOpensOnlyInstalledTools()
{
    tools::ToolLauncher launcher;
    launcher.showModal(mainwindow::Tool::Data); // nothing installed: returns at once
    std::unique_ptr<app::ManagedWindow> slot;
    int made = 0;
    launcher.install(mainwindow::Tool::Regra, slot, [&] {
        ++made;
        auto *w = new ProbeWindow(rig->context(), StayingTool, log);
        QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
        return w;
    });
    launcher.showModal(mainwindow::Tool::Converte);
    QCOMPARE(made, 0);
    launcher.showModal(mainwindow::Tool::Regra);
    QCOMPARE(made, 1);
    QVERIFY(!slot->isLoaded());
}

TALLYMOOR_TEST(TestToolWindow)
#include "test_toolwindow.moc"
