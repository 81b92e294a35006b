#pragma once
// What the calculator window uses of the hidden tray window, behind an interface so that tests
// can stand in for it; SysTrayLink forwards to the program's frmSysTray.
#include "app/frmsystray.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace mainwindow
{

class TrayLink
{
public:
    virtual ~TrayLink() = default;
    // The instance number: "1" first copy, "2" auxiliary copy.
    virtual QString Tag() const = 0;
    virtual void SysTray(int xQual) = 0;
    // tmrTray.Enabled = True: the icon blinks.
    virtual void startBlinking() = 0;
    virtual void mnuSair_Click() = 0;
    virtual void fTraduzir() = 0;
    // Pops up the tray menu's utilities submenu at the mouse cursor.
    virtual void AbrirUtil() = 0;
    // Whether a window that becomes active belongs to the tray window (its menu, its boxes).
    virtual bool isTrayWindow(const QWidget *window) const = 0;
    // Whether the desktop has a notification area to hide into.
    virtual bool trayAvailable() const = 0;
    // The calculator window's hot key Ctrl+Shift+C: while `window` is shown the key brings it up;
    // null takes the key off the window.
    virtual void setWindowHotKey(QWidget *window) = 0;
};

class SysTrayLink final : public TrayLink
{
public:
    explicit SysTrayLink(app::frmSysTray &tray) : m_tray(tray) {}
    QString Tag() const override { return m_tray.Tag(); }
    void SysTray(int xQual) override { m_tray.SysTray(xQual); }
    void startBlinking() override { m_tray.trayIcon().startBlinking(); }
    void mnuSair_Click() override { m_tray.mnuSair_Click(); }
    void fTraduzir() override { m_tray.fTraduzir(); }
    void AbrirUtil() override
    {
        if (m_tray.mnuUtil && m_tray.mnuUtil->menu())
            m_tray.mnuUtil->menu()->popup(QCursor::pos());
    }
    bool isTrayWindow(const QWidget *window) const override
    {
        for (const QWidget *w = window; w; w = w->parentWidget())
            if (w == m_tray.mnu0())
                return true;
        return window && window->objectName() == QLatin1String("frmSysTray");
    }
    bool trayAvailable() const override { return m_tray.trayAvailable(); }
    void setWindowHotKey(QWidget *window) override { m_tray.setWindowHotKey(window); }

private:
    app::frmSysTray &m_tray;
};

} // namespace mainwindow
