#include "app/windowfilter.h"

#include "app/focussteps.h"
#include <QChildEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace app
{

namespace
{

// Keeps a window's filters on each widget that is polished into it.
class WindowFilters final : public QObject
{
public:
    explicit WindowFilters(QWidget &window) : QObject(&window), m_window(window)
    {
        setObjectName(objectNameOfFilters());
        watch(window);
    }

    static QString objectNameOfFilters() { return QStringLiteral("tallymoor-window-filters"); }

    static WindowFilters *of(const QWidget &window)
    {
        return window.findChild<WindowFilters *>(objectNameOfFilters(), Qt::FindDirectChildrenOnly);
    }

    void add(QObject &filter)
    {
        m_filters.removeAll(&filter);
        m_filters.append(&filter);
        watch(m_window);
    }

    // True when no filter is left.
    bool remove(QObject &filter)
    {
        m_filters.removeAll(&filter);
        m_window.removeEventFilter(&filter);
        for (QWidget *w : m_window.findChildren<QWidget *>())
            w->removeEventFilter(&filter);
        m_filters.removeIf([](const QPointer<QObject> &f) { return f.isNull(); });
        return m_filters.isEmpty();
    }

    void unwatch()
    {
        m_window.removeEventFilter(this);
        for (QWidget *w : m_window.findChildren<QWidget *>())
            w->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (dropsWindowEvent(m_window, watched, *event))
            return true;
        if (event->type() == QEvent::ChildPolished) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child && child->isWidgetType())
                watch(*static_cast<QWidget *>(child));
        }
        return false;
    }

private:
    // The filters on `widget` and the widgets inside it, in the order they were added (installing
    // one again moves it to the front, so the order holds on widgets that had some of them), and
    // this one in front of them: what no handler of the window may see stops here.
    void watch(QWidget &widget)
    {
        if (&widget != &m_window && widget.isWindow())
            return;
        for (const QPointer<QObject> &filter : std::as_const(m_filters))
            if (filter)
                widget.installEventFilter(filter);
        widget.installEventFilter(this);
        for (QObject *child : widget.children())
            if (child->isWidgetType())
                watch(*static_cast<QWidget *>(child));
    }

    QWidget &m_window;
    QList<QPointer<QObject>> m_filters;
};

} // namespace

void installWindowFilter(QWidget &window, QObject &filter)
{
    WindowFilters *filters = WindowFilters::of(window);
    if (!filters)
        filters = new WindowFilters(window);
    filters->add(filter);
}

void removeWindowFilter(QWidget &window, QObject &filter)
{
    WindowFilters *filters = WindowFilters::of(window);
    if (!filters)
        return;
    if (filters->remove(filter)) {
        filters->unwatch();
        delete filters;
    }
}

} // namespace app
