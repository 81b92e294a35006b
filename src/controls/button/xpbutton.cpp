/*
 * Implements the XPButton widget's construction, property persistence and property setters. The
 * constructor sets up a repeating hover-poll timer and a single-shot timer that releases the space
 * key, then initProperties seeds the defaults; fromProperties then overwrites them through
 * readProperties. Each setter stores its member and recomputes what depends on it (computeColors
 * for colours and the soft bevel, calcTextRect for caption, font and picture layout,
 * updateAccessKey for the caption) before drawing, so drawing sees current derived state.
 * disableRefresh clears m_drawingEnabled, and refresh recomputes colours and text layout, sets it
 * again and redraws.
 */
#include "controls/button/xpbutton.h"
#include "platform/fonts.h"

#include <QPixmap>

namespace controls
{

XPButton::XPButton(QWidget *parent) : QAbstractButton(parent)
{
    platform::loadWindowFonts();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt does not erase the background before painting this widget, so each paint has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_overTimer.setInterval(HoverPollMs);
    connect(&m_overTimer, &QTimer::timeout, this, &XPButton::onOverTimer);
    m_spaceRelease.setSingleShot(true);
    m_spaceRelease.setInterval(SpaceRepeatWaitMs);
    // When the single-shot timer expires, it sends a key-up of virtual key 32 (space) with the
    // shift mask saved for it.
    connect(&m_spaceRelease, &QTimer::timeout, this, [this] { onKeyUp(32, m_spaceReleaseShift); });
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
    // The caption falls back to "XPButton1" when the object has no name.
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
    // A fresh button has HAND set. readProperties never reads HAND and clears it, while
    // writeProperties stores it.
    m_handFlag = true;
}

void XPButton::readProperties(const platform::PropertyBag &bag)
{
    using platform::translateColor;
    m_caption = bag.readText(QStringLiteral("TX"), QString());
    m_enabled = bag.readBool(QStringLiteral("ENAB"), true);
    const QVariant font = bag.read(QStringLiteral("FONT"));
    // FONT may be stored as a QFont or as a QFont description string. Any other type, or a string
    // that fails to parse, keeps the current font.
    if (font.typeId() == QMetaType::QFont) {
        m_font = font.value<QFont>();
    } else if (font.typeId() == QMetaType::QString) {
        QFont f;
        if (f.fromString(font.toString()))
            m_font = f;
    }
    m_showFocusRect = bag.readBool(QStringLiteral("FOCUSR"), true);
    // The default face colour is the translated system button-face code, passed as a qint32 so
    // readLong can return it.
    const auto btnFace = qint32(translateColor(platform::systemColorCode(platform::ColorBtnFace)));
    m_backColor = platform::OleColor(bag.readLong(QStringLiteral("BCOL"), btnFace));
    // BCOLO and FCOLO default to the values just read, so hover keeps the normal colours unless
    // the bag stores others.
    m_backOver = platform::OleColor(bag.readLong(QStringLiteral("BCOLO"), qint32(m_backColor)));
    const auto btnText = qint32(translateColor(platform::systemColorCode(platform::ColorBtnText)));
    m_foreColor = platform::OleColor(bag.readLong(QStringLiteral("FCOL"), btnText));
    m_textColour = translateColor(m_foreColor);
    m_foreOver = platform::OleColor(bag.readLong(QStringLiteral("FCOLO"), qint32(m_foreColor)));
    m_maskColor = platform::OleColor(bag.readLong(QStringLiteral("MCOL"), 0xC0C0C0));
    // Accepts a QImage or a QPixmap and gives a null image for anything else, including a missing
    // key.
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
    // The picture size is computed before the text rectangle, in the same order setPictureNormal
    // uses.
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
    // Null pictures are not written, so a bag read back yields null images through the lambda's
    // fallback.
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

// A colour property changed: the face colours follow, the face is drawn again.
void XPButton::coloursChanged(const QString &key)
{
    // Colours are recomputed before the redraw, so the face is painted with the new shades.
    computeColors();
    redraw();
    Q_EMIT propertyChanged(key);
}

void XPButton::setBackColor(platform::OleColor colour)
{
    m_backColor = colour;
    coloursChanged(QStringLiteral("BCOL"));
}

void XPButton::setBackOver(platform::OleColor colour)
{
    m_backOver = colour;
    coloursChanged(QStringLiteral("BCOLO"));
}

void XPButton::setForeColor(platform::OleColor colour)
{
    m_foreColor = colour;
    m_textColour = platform::translateColor(colour);
    coloursChanged(QStringLiteral("FCOL"));
}

void XPButton::setForeOver(platform::OleColor colour)
{
    m_foreOver = colour;
    coloursChanged(QStringLiteral("FCOLO"));
}

void XPButton::setMaskColor(platform::OleColor colour)
{
    m_maskColor = colour;
    coloursChanged(QStringLiteral("MCOL"));
}

void XPButton::setButtonEnabled(bool enabled)
{
    m_enabled = enabled;
    drawButton(0, true);
    // The widget's own enabled state changes only once m_isShown is set; before that, only
    // m_enabled changes.
    if (m_isShown)
        QWidget::setEnabled(enabled);
    applyPointer();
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
    // These font-part setters recompute and draw but emit no propertyChanged, unlike
    // setButtonFont.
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
    // Example: 8.25 points reports 8, 8.5 reports 8 and 9.5 reports 10.
    return qint16(roundHalfEven(m_font.pointSizeF()));
}

void XPButton::setFontSize(qint16 points)
{
    // A size of zero or less is ignored.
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
    // The hover picture triggers a redraw only while m_isHovering is set.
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
    // A redraw happens only when a normal picture is set.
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
    // In toggle mode the face is drawn with drawButton(0, true). Otherwise the value picks the
    // first argument, 2 for true and 0 for false.
    if (m_checkBoxBehaviour)
        drawButton(0, true);
    else
        drawButton(value ? 2 : 0);
    Q_EMIT propertyChanged(QStringLiteral("VALUE"));
}

void XPButton::setDisplayAsDefault(bool on)
{
    m_displayAsDefault = on;
    // The default look emits no propertyChanged and is not written by writeProperties.
    redraw();
}

void XPButton::disableRefresh()
{
    m_drawingEnabled = false;
}

void XPButton::refresh()
{
    // Colours and text layout are brought up to date before drawing is enabled again, so changes
    // made while it was disabled appear in one redraw.
    computeColors();
    calcTextRect();
    m_drawingEnabled = true;
    redraw();
}

} // namespace controls
