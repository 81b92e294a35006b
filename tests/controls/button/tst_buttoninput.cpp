// The flat button's own mouse, key, focus and hover handling, through real input events.
#include "buttonfixture.h"
#include "controls/button/accesskey.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace buttontest;
using controls::XPButton;

namespace
{

// A point the tests treat as inside the button, away from its cut corners. Unlike QPoint(), QTest
// does not read it as the centre, so the logged coordinates are exactly 14 and 10.
const QPoint Inside(14, 10);

// Builds the key event by hand so a test can set the text and the autoRepeat flag itself.
// sendEvent delivers it at once, so the button's state can be checked right after each call.
void sendKey(QWidget *w, QEvent::Type type, Qt::Key key, const QString &text, bool autoRepeat)
{
    QKeyEvent e(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(w, &e);
}

} // namespace

class ButtonInputTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Puts the real pointer at the screen origin before every test, so each test starts with the
    // pointer at a known place.
    void init() { QCursor::setPos(0, 0); }

    // In the log, a mouse entry reads button code, shift state, x, y; the left button logs as 1.
    // The pressed face shows as lastState 2 while the button is held and 0 once it is released,
    // and Click comes after MouseUp.
    void leftClick()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(w.button->lastState(), quint8(2));
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(w.button->lastState(), quint8(0));
        QCOMPARE(log.entries, QStringList({"MouseDown 1 0 5 6", "MouseUp 1 0 5 6", "Click"}));
    }

    // The code column is the button number the handlers receive, and the second log field becomes
    // 1 because Shift is held. Only the middle button draws the pressed face; the right one leaves
    // the surface untouched.
    void otherButtonsGiveNoClick_data()
    {
        QTest::addColumn<int>("qtButton");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("pressedFace");
        QTest::newRow("right") << int(Qt::RightButton) << 2 << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 4 << true;
    }
    void otherButtonsGiveNoClick()
    {
        QFETCH(int, qtButton);
        QFETCH(int, code);
        QFETCH(bool, pressedFace);
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        w.button->setFocusPolicy(Qt::NoFocus); // a click that takes the focus would redraw
        EventLog log(w.button);
        const QImage before = w.button->surface();
        QTest::mousePress(w.button, Qt::MouseButton(qtButton), Qt::ShiftModifier, Inside);
        QCOMPARE(w.button->lastState(), quint8(pressedFace ? 2 : 0));
        // Comparing whole images shows that the right button causes no redraw at all, not merely a
        // different final state.
        QCOMPARE(w.button->surface() != before, pressedFace);
        QTest::mouseRelease(w.button, Qt::MouseButton(qtButton), Qt::ShiftModifier, Inside);
        QCOMPARE(w.button->lastState(), quint8(0));
        QCOMPARE(log.entries, QStringList({QStringLiteral("MouseDown %1 1 14 10").arg(code),
                                           QStringLiteral("MouseUp %1 1 14 10").arg(code)}));
    }

    // QTest's double click sends its own press, which the log shows at 0 0. The press and release
    // after the first click give no second Click.
    void doubleClick()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        QTest::mousePress(w.button, Qt::LeftButton, {}, Inside);
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, Inside);
        QTest::mouseDClick(w.button, Qt::LeftButton, {}, Inside);
        QCOMPARE(w.button->lastState(), quint8(2));
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, Inside);
        QCOMPARE(log.entries, QStringList({"MouseDown 1 0 14 10", "MouseUp 1 0 14 10", "Click",
                                           "MouseDown 1 0 0 0", "MouseUp 1 0 14 10"}));
    }

    // Holding the button and moving out drops the face to normal (0), and moving back restores the
    // pressed face (2). Releasing outside still logs MouseUp but never Click.
    void leavingWhilePressed()
    {
        auto bag = keypadBag(QStringLiteral("7"));
        bag.write(QStringLiteral("BCOLO"), 0x80C0FF);
        auto w = makeWindow(bag);
        EventLog log(w.button);
        QTest::mousePress(w.button, Qt::LeftButton, {}, Inside);
        QTest::mouseMove(w.button, QPoint(40, 10)); // outside, button held
        QCOMPARE(w.button->lastState(), quint8(0));
        QTest::mouseMove(w.button, Inside);
        QCOMPARE(w.button->lastState(), quint8(2));
        // Pressed again in the hover colours, but the hover look itself is not on.
        const QRgb pressedHover = w.button->surface().pixel(4, 10);
        QVERIFY(!w.button->isHovering());
        // The expected colour is built from the stored BCOLO value with the same shift helpers.
        // The sample is taken at row 10, so the last shift is gradientShift(11, 21).
        QCOMPARE(platform::bgrFromRgb(pressedHover) & 0xFFFFFF,
                 controls::shiftColor(controls::shiftColor(controls::shiftColor(0x80C0FF, 48), -16),
                                      controls::gradientShift(21 - 10, 21)));
        // The release is sent from outside the button, left of its edge, so it counts as a release
        // away from the button.
        QTest::mouseMove(w.button, QPoint(-5, 30));
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(-5, 30));
        QCOMPARE(log.count("MouseUp"), 1);
        QCOMPARE(log.count("Click"), 0);
        QCOMPARE(w.button->lastState(), quint8(0));
    }

    void releaseOnACutCornerIsOutside()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        // Row 0 at x = 1 lies on a cut corner and counts as outside, but (1, 1) is inside, so the
        // second release clicks.
        QTest::mousePress(w.button, Qt::LeftButton, {}, Inside);
        // (1, 0): QTest reads a null position as the centre.
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(1, 0));
        QCOMPARE(log.count("MouseUp"), 1);
        QCOMPARE(log.count("Click"), 0);
        QTest::mousePress(w.button, Qt::LeftButton, {}, Inside);
        QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(log.count("Click"), 1);
    }

    // MouseDown and KeyDown pass their arguments by reference, so a handler can rewrite them
    // before the button acts on them. The connections use this as context, so they end with the
    // test object.
    void handlersChangeWhatTheButtonDoes()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        // A MouseDown handler that turns the left button into the right one: no pressed face, no Click.
        auto c1 = connect(w.button, &XPButton::MouseDown, this,
                          [](qint16 &b, qint16 &, float &, float &) { b = 2; });
        QTest::mouseClick(w.button, Qt::LeftButton, {}, Inside);
        QCOMPARE(w.button->lastState(), quint8(0));
        QCOMPARE(log.count("Click"), 0);
        // Disconnected here so the rewrite does not reach later presses. The KeyDown handler below
        // stays connected for the rest of the test.
        disconnect(c1);
        // A KeyDown handler that swallows Space: no pressed face, no Click on release.
        connect(w.button, &XPButton::KeyDown, this, [](qint16 &code, qint16 &) {
            if (code == 32)
                code = 0;
        });
        QTest::keyPress(w.button, Qt::Key_Space);
        QCOMPARE(w.button->lastState(), quint8(0));
        QTest::keyRelease(w.button, Qt::Key_Space);
        QCOMPARE(log.count("Click"), 0);
        // Swallowing Space in KeyDown stops the press, but the release still reaches KeyUp once.
        QCOMPARE(log.count("KeyUp"), 1);
    }

    // Space (code 32) logs KeyDown, then KeyPress with the same code, then on release KeyUp and
    // Click, in that order. The face is pressed in between.
    void spaceClicks()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        QTest::keyPress(w.button, Qt::Key_Space);
        QCOMPARE(w.button->lastState(), quint8(2));
        QTest::keyRelease(w.button, Qt::Key_Space);
        QCOMPARE(w.button->lastState(), quint8(0));
        QCOMPARE(log.entries, QStringList({"KeyDown 32 0", "KeyPress 32", "KeyUp 32 0", "Click"}));
    }

    // Two presses need two releases of their own: a second release (as when Space pressed on
    // another control is released here) clicks nothing more.
    void spaceReleaseWithoutItsPress()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        QTest::keyPress(w.button, Qt::Key_Space);
        QTest::keyRelease(w.button, Qt::Key_Space);
        QTest::keyRelease(w.button, Qt::Key_Space);
        QCOMPARE(log.count("Click"), 1);
        QCOMPARE(log.count("KeyUp"), 2);
    }

    // Each repeat pair carries autoRepeat = true. The button stays pressed through the repeats and
    // clicks only on the final release without the flag. The counts are 4 KeyDown (first press
    // plus three repeats) and 1 KeyUp, so the repeat releases never reach the handlers.
    void holdingSpaceClicksOnce()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        const QString sp(QLatin1Char(' '));
        sendKey(w.button, QEvent::KeyPress, Qt::Key_Space, sp, false);
        for (int i = 0; i < 3; ++i) {
            // X11 auto-repeat: a release and a press for every repeat.
            sendKey(w.button, QEvent::KeyRelease, Qt::Key_Space, sp, true);
            sendKey(w.button, QEvent::KeyPress, Qt::Key_Space, sp, true);
            QCOMPARE(w.button->lastState(), quint8(2));
        }
        QCOMPARE(log.count("Click"), 0);
        sendKey(w.button, QEvent::KeyRelease, Qt::Key_Space, sp, false);
        QCOMPARE(log.count("Click"), 1);
        QCOMPARE(log.count("KeyDown"), 4);
        QCOMPARE(log.count("KeyUp"), 1);
    }

    // Under load X11 marks only some repeats: a release followed by a press of Space with the
    // same time stamp is a repeat all the same. One click, on the real release, even when a
    // repeat's press comes late.
    void heldSpaceWithoutRepeatFlagsClicksOnce()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        const auto send = [&w](QEvent::Type type, ulong time) {
            QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            e.setTimestamp(time);
            QApplication::sendEvent(w.button, &e);
        };
        send(QEvent::KeyPress, 1000);
        for (ulong t = 1500; t < 1700; t += 40) {
            send(QEvent::KeyRelease, t);
            // Runs pending events between the release and its press, so the pair is still read as
            // a repeat with queued work in between.
            QCoreApplication::processEvents();
            send(QEvent::KeyPress, t);
            QCOMPARE(w.button->lastState(), quint8(2));
        }
        send(QEvent::KeyRelease, 1700);
        // QTRY_COMPARE polls, so the test accepts a Click that comes only after the release has
        // been handled. Only this last release reaches KeyUp.
        QTRY_COMPARE(log.count("Click"), 1);
        QCOMPARE(log.count("KeyUp"), 1);
        // The press of a repeat that comes after the click: the rest of that hold clicks no more.
        send(QEvent::KeyPress, 1700);
        send(QEvent::KeyRelease, 1740);
        QTest::qWait(300);
        QCOMPARE(log.count("Click"), 1);
        // A new press clicks again.
        send(QEvent::KeyPress, 2500);
        send(QEvent::KeyRelease, 2600);
        QTRY_COMPARE(log.count("Click"), 2);
    }

    // Pressing another key between Space's press and release cancels the click.
    void spaceReleaseNeedsSpaceAsLastKey()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        QTest::keyPress(w.button, Qt::Key_Space);
        QTest::keyClick(w.button, Qt::Key_A);
        QTest::keyRelease(w.button, Qt::Key_Space);
        QCOMPARE(log.count("Click"), 0);
        // Space pressed here and released on another control: nothing here.
        QTest::keyPress(w.button, Qt::Key_Space);
        // w.focusHolder is another control in the window made by makeWindow. A release sent there
        // never reaches this button, so this press is left without a click.
        QTest::keyRelease(w.focusHolder, Qt::Key_Space);
        QCOMPARE(log.count("Click"), 0);
    }

    // Left and Up move the focus to the button before; Right and Down move it to the button after.
    void arrowsMoveTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected"); // index of the button that gets the focus
        QTest::newRow("left") << int(Qt::Key_Left) << 0;
        QTest::newRow("up") << int(Qt::Key_Up) << 0;
        QTest::newRow("right") << int(Qt::Key_Right) << 2;
        QTest::newRow("down") << int(Qt::Key_Down) << 2;
    }
    void arrowsMoveTheFocus()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        QWidget window;
        // Three buttons in a row at x = 10, 40 and 70, each 28 by 21, with the middle one (index
        // 1) taking the focus. The arrow key still logs one KeyDown on it.
        XPButton *keys[3];
        for (int i = 0; i < 3; ++i) {
            keys[i] = XPButton::fromProperties(keypadBag(QString::number(i)), &window);
            keys[i]->setGeometry(10 + 30 * i, 10, 28, 21);
        }
        window.resize(120, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        keys[1]->setFocus();
        QVERIFY(keys[1]->hasFocus());
        EventLog log(keys[1]);
        QTest::keyClick(keys[1], Qt::Key(key));
        QVERIFY(keys[expected]->hasFocus());
        QCOMPARE(log.count("KeyDown"), 1);
        QCOMPARE(log.count("Click"), 0);
        // The focus frame went with the focus.
        QCOMPARE(keys[expected]->surface().pixel(1, 5),
                 platform::rgbFromBgr(controls::facecolor::FocusFrame));
        QVERIFY(keys[1]->surface().pixel(1, 5) != platform::rgbFromBgr(controls::facecolor::FocusFrame));
    }

    void disabledButtonGivesNoClick()
    {
        // Stored disabled: the widget stays enabled, so mouse events still come; no Click.
        auto bag = keypadBag(QStringLiteral("&Ok"));
        // Stored disabled through ENAB. The button reports buttonEnabled() false and shows the
        // plain arrow pointer.
        bag.write(QStringLiteral("ENAB"), false);
        auto w = makeWindow(bag);
        QVERIFY(w.button->isEnabled());
        QVERIFY(!w.button->buttonEnabled());
        QCOMPARE(w.button->cursor().shape(), Qt::ArrowCursor);
        EventLog log(w.button);
        QTest::mouseClick(w.button, Qt::LeftButton, {}, Inside);
        QTest::keyClick(w.button, Qt::Key_Space);
        w.widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        // Alt+O would match the caption's access key "o", but the disabled button gives no Click
        // for it.
        QTest::keyClick(w.widget.get(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(log.count("MouseDown"), 1);
        QCOMPARE(log.count("MouseUp"), 1);
        // The one KeyUp comes from the Space click. Space and the mouse reach the handlers, but
        // none of them clicks.
        QCOMPARE(log.count("KeyUp"), 1);
        QCOMPARE(log.count("Click"), 0);

        // Disabled once shown: the widget follows, and no mouse event reaches the handlers.
        w.button->setButtonEnabled(true);
        QVERIFY(w.button->isEnabled());
        // Enabled, the pointer is the button's own hand, pointing at (10, 1).
        QCOMPARE(w.button->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(w.button->cursor().hotSpot(), QPoint(10, 1));
        // A disabled widget gets no mouse events from Qt, so after clearing the log nothing at all
        // is logged.
        w.button->setButtonEnabled(false);
        QVERIFY(!w.button->isEnabled());
        log.entries.clear();
        QTest::mouseClick(w.button, Qt::LeftButton, {}, Inside);
        QVERIFY(log.entries.isEmpty());
    }

    // The button is never shown here, so isEnabled() stays true even after
    // setButtonEnabled(false). The pointer shape still switches between the bitmap hand and the
    // arrow.
    void pointerFollowsEnabledBeforeTheFirstShow()
    {
        // Before the first show the widget stays enabled, but the pointer already follows.
        XPButton button;
        button.readProperties(keypadBag(QStringLiteral("7")));
        button.setButtonEnabled(true);
        QCOMPARE(button.cursor().shape(), Qt::BitmapCursor);
        button.setButtonEnabled(false);
        QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(button.isEnabled());
    }

    // Disabling the parent widget blocks the mouse events without going through setButtonEnabled.
    // The face image must stay exactly as it was, with no redraw in a greyed look.
    void disabledContainerKeepsTheFace()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        const QImage face = w.button->surface();
        w.widget->setEnabled(false);
        QTest::mouseClick(w.button, Qt::LeftButton, {}, Inside);
        QVERIFY(log.entries.isEmpty());
        QCOMPARE(w.button->surface(), face);
    }

    void toggleKey()
    {
        // The third keypadBag argument makes this a toggle button. Each click, by mouse or Space,
        // flips value(), and the face follows: 2 while set, 0 while clear.
        auto w = makeWindow(keypadBag(QStringLiteral(","), 0xFF0000, true));
        EventLog log(w.button);
        QTest::mouseClick(w.button, Qt::LeftButton, {}, Inside);
        QVERIFY(w.button->value());
        QCOMPARE(w.button->lastState(), quint8(2));
        QTest::keyClick(w.button, Qt::Key_Space);
        QVERIFY(!w.button->value());
        QCOMPARE(w.button->lastState(), quint8(0));
        QCOMPARE(log.count("Click"), 2);
        // Set from outside: the face follows, no Click.
        w.button->setValue(true);
        QCOMPARE(w.button->lastState(), quint8(2));
        QCOMPARE(log.count("Click"), 2);
        // The right button does not toggle.
        QTest::mouseClick(w.button, Qt::RightButton, {}, Inside);
        QVERIFY(w.button->value());
    }

    // Three moves inside give three MouseMove but only one MouseOver. Leaving is found by a timer
    // poll every HoverPollMs, not by a move event.
    void hoverStartsOnceAndEndsWithinATick()
    {
        auto w = makeWindow(keypadBag(QStringLiteral("7")));
        EventLog log(w.button);
        QTest::mouseMove(w.button, Inside);
        QTest::mouseMove(w.button, Inside + QPoint(3, 2));
        QTest::mouseMove(w.button, Inside + QPoint(5, 3));
        QVERIFY(w.button->isHovering());
        QCOMPARE(log.count("MouseOver"), 1);
        QCOMPARE(log.count("MouseMove"), 3);
        // The poll notices the pointer left, even without a move event on the button.
        QCursor::setPos(w.widget->mapToGlobal(QPoint(2, 2)));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("MOUSEOUT"), 1, 1000);
        QVERIFY(!w.button->isHovering());
        // Waits five poll periods to show that further polls with the pointer still outside raise
        // no second MOUSEOUT.
        QTest::qWait(5 * XPButton::HoverPollMs);
        QCOMPARE(log.count("MOUSEOUT"), 1);
        // Onto a cut corner counts as leaving too.
        QTest::mouseMove(w.button, Inside);
        QVERIFY(w.button->isHovering());
        // The button's (0, 0) is on a cut corner, so the poll reports leaving even though the
        // pointer is within the widget's rectangle.
        QCursor::setPos(w.button->mapToGlobal(QPoint(0, 0)));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("MOUSEOUT"), 2, 1000);
    }

    // Expected keys are lower case ("&Ok" gives "o"), and an empty string stands for no key. "&&"
    // is a literal pair, yet "&&x&&y&z" gives no key at all, unlike "&&x&y", which gives "y".
    void accessKeyRule_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("&Ok") << "&Ok"
                             << "o";
        QTest::newRow("Sa&ve") << "Sa&ve"
                               << "v";
        QTest::newRow("a&&b") << "a&&b"
                              << "";
        QTest::newRow("&&x&y") << "&&x&y"
                               << "y";
        QTest::newRow("&&x&&y&z: one pair skipped") << "&&x&&y&z"
                                                    << "";
        QTest::newRow("& alone") << "&"
                                 << "";
        QTest::newRow("trailing &") << "abc&"
                                    << "";
        QTest::newRow("&& at the end") << "ab&&"
                                       << "";
        QTest::newRow("&&& then letter") << "&&&b"
                                         << "b";
        QTest::newRow("no ampersand") << "7"
                                      << "";
        QTest::newRow("&7") << "&7"
                            << "7";
        QTest::newRow("empty") << ""
                               << "";
    }
    void accessKeyRule()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        const QChar k = controls::accessKeyOf(caption);
        // accessKeyOf returns a null QChar when there is no key; mapping that to an empty QString
        // lets it match the empty rows.
        QCOMPARE(k.isNull() ? QString() : QString(k), key);
    }

    void accessKeyClicks()
    {
        // The window must be active before Alt+letter shortcuts sent to the container reach the
        // button.
        auto w = makeWindow(keypadBag(QStringLiteral("&Ok")));
        QCOMPARE(w.button->accessKey(), QChar(QLatin1Char('o')));
        EventLog log(w.button);
        w.widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        QTest::keyClick(w.widget.get(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(log.entries, QStringList({"Click"}));
        // Qt's own rule would take "x" from "&&x&y"; the button's rule takes "y".
        w.button->setCaption(QStringLiteral("&&x&y"));
        QTest::keyClick(w.widget.get(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(log.count("Click"), 1);
        QTest::keyClick(w.widget.get(), Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(log.count("Click"), 2);
    }
};

TALLYMOOR_TEST(ButtonInputTest)
#include "tst_buttoninput.moc"
