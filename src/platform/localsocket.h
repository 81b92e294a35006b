#pragma once
// Stream sockets in the file system (Unix domain) for the short lines that copies of the program
// exchange: a listening end that watches for connections on the event loop, and connections that
// are read either as their bytes arrive (readyRead) or by waiting for them.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace platform
{

class LocalSocket : public QObject
{
    Q_OBJECT
public:
    explicit LocalSocket(QObject *parent = nullptr);
    ~LocalSocket() override;

    // Connects to a listening socket; false at once when nothing listens there (or its queue is full).
    bool connectToServer(const QString &path);
    bool isConnected() const { return m_fd >= 0; }

    // Sends the bytes; waits at most a second for room in the socket. False when they did not all go.
    bool write(const QByteArray &bytes);
    // Waits for more bytes (-1: without a time limit); false at the time limit or when the other
    // end closed the connection.
    bool waitForReadyRead(int msecs);

    qsizetype bytesAvailable() const { return m_buffer.size(); }
    bool canReadLine() const { return m_buffer.contains('\n'); }
    // Up to and with the next line end, at most `maxSize` bytes.
    QByteArray readLine(qsizetype maxSize);
    QByteArray readAll();
    // Arriving bytes are taken up to this many in the buffer; further ones wait in the socket.
    void setReadBufferSize(qsizetype size);

    // Closes the connection; the other end sees its end.
    void close();

Q_SIGNALS:
    void readyRead();
    // The other end closed the connection (or it failed).
    void disconnected();

private:
    friend class LocalServer;
    void adopt(int fd);
    // Takes what the socket holds into the buffer, within its size; false when the connection ended.
    bool receive();
    void onReadable();
    void lost();

    int m_fd = -1;
    QByteArray m_buffer;
    qsizetype m_bufferLimit = 0;
    QSocketNotifier *m_notifier = nullptr;
};

class LocalServer : public QObject
{
    Q_OBJECT
public:
    explicit LocalServer(QObject *parent = nullptr);
    ~LocalServer() override;

    // Listens at `path`, readable and writable by the owner only. The path must not exist.
    bool listen(const QString &path);
    bool isListening() const { return m_fd >= 0; }
    // Stops listening and removes the socket file.
    void close();
    // Removes a socket file left at `path`.
    static void removeServer(const QString &path);

    // The next connection taken, owned by the server until deleted; null when none waits.
    LocalSocket *nextPendingConnection();

Q_SIGNALS:
    void newConnection();

private:
    void onReadable();

    int m_fd = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
    QList<LocalSocket *> m_pending;
};

} // namespace platform
