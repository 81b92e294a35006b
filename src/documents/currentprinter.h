#pragma once
// The cheque and promissory note windows: their printer choice and printing. This header holds
// the program's current printer: one for the run, shared by those windows and the rule of three,
// starting as "follow the system default". The tape prints on the system default printer.
#include "platform/documentprinter.h"
#include "platform/printers.h"
#include "platform/printjobs.h"
#include "platform/settings.h"

#include <QString>
#include <mutex>

namespace documents
{

// The setting that names the documents' printer; empty: the system default printer.
inline const QString ImpDispoSection = QStringLiteral("Configura");
inline const QString ImpDispoKey = QStringLiteral("ImpDispo");
QString storedPrinterName(const platform::SettingsStore &settings);

// The print jobs choose it and print on it on the print thread.
class CurrentPrinter
{
public:
    explicit CurrentPrinter(const platform::PrinterList &printers) : m_printers(printers) {}

    // A non-empty name makes the first installed printer whose device name equals it exactly
    // current, and changes nothing when none does; the empty name follows the system default.
    void choose(const QString &deviceName);
    // The same, with the stored ImpDispo.
    void chooseStored(const platform::SettingsStore &settings) { choose(storedPrinterName(settings)); }

    bool followsDefault() const { return deviceName().isEmpty(); }
    QString deviceName() const; // empty while it follows the default
    platform::PrintTarget target() const;

private:
    const platform::PrinterList &m_printers;
    mutable std::mutex m_mutex;
    QString m_deviceName;
};

// What the document windows print with, for the whole run.
struct DocumentPrinting {
    const platform::PrinterList &printers;
    platform::DocumentPrinter &printer;
    CurrentPrinter &current;
    // Where their jobs and printer queries run.
    platform::PrintJobs &jobs;

    // One job of the page on the current printer.
    platform::PrintStatus printOnCurrent(const platform::Page &page) const
    {
        return printer.print(current.target(), page);
    }
};

} // namespace documents
