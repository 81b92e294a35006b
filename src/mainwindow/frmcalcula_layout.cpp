// Placing the controls in twips, the resize rule, the large layout and the hidden keypad.
#include "mainwindow/frmcalcula.h"

#include "controls/button/xpbutton.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>

namespace mainwindow
{

namespace
{
QRect pixels(const TwipRect &r)
{
    return {toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height)};
}
} // namespace

double frmCalcula::screenWidth() const
{
    const QScreen *sc = screen() ? screen() : QGuiApplication::primaryScreen();
    return sc ? toTwips(sc->geometry().width()) : 0;
}

double frmCalcula::screenHeight() const
{
    const QScreen *sc = screen() ? screen() : QGuiApplication::primaryScreen();
    return sc ? toTwips(sc->geometry().height()) : 0;
}

// The window's Height counts from the top of its menu bar to the bottom of its client area;
// its Width adds the sizable border to the client width.
double frmCalcula::windowHeight() const
{
    return toTwips(height());
}

void frmCalcula::setWindowHeight(double twips)
{
    resize(width(), std::max(1, toPixels(twips)));
}

double frmCalcula::windowWidth() const
{
    return toTwips(width()) + BorderWidth;
}

void frmCalcula::setWindowWidth(double twips)
{
    resize(std::max(1, toPixels(twips - BorderWidth)), height());
}

void frmCalcula::centreOnScreen()
{
    move(toPixels(screenWidth() / 2 - windowWidth() / 2), toPixels(screenHeight() / 2 - windowHeight() / 2));
}

QRect frmCalcula::availableArea() const
{
    if (s.availableArea)
        return s.availableArea();
    const QScreen *sc = screen() ? screen() : QGuiApplication::primaryScreen();
    return sc ? sc->availableGeometry() : QRect();
}

// A window taller than the area loses height from its tape; one that runs past an edge moves in.
void frmCalcula::fitInAvailableArea(bool place)
{
    const QRect area = availableArea();
    if (area.isEmpty() || !isVisible() || (windowState() & Qt::WindowMinimized))
        return;
    const int decoration = frameGeometry().height() - height();
    if (frameGeometry().height() > area.height())
        resize(width(), std::max(1, area.height() - decoration));
    if (!place)
        return;
    const QRect outer = frameGeometry();
    const int left = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    if (QPoint(left, top) != outer.topLeft())
        move(left, top);
}

void frmCalcula::applyLayout()
{
    QRect tape = pixels(m_layout.tape);
    tape.setHeight(toPixels(m_tapeHeight));
    txtFita->setGeometry(tape);
    QFont tapeFont(QStringLiteral("Courier New"));
    tapeFont.setStyleHint(QFont::TypeWriter);
    tapeFont.setBold(true);
    tapeFont.setPointSizeF(m_layout.tapeFont);
    txtFita->setFont(tapeFont);
    const float labelTop = m_tapeHeight + 60;
    for (int i = 0; i < 3; ++i) {
        TwipRect r = m_layout.visor[i];
        r.top = labelTop;
        lblVisor[i]->setGeometry(pixels(r));
        QFont font = lblVisor[i]->font();
        font.setPointSizeF(m_layout.visorFont[i]);
        lblVisor[i]->setFont(font);
    }
    fitCounterFont();
    TwipRect frame = m_layout.frame;
    frame.top = labelTop + m_layout.visor[0].height + 15;
    fraTeclado->setGeometry(pixels(frame));
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        m_keys[i]->setGeometry(pixels(m_layout.keys[i]));
        if (m_keys[i]->fontSize() != m_layout.keyFont[i])
            m_keys[i]->setFontSize(qint16(m_layout.keyFont[i]));
    }
}

// The counter is designed for three digits; a longer count (20,000 lines) takes a smaller font
// rather than losing digits at the label's edges.
void frmCalcula::fitCounterFont()
{
    QLabel *counter = lblVisor[1];
    QFont font = counter->font();
    const int room = counter->contentsRect().width() - 2;
    float size = m_layout.visorFont[1];
    font.setPointSizeF(size);
    while (size > 4 && QFontMetrics(font).horizontalAdvance(counter->text()) > room) {
        size -= 0.25f;
        font.setPointSizeF(size);
    }
    if (font != counter->font())
        counter->setFont(font);
}

void frmCalcula::Form_Resize()
{
    if (!isVisible() || (windowState() & Qt::WindowMinimized) || m_inResize || !m_calc)
        return;
    m_inResize = true;
    if (firstCopy())
        setWindowTitle(QStringLiteral(" Tallymoor"));
    const double fixed = fixedWidth(mnuGrande->isChecked());
    if (windowWidth() != fixed)
        setWindowWidth(fixed);
    // The height rule comes before the stacking here: a nested pass would stack again anyway.
    if (windowHeight() > screenHeight())
        setWindowHeight(screenHeight() - 480);
    fitInAvailableArea(false);
    const float client = float(toTwips(m_client->height()));
    const Stacking stack = stackLayout(client, m_layout.visor[0].height, m_layout.frame.height,
                                       !fraTeclado->isHidden(), m_tapeHeight);
    m_tapeHeight = stack.tapeHeight;
    applyLayout();
    m_inResize = false;
}

void frmCalcula::ScaleLayout(bool enlarge)
{
    const bool visible = isVisible();
    if (visible)
        move(toPixels(-12000), toPixels(-12000));
    m_layout.windowWidth = float(windowWidth());
    scaleLayout(m_layout, enlarge, float(txtFita->font().pointSizeF()));
    applyLayout();
    setWindowWidth(m_layout.windowWidth);
    if (visible) {
        if (enlarge)
            setWindowHeight(screenHeight() - 480);
        centreOnScreen();
        fitInAvailableArea(true);
    }
}

void frmCalcula::mnuGrande_Click()
{
    const bool enlarge = !mnuGrande->isChecked();
    mnuGrande->setChecked(enlarge);
    syncOptions();
    ScaleLayout(enlarge);
    if (isVisible())
        s.settings.save(Configura, QStringLiteral("Letrona"), platform::flagText(enlarge));
}

void frmCalcula::mnuOcultar_Click()
{
    const double frame = m_layout.frame.height;
    if (mnuOcultar->isChecked()) {
        fraTeclado->setVisible(true);
        setWindowHeight(windowHeight() + frame);
        mnuOcultar->setChecked(false);
    } else {
        fraTeclado->setVisible(false);
        setWindowHeight(windowHeight() - frame);
        mnuOcultar->setChecked(true);
    }
}

} // namespace mainwindow
