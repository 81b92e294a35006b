#include "app/frmsystray.h"
#include "app/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>

namespace
{

// Stands in for the calculator window until the real one is wired here.
class PlaceholderCalculator final : public app::CalculatorWindow
{
public:
    explicit PlaceholderCalculator(app::frmSysTray &tray) : m_tray(tray), m_window(*this) {}

    bool isLoaded() const override { return m_loaded; }

    void show() override
    {
        if (!m_loaded) {
            m_loaded = true;
            m_window.setWindowTitle(m_tray.Tag() == QLatin1String("2") ? QStringLiteral(" Tallymoor [Aux]")
                                                                       : QStringLiteral(" Tallymoor"));
            m_window.resize(320, 400);
        }
        m_window.show();
    }

    void showNormalFocused() override
    {
        m_window.showNormal();
        QCoreApplication::processEvents();
        m_window.raise();
        m_window.activateWindow();
    }

    void mnuTempo_Click() override {}

    void unload() override
    {
        m_loaded = false;
        m_window.hide();
    }

private:
    class Window final : public QMainWindow
    {
    public:
        explicit Window(PlaceholderCalculator &owner) : m_owner(owner) {}

    protected:
        void closeEvent(QCloseEvent *event) override
        {
            event->accept();
            m_owner.onClose();
        }

    private:
        PlaceholderCalculator &m_owner;
    };

    void onClose()
    {
        if (m_tray.Tag() == QLatin1String("1") && m_tray.trayIcon().isShown())
            return;
        m_loaded = false;
        m_tray.mnuSair_Click();
    }

    app::frmSysTray &m_tray;
    Window m_window;
    bool m_loaded = false;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallymoor"));
    return app::Main(QCoreApplication::arguments().mid(1), [](app::StartupContext &context) {
        app::OwnedWindows windows;
        windows.frmCalcula = std::make_unique<PlaceholderCalculator>(context.tray);
        return windows;
    });
}
