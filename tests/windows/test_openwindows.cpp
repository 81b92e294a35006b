// Every tool and document window opened from the real calculator window as a user opens it (its
// key, its menu item), several times in one run, and closed again, in both locales.
#include "programrig.h"
#include "support/desktopwait.h"
#include "support/testregistry.h"
#include "trayrig.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

using mainwindow::Tool;
using tmtest::ProgramRig;
using namespace Qt::StringLiterals;

namespace
{

// One way a window opens: `window` is compared with the opened window's `className()`, `menuItem`
// is the object name of the calculator's `QAction`, and `key` is sent to the calculator with
// `QTest::keySequence`.
struct Opening {
    const char *window; // the class of the window that opens
    const char *menuItem;
    QKeySequence key;
    // Rows marked here are skipped when the language is not `app::Portuguese`, so three of the six
    // windows open only with Portuguese menus.
    bool portugueseOnly;
};

// The hot-key test picks rows by their place in this table (0 interest, 2 dates, 4 cheque, 5
// note), so reordering it changes what that test opens.
const Opening openings[] = {
    {"tools::finance::frmJuro", "mnuJuro", QKeySequence(Qt::CTRL | Qt::Key_J), false},
    {"tools::finance::frmRegra", "mnuRegra", QKeySequence(Qt::CTRL | Qt::Key_T), false},
    {"tools::frmData", "mnuData", QKeySequence(Qt::Key_F5), false},
    {"tools::frmConverte", "mnuConverte", QKeySequence(Qt::CTRL | Qt::Key_O), true},
    {"documents::frmCheque", "mnuCheque", QKeySequence(Qt::CTRL | Qt::Key_I), true},
    {"documents::frmPromissoria", "mnuPromissoria", QKeySequence(Qt::CTRL | Qt::Key_N), true},
};

// One row per window, by its place in `openings`.
void addOpeningRows()
{
    // Each row is named by the window's class name and carries only the index, so a failure names
    // the window it hit.
    QTest::addColumn<int>("opening");
    for (int i = 0; i < int(std::size(openings)); ++i)
        QTest::newRow(openings[i].window) << i;
}

// The letters of the window's access keys ("&Dias" gives "d").
QString accessKeysOf(const QWidget &window)
{
    QString keys;
    // `XPButton` gives its access key directly. For other buttons and labels,
    // `QKeySequence::mnemonic("&Dias")` gives Alt+D, and `right(1).toLower()` keeps "d". Text with
    // no '&' gives an empty sequence and adds nothing.
    for (const auto *button : window.findChildren<controls::XPButton *>())
        keys += button->accessKey().toLower();
    for (const auto *button : window.findChildren<QAbstractButton *>())
        keys += QKeySequence::mnemonic(button->text()).toString().right(1).toLower();
    for (const auto *label : window.findChildren<QLabel *>())
        keys += QKeySequence::mnemonic(label->text()).toString().right(1).toLower();
    return keys;
}

} // namespace

class TestOpenWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this after every data row, including one whose checks failed, so the next row
    // starts from the same state.
    void cleanup() { tmtest::deleteToolWindows(); }
    void everyWindowOpensAndClosesAgain_data();
    void everyWindowOpensAndClosesAgain();
    void hotKeyBringsTheCalculatorBack_data();
    void hotKeyBringsTheCalculatorBack();
    void anAltChordTypesNothing_data();
    void anAltChordTypesNothing();
    void closingGivesTheFocusBack_data();
    void closingGivesTheFocusBack();
};

