#pragma once
// The frame that the window manager draws round a top-level window (title bar and borders), in
// pixels, as the desktop tells it (_NET_FRAME_EXTENTS). A window's outer size is its own size plus
// this frame; without a window manager there is no frame. The X11 desktop tells the frame before
// a window shows; elsewhere the toolkit knows it once the window has its native window.
#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>

#include <optional>

class QScreen;
class QWidget;

namespace platform
{

// The flags of a window of `kind` (a window or a dialog, on top or not) with a fixed dialog frame:
// a title bar with the close button alone. Given a fixed size as well (least = largest), it tells
// the window manager to offer neither minimising, maximising nor resizing; the toolkit tells it
// again each time it makes the native window, before mapping it. (Some managers, openbox among
// them, draw a minimise button on every window whatever it asks.)
constexpr Qt::WindowFlags fixedDialogFrame(Qt::WindowFlags kind)
{
    return kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// The frame round `window` as far as the window manager has told it: once the manager manages the
// window, the frame it draws; before, the frame it told in this run for a window of its kind (a
// dialog or not, of a fixed size or not). No window manager: no frame (empty margins). Nothing:
// not told yet.
std::optional<QMargins> toldFrame(const QWidget &window);

// The told frame to place `window` by now: nothing while the window manager is about to map the
// window (its native window shown, not managed yet), until the manager manages it.
std::optional<QMargins> frameToPlaceBy(const QWidget &window);

// The told frame round `window`; when there is none yet, asks the window manager for the frame it
// will draw (_NET_REQUEST_FRAME_EXTENTS, about a bare window of the same kind) and returns nothing
// at once: the window's thread never waits for the manager. Its answer comes to the window's
// FrameExtentsWatch, before or after the window is mapped, and toldFrame gives it from then on.
std::optional<QMargins> askFrameExtents(QWidget &window);

// The native window that `window` has now (0: none yet). The platform may make it again (a switch
// of stay-on-top does): everything tied to it asks here, never the id the widget was given first.
unsigned long nativeWindow(const QWidget &window);

// The frame that the window manager draws round `window` while it manages it; nothing before the
// window is mapped or once it is withdrawn (hidden, or its native window made again).
std::optional<QMargins> drawnFrame(const QWidget &window);

// The last frame that a window manager told in this run, for a window that has not been asked yet.
std::optional<QMargins> lastFrameExtents();

// Keeps the geometry that the program last asked for `window` as the window's own until the window
// manager has handled that request: a busy manager's late answers to earlier moves and resizes are
// never taken for the window's geometry (and never sent back to the manager with the program's next
// move or resize). Once the manager has caught up, the window takes the geometry it really has.
// For a window that the program places or sizes while it is shown; asking again changes nothing.
void holdOwnGeometry(QWidget &window);

// Moves `window` so that the top-left corner of its outer frame (`frame` round it) is at `corner`.
void moveFrameTo(QWidget &window, QPoint corner, const QMargins &frame);

// Places `window` so that its outer frame (title bar and borders included) is in the middle of the
// screen's available area (the primary screen when `screen` is null), with the frame known now,
// and once more when the window manager tells a frame it did not know. A window whose frame would
// not fit gives up the difference where its least size lets it; one still too large keeps its
// title bar on the screen.
void centreOnScreen(QWidget &window, const QScreen *screen = nullptr);

// Tells when the window manager answers a question about the frame of `window` (askFrameExtents),
// gives it another frame (another theme, the frame of a window just mapped by a manager that does
// not answer before, or of its native window made again), or starts managing it (whose frame
// counts only from then on).
class FrameExtentsWatch final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit FrameExtentsWatch(QWidget &window);
    ~FrameExtentsWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    const QWidget &window() const { return m_window; }

Q_SIGNALS:
    void changed();

private:
    QWidget &m_window;
    unsigned m_atom = 0;
    unsigned m_stateAtom = 0;
};

} // namespace platform
