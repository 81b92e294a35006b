#pragma once
// The calculator window as the start-up and the shutdown see it: loaded on first show and again
// after each unload, unloaded by its own closing or by the program's exit.
#include "app/activation.h"
#include "app/appwindows.h"
#include "mainwindow/frmcalcula.h"

#include <QPointer>
#include <functional>

namespace mainwindow
{

class CalculaHost final : public app::CalculatorWindow
{
public:
    // Makes the services of each new loading of the window.
    using ServicesFactory = std::function<CalculaServices()>;
    explicit CalculaHost(ServicesFactory factory) : m_factory(std::move(factory)) {}
    ~CalculaHost() override { delete m_window.data(); }

    bool isLoaded() const override { return m_window && !m_window->isUnloading(); }
    void show() override
    {
        load();
        m_window->show();
    }
    void showNormalFocused() override
    {
        load();
        app::bringUp(*m_window);
    }
    bool isShown() const override { return isLoaded() && m_window->isVisible(); }
    void mnuTempo_Click() override
    {
        if (isLoaded())
            m_window->mnuTempo_Click();
    }
    void keepTape() override
    {
        // Also while unloading: the unload may be waiting on a box before the tape is written.
        if (m_window)
            m_window->keepTape();
    }
    bool tapeLetsClose() override { return !isLoaded() || m_window->tapeLetsClose(); }
    void unload() override
    {
        if (isLoaded())
            m_window->unloadWindow();
    }

    // The loaded window, or null.
    frmCalcula *window() const { return isLoaded() ? m_window.data() : nullptr; }
    // Called with each new window after its load, before it is shown.
    std::function<void(frmCalcula &)> loaded;

private:
    void load()
    {
        if (isLoaded())
            return;
        m_window = new frmCalcula(m_factory());
        m_window->Form_Load();
        if (loaded)
            loaded(*m_window);
    }

    ServicesFactory m_factory;
    QPointer<frmCalcula> m_window;
};

} // namespace mainwindow
