/*
 * A process-wide service lets clients intercept chosen event types of chosen objects by installing
 * itself as an event filter on each subscribed object. Each object gets one table entry that holds
 * a guarded pointer, a count of subscriptions, a client list per event type and a link to its
 * destroyed signal. When a subscribed event arrives, the clients run from the last subscribed to
 * the first. The first-subscribed client's MsgResponse decides whether the object's own event()
 * runs before it, after it or not at all, and the event is then consumed. The filter and the entry
 * go away on the last unsubscription, on the object's destruction or when the service itself is
 * destroyed.
 */
#include "controls/menu/subclass.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace controls
{

ISubclass::~ISubclass()
{
    // Every subscription this client holds is dropped before it goes away, so later dispatches
    // cannot reach the destroyed client.
    MSubclass::instance().forgetClient(this);
}

MSubclass &MSubclass::instance()
{
    // A function-local static is built on the first call and destroyed at program exit, and its
    // destructor then takes the filter off every object still subscribed.
    static MSubclass service;
    return service;
}

MSubclass::~MSubclass()
{
    // The keys are copied first because restore erases entries from m_objects while the loop runs.
    const auto objects = m_objects.keys();
    for (const QObject *object : objects)
        restore(object);
}

WindowProcError MSubclass::error(int code)
{
    static const char *const descriptions[] = {"Can't subclass window",
                                               "Message already handled by another class", "Invalid window",
                                               "Can't modify external window"};
    WindowProcError e;
    e.code = code;
    // The code gets the high bits 0x80040000 ORed in. For example, 13081 is 0x3319, which gives
    // 0x80043319.
    e.number = quint32(code) | 0x80040000u;
    e.source =
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".WindowProc");
    // The code must lie between 13081 and 13084, and subtracting 13081 gives its index into
    // descriptions. For example, 13083 gives index 2, "Invalid window".
    e.description = QString::fromLatin1(descriptions[code - 13081]);
    return e;
}

std::optional<WindowProcError> MSubclass::SubscribeMessage(ISubclass *client, QObject *object,
                                                           QEvent::Type type)
{
    // The checks run in this order: a null object, then an object owned by another thread, then a
    // missing client or the service subscribing to itself. The first check that fails decides the
    // code.
    if (!object)
        return error(13083);
    if (object->thread() != QThread::currentThread())
        return error(13084);
    if (!client || object == this)
        return error(13081);
    auto it = m_objects.find(object);
    if (it != m_objects.end()) {
        if (it->object.isNull())
            return error(13083); // being destroyed
        const auto &list = it->clients.value(int(type));
        // The same client may hold only one subscription per object and type; a second attempt
        // gets 13082 and changes nothing.
        if (std::find(list.begin(), list.end(), client) != list.end())
            return error(13082);
    } else {
        ObjectEntry entry;
        entry.object = object;
        // The entry is keyed by the raw pointer, so destruction must remove it; otherwise a new
        // object allocated at the same address would inherit the old entry.
        entry.destroyed = connect(object, &QObject::destroyed, this, [this, object] { restore(object); });
        it = m_objects.insert(object, entry);
        // The filter is installed once per object, on its first subscription, whatever the event
        // type.
        object->installEventFilter(this);
    }
    it->clients[int(type)].push_back(client);
    // This counts every (client, type) pair across all types. It is what UnsubscribeMessage counts
    // down to zero.
    ++it->subscriptions;
    return std::nullopt;
}

// An unknown object, type or client is ignored silently. Removing an empty list keeps
// clients.keys() limited to types that still have clients.
void MSubclass::UnsubscribeMessage(ISubclass *client, QObject *object, QEvent::Type type)
{
    auto it = m_objects.find(object);
    if (it == m_objects.end())
        return;
    auto cit = it->clients.find(int(type));
    if (cit == it->clients.end())
        return;
    auto pos = std::find(cit->begin(), cit->end(), client);
    if (pos == cit->end())
        return;
    cit->erase(pos);
    if (cit->empty())
        it->clients.erase(cit);
    // On the last subscription of any type, restore takes the filter off and drops the entry.
    if (--it->subscriptions == 0)
        restore(object);
}

