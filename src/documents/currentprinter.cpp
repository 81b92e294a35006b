/*
 * The current printer's device name is stored under a mutex, because the print thread calls choose
 * and target while the window thread reads the name. choose accepts only names of installed
 * printers, and target turns an empty name into the system default.
 */
#include "documents/currentprinter.h"

namespace documents
{

QString storedPrinterName(const platform::SettingsStore &settings)
{
    return settings.get(ImpDispoSection, ImpDispoKey, QString());
}

void CurrentPrinter::choose(const QString &deviceName)
{
    if (deviceName.isEmpty()) {
        const std::lock_guard lock(m_mutex);
        m_deviceName.clear();
        return;
    }
    // A name that matches no installed printer leaves the previous choice unchanged. The lock is
    // taken only for the assignment.
    for (const platform::InstalledPrinter &printer : m_printers.printers()) {
        if (printer.deviceName == deviceName) {
            const std::lock_guard lock(m_mutex);
            m_deviceName = printer.deviceName;
            return;
        }
    }
}

QString CurrentPrinter::deviceName() const
{
    const std::lock_guard lock(m_mutex);
    return m_deviceName;
}

platform::PrintTarget CurrentPrinter::target() const
{
    const QString name = deviceName();
    return name.isEmpty() ? platform::PrintTarget::systemDefault() : platform::PrintTarget::printer(name);
}

} // namespace documents
