#include "app/trayicon.h"

#include <QPainter>
#include <QPixmap>

namespace app
{

namespace
{

// A small adding machine: a paper strip on top, a dark cyan display and a grid of keys.
QIcon drawProgramIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(5, 0, 6, 4, Qt::white);
    p.setPen(Qt::gray);
    p.drawRect(5, 0, 5, 3);
    p.fillRect(1, 3, 14, 13, Qt::darkGray);
    p.fillRect(3, 5, 10, 3, Qt::darkCyan);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(3 + col * 3 - (col == 3 ? 1 : 0), 9 + row * 2, 2, 1,
                       col == 3 ? Qt::lightGray : Qt::white);
    p.end();
    return QIcon(pixmap);
}

QIcon drawTransparentIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

TrayIcon::TrayIcon(QObject *parent) : QObject(parent)
{
    tmrTray.setInterval(200);
    connect(&tmrTray, &QTimer::timeout, this, &TrayIcon::tmrTray_Timer);
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        Q_EMIT leftButtonReleased();
    else if (reason == QSystemTrayIcon::Context)
        Q_EMIT rightButtonReleased();
}

void TrayIcon::blockedPress(QWidget *window, Qt::MouseButton button)
{
    // The toolkit's window that shows the program's one icon in the notification area.
    if (!m_shown || !window || window->objectName() != QLatin1String("QSystemTrayIconSys"))
        return;
    const auto reason = button == Qt::LeftButton    ? QSystemTrayIcon::Trigger
                        : button == Qt::RightButton ? QSystemTrayIcon::Context
                                                    : QSystemTrayIcon::MiddleClick;
    // Answered from the event loop, not from inside the X server's event.
    QMetaObject::invokeMethod(
        this, [this, reason] { activate(reason); }, Qt::QueuedConnection);
}

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QIcon TrayIcon::picture(int index)
{
    static const QIcon program = drawProgramIcon();
    static const QIcon dark = drawTransparentIcon();
    return index == 2 ? dark : program;
}

void TrayIcon::SysTray(int xQual)
{
    if (xQual == 3) {
        if (m_shown || !available())
            return;
        if (!m_icon) {
            m_icon = std::make_unique<QSystemTrayIcon>();
            m_icon->setToolTip(QStringLiteral("Tallymoor"));
            connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::activate);
            m_blockedClicks = std::make_unique<platform::BlockedClicks>();
            connect(m_blockedClicks.get(), &platform::BlockedClicks::pressed, this, &TrayIcon::blockedPress);
        }
        m_icon->setIcon(picture(0));
        m_icon->show();
        m_shown = true;
    } else if (xQual == 4) {
        if (!m_shown)
            return;
        m_icon->hide();
        m_shown = false;
    } else if (xQual == 0 || xQual == 2) {
        // Without an icon in the notification area the blinking changes nothing visible.
        m_picture = xQual;
        if (m_icon)
            m_icon->setIcon(picture(xQual));
    }
}

void TrayIcon::startBlinking()
{
    if (!tmrTray.isActive())
        tmrTray.start();
}

void TrayIcon::tmrTray_Timer()
{
    if (m_inTick)
        return;
    m_inTick = true;
    if (signalStep)
        signalStep();
    if (m_tag.isEmpty())
        BlinkCount = 0;
    if (m_tag == QLatin1String("0")) {
        m_tag = QStringLiteral("1");
        SysTray(2);
    } else {
        m_tag = QStringLiteral("0");
        SysTray(0);
    }
    if (BlinkCount < 255)
        ++BlinkCount;
    if (BlinkCount > 13 && !(holdBlinking && holdBlinking())) {
        tmrTray.stop();
        m_tag.clear();
        SysTray(0);
    }
    m_inTick = false;
}

} // namespace app
