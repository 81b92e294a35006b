#pragma once
// The program's icon in the notification area, with its blinking timer `tmrTray`.
#include "platform/blockedclicks.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>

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

    // What the notification area reports of a click on the icon.
    void activate(QSystemTrayIcon::ActivationReason reason);

    // tmrTray.Enabled = True: every 200 ms `tmrTray_Timer` runs. A blink already running goes on
    // with its count.
    void startBlinking();
    bool isBlinking() const { return tmrTray.isActive(); }
    // The tick: first `signalStep` (beeps, a due shutdown), then the blinking: the normal and the
    // transparent picture alternate, beginning with the normal one; after the 14th tick of a blink
    // the timer stops on the normal picture, unless `holdBlinking` says a signal is still due.
    // A tick that falls due while the previous one still runs (a box of its signal step) is dropped.
    void tmrTray_Timer();
    std::function<void()> signalStep;
    std::function<bool()> holdBlinking;
    // The picture the icon holds: 0 the program's, 2 the transparent one.
    int shownPicture() const { return m_picture; }

    // The picture of `Pic1(index)`: 0 the program's icon, 2 a fully transparent one, each drawn
    // once for every size a notification area asks for.
    static QIcon picture(int index);

Q_SIGNALS:
    void leftButtonReleased();
    void rightButtonReleased();

private:
    void blockedPress(QWidget *window, Qt::MouseButton button);

    // Made when the icon is first added: a desktop without a notification area never needs one, and
    // no start pays for it before the calculator shows.
    std::unique_ptr<QSystemTrayIcon> m_icon;
    // The icon's clicks while a modal window (a tool window, a box) blocks the toolkit's input.
    std::unique_ptr<platform::BlockedClicks> m_blockedClicks;
    QTimer tmrTray;
    bool m_shown = false;
    int m_picture = 0;
    // Blink phase: empty at rest, "0" after a tick that showed the normal picture, "1" after the transparent
    // one.
    QString m_tag;
    quint8 BlinkCount = 0;
    bool m_inTick = false;
};

} // namespace app
