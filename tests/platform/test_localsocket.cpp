/*
 * Runs one full exchange over the platform local socket pair. A client cannot connect until a
 * server listens at the path. The socket file must then carry owner read/write bits only. A line
 * written by the client reaches the accepted peer, and the client still gets the peer's answer
 * after the peer closes. Closing the server removes the socket file.
 */
#include "platform/localsocket.h"
#include "support/testregistry.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestLocalSocket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A line answered and the connection closed at once: the waiting end still reads the line.
    void answerThenEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.socket"));
        platform::LocalSocket client;
        // Nothing listens at the path yet, so the connection fails.
        QVERIFY(!client.connectToServer(path));

        platform::LocalServer server;
        QVERIFY(server.listen(path));
        // Masking out the owner read/write bits leaves nothing only when no group, other or
        // execute bit is set.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        QVERIFY(client.connectToServer(path));
        QVERIFY(client.write("max12:00:00\n"));
        QSignalSpy connected(&server, &platform::LocalServer::newConnection);
        QVERIFY(connected.wait());
        platform::LocalSocket *peer = server.nextPendingConnection();
        QVERIFY(peer);
        QTRY_VERIFY(peer->canReadLine());
        QCOMPARE(peer->readLine(256), QByteArray("max12:00:00\n"));
        QVERIFY(peer->write("ok\n"));
        peer->close();

        QVERIFY(client.waitForReadyRead(2000));
        QVERIFY(client.canReadLine());
        QCOMPARE(client.readLine(16), QByteArray("ok\n"));
        // This second wait times out because the peer has closed.
        QVERIFY(!client.waitForReadyRead(2000));
        QVERIFY(!client.isConnected());

        server.close();
        QVERIFY(!QFileInfo::exists(path));
    }
};

TALLYMOOR_TEST(TestLocalSocket)
#include "test_localsocket.moc"
