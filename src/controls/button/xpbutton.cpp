#include "controls/button/xpbutton.h"

#include "controls/button/accesskey.h"
#include "controls/button/buttonpicture.h"
#include "controls/button/keycodes.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

namespace controls {

namespace {

void loadCaptionFonts()
{
    static const bool loaded = [] {
        for (const char *path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            if (QFile::exists(QLatin1String(path)))
                QFontDatabase::addApplicationFont(QLatin1String(path));
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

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

XPButton::XPButton(QWidget *parent) : QAbstractButton(parent)
{
    loadCaptionFonts();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_overTimer.setInterval(HoverPollMs);
    connect(&m_overTimer, &QTimer::timeout, this, &XPButton::onOverTimer);
    m_drawingEnabled = true;
    initProperties();
}

XPButton *XPButton::fromProperties(const platform::PropertyBag &bag, QWidget *parent)
{
    auto *button = new XPButton(parent);
    button->readProperties(bag);
    return button;
}

void XPButton::initProperties()
{
    m_enabled = true;
    m_showFocusRect = true;
    m_useMaskColor = true;
    m_caption = objectName().isEmpty() ? QStringLiteral("XPButton1") : objectName();
    m_font = QFont(QStringLiteral("Verdana"));
    m_font.setPointSizeF(8.25);
    m_backColor = 0xFFFFFF;
    m_backOver = m_backColor;
    m_foreColor = 0;
    m_textColour = 0;
    m_foreOver = 0xFF0000;
    m_maskColor = 0xC0C0C0;
    m_softBevel = false;
    m_checkBoxBehaviour = false;
    m_value = false;
    m_picturePosition = 0;
    m_specialEffect = 0;
    computeColors();
    calcTextRect();
    updateAccessKey();
    m_handFlag = true;
}

void XPButton::readProperties(const platform::PropertyBag &bag)
{
    using platform::translateColor;
    m_caption = bag.readText(QStringLiteral("TX"), QString());
    m_enabled = bag.readBool(QStringLiteral("ENAB"), true);
    const QVariant font = bag.read(QStringLiteral("FONT"));
    if (font.typeId() == QMetaType::QFont) {
        m_font = font.value<QFont>();
    } else if (font.typeId() == QMetaType::QString) {
        QFont f;
        if (f.fromString(font.toString()))
            m_font = f;
    }
    m_showFocusRect = bag.readBool(QStringLiteral("FOCUSR"), true);
    const auto btnFace = qint32(translateColor(platform::systemColorCode(platform::ColorBtnFace)));
    m_backColor = platform::OleColor(bag.readLong(QStringLiteral("BCOL"), btnFace));
    m_backOver = platform::OleColor(bag.readLong(QStringLiteral("BCOLO"), qint32(m_backColor)));
    const auto btnText = qint32(translateColor(platform::systemColorCode(platform::ColorBtnText)));
    m_foreColor = platform::OleColor(bag.readLong(QStringLiteral("FCOL"), btnText));
    m_textColour = translateColor(m_foreColor);
    m_foreOver = platform::OleColor(bag.readLong(QStringLiteral("FCOLO"), qint32(m_foreColor)));
    m_maskColor = platform::OleColor(bag.readLong(QStringLiteral("MCOL"), 0xC0C0C0));
    auto picture = [&bag](const char *key) {
        const QVariant v = bag.read(QLatin1String(key));
        if (v.typeId() == QMetaType::QImage)
            return v.value<QImage>();
        if (v.typeId() == QMetaType::QPixmap)
            return v.value<QPixmap>().toImage();
        return QImage();
    };
    m_pictureNormal = picture("PICN");
    m_pictureOver = picture("PICH");
    m_useMaskColor = bag.readBool(QStringLiteral("UMCOL"), true);
    m_softBevel = bag.readBool(QStringLiteral("SOFT"), false);
    m_picturePosition = bag.readLong(QStringLiteral("PICPOS"), 0);
    m_specialEffect = bag.readLong(QStringLiteral("FX"), 0);
    m_checkBoxBehaviour = bag.readBool(QStringLiteral("CHECK"), false);
    m_value = bag.readBool(QStringLiteral("VALUE"), false);
    m_handFlag = false;
    calcPictureSize();
    calcTextRect();
    updateAccessKey();
    computeColors();
}

void XPButton::writeProperties(platform::PropertyBag &bag) const
{
    bag.write(QStringLiteral("TX"), m_caption);
    bag.write(QStringLiteral("ENAB"), m_enabled);
    bag.write(QStringLiteral("FONT"), m_font);
    bag.write(QStringLiteral("FOCUSR"), m_showFocusRect);
    bag.write(QStringLiteral("BCOL"), qint32(m_backColor));
    bag.write(QStringLiteral("BCOLO"), qint32(m_backOver));
    bag.write(QStringLiteral("FCOL"), qint32(m_foreColor));
    bag.write(QStringLiteral("FCOLO"), qint32(m_foreOver));
    bag.write(QStringLiteral("MCOL"), qint32(m_maskColor));
    if (!m_pictureNormal.isNull())
        bag.write(QStringLiteral("PICN"), m_pictureNormal);
    if (!m_pictureOver.isNull())
        bag.write(QStringLiteral("PICH"), m_pictureOver);
    bag.write(QStringLiteral("UMCOL"), m_useMaskColor);
    bag.write(QStringLiteral("SOFT"), m_softBevel);
    bag.write(QStringLiteral("PICPOS"), m_picturePosition);
    bag.write(QStringLiteral("FX"), m_specialEffect);
    bag.write(QStringLiteral("HAND"), m_handFlag);
    bag.write(QStringLiteral("CHECK"), m_checkBoxBehaviour);
    bag.write(QStringLiteral("VALUE"), m_value);
}

// ---- properties ----

void XPButton::setCaption(const QString &caption)
{
    m_caption = caption;
    updateAccessKey();
    calcTextRect();
    drawButton(0, true);
    Q_EMIT propertyChanged(QStringLiteral("TX"));
}

void XPButton::setBackColor(platform::OleColor colour)
{
    m_backColor = colour;
    computeColors();
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("BCOL"));
}

void XPButton::setBackOver(platform::OleColor colour)
{
    m_backOver = colour;
    computeColors();
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("BCOLO"));
}

void XPButton::setForeColor(platform::OleColor colour)
{
    m_foreColor = colour;
    m_textColour = platform::translateColor(colour);
    computeColors();
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("FCOL"));
}

void XPButton::setForeOver(platform::OleColor colour)
{
    m_foreOver = colour;
    computeColors();
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("FCOLO"));
}

void XPButton::setMaskColor(platform::OleColor colour)
{
    m_maskColor = colour;
    computeColors();
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("MCOL"));
}

