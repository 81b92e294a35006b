// The images page's strip: drawing it, scrolling it, and selecting in it by mouse, Back and Next.
#include "imagelisteditor/ppgimages.h"

#include "platform/imagelist.h"
#include "platform/olecolor.h"
#include "platform/twips.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace imagelisteditor
{

namespace
{

QColor systemColour(int index)
{
    // A platform system colour code goes through translateColor, then rgbFromBgr, to reach the
    // channel order QColor::fromRgb takes.
    return QColor::fromRgb(platform::rgbFromBgr(platform::translateColor(platform::systemColorCode(index))));
}

// A two-line edge on all four sides of the rectangle, sunken or raised as the desktop draws them.
void drawEdge(QPainter &p, const StripRect &r, bool raised)
{
    // Draws one ring `inset` pixels in: bottom and right first, then top and left stopping a pixel
    // short, so the far corners keep the bottomRight colour; r.right and r.bottom lie outside the
    // ring, hence the -1.
    const auto frame = [&](int inset, int topLeft, int bottomRight) {
        const int left = r.left + inset, top = r.top + inset;
        const int right = r.right - 1 - inset, bottom = r.bottom - 1 - inset;
        p.setPen(systemColour(bottomRight));
        p.drawLine(left, bottom, right, bottom);
        p.drawLine(right, top, right, bottom);
        p.setPen(systemColour(topLeft));
        p.drawLine(left, top, right - 1, top);
        p.drawLine(left, top, left, bottom - 1);
    };
    constexpr int Light = 22, DarkShadow = 21;
    // The two styles mirror each other: raised puts Light outside and the button highlight inside,
    // sunken puts the button shadow outside and DarkShadow inside.
    if (raised) {
        frame(0, Light, DarkShadow);
        frame(1, platform::ColorBtnHighlight, platform::ColorBtnShadow);
    } else {
        frame(0, platform::ColorBtnShadow, platform::ColorBtnHighlight);
        frame(1, DarkShadow, Light);
    }
}

} // namespace

void ppgImages::DrawImageStrip()
{
    // Setting the scroll bar below runs its change handler, which asks for a drawing of its own:
    // this drawing reads the bar's value afterwards and gives the final state itself.
    if (m_drawing)
        return;
    // Restores m_drawing on every way out of this method, so a later call is not shut out.
    QScopedValueRollback drawing(m_drawing, true);

    const StripRect box = stripBox();
    // Drawn onto m_surface, not the widget; the update() at the end makes paintEvent copy it to
    // the screen.
    QPainter p(&m_surface);
    p.fillRect(box.toRect(), systemColour(platform::ColorWindow));
    // Kept for mouse hit tests and scrolling, which run between drawings and must use the same
    // box.
    m_stripBox = box;
    drawEdge(p, box, false);
    const StripRect inner = stripInner(box);
    // Clipped so images scrolled past either edge do not paint over the sunken frame.
    p.setClipRect(inner.toRect());

    controls::rkonImageList *control = SelectedControls(0);
    const platform::ImageList *list = control ? platform::ImageList::fromHandle(control->hIml()) : nullptr;
    const int count = list ? list->count() : 0;
    // With no list or an empty one count is 0, and m_selected becomes -1.
    if (m_selected >= count)
        m_selected = count - 1;
    if (list) {
        const int cx = list->imageSize().width();
        const int cy = list->imageSize().height();
        const int pitch = stripPitch(cx);
        const StripScroll scroll = stripScroll(count, visibleCells(inner, pitch), pitch);
        if (scroll.enabled) {
            // A maximum past the limit is left unset, so the bar keeps the maximum it already had.
            if (scroll.maximum)
                hscScroll->setMaximum(*scroll.maximum);
            hscScroll->setSingleStep(scroll.smallChange);
            hscScroll->setPageStep(scroll.largeChange);
            hscScroll->setEnabled(true);
        } else {
            // A disabled bar goes back to 0, so image 0 starts at inner.left.
            hscScroll->setValue(0);
            hscScroll->setEnabled(false);
        }
        // x is the left edge of image i; for example inner.left 6, value 72 and pitch 36 put image
        // 0 at -66 and image 2 at 6.
        int x = inner.left - hscScroll->value();
        for (int i = 0; i < count; ++i) {
            // Images wholly left of the inner box are not drawn but still advance x; the loop
            // stops once x passes the right edge.
            if (x + cx > inner.left)
                p.drawImage(QPoint(x, inner.top + 2), list->image(i));
            if (i == m_selected)
                drawEdge(p, {x - 2, inner.top, x + cx + 2, inner.top + cy + 4}, true);
            x += pitch;
            if (x > inner.right)
                break;
        }
    } else {
        hscScroll->setValue(0);
        hscScroll->setEnabled(false);
    }

    cmdNext->setEnabled(m_selected < count - 1);
    cmdBack->setEnabled(m_selected > 0);
    // Move Up is enabled exactly when Next is, and Move Down exactly when Back is.
    cmdMoveUp->setEnabled(cmdNext->isEnabled());
    cmdMoveDown->setEnabled(cmdBack->isEnabled());
    cmdRemove->setEnabled(count > 0);
    p.setClipping(false);
    p.end();

    // Images added to an empty list, or the last one removed, change what the key box is for.
    showKeyBoxAs(count > 0);
    if (count == 0) {
        txtIndex->clear();
        txtIndex->setEnabled(false);
        setKeyBoxText(QString());
        txtKey->setEnabled(false);
    } else {
        // The position is shown counted from 1, so m_selected 0 of 3 images reads "1 of 3".
        txtIndex->setText(QStringLiteral("%1 of %2").arg(m_selected + 1).arg(control->ImageCount()));
        txtIndex->setEnabled(true);
        // ItemKey is addressed with m_selected + 1; when m_selected lies outside the list only
        // m_keyTag is cleared.
        if (m_selected >= 0 && m_selected <= control->ImageCount() - 1)
            setKeyBoxText(control->ItemKey(m_selected + 1));
        else
            m_keyTag.clear();
        txtKey->setEnabled(true);
    }
    update();
}

void ppgImages::ScrollSelectionIntoView(int direction)
{
    controls::rkonImageList *control = SelectedControls(0);
    // Nothing is done when the bar is disabled, since then every image already fits.
    if (!hasList() || control->ImageCount() <= 0 || !hscScroll->isEnabled())
        return;
    const int cx = platform::ImageList::fromHandle(control->hIml())->imageSize().width();
    const int value = hscScroll->value();
    // Uses m_stripBox from the last drawing; direction 1 scrolls forward, any other value back.
    const int wanted = direction == 1
                           ? scrolledForward(value, hscScroll->maximum(), m_stripBox, cx, m_selected)
                           : scrolledBack(value, m_stripBox, cx, m_selected);
    // setValue raises hscScroll_Change, which stores the key box and redraws unless a drawing is
    // already running.
    hscScroll->setValue(wanted);
}

void ppgImages::hscScroll_Change()
{
    // Changes made to the bar by DrawImageStrip itself must not start a second drawing.
    if (m_drawing)
        return;
    // The key being typed is stored before the redraw replaces the key box's text.
    ApplyItemKey();
    DrawImageStrip();
}

void ppgImages::PropertyPage_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    // Stores the key box for the image being left before the selection moves.
    ApplyItemKey();
    if (!hasList())
        return;
    controls::rkonImageList *control = SelectedControls(0);
    // x and y arrive in twips: mousePressEvent turns the pixel position into twips, and this turns
    // it back.
    const QPoint point(platform::toPixels(x), platform::toPixels(y));
    const int scrolled = hscScroll->isEnabled() ? hscScroll->value() : 0;
    const platform::ImageList *list = platform::ImageList::fromHandle(control->hIml());
    const std::optional<int> cell =
        cellAt(m_stripBox, point, scrolled, stripPitch(list->imageSize().width()));
    // A click outside the strip box gives no cell, and the selection stays as it was.
    if (!cell || *cell < 0 || *cell > control->ImageCount())
        return;
    m_selected = *cell;
    DrawImageStrip();
}

void ppgImages::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    PropertyPage_MouseDown(event->button(), event->modifiers(), platform::toTwips(at.x()),
                           platform::toTwips(at.y()));
}

void ppgImages::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_surface);
}

void ppgImages::cmdBack_Click()
{
    controls::rkonImageList *control = SelectedControls(0);
    if (!hasList() || control->ImageCount() <= 0) {
        cmdBack->setEnabled(false);
        return;
    }
    // The key typed is stored for the image being left; the bar may already redraw through its
    // change handler, but the explicit DrawImageStrip covers a value that does not change.
    ApplyItemKey();
    --m_selected;
    ScrollSelectionIntoView(-1);
    DrawImageStrip();
}

void ppgImages::cmdNext_Click()
{
    controls::rkonImageList *control = SelectedControls(0);
    if (!hasList() || control->ImageCount() <= 0) {
        cmdNext->setEnabled(false);
        return;
    }
    if (m_selected >= control->ImageCount())
        return;
    // Same order as Back: the key is stored, the index moves, the strip scrolls and is drawn
    // again.
    ApplyItemKey();
    ++m_selected;
    ScrollSelectionIntoView(1);
    DrawImageStrip();
}

} // namespace imagelisteditor
