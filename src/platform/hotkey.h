#pragma once
// The window's system hot key Ctrl+Shift+C: a key grab on the X11 root window, so that the key
// pressed in any program activates the calculator. Elsewhere (Wayland, offscreen) nothing is
// grabbed and registered() stays false.
#include <QAbstractNativeEventFilter>
#include <QObject>

namespace platform
{

class GlobalHotKey final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit GlobalHotKey(QObject *parent = nullptr);
    ~GlobalHotKey() override;

    // Grabs Ctrl+Shift+C; true when the X server accepted the grab (another program may hold it).
    bool registerCtrlShiftC();
    void unregister();
    bool registered() const { return m_keycode != 0; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    void activated();

private:
    unsigned m_keycode = 0;
};

} // namespace platform