// The third row keeps the US locale with Portuguese menus, so the three Portuguese-only windows
// are also tried with US number and date formats.
void TestOpenWindows::everyWindowOpensAndClosesAgain_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");   // the amount typed on the calculator
    QTest::addColumn<QString>("amount");  // as the documents show it
    QTest::addColumn<QString>("dueDate"); // typed in the note's due-date box
    QTest::newRow("pt_BR") << u"pt_BR"_s << int(app::Portuguese) << u"5+3+1234,56"_s << u"1.234,56"_s
                           << u"24/02/2027"_s;
    QTest::newRow("en_US") << u"en_US"_s << int(app::English) << u"5+3+1234.56"_s << u"1,234.56"_s
                           << u"02/24/2027"_s;
    QTest::newRow("en_US-portuguese-menus")
        << u"en_US"_s << int(app::Portuguese) << u"5+3+1234.56"_s << u"1,234.56"_s << u"02/24/2027"_s;
}

void TestOpenWindows::everyWindowOpensAndClosesAgain()
{
    QFETCH(QString, locale);
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(QString, dueDate);
    ProgramRig program(locale, language);
    mainwindow::frmCalcula &w = program.calcula.open();
    int opened = 0;
    // Three rounds show that a window opens again after it was closed, and that the key and the
    // menu item both open it.
    for (int round = 0; round < 3; ++round) {
        // By the key in the first and last rounds, by the menu item in between.
        const bool byMenu = round == 1;
        for (const Opening &o : openings) {
            if (o.portugueseOnly && language != app::Portuguese)
                continue;
            const QString name = QString::fromLatin1(o.window);
            // The documents show only the last amount typed: "5+3+1234,56" must give 1.234,56, not
            // the sum 1.242,56.
            program.calcula.type(typed);
            // The due date is queued before each opening, because a window may ask for it as it
            // opens.
            program.calcula.dialogs.inputs = {dueDate};
            bool seen = false;
            // The opening call runs the window's modal loop and returns only once the window
            // closes, so the checks run from this zero timer inside that loop. A failed `QVERIFY`
            // here leaves only the lambda, and the `seen` check below then fails the row.
            QTimer::singleShot(0, [&] {
                auto *window = qobject_cast<tools::ToolWindow *>(QApplication::activeModalWidget());
                QVERIFY2(window, qPrintable(name));
                QCOMPARE(QString::fromLatin1(window->metaObject()->className()), name);
                QVERIFY(tmtest::waitActive(window));
                seen = true;
                // Either date order gives day 24 and year 2027, so one comparison serves both
                // locales.
                if (auto *note = qobject_cast<documents::frmPromissoria *>(window)) {
                    // The value field need only end with the amount, so text before it does not
                    // fail the check.
                    QVERIFY(note->field(documents::frmPromissoria::Valor)->text().endsWith(amount));
                    QCOMPARE(note->field(documents::frmPromissoria::Dia)->text(), u"24"_s);
                    QCOMPARE(note->field(documents::frmPromissoria::Ano)->text(), u"2027"_s);
                }
                if (auto *cheque = qobject_cast<documents::frmCheque *>(window))
                    QVERIFY(cheque->field(documents::frmCheque::Valor)->text().contains(amount));
                // The printer choice over a document window, closed again.
                if (auto *cmdConf = window->findChild<controls::XPButton *>(u"cmdConf"_s))
                    QVERIFY(tmtest::cancelPrinterChoice(cmdConf));
                // Escape goes to the focused widget when there is one, so the window's own key
                // handling closes it and ends the modal loop.
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
            });
            if (byMenu)
                w.findChild<QAction *>(QString::fromLatin1(o.menuItem))->trigger();
            else
                QTest::keySequence(&w, o.key);
            QVERIFY2(seen, qPrintable(name));
            QVERIFY2(!QApplication::activeModalWidget(), qPrintable(name));
            // This runs the pending `deleteLater` deletions now, so the closed window is gone
            // before the next one opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The window manager gives the activation back to the calculator.
            w.activateWindow();
            // The next key sequence is sent to `w`, so the calculator must be active again before
            // the next opening.
            QVERIFY(tmtest::waitActive(&w));
            ++opened;
        }
    }
    // The count is 3 rounds × 6 windows = 18 with Portuguese menus, and 3 × 3 = 9 without them.
    QCOMPARE(opened, language == app::Portuguese ? 18 : 9);
    // Any dialog not answered from `dialogs.inputs` would count here.
    QCOMPARE(program.calcula.dialogs.unscripted, 0);
}

