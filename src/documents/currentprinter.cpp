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
        m_deviceName.clear();
        return;
    }
    for (const platform::InstalledPrinter &printer : m_printers.printers()) {
        if (printer.deviceName == deviceName) {
            m_deviceName = printer.deviceName;
            return;
        }
    }
}

platform::PrintTarget CurrentPrinter::target() const
{
    return followsDefault() ? platform::PrintTarget::systemDefault()
                            : platform::PrintTarget::printer(m_deviceName);
}

} // namespace documents
