// The global hot key: nothing is grabbed without X11; on an X server (Xvfb) Ctrl+Shift+C is grabbed,
// the grab's key presses activate the calculator and other key presses pass on.
#include "platform/hotkey.h"
#include "support/testregistry.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

// Each test builds its own GlobalHotKey, and on X11 the grab is released before the test ends, so
// one data row's grab is not left in place for the next.
class TestHotKey : public QObject
{
    Q_OBJECT

    static bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

private Q_SLOTS:
    void nothingWithoutX11()
    {
        // Qt names its X11 backend "xcb"; on any other platform registration is expected to fail
        // and leave registered() false.
        if (onX11())
            QSKIP("runs without an X server");
        platform::GlobalHotKey hotKey;
        QVERIFY(!hotKey.registerCtrlShiftC());
        QVERIFY(!hotKey.registered());
    }

    void grabbedKeyActivates_data()
    {
        QTest::addColumn<quint16>("state");
        QTest::addColumn<bool>("activates");
        QTest::newRow("Ctrl+Shift") << quint16(ControlMask | ShiftMask) << true;
        // Mod2Mask usually carries NumLock on X; the row expects that bit to be ignored, so
        // Ctrl+Shift+C still activates.
        QTest::newRow("Ctrl+Shift with NumLock") << quint16(ControlMask | ShiftMask | Mod2Mask) << true;
        QTest::newRow("Ctrl alone") << quint16(ControlMask) << false;
        QTest::newRow("no modifier") << quint16(0) << false;
    }
    void grabbedKeyActivates()
    {
        if (!onX11())
            QSKIP("needs an X server");
        QFETCH(quint16, state);
        QFETCH(bool, activates);
        platform::GlobalHotKey hotKey;
        QVERIFY(hotKey.registerCtrlShiftC());
        QVERIFY(hotKey.registered());
        Display *display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
        // A hand-built key press is given straight to the filter, so no real key has to be typed
        // on the server; its keycode is the display's mapping for the C keysym.
        xcb_key_press_event_t press{};
        press.response_type = XCB_KEY_PRESS;
        press.detail = xcb_keycode_t(XKeysymToKeycode(display, XK_c));
        press.state = state;
        QSignalSpy spy(&hotKey, &platform::GlobalHotKey::activated);
        qintptr result = 0;
        // The filter returns true only when it consumes the press as the hot key, and only then is
        // activated emitted, once; other presses return false and pass on.
        QCOMPARE(hotKey.nativeEventFilter("xcb_generic_event_t", &press, &result), activates);
        QCOMPARE(spy.count(), activates ? 1 : 0);
        hotKey.unregister();
        QVERIFY(!hotKey.registered());
        // Once unregistered, the same press that matched before is no longer taken.
        QVERIFY(!hotKey.nativeEventFilter("xcb_generic_event_t", &press, &result));
    }
};

TALLYMOOR_TEST(TestHotKey)
#include "test_hotkey.moc"
