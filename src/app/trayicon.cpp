#include "app/trayicon.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace app
{

namespace
{

// The icon's design on a grid of 16 x 16, drawn `size` pixels square: every edge falls on a whole
// pixel of that size, so the picture is as sharp at 24 or 32 pixels (dense screens, larger
// notification areas) as at 16, where it is pixel for pixel the 16-pixel design.
QPixmap drawProgramPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    const double scale = size / 16.0;
    auto at = [scale](int v) { return int(std::lround(v * scale)); };
    auto box = [&at](int x, int y, int w, int h) {
        return QRect(QPoint(at(x), at(y)), QPoint(at(x + w), at(y + h)) - QPoint(1, 1));
    };
    QPainter p(&pixmap);
    p.fillRect(box(5, 0, 6, 4), Qt::white);
    // The strip's outline, one design pixel wide.
    const QColor outline(Qt::gray);
    p.fillRect(box(5, 0, 6, 1), outline);
    p.fillRect(box(5, 3, 6, 1), outline);
    p.fillRect(box(5, 0, 1, 4), outline);
    p.fillRect(box(10, 0, 1, 4), outline);
    p.fillRect(box(1, 3, 14, 13), Qt::darkGray);
    p.fillRect(box(3, 5, 10, 3), Qt::darkCyan);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(box(3 + col * 3 - (col == 3 ? 1 : 0), 9 + row * 2, 2, 1),
                       col == 3 ? Qt::lightGray : Qt::white);
    p.end();
    return pixmap;
}

// The sizes a notification area asks for: 16 to 24 pixels at 96 dpi, twice and one and a half
// times that on dense screens.
constexpr int IconSizes[] = {16, 20, 22, 24, 32, 36, 40, 44, 48, 64};

QIcon drawProgramIcon()
{
    QIcon icon;
    for (int size : IconSizes)
        icon.addPixmap(drawProgramPixmap(size));
    return icon;
}

QIcon drawTransparentIcon()
{
    QIcon icon;
    for (int size : IconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        icon.addPixmap(pixmap);
    }
    return icon;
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
