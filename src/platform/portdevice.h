#pragma once
// A printer port opened as an output file: raw bytes to a parallel or serial device. A device
// that stops taking bytes for longer than the stall limit counts as not responding.
#include <QByteArrayView>
#include <QString>
#include <chrono>

namespace platform
{

class PortDevice
{
public:
    virtual ~PortDevice() = default;
    virtual bool open(const QString &devicePath) = 0;
    // Every byte or false; after a failure the device stays failed until it is opened again.
    virtual bool write(QByteArrayView bytes) = 0;
    virtual bool close() = 0;
    virtual QString errorString() const = 0;
};

class DevicePort final : public PortDevice
{
public:
    explicit DevicePort(std::chrono::milliseconds stallLimit = std::chrono::seconds(15));
    ~DevicePort() override;
    DevicePort(const DevicePort &) = delete;
    DevicePort &operator=(const DevicePort &) = delete;

    bool open(const QString &devicePath) override;
    bool write(QByteArrayView bytes) override;
    bool close() override;
    QString errorString() const override { return m_error; }

private:
    bool fail(const QString &what, int error);

    std::chrono::milliseconds m_stallLimit;
    int m_fd = -1;
    QString m_error;
};

} // namespace platform
