/*
 * Opens the tool windows: a host builds a fresh window from its factory, loads it and shows it
 * application-modal, waiting in a local event loop until it unloads or is destroyed; the launcher
 * reaches each host by tool through a pointer it does not own.
 */
#include "tools/common/toolhost.h"

#include "app/activation.h"

#include <QEventLoop>

namespace tools
{

ToolHost::~ToolHost()
{
    // The pointer is null once the window has deleted itself, so only a live window is deleted
    // here.
    delete m_window.data();
}

void ToolHost::unload()
{
    if (isLoaded())
        m_window->unloadWindow();
}

void ToolHost::showModal(const std::function<void(ToolWindow &)> &afterLoad)
{
    if (isLoaded()) {
        m_window->activateWindow();
        return;
    }
    m_window = m_factory();
    if (!m_window)
        return;
    QEventLoop loop;
    QObject::connect(m_window, &ToolWindow::unloaded, &loop, &QEventLoop::quit);
    QObject::connect(m_window, &QObject::destroyed, &loop, &QEventLoop::quit);
    m_window->Form_Load();
    if (isLoaded() && afterLoad)
        afterLoad(*m_window);
    // Form_Load or afterLoad may have unloaded the window already; then nothing is shown.
    if (!isLoaded())
        return;
    m_window->setWindowModality(Qt::ApplicationModal);
    // The calculator waits on it: the two go to the window manager's list and come back together.
    app::setOwner(*m_window, m_window->context().main.window());
    m_window->show();
    m_window->activateWindow();
    loop.exec();
}

void ToolLauncher::install(mainwindow::Tool tool, std::unique_ptr<app::ManagedWindow> &slot,
                           ToolHost::Factory factory)
{
    auto host = std::make_unique<ToolHost>(std::move(factory));
    m_hosts[size_t(tool)] = host.get();
    slot = std::move(host);
}

void ToolLauncher::showModal(mainwindow::Tool tool)
{
    if (ToolHost *host = m_hosts[size_t(tool)])
        host->showModal();
}

void ToolLauncher::showDocument(mainwindow::Tool tool, const mainwindow::DocumentHandOver &handOver)
{
    // The hand-over is read only while showModal runs, so capturing it by reference holds.
    if (ToolHost *host = m_hosts[size_t(tool)])
        host->showModal([&handOver](ToolWindow &window) { window.receive(handOver); });
}

} // namespace tools
