/*
 * Checks how DevicePort writes to a serial-style device that stops taking bytes, using a
 * pseudo-terminal whose master end is never read. A large write must fail with a timeout error
 * well within seconds, and the port then refuses writes and close until it is opened again, after
 * which it works as before. A terminal hung up mid-use fails the write, and a path that does not
 * exist fails to open with an error naming it.
 */
#include "platform/portdevice.h"
#include "support/testregistry.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

// A pseudo-terminal whose far side nobody reads: it stands for a printer that takes nothing.
struct Terminal {
    Terminal()
    {
        // If any of these three calls fails, device stays empty, which the first test checks
        // before using it.
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            device = QString::fromLocal8Bit(::ptsname(master));
    }
    ~Terminal() { closeMaster(); }
    void closeMaster()
    {
        if (master >= 0)
            ::close(master);
        // Resetting to -1 makes the destructor's call harmless after a test has already hung the
        // terminal up.
        master = -1;
    }
    int master = -1;
    QString device;
};

} // namespace

class TestPortDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stalledDeviceTimesOut();
    void hungUpDeviceFails();
    void missingDevice();
};

void TestPortDevice::stalledDeviceTimesOut()
{
    Terminal t;
    QVERIFY(!t.device.isEmpty());
    platform::DevicePort port(std::chrono::milliseconds(200));
    QVERIFY(port.open(t.device));
    QElapsedTimer clock;
    clock.start();
    // A 1 MiB write (1 << 20 bytes) is more than the unread terminal buffers, so it stalls and
    // must give up after the 200 ms timeout; the 5000 ms bound shows it did not hang.
    QVERIFY(!port.write(QByteArray(1 << 20, 'x')));
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY2(port.errorString().contains(u"timed out"_s, Qt::CaseInsensitive),
             qPrintable(port.errorString()));
    // After the timeout the port stays failed: another write and close both report failure until
    // it is reopened.
    QVERIFY(!port.write("more"));
    QVERIFY(!port.close());

    // Opened again, the device is usable as before.
    QVERIFY(port.open(t.device));
    QVERIFY(port.write("\r\n"));
    QVERIFY(port.close());
}

void TestPortDevice::hungUpDeviceFails()
{
    Terminal t;
    platform::DevicePort port(std::chrono::milliseconds(200));
    QVERIFY(port.open(t.device));
    // Closing the master hangs up the far side, so the 8192-byte write must fail instead of
    // waiting.
    t.closeMaster();
    QVERIFY(!port.write(QByteArray(8192, 'x')));
}

void TestPortDevice::missingDevice()
{
    QTemporaryDir dir;
    platform::DevicePort port;
    // The temporary folder is empty, so lp0 does not exist there.
    QVERIFY(!port.open(dir.filePath(u"lp0"_s)));
    QVERIFY(port.errorString().contains(u"lp0"_s));
    QVERIFY(!port.write("x"));
}

TALLYMOOR_TEST(TestPortDevice)
#include "test_portdevice.moc"
