#pragma once
// The pointer's presses on windows that a modal window blocks, read as the X server sends them.
// The toolkit drops every press on a window while an application-modal window is up; a window that
// must answer whatever is modal (the notification area's icon, whose clicks are the desktop's
// notifications rather than input to a window) hears its presses here instead. Presses that the
// toolkit delivers itself are left to it. Elsewhere (Wayland, offscreen) nothing is reported.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWidget>

namespace platform
{

class BlockedClicks final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit BlockedClicks(QObject *parent = nullptr);
    ~BlockedClicks() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    // A press on `window` that the toolkit would drop, once for each press; `window` decides whether
    // to answer it.
    void pressed(QWidget *window, Qt::MouseButton button);
};

// Whether an application-modal window other than `window` is up, which keeps the toolkit's input
// from `window`.
bool blockedByModalWindow(const QWidget &window);

} // namespace platform
