// The button's side of the host: mouse, keys, focus, access key, hover poll, show and resize.
#include "controls/button/xpbutton.h"

#include "controls/button/keycodes.h"
#include "platform/virtualkeys.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace controls
{

namespace
{

// The enabled pointer: a pointing hand, black outline, white fill, hot spot at the fingertip.
const QCursor &handCursor()
{
    static const QCursor cursor = [] {
        static const char *const rows[] = {
            "",
            "          ##",
            "         #..#",
            "         #..#",
            "         #..#",
            "         #..#",
            "         #..###",
            "         #..#..###",
            "         #..#..#..##",
            "         #..#..#..#.#",
            "      ## #..#..#..#..#",
            "      #..#...........#",
            "      #..#...........#",
            "       #.............#",
            "       #.............#",
            "        #............#",
            "        #...........#",
            "         #..........#",
            "         #.........#",
            "          #........#",
            "          #........#",
            "          ##########",
        };
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        int y = 0;
        for (const char *row : rows) {
            for (int x = 0; row[x] != '\0' && x < 32; ++x) {
                if (row[x] == '#')
                    img.setPixel(x, y, qRgb(0, 0, 0));
                else if (row[x] == '.')
                    img.setPixel(x, y, qRgb(255, 255, 255));
            }
            ++y;
        }
        return QCursor(QPixmap::fromImage(img), 10, 1);
    }();
    return cursor;
}

// Byte fields take a handler's value only when it fits, as an overflowing assignment was skipped.
void storeByte(quint8 &field, qint16 value)
{
    if (value >= 0 && value <= 255)
        field = quint8(value);
}

} // namespace

bool XPButton::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut) {
        onAccessKeyPress();
        return true;
    }
    return QAbstractButton::event(e);
}

void XPButton::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another density: the face is drawn again for its pixels.
    if (m_surface.devicePixelRatio() != devicePixelRatioF()) {
        makeSurface();
        drawButton(m_lastState, true);
    }
    drawPendingFace();
    if (m_surface.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void XPButton::makeSurface()
{
    const qreal ratio = devicePixelRatioF();
    m_surface = QImage(qMax(1, int(std::ceil(m_clientWidth * ratio))),
                       qMax(1, int(std::ceil(m_clientHeight * ratio))), QImage::Format_RGB32);
    m_surface.setDevicePixelRatio(ratio);
    m_surface.fill(platform::rgbFromBgr(m_colours.back));
}

void XPButton::resizeEvent(QResizeEvent *)
{
    m_clientWidth = width();
    m_clientHeight = height();
    makeSurface();
    calcTextRect();
    makeRoundRegion();
    // A button never shown draws nothing yet: its showing leaves the face for the first painting.
    if (m_clientHeight != 0 && m_isShown)
        drawButton(0, true);
}

void XPButton::showEvent(QShowEvent *)
{
    m_drawingEnabled = true;
    m_isShown = true;
    // The face is drawn when it is first painted or asked for: nothing of it is seen before.
    if (!m_faceDue)
        m_dueState = 0;
    m_faceDue = true;
    update();
    applyPointer();
}

void XPButton::hideEvent(QHideEvent *)
{
    m_drawingEnabled = false;
}

void XPButton::changeEvent(QEvent *e)
{
    // Leaving the window keeps the focus look; the focus may have moved while it was inactive.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_hasFocus && !hasFocus()) {
        m_hasFocus = false;
        redraw();
    }
    QAbstractButton::changeEvent(e);
}

void XPButton::mousePressEvent(QMouseEvent *e)
{
    const qint16 code = mouseButtonCode(e->button());
    if (code == 0)
        return;
    m_pressedHere |= e->button();
    onMouseDown(code, shiftMask(e->modifiers()), float(e->position().x()), float(e->position().y()));
}

void XPButton::onMouseDown(qint16 button, qint16 shift, float x, float y)
{
    Q_EMIT MouseDown(button, shift, x, y);
    storeByte(m_lastMouseButton, button);
    if (button != 2)
        drawButton(2);
}

void XPButton::mouseMoveEvent(QMouseEvent *e)
{
    qint16 button = mouseButtonsMask(e->buttons());
    qint16 shift = shiftMask(e->modifiers());
    float x = float(e->position().x()), y = float(e->position().y());
    Q_EMIT MouseMove(button, shift, x, y);
    if (button != 0 && button != 1)
        return;
    if (!isMouseOverAt(e->globalPosition().toPoint())) {
        drawButton(0);
    } else if (button == 0 && !m_isHovering) {
        m_overTimer.start();
        m_isHovering = true;
        drawButton(0, true);
        Q_EMIT MouseOver();
    } else if (button == 1) {
        // The pressed face in the hover colours; the next move without a button starts the
        // hover look again.
        m_isHovering = true;
        drawButton(2);
        m_isHovering = false;
    }
}

