#pragma once
// Opening the tool windows: each tool has a host that builds its window afresh at every opening,
// shows it modally until it closes, and unloads it when the program exits. The launcher answers
// the calculator's menu commands from the hosts installed in it.
#include "app/appwindows.h"
#include "mainwindow/toolwindows.h"
#include "tools/common/toolwindow.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

namespace tools
{

class ToolHost final : public app::ManagedWindow
{
public:
    // Makes a new window, not yet loaded or shown; the host owns it from then on.
    using Factory = std::function<ToolWindow *()>;
    explicit ToolHost(Factory factory) : m_factory(std::move(factory)) {}
    ~ToolHost() override;

    bool isLoaded() const override { return m_window && !m_window->isUnloading(); }
    void unload() override;
    // A new window: its Form_Load, then `afterLoad` (when given), then shown application-modal,
    // belonging to the calculator window that waits on it; returns when it has closed. While one is
    // open, this only activates it.
    void showModal(const std::function<void(ToolWindow &)> &afterLoad = {});
    // The open window, or null.
    ToolWindow *window() const { return isLoaded() ? m_window.data() : nullptr; }

private:
    Factory m_factory;
    QPointer<ToolWindow> m_window;
};

class ToolLauncher final : public mainwindow::ToolWindows
{
public:
    // Makes the tool's host, puts it into the program's window slot (so that the exit unloads
    // it in its turn) and opens it for `tool`.
    void install(mainwindow::Tool tool, std::unique_ptr<app::ManagedWindow> &slot, ToolHost::Factory factory);
    void showModal(mainwindow::Tool tool) override;
    void showDocument(mainwindow::Tool tool, const mainwindow::DocumentHandOver &handOver) override;

private:
    std::array<ToolHost *, 6> m_hosts{};
};

} // namespace tools