void TestOpenWindows::hotKeyBringsTheCalculatorBack_data()
{
    QTest::addColumn<int>("opening");
    QTest::newRow("interest") << 0;
    QTest::newRow("dates") << 2;
    QTest::newRow("cheque") << 4;
    QTest::newRow("note") << 5;
}

// Ctrl+Shift+C as the X server hands the grabbed key to the program.
void TestOpenWindows::hotKeyBringsTheCalculatorBack()
{
    // The key event below is built as a raw xcb structure, so it only means something on the xcb
    // platform.
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server");
    QFETCH(int, opening);
    ProgramRig program(u"pt_BR"_s, app::Portuguese);
    program.calcula.useHotKey = true;
    // The tray window holds the key, its icon up.
    tmtest::TrayRig tray(program.calcula);
    tray.tray.SysTray(3);
    mainwindow::frmCalcula &w = program.calcula.open();
    QVERIFY(tmtest::waitActive(&w));
    QCoreApplication::processEvents(); // the key is grabbed as the event loop runs
    program.calcula.type(u"12"_s);
    program.calcula.dialogs.inputs = {u"24/02/2027"_s};
    QPointer<tools::ToolWindow> window;
    QTimer::singleShot(0, [&] {
        window = qobject_cast<tools::ToolWindow *>(QApplication::activeModalWidget());
        QVERIFY(window);
        QVERIFY(tmtest::waitActive(window));
        // The press is built as the X server delivers a grabbed key: the keycode for 'c' from the
        // display's keymap, Control and Shift in the state, and the tool window as the event
        // window.
        Display *display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
        xcb_key_press_event_t press{};
        press.response_type = XCB_KEY_PRESS;
        press.detail = xcb_keycode_t(XKeysymToKeycode(display, XK_c));
        press.state = ControlMask | ShiftMask;
        press.event = xcb_window_t(window->winId());
        // If the hot key leaves the window open, the guard unloads it on leaving the lambda, so
        // the modal loop ends even when a check fails. `QPointer` turns null once the window is
        // deleted.
        const auto closer = qScopeGuard([&] {
            if (window)
                window->unloadWindow();
        });
        qintptr result = 0;
        // `filterNativeEvent` returns true only when an installed native filter took the event.
        QVERIFY(
            QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &press, &result));
        // The window must either be deleted already or be on its way out, waiting if needed.
        TM_TRY_VERIFY(!window || window->isUnloading());
    });
    QTest::keySequence(&w, openings[opening].key);
    // The opening call has returned only after the modal loop ended.
    QVERIFY(window.isNull() || window->isUnloading());
    QVERIFY(!QApplication::activeModalWidget());
    // With the tool window gone, the calculator must become the active window again.
    TM_TRY_COMPARE(QApplication::activeWindow(), &w);
}

void TestOpenWindows::anAltChordTypesNothing_data()
{
    addOpeningRows();
}

