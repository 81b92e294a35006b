/*
 * Answers the tool windows' calculator link from the host of the calculator window, asking it for
 * the current window at each call; while none is loaded the methods give null, a zero point or
 * false, and setFocus does nothing.
 */
#pragma once
// The tool windows' link to the program's calculator window, whichever loading of it is current.
#include "mainwindow/calculahost.h"
#include "tools/common/toolcontext.h"

#include <QAction>

namespace tools
{

class CalculaLink final : public CalculatorLink
{
public:
    explicit CalculaLink(mainwindow::CalculaHost &host) : m_host(host) {}

    calculator::Calculator *calculator() override
    {
        auto *w = m_host.window();
        return w ? &w->calc() : nullptr;
    }
    void setFocus() override
    {
        // A hidden window is not activated.
        if (auto *w = m_host.window(); w && w->isVisible())
            w->activateWindow();
    }
    QPoint position() const override
    {
        auto *w = m_host.window();
        return w ? w->pos() : QPoint();
    }
    bool numLockOption() const override
    {
        auto *w = m_host.window();
        return w && w->mnuNumLock && w->mnuNumLock->isChecked();
    }
    QWidget *window() const override { return m_host.window(); }

private:
    mainwindow::CalculaHost &m_host;
};

} // namespace tools
