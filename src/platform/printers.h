#pragma once
// The installed printers: each one's device name and location, and the system default's name.
// The location (empty when the print system has none) stands where a port would.
#include <QList>
#include <QString>

namespace platform
{

struct InstalledPrinter {
    QString deviceName;
    QString location;
    bool operator==(const InstalledPrinter &) const = default;
};

class PrinterList
{
public:
    virtual ~PrinterList() = default;
    // The installed printers in the print system's order; empty when there is none or no print
    // system answers.
    virtual QList<InstalledPrinter> printers() const = 0;
    // The system default printer's device name; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
};

// The printers that the print system (CUPS) knows, asked at each call.
class SystemPrinterList final : public PrinterList
{
public:
    QList<InstalledPrinter> printers() const override;
    QString defaultPrinterName() const override;
};

} // namespace platform