void XPButton::setButtonEnabled(bool enabled)
{
    m_enabled = enabled;
    drawButton(0, true);
    if (m_isShown) {
        QWidget::setEnabled(enabled);
        applyPointer();
    }
    Q_EMIT propertyChanged(QStringLiteral("ENAB"));
}

void XPButton::setButtonFont(const QFont &font)
{
    m_font = font;
    calcTextRect();
    drawButton(0, true);
    Q_EMIT propertyChanged(QStringLiteral("FONT"));
}

void XPButton::setFontBold(bool bold)
{
    m_font.setBold(bold);
    calcTextRect();
    drawButton(0, true);
}

void XPButton::setFontItalic(bool italic)
{
    m_font.setItalic(italic);
    calcTextRect();
    drawButton(0, true);
}

void XPButton::setFontUnderline(bool underline)
{
    m_font.setUnderline(underline);
    calcTextRect();
    drawButton(0, true);
}

qint16 XPButton::fontSize() const
{
    return qint16(roundHalfEven(m_font.pointSizeF()));
}

void XPButton::setFontSize(qint16 points)
{
    if (points <= 0)
        return;
    m_font.setPointSizeF(points);
    calcTextRect();
    drawButton(0, true);
}

void XPButton::setFontName(const QString &name)
{
    m_font.setFamily(name);
    calcTextRect();
    drawButton(0, true);
}

void XPButton::setShowFocusRect(bool show)
{
    m_showFocusRect = show;
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("FOCUSR"));
}

void XPButton::setSoftBevel(bool soft)
{
    m_softBevel = soft;
    computeColors();
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("SOFT"));
}

