#include "app/activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace app
{

namespace
{

const char *const TrayBoxProperty = "tallymoorTrayBox";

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

void setOpener(QWidget &window, QWidget *opener)
{
    if (!opener)
        return;
    QWidget *top = opener->window();
    if (top == &window || !top->windowHandle() || window.parentWidget())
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
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != &window && w->isVisible() && w->isModal()) {
            QEvent comingUp(comingUpEvent());
            QCoreApplication::sendEvent(w, &comingUp);
        }
    }
    window.showNormal();
    window.raise();
    window.activateWindow();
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
