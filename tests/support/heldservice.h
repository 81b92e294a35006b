#pragma once
// A service's stand-in on a test's private bus (support/privatebus.h) that can keep its answers.
// Its calls arrive on a thread of its own, as in another process, so that they are seen even while
// the window's thread is busy; the methods it is told to hold are answered only when the test
// releases them. Tests that include it link Qt's D-Bus module.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>

namespace tmtest
{

class HeldService final : public QDBusVirtualObject
{
public:
    using Answer = std::function<QDBusMessage(const QDBusMessage &call)>;

    // Serves `path` under the well-known `name` on the bus at `address`; error() says why not.
    HeldService(const QString &address, const QString &name, const QString &path, Answer answer)
        : m_answer(std::move(answer)), m_path(path),
          m_connection(QDBusConnection::connectToBus(address, name + QLatin1Char(' ') + address))
    {
        moveToThread(&m_thread);
        m_thread.start();
        if (!m_connection.registerVirtualObject(path, this) || !m_connection.registerService(name))
            m_error = m_connection.lastError().message();
    }
    ~HeldService() override
    {
        m_connection.unregisterObject(m_path);
        QDBusConnection::disconnectFromBus(m_connection.name());
        m_thread.quit();
        m_thread.wait();
    }

    QString error() const { return m_error; }

    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << message.member();
        message.setDelayedReply(true);
        if (m_holding.contains(message.member()))
            m_held << message;
        else
            connection.send(m_answer(message));
        return true;
    }

    // The methods whose calls are kept from now on.
    void hold(const QStringList &members)
    {
        QMutexLocker lock(&m_mutex);
        m_holding = members;
    }
    int calls(const QString &member) const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_calls.count(member));
    }
    int held() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_held.size());
    }
    // Answers every call kept.
    void release()
    {
        QMutexLocker lock(&m_mutex);
        for (const QDBusMessage &call : std::as_const(m_held))
            m_connection.send(m_answer(call));
        m_held.clear();
    }

private:
    Answer m_answer;
    QString m_path;
    QThread m_thread;
    QDBusConnection m_connection;
    QString m_error;
    mutable QMutex m_mutex;
    QStringList m_holding;
    QStringList m_calls;
    QList<QDBusMessage> m_held;
};

} // namespace tmtest