void XPButton::setPictureNormal(const QImage &picture)
{
    m_pictureNormal = picture;
    calcPictureSize();
    calcTextRect();
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("PICN"));
}

void XPButton::setPictureOver(const QImage &picture)
{
    m_pictureOver = picture;
    if (m_isHovering)
        redraw();
    Q_EMIT propertyChanged(QStringLiteral("PICH"));
}

void XPButton::setPicturePosition(qint32 position)
{
    m_picturePosition = position;
    Q_EMIT propertyChanged(QStringLiteral("PICPOS"));
    calcTextRect();
    redraw();
}

void XPButton::setUseMaskColor(bool use)
{
    m_useMaskColor = use;
    if (!m_pictureNormal.isNull())
        redraw();
    Q_EMIT propertyChanged(QStringLiteral("UMCOL"));
}

void XPButton::setSpecialEffect(qint32 effect)
{
    m_specialEffect = effect;
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("FX"));
}

void XPButton::setCheckBoxBehaviour(bool on)
{
    m_checkBoxBehaviour = on;
    redraw();
    Q_EMIT propertyChanged(QStringLiteral("CHECK"));
}

void XPButton::setValue(bool value)
{
    m_value = value;
    if (m_checkBoxBehaviour)
        drawButton(0, true);
    else
        drawButton(value ? 2 : 0);
    Q_EMIT propertyChanged(QStringLiteral("VALUE"));
}

void XPButton::setDisplayAsDefault(bool on)
{
    m_displayAsDefault = on;
    redraw();
}

void XPButton::disableRefresh()
{
    m_drawingEnabled = false;
}

void XPButton::refresh()
{
    computeColors();
    calcTextRect();
    m_drawingEnabled = true;
    redraw();
}

