#pragma once
// The program's icon in the notification area, with its blinking timer `tmrTray`.
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>

class QMenu;

namespace app
{

class TrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);

    // Whether the desktop has a notification area at all.
    static bool available();

    // 3 adds the icon, 4 removes it, any other value shows the picture `Pic1(xQual)` (0 the
    // program's icon, 2 the dark blink phase). Adding twice or removing an absent icon changes nothing.
    void SysTray(int xQual);
    bool isShown() const { return m_shown; }

    void setContextMenu(QMenu *menu);

    // tmrTray.Enabled = True: 200 ms ticks alternate the two pictures; after 14 ticks the timer
    // stops and the normal picture comes back, unless `holdBlinking` says an alarm or a
    // shutdown is due.
    void startBlinking();
    bool isBlinking() const { return tmrTray.isActive(); }
    std::function<bool()> holdBlinking;

    // The picture of `Pic1(index)`: 0 the program's 16 x 16 icon, 2 a fully transparent one.
    static QIcon picture(int index);

Q_SIGNALS:
    void leftButtonReleased();

private:
    void tmrTray_Timer();

    QSystemTrayIcon m_icon;
    QTimer tmrTray;
    bool m_shown = false;
    bool m_darkPhase = false;
    int m_ticks = 0;
};

} // namespace app