void XPButton::mouseReleaseEvent(QMouseEvent *e)
{
    qint16 button = mouseButtonCode(e->button());
    if (button == 0)
        return;
    const bool hostClick =
        m_pressedHere.testFlag(e->button()) && isMouseOverAt(e->globalPosition().toPoint());
    m_pressedHere &= ~e->button();
    qint16 shift = shiftMask(e->modifiers());
    float x = float(e->position().x()), y = float(e->position().y());
    Q_EMIT MouseUp(button, shift, x, y);
    if (button != 2)
        drawButton(0);
    if (hostClick)
        onClick();
}

void XPButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second press of a double click: no Click follows its release.
    if (mouseButtonCode(e->button()) == 0)
        return;
    m_pressedHere &= ~e->button();
    if (m_lastMouseButton == 1)
        onMouseDown(1, 0, 0.0f, 0.0f);
}

void XPButton::onClick()
{
    if (m_lastMouseButton != 1 || !m_enabled)
        return;
    if (m_checkBoxBehaviour)
        m_value = !m_value;
    drawButton(0, true);
    repaint();
    Q_EMIT Click();
}

void XPButton::onAccessKeyPress()
{
    m_lastMouseButton = 1;
    onClick();
}

void XPButton::keyPressEvent(QKeyEvent *e)
{
    qint16 code = virtualKeyCode(*e);
    if (code == 32) {
        const bool repeat =
            e->isAutoRepeat() || (m_spaceReleaseTime != 0 && e->timestamp() == m_spaceReleaseTime);
        if (repeat)
            m_spaceRelease.stop(); // the release that came before was the repeat's
        else
            m_holdClicked = false;
    }
    if (code != 0) {
        qint16 shift = shiftMask(e->modifiers());
        Q_EMIT KeyDown(code, shift);
        storeByte(m_lastKeyDownCode, code);
        switch (code) {
        case 32:
            drawButton(2);
            break;
        case 37:
        case 38:
            focusNextPrevChild(false);
            break;
        case 39:
        case 40:
            focusNextPrevChild(true);
            break;
        default:
            break;
        }
    }
    if (!e->text().isEmpty() && !platform::isCommandChord(e->modifiers())) {
        qint16 keyAscii = qint16(e->text().at(0).unicode());
        Q_EMIT KeyPress(keyAscii);
    }
}

void XPButton::keyReleaseEvent(QKeyEvent *e)
{
    // Held keys repeat their press and release; only the real release counts, so holding
    // Space clicks once.
    if (e->isAutoRepeat())
        return;
    qint16 code = virtualKeyCode(*e);
    if (code == 0)
        return;
    qint16 shift = shiftMask(e->modifiers());
    if (code == 32 && e->timestamp() != 0) {
        m_spaceReleaseTime = e->timestamp();
        m_spaceReleaseShift = shift;
        m_spaceRelease.start();
        return;
    }
    onKeyUp(code, shift);
}

void XPButton::onKeyUp(qint16 code, qint16 shift)
{
    Q_EMIT KeyUp(code, shift);
    const bool spacePressedHere = m_lastKeyDownCode == 32;
    // A release belongs to this button's own press: a Space pressed elsewhere and released here
    // after the focus moved does not click it.
    m_lastKeyDownCode = 0;
    if (code == 32 && spacePressedHere && m_enabled && !m_holdClicked) {
        m_holdClicked = true;
        if (m_checkBoxBehaviour)
            m_value = !m_value;
        drawButton(0);
        repaint();
        Q_EMIT Click();
    }
}

void XPButton::focusInEvent(QFocusEvent *)
{
    m_hasFocus = true;
    redraw();
}

void XPButton::focusOutEvent(QFocusEvent *e)
{
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    m_hasFocus = false;
    redraw();
}

void XPButton::onOverTimer()
{
    if (m_inTimer)
        return;
    m_inTimer = true;
    if (!isMouseOverAt(QCursor::pos())) {
        m_overTimer.stop();
        m_isHovering = false;
        drawButton(0, true);
        Q_EMIT MOUSEOUT();
    }
    m_inTimer = false;
}

bool XPButton::isMouseOverAt(const QPoint &globalPos) const
{
    // The widget under the point; the cut-off corners belong to the parent.
    return isVisible() && QApplication::widgetAt(globalPos) == this;
}

void XPButton::applyPointer()
{
    if (m_enabled)
        setCursor(handCursor());
    else
        setCursor(Qt::ArrowCursor);
}

} // namespace controls
