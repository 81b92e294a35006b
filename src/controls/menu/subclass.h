#pragma once
// Event subscriptions on the program's own objects. A client subscribes to one event type of one
// object at a time; the service then filters that object's events and hands the subscribed ones
// to the clients, running the object's own handling (its event()) before them, after them or not
// at all, as the first-subscribed client answers. The last unsubscription, or the object's
// destruction, takes the filter away again.
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

namespace controls
{

// A reported failure: the number as raised, its short code, source and description.
struct WindowProcError {
    int code = 0; // 13081 to 13084
    quint32 number = 0;
    QString source;
    QString description;
};

class ISubclass
{
public:
    enum Response { NoOriginal = 0, OriginalAfter = 1, OriginalBefore = 2 };
    virtual ~ISubclass();
    // When the object's own handling runs for the event being dispatched (see CurrentMessage).
    virtual int MsgResponse() = 0;
    // Handles one subscribed event; the value becomes the dispatch result.
    virtual bool WindowProc(QObject *object, QEvent *event) = 0;
};

class MSubclass final : public QObject
{
    Q_OBJECT
public:
    // The program's one service.
    static MSubclass &instance();
    MSubclass() = default;
    ~MSubclass() override;

    std::optional<WindowProcError> SubscribeMessage(ISubclass *client, QObject *object, QEvent::Type type);
    void UnsubscribeMessage(ISubclass *client, QObject *object, QEvent::Type type);
    QEvent::Type CurrentMessage() const { return m_dispatched; }
    // The object's own handling without the service; false when the object is not filtered.
    bool CallOriginalWindowProc(QObject *object, QEvent *event);

    bool isSubclassed(const QObject *object) const { return m_objects.contains(object); }
    int subscriptionCount(const QObject *object) const;
    int clientCount(const QObject *object, QEvent::Type type) const;
    // Drops every subscription of the client (called when a client goes away).
    void forgetClient(ISubclass *client);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ObjectEntry {
        QPointer<QObject> object;
        int subscriptions = 0;
        QHash<int, std::vector<ISubclass *>> clients; // in subscription order
        QMetaObject::Connection destroyed;
    };
    void restore(const QObject *object);
    static WindowProcError error(int code);

    QHash<const QObject *, ObjectEntry> m_objects;
    QEvent::Type m_dispatched = QEvent::None;
};

} // namespace controls