// Alt chords type nothing into any field of the window (the toolkit would type "e", "5", "$"...),
// while the access keys still take theirs.
void TestOpenWindows::anAltChordTypesNothing()
{
    QFETCH(int, opening);
    ProgramRig program(u"pt_BR"_s, app::Portuguese);
    mainwindow::frmCalcula &w = program.calcula.open();
    program.calcula.type(u"12"_s);
    program.calcula.dialogs.inputs = {u"24/02/2027"_s};
    int fieldsTried = 0;
    QTimer::singleShot(0, [&] {
        QPointer<tools::ToolWindow> window =
            qobject_cast<tools::ToolWindow *>(QApplication::activeModalWidget());
        QVERIFY(window);
        QVERIFY(tmtest::waitActive(window));
        const auto closer = qScopeGuard([&] {
            if (window)
                window->unloadWindow();
        });
        // Chords that are no access key of the window, Shift held or not.
        const QString accessKeys = accessKeysOf(*window);
        QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> chords;
        for (const Qt::Key key : {Qt::Key_E, Qt::Key_Q, Qt::Key_Z, Qt::Key_5, Qt::Key_7}) {
            if (!accessKeys.contains(QKeySequence(key).toString().toLower()))
                chords.append({key, Qt::AltModifier});
        }
        // Alt+Shift+$ is always tried, and at least three chords are required, so skipping access
        // keys can never leave the check empty.
        chords.append({Qt::Key_Dollar, Qt::AltModifier | Qt::ShiftModifier});
        QVERIFY(chords.size() >= 3);
        // Only fields a user could type into are tried: hidden, disabled and read-only ones are
        // skipped.
        for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
            if (!field->isVisible() || !field->isEnabled() || field->isReadOnly())
                continue;
            field->setFocus(Qt::OtherFocusReason);
            // The chords are only sent once the focus has really moved to the field, waiting if
            // needed.
            TM_TRY_COMPARE(QApplication::focusWidget(), field);
            const QString before = field->text();
            for (const auto &[key, modifiers] : chords)
                QTest::keyClick(field, key, modifiers);
            // A chord that closed the window would null the pointer here.
            QVERIFY(window);
            QCOMPARE(field->text(), before);
            ++fieldsTried;
        }
        // The days button's access key ("&Dias") counts the days between the two dates.
        if (auto *days = window->findChild<QLineEdit *>(u"txtDias"_s);
            days && window->inherits("tools::frmData")) {
            auto *initial = window->findChild<QLineEdit *>(u"txtData(0)"_s);
            initial->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(initial, Qt::Key_D, Qt::AltModifier);
            TM_TRY_VERIFY(!days->text().isEmpty());
        }
    });
    QTest::keySequence(&w, openings[opening].key);
    // A window with no editable field fails here, so the row cannot pass without trying a field.
    QVERIFY(fieldsTried > 0);
    QCOMPARE(program.calcula.dialogs.unscripted, 0);
    // The calculator's entry takes no character of a chord either.
    w.activateWindow();
    QVERIFY(tmtest::waitActive(&w));
    // Alt+5 is sent after the tool window has closed, and the entry must match what it showed
    // before.
    const QString shown = w.calc().state().entry.text();
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &w, Qt::Key_5, Qt::AltModifier);
    QCOMPARE(w.calc().state().entry.text(), shown);
}

void TestOpenWindows::closingGivesTheFocusBack_data()
{
    addOpeningRows();
}

// Closed with Esc, every window leaves the keyboard focus with the calculator, with a window
// manager or without one.
void TestOpenWindows::closingGivesTheFocusBack()
{
    // The check compares native focus windows, which this test only runs under X.
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server");
    QFETCH(int, opening);
    ProgramRig program(u"pt_BR"_s, app::Portuguese);
    mainwindow::frmCalcula &w = program.calcula.open();
    QVERIFY(tmtest::waitActive(&w));
    program.calcula.type(u"5+3+1234,56"_s);
    program.calcula.dialogs.inputs = {u"24/02/2027"_s};
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<tools::ToolWindow *>(QApplication::activeModalWidget());
        QVERIFY(window);
        QVERIFY(tmtest::waitActive(window));
        seen = true;
        // Unlike the first test, the key goes only to the focus widget, so a window that opens
        // with no focused widget fails here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keySequence(&w, openings[opening].key);
    QVERIFY(seen);
    // The focus may come back after Escape returns, so the comparison waits, and then the focused
    // widget must belong to the calculator.
    TM_TRY_COMPARE(QGuiApplication::focusWindow(), w.windowHandle());
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), &w);
}

TALLYMOOR_TEST(TestOpenWindows)
#include "test_openwindows.moc"
