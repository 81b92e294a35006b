#include "app/activation.h"

#include "platform/windowowner.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace app
{

namespace
{

const char *const TrayBoxProperty = "tallymoorTrayBox";
const char *const OwnerTieName = "tallymoorOwnerTie";

// Ties a window to the window it belongs to, and tells the window manager so after each showing of
// the window: the show event comes before the toolkit maps the window (a native window that it may
// make anew then, and from which it takes away an owner it does not tell itself).
class OwnerTie final : public QObject
{
public:
    explicit OwnerTie(QWidget &window) : QObject(&window), m_window(window)
    {
        setObjectName(QLatin1String(OwnerTieName));
        window.installEventFilter(this);
    }

    QWidget *owner() const { return m_owner; }
    void setOwner(QWidget *owner)
    {
        m_owner = owner;
        if (m_window.isVisible())
            tellWhenMapped();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show)
            tellWhenMapped();
        return false;
    }

private:
    void tellWhenMapped()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_owner && m_window.isVisible())
                    platform::tellOwner(m_window, *m_owner);
            },
            Qt::QueuedConnection);
    }

    QWidget &m_window;
    QPointer<QWidget> m_owner;
};

OwnerTie *tieOf(const QWidget &window)
{
    return static_cast<OwnerTie *>(
        window.findChild<QObject *>(QLatin1String(OwnerTieName), Qt::FindDirectChildrenOnly));
}

// How many windows lead from `window` to one that belongs to no other.
int belongingDepth(const QWidget *window)
{
    int depth = 0;
    for (const QWidget *w = ownerOf(*window); w && depth < 16; w = ownerOf(*w))
        ++depth;
    return depth;
}

bool openedBy(const QWidget *candidate, const QWidget *window)
{
    for (const QWidget *w = candidate; w; w = w->parentWidget())
        if (w == window)
            return true;
    const QWindow *handle = window->windowHandle();
    if (!handle)
        return false;
    for (const QWindow *w = candidate->windowHandle(); w; w = w->transientParent())
        if (w == handle)
            return true;
    return false;
}

} // namespace

bool isOwnWindowOf(const QWidget *candidate, const QWidget *window)
{
    return candidate && window && candidate != window && !isTrayBox(candidate) && openedBy(candidate, window);
}

bool ownWindowShown(const QWidget *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [window](const QWidget *w) { return w->isVisible() && isOwnWindowOf(w, window); });
}

void setOwner(QWidget &window, QWidget *owner)
{
    QWidget *top = owner ? owner->window() : nullptr;
    if (top == &window)
        top = nullptr;
    OwnerTie *tie = tieOf(window);
    if (!tie && !top)
        return;
    if (!tie)
        tie = new OwnerTie(window);
    tie->setOwner(top);
}

QWidget *ownerOf(const QWidget &window)
{
    const OwnerTie *tie = tieOf(window);
    return tie ? tie->owner() : nullptr;
}

void setOpener(QWidget &window, QWidget *opener)
{
    if (!opener)
        return;
    QWidget *top = opener->window();
    if (top == &window)
        return;
    setOwner(window, top);
    // A window with a parent has the parent's window as its transient parent already.
    if (!top->windowHandle() || window.parentWidget())
        return;
    window.winId();
    window.windowHandle()->setTransientParent(top->windowHandle());
}

bool lostToAnotherProgramWindow(const QWidget *window)
{
    const QWidget *active = QApplication::activeWindow();
    return window && active && active != window && !isOwnWindowOf(active, window) && !ownWindowShown(window);
}

WindowActivation::WindowActivation(QWidget &window, std::function<void()> activate,
                                   std::function<void()> deactivate)
    : QObject(&window), m_window(window), m_activate(std::move(activate)), m_deactivate(std::move(deactivate))
{
}

void WindowActivation::windowEvent(QEvent::Type type)
{
    if (type == QEvent::WindowActivate) {
        if (!std::exchange(m_ownUp, false)) {
            m_away = false;
            m_activate();
        }
        return;
    }
    if (type != QEvent::WindowDeactivate)
        return;
    if (isOwnWindowOf(QApplication::activeWindow(), &m_window)) {
        m_ownUp = true;
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &WindowActivation::activeWindowChanged,
                Qt::UniqueConnection);
        return;
    }
    leaveFor(QApplication::activeWindow());
}

void WindowActivation::leaveFor(const QWidget *active)
{
    m_cameFrom = active ? ActivatedFrom::ProgramWindow : ActivatedFrom::OtherApplication;
    m_away = true;
    // Gone to another application and on to a window of the program, the activation comes back
    // from the program.
    if (!active)
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &WindowActivation::activeWindowChanged,
                Qt::UniqueConnection);
    m_deactivate();
}

// While one of the window's own holds the activation: the activation moving on to another of
// them, or on its way back to the window from one that closed (no window active for a moment),
// keeps the window where it was; going anywhere else leaves it.
void WindowActivation::activeWindowChanged()
{
    const QWidget *active = QApplication::activeWindow();
    if (m_away && active && active != &m_window)
        m_cameFrom = ActivatedFrom::ProgramWindow;
    if (!m_ownUp)
        return;
    if (active == &m_window || isOwnWindowOf(active, &m_window))
        return;
    if (!active && !ownWindowShown(&m_window))
        return;
    m_ownUp = false;
    leaveFor(active);
}

QEvent::Type comingUpEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void bringUp(QWidget &window)
{
    QList<QWidget *> waitedFor;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != &window && w->isVisible() && w->isModal()) {
            QEvent comingUp(comingUpEvent());
            QCoreApplication::sendEvent(w, &comingUp);
            if (comingUp.isAccepted())
                waitedFor.append(w);
        }
    }
    window.showNormal();
    window.raise();
    // Each in front of the window it belongs to, minimised or not (a window manager may offer to
    // minimise any window, and one that does not minimise the owner with it leaves the owner
    // waiting on a window out of sight).
    std::stable_sort(waitedFor.begin(), waitedFor.end(), [](const QWidget *a, const QWidget *b) {
        return belongingDepth(a) < belongingDepth(b);
    });
    for (QWidget *w : std::as_const(waitedFor)) {
        w->showNormal();
        w->raise();
    }
    QWidget *active = QApplication::activeModalWidget();
    if (!waitedFor.contains(active))
        active = waitedFor.isEmpty() ? &window : waitedFor.constLast();
    active->activateWindow();
}

void markTrayBox(QWidget &box)
{
    box.setProperty(TrayBoxProperty, true);
}

bool isTrayBox(const QWidget *window)
{
    return window && window->property(TrayBoxProperty).toBool();
}

} // namespace app
