// The button's face: caption layout, the cut-corner region and the painting of every state.
#include "controls/button/xpbutton.h"

#include "controls/button/accesskey.h"
#include "controls/button/buttonpicture.h"

#include <QRegion>

namespace controls
{

int XPButton::screenDpi() const
{
    // Takes the widget's vertical logical DPI and falls back to 96 when that is zero or negative;
    // the caption font and the picture size are both scaled by this value.
    const int dpi = logicalDpiY();
    return dpi > 0 ? dpi : 96;
}

QFont XPButton::drawingFont() const
{
    return faceFont(m_font, screenDpi());
}

void XPButton::computeColors()
{
    // Rebuilds every derived colour from the current m_backColor. drawFace briefly puts the hover
    // back colour into m_backColor and calls this, so m_colours follows whichever back colour is
    // stored at that moment.
    m_colours = controls::computeColors(m_backColor, m_foreColor, m_foreOver, m_maskColor, m_softBevel);
}

void XPButton::updateAccessKey()
{
    // The button's own rule picks the key. QAbstractButton gets the caption as plain text, and its
    // shortcut becomes Alt plus the upper-cased key: a key 'c' registers Alt+C. event() turns the
    // resulting Shortcut event into a click.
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
    // Only marks the layout stale, so a run of property changes costs one measurement in
    // ensureTextRect.
    m_textRectStale = true;
}

void XPButton::ensureTextRect() const
{
    // The layout fields are mutable so that const getters such as textRect() can measure on
    // demand.
    if (!m_textRectStale)
        return;
    m_textRectStale = false;
    const int w = m_clientWidth, h = m_clientHeight;
    const int pw = m_pictureWidth, ph = m_pictureHeight;
    // EdgeRect holds left, top, right and bottom edges. The picture's width or height is taken off
    // the side it occupies, and the right edge always keeps 8 pixels clear: w=75, h=23, position 0
    // and no picture give {1, 1, 67, 21}.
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
    // A position outside 0 to 4 keeps whatever layout box the previous measurement left.
    default:
        break;
    }
    // Records what was measured and in what width, so drawFace can reuse this layout when nothing
    // has changed since.
    m_measuredCaption = m_caption;
    m_measuredFont = drawingFont();
    m_measuredWidth = m_layoutRect.width();
    m_measuredLayout = layoutCaption(m_caption, m_measuredFont, m_measuredWidth);
    m_layoutRect = captionExtent(m_measuredLayout, m_layoutRect);
    m_textRect = m_layoutRect;
    const int right = m_textRect.right, bottom = m_textRect.bottom;
    // Centring moves the caption by half the space right of and below its extent: an extent ending
    // at right 41 and bottom 14 on a 75 by 23 button moves by 17 and 4. Positions 1 and 3 also
    // leave out the picture plus 4 pixels.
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
    // The pressed caption sits one pixel right and down; drawCaption uses it for state 2.
    m_pressedTextRect = m_textRect.moved(1, 1);
    // Runs last because the picture's place depends on the text rectangle just computed.
    calcPicturePosition();
}

void XPButton::calcPictureSize()
{
    const QSize size = picturePixelSize(m_pictureNormal, screenDpi());
    m_pictureWidth = size.width();
    m_pictureHeight = size.height();
}

void XPButton::calcPicturePosition() const
{
    const auto pos =
        picturePlacement(!m_pictureNormal.isNull() || !m_pictureOver.isNull(), m_caption, m_picturePosition,
                         m_textRect, m_clientWidth, m_clientHeight, QSize(m_pictureWidth, m_pictureHeight));
    // When picturePlacement gives no position, the previous picture coordinates stay.
    if (pos) {
        m_pictureX = pos->x();
        m_pictureY = pos->y();
    }
}

