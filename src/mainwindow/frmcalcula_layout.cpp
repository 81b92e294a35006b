// Placing the controls in twips, the resize rule, the large layout and the hidden keypad.
#include "mainwindow/frmcalcula.h"

#include "controls/button/xpbutton.h"
#include "platform/fonts.h"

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

// The window's Height and Width are its outer size: the client area (the menu bar included) and
// the frame that the window manager draws round it. Its place is the frame's top-left corner.
double frmCalcula::windowHeight() const
{
    return toTwips(height() + m_frame.top() + m_frame.bottom());
}

std::pair<QString, QString> frmCalcula::heightOption() const
{
    return {QStringLiteral("CalcHeight"), platform::numberText(windowHeight(), s.locale)};
}

void frmCalcula::setWindowHeight(double twips)
{
    m_outerHeightGiven = true;
    resize(width(), std::max(1, toPixels(twips) - m_frame.top() - m_frame.bottom()));
}

double frmCalcula::windowWidth() const
{
    return toTwips(width() + m_frame.left() + m_frame.right());
}

double frmCalcula::layoutWidth() const
{
    return toTwips(width()) + BorderWidth;
}

void frmCalcula::setLayoutWidth(double twips)
{
    resize(std::max(1, toPixels(twips - BorderWidth)), height());
}

QRect frmCalcula::outerGeometry() const
{
    return {pos(), size().grownBy(m_frame)};
}

void frmCalcula::learnFrame(std::optional<QMargins> frame)
{
    if (!frame || *frame == m_frame)
        return;
    const double outerHeight = windowHeight();
    m_frame = *frame;
    // A height that was given is the frame's: the client area gives up the difference. The
    // designed height is the client area's.
    if (m_outerHeightGiven)
        setWindowHeight(outerHeight);
}

// A window manager that answers late, tells the frame only once the window is mapped, or draws
// another frame later: the window keeps its outer height and stays on the screen.
void frmCalcula::watchFrame()
{
    platform::holdOwnGeometry(*this);
    m_frameWatch = new platform::FrameExtentsWatch(*this);
    connect(m_frameWatch, &platform::FrameExtentsWatch::changed, this, [this] {
        const auto told = platform::frameToPlaceBy(*this);
        if (!m_calc || !told)
            return;
        learnFrame(told);
        if (!isVisible() || (windowState() & Qt::WindowMinimized))
            return;
        Form_Resize();
        fitInAvailableArea(true);
    });
}

void frmCalcula::centreOnScreen()
{
    moveOuterTo(
        {toPixels(screenWidth() / 2 - windowWidth() / 2), toPixels(screenHeight() / 2 - windowHeight() / 2)});
}

void frmCalcula::moveOuterTo(QPoint corner)
{
    platform::moveFrameTo(*this, corner, m_frame);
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
    const QRect outer = outerGeometry();
    const QRect fitted = fitInside(outer, area, place);
    if (fitted.height() != outer.height()) {
        m_outerHeightGiven = true;
        resize(width(), std::max(1, fitted.height() - m_frame.top() - m_frame.bottom()));
    }
    if (fitted.topLeft() != outer.topLeft())
        moveOuterTo(fitted.topLeft());
}

void frmCalcula::applyLayout()
{
    QRect tape = pixels(m_layout.tape);
    tape.setHeight(toPixels(m_tapeHeight));
    txtFita->setGeometry(tape);
    QFont tapeFont = txtFita->font();
    tapeFont.setPointSizeF(m_layout.tapeFont);
    txtFita->setFont(tapeFont);
    const float labelTop = m_tapeHeight + 60;
    for (int i = 0; i < 3; ++i) {
        TwipRect r = m_layout.visor[i];
        r.top = labelTop;
        lblVisor[i]->setGeometry(pixels(r));
        QFont font = lblVisor[i]->font();
        font.setPointSizeF(m_layout.visorFont[i]);
        lblVisor[i]->setFont(platform::drawnFont(font));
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
    if (layoutWidth() != fixed)
        setLayoutWidth(fixed);
    // The height rule comes before the stacking here: a nested pass would stack again anyway. A
    // window cut to the screen's height moves in whole.
    const bool tooTall = windowHeight() > screenHeight();
    if (tooTall)
        setWindowHeight(screenHeight() - 480);
    fitInAvailableArea(tooTall);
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
    m_layout.windowWidth = float(layoutWidth());
    scaleLayout(m_layout, enlarge, float(txtFita->font().pointSizeF()));
    applyLayout();
    setLayoutWidth(m_layout.windowWidth);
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
        // Grown at the bottom: a window that now runs past the screen's bottom moves up.
        fitInAvailableArea(true);
    } else {
        fraTeclado->setVisible(false);
        setWindowHeight(windowHeight() - frame);
        mnuOcultar->setChecked(true);
    }
    // The load keeps the stored height and only hides or shows the keypad: the two go together.
    keepOptions({{QStringLiteral("Oculte"), platform::flagText(mnuOcultar->isChecked())}, heightOption()});
}

} // namespace mainwindow