void MSubclass::forgetClient(ISubclass *client)
{
    const auto objects = m_objects.keys();
    for (const QObject *object : objects) {
        // The object is looked up again because an unsubscription during this loop may already
        // have erased its entry through restore.
        auto it = m_objects.find(object);
        if (it == m_objects.end())
            continue;
        const auto types = it->clients.keys();
        for (int type : types)
            UnsubscribeMessage(client, const_cast<QObject *>(object), QEvent::Type(type));
    }
}

void MSubclass::restore(const QObject *object)
{
    auto it = m_objects.find(object);
    if (it == m_objects.end())
        return;
    // Disconnecting first keeps the destroyed signal from calling restore a second time for an
    // entry that is already gone. The filter is removed only while the object still exists.
    disconnect(it->destroyed);
    if (QObject *live = it->object.data())
        live->removeEventFilter(this);
    m_objects.erase(it);
}

int MSubclass::subscriptionCount(const QObject *object) const
{
    const auto it = m_objects.constFind(object);
    return it == m_objects.cend() ? 0 : it->subscriptions;
}

int MSubclass::clientCount(const QObject *object, QEvent::Type type) const
{
    const auto it = m_objects.constFind(object);
    return it == m_objects.cend() ? 0 : int(it->clients.value(int(type)).size());
}

bool MSubclass::CallOriginalWindowProc(QObject *object, QEvent *event)
{
    if (!object || !m_objects.contains(object))
        return false;
    // Calling event() directly skips every event filter, so the service does not see the event
    // again here.
    return object->event(event);
}

bool MSubclass::eventFilter(QObject *watched, QEvent *event)
{
    auto it = m_objects.find(watched);
    if (it == m_objects.end())
        return false;
    // A copy: clients may subscribe or unsubscribe while they handle the event.
    const std::vector<ISubclass *> clients = it->clients.value(int(event->type()));
    if (clients.empty())
        return false; // the object's own handling runs as usual
    QPointer<QObject> guard(watched);
    bool result = false;
    bool originalCalled = false;
    ISubclass *last = nullptr;
    // The loop runs the last-subscribed client first and the first-subscribed client (i == 0)
    // last.
    for (size_t i = clients.size(); i-- > 0;) {
        ISubclass *client = clients[i];
        // A client that unsubscribed during this dispatch is skipped.
        const auto now = m_objects.constFind(watched);
        if (now == m_objects.cend()) {
            // When the entry has vanished, because a client's handling dropped every subscription
            // or the object was destroyed, no remaining client is called.
            break;
        }
        const auto &current = now->clients.value(int(event->type()));
        if (std::find(current.begin(), current.end(), client) == current.end())
            continue;
        // This is set before each client so that CurrentMessage reports this event's type during
        // MsgResponse and WindowProc, even after a nested dispatch has changed it.
        m_dispatched = event->type();
        // Only the client at index 0 can ask for the original first, and only while the object is
        // still alive. For example, if A then B subscribed, B runs, then the object's event(),
        // then A.
        if (i == 0 && !originalCalled && client->MsgResponse() == ISubclass::OriginalBefore && guard) {
            result = watched->event(event);
            originalCalled = true;
        }
        result = client->WindowProc(watched, event);
        last = client;
    }
    // If the last client called answers OriginalAfter and the original has not run yet, event()
    // runs once at the end. With NoOriginal the object's own handling never runs.
    if (last && guard && !originalCalled) {
        m_dispatched = event->type();
        if (last->MsgResponse() == ISubclass::OriginalAfter)
            result = watched->event(event);
    }
    Q_UNUSED(result);
    // The object's own handling has run (or was refused) here: Qt must not run it again.
    return true;
}

} // namespace controls