void XPButton::makeRoundRegion()
{
    const int w = m_clientWidth, h = m_clientHeight;
    QRegion region;
    // The mask clips the widget to the cut-corner shape, so the pointer over a cut pixel reaches
    // the parent; isMouseOverAt relies on this. On 75 by 23, the top row covers x 2 to 72 and the
    // second row x 1 to 73.
    if (w >= 4 && h >= 4) {
        // Three pixels off each corner: the face's rows as bands, outer rows two pixels in, the
        // next rows one pixel in.
        const QRect rows[] = {
            {2, 0, w - 4, 1}, {1, 1, w - 2, 1}, {0, 2, w, h - 4}, {1, h - 2, w - 2, 1}, {2, h - 1, w - 4, 1}};
        QRect bands[5];
        int n = 0;
        for (const QRect &row : rows) {
            // Empty bands are dropped: at h=4 the middle band has height 0.
            if (!row.isEmpty())
                bands[n++] = row;
        }
        region.setRects(bands, n);
    } else {
        // For a button narrower or shorter than 4, the full rectangle loses three pixels at each
        // corner, one at a time.
        region = QRegion(0, 0, w, h);
        const QPoint cut[] = {{0, 0},     {1, 0},         {0, 1},         {w - 2, 0},
                              {w - 1, 0}, {w - 1, 1},     {0, h - 1},     {1, h - 1},
                              {0, h - 2}, {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
        for (const QPoint &p : cut)
            region -= QRegion(p.x(), p.y(), 1, 1);
    }
    setMask(region);
}

void XPButton::drawButton(quint8 state, bool force)
{
    // The forced path only schedules the drawing. The immediate path passes m_faceDue, so a face
    // already left for later is not skipped as unchanged.
    if (force) {
        // A property changed: the face is drawn when it is next painted (or looked at), so that
        // several changes in a row, as a window's start makes them, cost one drawing.
        m_faceDue = true;
        m_dueState = state;
        update();
        return;
    }
    if (drawFace(state, m_faceDue))
        update();
}

void XPButton::drawPendingFace()
{
    if (m_faceDue)
        drawFace(m_dueState, true);
}

bool XPButton::drawFace(quint8 state, bool force)
{
    // A toggle that is on always draws pressed, whatever state the caller asked for.
    if (m_checkBoxBehaviour && m_value)
        state = 2;
    if (!force && m_caption == m_lastCaption && state == m_lastState)
        return false;
    // With zero height or while hidden, nothing is drawn and m_faceDue stays as it was, so a face
    // left for later still waits for the next painting.
    if (m_clientHeight == 0 || !m_drawingEnabled)
        return false;
    m_faceDue = false;
    ensureTextRect();
    m_captionFont = drawingFont();
    // Drawn in the width it measured, a caption that fitted the width it was measured in breaks
    // where it broke then; one wider than that (a long word) may break otherwise.
    const bool asMeasured = m_caption == m_measuredCaption && m_captionFont == m_measuredFont &&
                            m_measuredLayout.width <= m_measuredWidth;
    m_captionLayout =
        asMeasured ? m_measuredLayout : layoutCaption(m_caption, m_captionFont, m_textRect.width());
    m_lastState = state;
    m_lastCaption = m_caption;

    const bool hovering = m_isHovering;
    const platform::OleColor savedBack = m_backColor;
    // The hover colour temporarily replaces the back colour so that every derived colour used
    // while painting follows it. It is restored below.
    if (hovering) {
        m_backColor = m_backOver;
        computeColors();
    }
    m_surface.fill(platform::rgbFromBgr(m_colours.back));
    // A disabled button draws its disabled face whatever the state; any state other than 0 or 2
    // leaves only the fill.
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
    return true;
}

void XPButton::paintNormalFace()
{
    const int w = m_clientWidth, h = m_clientHeight;
    const Bgr base = m_colours.base;
    for (int i = 1; i <= h; ++i)
        drawSolidLine(m_surface, 0, i, w, i, shiftColor(base, gradientShift(i, h), m_softBevel));
    // The caption goes on before the border and frame lines, so those lines overlap it. Hovering
    // selects caption state 1, the over colour.
    drawCaption(m_isHovering ? 1 : 0);
    drawRectangle(m_surface, 0, 0, w, h, facecolor::Border, true);
    for (const QPoint &p : {QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, 1), QPoint(w - 2, h - 2)})
        drawPixel(m_surface, p.x(), p.y(), facecolor::Corner);
    // The hover frame wins over the focus frame. Focus and default show their frame only when
    // showFocusRect is on; otherwise the plain bevel is drawn.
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
    // The pressed gradient starts from pressedStart and runs from the bottom row upward.
    for (int i = 1; i <= h; ++i)
        drawSolidLine(m_surface, 0, h - i, w, h - i, shiftColor(start, gradientShift(i, h), m_softBevel));
    // Caption state 2 keeps m_textColour from the previous caption drawing: after a hover drawing,
    // the pressed caption shows the over colour.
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
    // The relief passes come first and the text pass is added last, so the text lies on top.
    std::vector<CaptionPass> passes;
    EdgeRect rect = m_textRect;
    switch (captionState) {
    case 0:
        addCaptionEffect(passes, m_textRect);
        m_textColour = m_colours.fore;
        break;
    case 1:
        addCaptionEffect(passes, m_textRect);
        m_textColour = m_colours.foreOver;
        break;
    case 2:
        // No colour of its own: the one the last caption drawing left.
        rect = m_pressedTextRect;
        break;
    case 5:
        // Disabled text is the base colour shifted by -104.
        m_textColour = shiftColor(m_colours.base, -104, m_softBevel);
        break;
    default:
        break;
    }
    passes.push_back({rect, m_textColour});
    drawCaptionPasses(m_surface, m_captionLayout, m_captionFont, passes);
}

void XPButton::addCaptionEffect(std::vector<CaptionPass> &passes, const EdgeRect &rect)
{
    const Relief relief = reliefColours(m_specialEffect, m_colours.base, m_softBevel);
    // The lower pass sits one pixel right and down, the upper pass one pixel left and up. Either
    // pass is skipped when reliefColours leaves it off.
    if (relief.below)
        passes.push_back({rect.moved(1, 1), relief.belowColour});
    if (relief.above)
        passes.push_back({rect.moved(-1, -1), relief.aboveColour});
}

void XPButton::drawPictures(quint8 pictureState)
{
    // Nothing is drawn here without a normal picture.
    if (m_pictureNormal.isNull())
        return;
    const int x = m_pictureX, y = m_pictureY, w = m_pictureWidth, h = m_pictureHeight;
    auto draw = [&](int dx, int dy, qint64 fill, bool grey, bool blend) {
        drawTransparentPicture(m_surface, x + dx, y + dy, w, h, m_pictureNormal, m_colours.mask,
                               m_useMaskColor, fill, grey, blend);
    };
    // Normal draws the picture in place. Hovering draws a shadow copy at +1,+1 and the picture at
    // -1,-1. Pressed shifts the picture by +1,+1, and disabled draws it greyed at +1,+1.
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
    // With the picture behind the caption (position 4), the caption is drawn again in its last
    // state so it stays over the picture.
    if (m_picturePosition == 4)
        drawCaption(m_captionState);
}

void XPButton::drawPictureEffect(int offset)
{
    // The offset moves the relief copies together with the picture: -1 under the hover look, +1
    // when pressed.
    const Relief relief = reliefColours(m_specialEffect, m_colours.base, m_softBevel);
    if (relief.below)
        drawTransparentPicture(m_surface, m_pictureX + 1 + offset, m_pictureY + 1 + offset, m_pictureWidth,
                               m_pictureHeight, m_pictureNormal, m_colours.mask, m_useMaskColor,
                               relief.belowColour, false, false);
    if (relief.above)
        drawTransparentPicture(m_surface, m_pictureX - 1 + offset, m_pictureY - 1 + offset, m_pictureWidth,
                               m_pictureHeight, m_pictureNormal, m_colours.mask, m_useMaskColor,
                               relief.aboveColour, false, false);
}

} // namespace controls