// ---- host events ----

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
    if (m_surface.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void XPButton::resizeEvent(QResizeEvent *)
{
    m_clientWidth = width();
    m_clientHeight = height();
    m_surface = QImage(qMax(1, m_clientWidth), qMax(1, m_clientHeight), QImage::Format_RGB32);
    m_surface.fill(platform::rgbFromBgr(m_colours.back));
    calcTextRect();
    makeRoundRegion();
    if (m_clientHeight != 0)
        drawButton(0, true);
}

void XPButton::showEvent(QShowEvent *)
{
    m_drawingEnabled = true;
    m_isShown = true;
    drawButton(0, true);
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
    const bool hostClick = m_pressedHere.testFlag(e->button()) && isMouseOverAt(e->globalPosition().toPoint());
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
    const bool altChord = (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier);
    if (!e->text().isEmpty() && !altChord) {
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
    Q_EMIT KeyUp(code, shift);
    if (code == 32 && m_lastKeyDownCode == 32 && m_enabled) {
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

// ---- layout ----

int XPButton::screenDpi() const
{
    const int dpi = logicalDpiY();
    return dpi > 0 ? dpi : 96;
}

QFont XPButton::drawingFont() const
{
    return faceFont(m_font, screenDpi());
}

void XPButton::computeColors()
{
    m_colours = controls::computeColors(m_backColor, m_foreColor, m_foreOver, m_maskColor, m_softBevel);
}

void XPButton::updateAccessKey()
{
    m_accessKey = accessKeyOf(m_caption);
    // The toolkit's own mnemonic rule differs; the button's rule replaces it.
    setText(m_caption);
    if (m_accessKey.isNull())
        setShortcut(QKeySequence());
    else
        setShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(m_accessKey.toUpper().unicode()))));
}

void XPButton::calcTextRect()
{
    const int w = m_clientWidth, h = m_clientHeight;
    const int pw = m_pictureWidth, ph = m_pictureHeight;
    switch (m_picturePosition) {
    case 0:
        m_layoutRect = {pw + 1, 1, w - 8, h - 2};
        break;
    case 1:
        m_layoutRect = {1, 1, w - 8 - pw, h - 2};
        break;
    case 2:
        m_layoutRect = {1, ph + 1, w - 8, h - 2};
        break;
    case 3:
        m_layoutRect = {1, 1, w - 8, h - 2 - ph};
        break;
    case 4:
        m_layoutRect = {1, 1, w - 8, h - 2};
        break;
    default:
        break;
    }
    m_layoutRect = measureCaption(m_caption, drawingFont(), m_layoutRect);
    m_textRect = m_layoutRect;
    const int right = m_textRect.right, bottom = m_textRect.bottom;
    switch (m_picturePosition) {
    case 0:
    case 2:
    case 4:
        m_textRect = m_textRect.moved((w - right) / 2, (h - bottom) / 2);
        break;
    case 1:
        m_textRect = m_textRect.moved((w - right - pw - 4) / 2, (h - bottom) / 2);
        break;
    case 3:
        m_textRect = m_textRect.moved((w - right) / 2, (h - bottom - ph - 4) / 2);
        break;
    default:
        break;
    }
    m_pressedTextRect = m_textRect.moved(1, 1);
    calcPicturePosition();
}

void XPButton::calcPictureSize()
{
    const QSize size = picturePixelSize(m_pictureNormal, screenDpi());
    m_pictureWidth = size.width();
    m_pictureHeight = size.height();
}

void XPButton::calcPicturePosition()
{
    const auto pos = picturePlacement(!m_pictureNormal.isNull() || !m_pictureOver.isNull(), m_caption,
                                      m_picturePosition, m_textRect, m_clientWidth, m_clientHeight,
                                      QSize(m_pictureWidth, m_pictureHeight));
    if (pos) {
        m_pictureX = pos->x();
        m_pictureY = pos->y();
    }
}

void XPButton::makeRoundRegion()
{
    const int w = m_clientWidth, h = m_clientHeight;
    QRegion region(0, 0, w, h);
    const QPoint cut[] = {{0, 0},         {1, 0},         {0, 1},         {w - 2, 0},
                          {w - 1, 0},     {w - 1, 1},     {0, h - 1},     {1, h - 1},
                          {0, h - 2},     {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
    for (const QPoint &p : cut)
        region -= QRegion(p.x(), p.y(), 1, 1);
    setMask(region);
}

// ---- painting ----

void XPButton::drawButton(quint8 state, bool force)
{
    if (m_checkBoxBehaviour && m_value)
        state = 2;
    if (!force && m_caption == m_lastCaption && state == m_lastState)
        return;
    if (m_clientHeight == 0 || !m_drawingEnabled)
        return;
    m_lastState = state;
    m_lastCaption = m_caption;

    const bool hovering = m_isHovering;
    const platform::OleColor savedBack = m_backColor;
    if (hovering) {
        m_backColor = m_backOver;
        computeColors();
    }
    m_surface.fill(platform::rgbFromBgr(m_colours.back));
    drawRectangle(m_surface, 0, 0, m_clientWidth, m_clientHeight, m_colours.back, false);
    if (!m_enabled)
        paintDisabledFace();
    else if (state == 0)
        paintNormalFace();
    else if (state == 2)
        paintPressedFace();
    if (hovering) {
        m_backColor = savedBack;
        computeColors();
    }
    update();
}

void XPButton::paintNormalFace()
{
    const int w = m_clientWidth, h = m_clientHeight;
    const Bgr base = m_colours.base;
    for (int i = 1; i <= h; ++i)
        drawSolidLine(m_surface, 0, i, w, i, shiftColor(base, gradientShift(i, h), m_softBevel));
    drawCaption(m_isHovering ? 1 : 0);
    drawRectangle(m_surface, 0, 0, w, h, facecolor::Border, true);
    for (const QPoint &p : {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
        drawPixel(m_surface, p.x(), p.y(), facecolor::Corner);
    if (m_isHovering || ((m_displayAsDefault || m_hasFocus) && m_showFocusRect)) {
        const InnerFrameShape shape = innerFrame(m_isHovering ? InnerFrame::Hover : InnerFrame::Focus, w, h);
        drawFaceFrame(m_surface, shape.frame);
        for (const FaceLine &line : shape.lines)
            drawFaceLine(m_surface, line);
    } else {
        for (const FaceLine &line : plainBevel(base, w, h, m_softBevel))
            drawFaceLine(m_surface, line);
    }
    drawPictures(0);
}

void XPButton::paintPressedFace()
{
    const int w = m_clientWidth, h = m_clientHeight;
    const Bgr start = pressedStart(m_colours.base, m_softBevel);
    for (int i = 1; i <= h; ++i)
        drawSolidLine(m_surface, 0, h - i, w, h - i, shiftColor(start, gradientShift(i, h), m_softBevel));
    drawCaption(2);
    drawRectangle(m_surface, 0, 0, w, h, facecolor::Border, true);
    for (const QPoint &p : {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
        drawPixel(m_surface, p.x(), p.y(), facecolor::Corner);
    for (const FaceLine &line : pressedBevel(m_colours.base, w, h, m_softBevel))
        drawFaceLine(m_surface, line);
    drawPictures(1);
}

void XPButton::paintDisabledFace()
{
    const int w = m_clientWidth, h = m_clientHeight;
    const DisabledColors c = disabledColors(m_colours.base, m_softBevel);
    drawRectangle(m_surface, 0, 0, w, h, c.fill, false);
    drawCaption(5);
    drawRectangle(m_surface, 0, 0, w, h, c.border, true);
    for (const QPoint &p : {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
        drawPixel(m_surface, p.x(), p.y(), c.corner);
    drawPictures(2);
}

void XPButton::drawCaption(qint32 captionState)
{
    m_captionState = captionState;
    EdgeRect rect = m_textRect;
    switch (captionState) {
    case 0:
        drawCaptionEffect(m_textRect);
        m_textColour = m_colours.fore;
        break;
    case 1:
        drawCaptionEffect(m_textRect);
        m_textColour = m_colours.foreOver;
        break;
    case 2:
        // No colour of its own: the one the last caption drawing left.
        rect = m_pressedTextRect;
        break;
    case 5:
        m_textColour = shiftColor(m_colours.base, -104, m_softBevel);
        break;
    default:
        break;
    }
    drawCaptionText(m_surface, m_caption, drawingFont(), rect, m_textColour);
}

void XPButton::drawCaptionEffect(const EdgeRect &rect)
{
    const Relief relief = reliefColours(m_specialEffect, m_colours.base, m_softBevel);
    const QFont font = drawingFont();
    if (relief.below) {
        m_textColour = relief.belowColour;
        drawCaptionText(m_surface, m_caption, font, rect.moved(1, 1), m_textColour);
    }
    if (relief.above) {
        m_textColour = relief.aboveColour;
        drawCaptionText(m_surface, m_caption, font, rect.moved(-1, -1), m_textColour);
    }
}

void XPButton::drawPictures(quint8 pictureState)
{
    if (m_pictureNormal.isNull())
        return;
    const int x = m_pictureX, y = m_pictureY, w = m_pictureWidth, h = m_pictureHeight;
    auto draw = [&](int dx, int dy, qint64 fill, bool grey, bool blend) {
        drawTransparentPicture(m_surface, x + dx, y + dy, w, h, m_pictureNormal, m_colours.mask, m_useMaskColor,
                               fill, grey, blend);
    };
    switch (pictureState) {
    case 0:
        if (!m_isHovering) {
            drawPictureEffect(0);
            draw(0, 0, -1, false, true);
        } else {
            drawPictureEffect(-1);
            draw(1, 1, m_colours.shadow, false, false);
            draw(-1, -1, -1, false, false);
        }
        break;
    case 1:
        drawPictureEffect(1);
        draw(1, 1, -1, false, false);
        break;
    case 2:
        draw(1, 1, -1, true, false);
        break;
    default:
        break;
    }
    if (m_picturePosition == 4)
        drawCaption(m_captionState);
}

void XPButton::drawPictureEffect(int offset)
{
    const Relief relief = reliefColours(m_specialEffect, m_colours.base, m_softBevel);
    if (relief.below)
        drawTransparentPicture(m_surface, m_pictureX + 1 + offset, m_pictureY + 1 + offset, m_pictureWidth,
                               m_pictureHeight, m_pictureNormal, m_colours.mask, m_useMaskColor, relief.belowColour,
                               false, false);
    if (relief.above)
        drawTransparentPicture(m_surface, m_pictureX - 1 + offset, m_pictureY - 1 + offset, m_pictureWidth,
                               m_pictureHeight, m_pictureNormal, m_colours.mask, m_useMaskColor, relief.aboveColour,
                               false, false);
}

} // namespace controls
