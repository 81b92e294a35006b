/*
 * Measures and paints owner-drawn menu items on a cMemDC surface. DrawMenuItem grows the surface
 * to the item's size and lays the background: the bar face, a tiled picture or a plain colour. For
 * popups it then draws the gutter, selection, check box or icon, submenu arrow, caption and
 * shortcut. The local ItemPainter holds the look, colour cache and painter, and picks blended
 * fills on high-colour displays or the dotted brush otherwise. MeasureMenuItem writes
 * ShortcutColumn into the records, and DrawMenuItem later places shortcuts from that value.
 */
#include "controls/menu/menupaint.h"

#include <QFontMetrics>
#include <QPainter>

namespace controls
{

namespace
{

// These are system-colour forms: the high byte 0x80 makes translateMenuColor look the low bits up
// through the platform.
constexpr qint32 kButtonFace = qint32(0x8000000F);
constexpr qint32 kHighlight = qint32(0x8000000D);
constexpr qint32 k3DHighlight = qint32(0x80000014);
constexpr qint32 k3DShadow = qint32(0x80000010);

QColor colorOf(qint32 ole)
{
    return QColor::fromRgb(platform::rgbFromBgr(quint32(translateMenuColor(ole))));
}

int textWidth(const QFont &font, const QString &text)
{
    // TextShowMnemonic leaves "&" markers out of the width, just as DrawItemText leaves them out
    // of the drawing.
    return QFontMetrics(font).size(Qt::TextShowMnemonic | Qt::TextSingleLine, text).width();
}

// The image's shape in one colour.
QImage silhouette(const QImage &icon, const QColor &colour)
{
    QImage shape = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&shape);
    // SourceIn keeps each pixel's alpha and replaces its colour, so transparent parts of the icon
    // stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shape.rect(), colour);
    return shape;
}

class ItemPainter
{
public:
    ItemPainter(const MenuLook &look, MenuColorCache &colours, QPainter &p)
        : look(look), colours(colours), p(p), high(colours.IsHighColorDisplay())
    {
    }

    void edge(const QRect &r, bool raised)
    {
        // r: left, top, right and bottom exclusive as the platform's rectangles
        const QColor topLeft = colorOf(raised ? k3DHighlight : k3DShadow);
        const QColor bottomRight = colorOf(raised ? k3DShadow : k3DHighlight);
        // QRect's right() and bottom() are the last column and row inside r, so the lines lie on
        // r's outermost pixels. For (2, 1, 10, 5), the bottom line is at y 5 and the right line at
        // x 11.
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    }

    // The Office-XP frame, or the classic edge.
    void DrawItemEdge(const QRect &r, bool raised)
    {
        if (!look.officeXp) {
            edge(r, raised);
            return;
        }
        // A flat rectangle gets a single shadow line one pixel short of its width.
        if (r.height() <= 0) {
            p.fillRect(QRect(r.left(), r.top(), std::max(r.width() - 1, 0), 1), colorOf(k3DShadow));
            return;
        }
        const QColor c = colorOf(kHighlight);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    }

    void dotted(const QRect &r)
    {
        cDottedBrush brush;
        brush.Create();
        // One is added to each size so the last column and row are covered too. The foreground is
        // the 3D highlight and the background is the menu's colour.
        brush.Rectangle(p, r.left(), r.top(), r.width() + 1, r.height() + 1, 1, true, look.background,
                        k3DHighlight);
    }

    void FillIconGutter(const QRect &r)
    {
        // Half menu background, half button face; displays of 8 bits or fewer get the checkerboard
        // instead.
        if (high)
            p.fillRect(r, colorOf(qint32(BlendColor(look.background, kButtonFace, 128))));
        else
            dotted(r);
    }

    void FillSelection(const QRect &r)
    {
        // A weight of 80 of 255 gives about a third highlight and two thirds background.
        if (high)
            p.fillRect(r, colorOf(qint32(BlendColor(kHighlight, look.background, 80))));
        else
            dotted(r);
    }

    void DrawItemText(const QString &text, const QRect &r, Qt::Alignment align, bool disabled,
                      const QColor &colour)
    {
        const int flags = int(align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
        if (!disabled) {
            p.setPen(colour);
            p.drawText(r, flags, text);
        } else if (!look.officeXp) {
            p.setPen(colorOf(k3DHighlight));
            p.drawText(r.translated(1, 1), flags, text);
            p.setPen(colorOf(k3DShadow));
            p.drawText(r, flags, text);
        } else {
            p.setPen(colorOf(k3DShadow));
            p.drawText(r, flags, text);
        }
    }

    void DrawDisabledIcon(const QImage &icon, int x, int y, bool shadowOnly)
    {
        if (shadowOnly) {
            p.drawImage(x, y, silhouette(icon, colorOf(k3DShadow)));
            return;
        }
        // Icons get the same emboss, built from one-colour silhouettes.
        p.drawImage(x + 1, y + 1, silhouette(icon, colorOf(k3DHighlight)));
        p.drawImage(x, y, silhouette(icon, colorOf(k3DShadow)));
    }

    const MenuLook &look;
    MenuColorCache &colours;
    QPainter &p;
    bool high;
};

} // namespace

void DrawMenuBarBand(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, colorOf(kButtonFace));
}

QFont itemFont(const MenuLook &look, const MenuItem &item, bool checked)
{
    QFont font = look.menuFont;
    // The look's font may carry its own underline, so it is cleared first. A checked item is never
    // bolded, even when it is the default.
    font.setUnderline(false);
    if (checked) {
        // An icon of index 0 is an icon too.
        if (item.IconIndex >= 0 || item.Radio)
            font.setUnderline(true);
    } else if (item.IsDefault) {
        font.setBold(true);
    }
    return font;
}

QSize MeasureMenuItem(const MenuLook &look, MenuItem &item, std::vector<MenuItem *> &menuItems, bool menuBar)
{
    const auto fontOf = [&look](const MenuItem &i) {
        QFont f = look.menuFont;
        if (i.IsDefault)
            f.setBold(true);
        return f;
    };
    // A bar separator or blank caption is a 4-pixel gap.
    if (menuBar) {
        const QString trimmed = item.Caption.trimmed();
        if (trimmed == QLatin1String("-") || trimmed.isEmpty())
            return QSize(4, look.barHeight);
        const QFont font = fontOf(item);
        int width = item.IconIndex > -1 ? 18 : 0;
        // 18 pixels go to an icon, then the caption and two average characters of padding.
        width += textWidth(font, item.Caption) + 2 * QFontMetrics(font).averageCharWidth();
        return QSize(width, look.barHeight);
    }
    const int height = look.itemHeight + (look.officeXp ? 2 : 0);
    // Separators ignore the item height: 3 pixels tall in the officeXp look, 8 otherwise.
    if (item.Caption == QLatin1String("-"))
        return QSize(32, look.officeXp ? 3 : 8);
    int width = item.Caption.isEmpty() ? look.iconHeight - 6 : 32;
    int widestCaption = 0;
    int widestShortcut = 0;
    // The width comes from the widest caption and shortcut among all menuItems, so the items of
    // one popup all measure the same width.
    for (const MenuItem *other : menuItems) {
        if (other->Caption == QLatin1String("-"))
            continue;
        const QFont font = fontOf(*other);
        widestCaption = std::max(widestCaption, textWidth(font, other->Caption));
        if (!other->ShortcutText.isEmpty())
            widestShortcut = std::max(widestShortcut, textWidth(font, other->ShortcutText));
    }
    width += widestCaption;
    // Example: a start of 32, widest caption 80 and widest shortcut 40 give ShortcutColumn 117 on
    // every record, separators included, and a width of 153 + 28 = 181.
    if (widestShortcut > 0) {
        width += 1;
        for (MenuItem *other : menuItems)
            other->ShortcutColumn = width + 4;
        width += widestShortcut;
    }
    // 16 of margin and the width of the check-mark column the platform adds to such items.
    width += 16 + 12;
    return QSize(width, height);
}

QRect DrawMenuItem(const MenuLook &look, MenuColorCache &colours, cMemDC &surface, const MenuItem &item,
                   const ItemState &state, int W, int H, const QImage &icon)
{
    // The surface only grows. Only (0, 0, W + 1, H + 1) is repainted, and pixels beyond it keep
    // earlier drawings.
    surface.setWidth(W + 1);
    surface.setHeight(H + 1);
    QImage &image = surface.image();
    // A failed allocation leaves the image null, and the caller gets an empty rectangle.
    if (image.isNull())
        return QRect();
    QPainter p(&image);
    ItemPainter ip(look, colours, p);
    const QRect whole(0, 0, W + 1, H + 1);

    if (state.menuBar)
        p.fillRect(whole, colorOf(kButtonFace));
    else if (!look.picture.isNull())
        TileBitmap(p, 0, 0, W + 1, H + 1, look.picture, state.top);
    else
        p.fillRect(whole, colorOf(look.background));
    if (look.officeXp && !state.menuBar)
        ip.FillIconGutter(QRect(0, 0, look.itemHeight + 4, surface.Height()));

    if (state.separator && !state.menuBar) {
        // Centres the separator: H 8 gives top 3. The classic look puts shadow and highlight on
        // two rows, inset 12 pixels on each side.
        const int top = 1 + (H - 3) / 2;
        if (!look.officeXp) {
            p.fillRect(QRect(12, top, W - 24, 1), colorOf(k3DShadow));
            p.fillRect(QRect(12, top + 1, W - 24, 1), colorOf(k3DHighlight));
        } else {
            const int x0 = look.itemHeight + 8;
            p.fillRect(QRect(x0, top + 1, W + 1 - x0, 1), colorOf(k3DShadow));
        }
        return QRect(0, 0, W + 1, H + 1);
    }

    const bool checked = state.checked;
    const bool disabled = state.disabled;
    p.setFont(itemFont(look, item, checked));

    if (state.menuBar) {
        QRect r(2, 1, W - 2, H - 1);
        if (state.highlighted && !state.pressed) {
            if (look.officeXp) {
                ip.FillSelection(r);
                ip.DrawItemEdge(r, false);
            } else {
                ip.edge(r, true);
            }
        } else if (state.pressed) {
            // For a pressed item in the officeXp look on a high-colour display: lines on the left,
            // top and right, then a three-column shadow. Each column blends black into the button
            // face with weights 128, 64 and 32, and starts one row lower than the one before.
            if (look.officeXp && ip.high) {
                const QColor line = colorOf(k3DShadow);
                p.fillRect(QRect(0, 1, 1, H), line);
                p.fillRect(QRect(0, 1, W - 2, 1), line);
                p.fillRect(QRect(W - 3, 1, 1, H), line);
                const int weights[] = {128, 64, 32};
                for (int i = 0; i < 3; ++i)
                    p.fillRect(QRect(W - 2 + i, 5 + i, 1, H - 5 - i),
                               colorOf(qint32(BlendColor(0, kButtonFace, weights[i]))));
            } else {
                ip.edge(r, false);
            }
        }
        r.adjust(1 + 4, 1, -1, -1);
        // Bar captions take their disabled state from item.Enabled rather than from state, and
        // always use the inactive colour.
        ip.DrawItemText(item.Caption, r, Qt::AlignLeft, !item.Enabled, colorOf(look.inactiveFore));
        // The bar's rectangle is H tall, one row less than a popup item's.
        return QRect(0, 0, W + 1, H);
    }

    const bool lit = state.highlighted && !disabled;
    const bool hasIcon = item.IconIndex > -1 && !icon.isNull();
    if (lit) {
        if (look.officeXp) {
            const QRect sel(1, 1, W - 3, H - 1);
            ip.FillSelection(sel);
            ip.DrawItemEdge(sel, false);
        } else {
            // When there is a check mark or icon, the classic highlight starts right of the square
            // box, which is H wide.
            const int x0 = (checked || item.IconIndex > -1) ? H : 0;
            p.fillRect(QRect(x0, 1, W - x0, H - 1), colorOf(kHighlight));
        }
    }
    const QColor textColour =
        disabled ? colorOf(k3DHighlight) : colorOf(state.highlighted ? look.activeFore : look.inactiveFore);

    const QRect box(1, 1, H - 2, H - 1);
    // The box is drawn for check marks and for items without an icon. When unselected, it gets a
    // fill first.
    if (!hasIcon || checked) {
        if (!state.highlighted) {
            if (look.officeXp)
                p.fillRect(box.adjusted(1, 1, -1, -1),
                           colorOf(qint32(BlendColor(
                               kHighlight, qint32(BlendColor(look.background, kButtonFace, 128)), 40))));
            else if (ip.high)
                p.fillRect(box, colorOf(qint32(colours.AdjustLuminance(look.background))));
            else
                ip.dotted(box.adjusted(0, 0, -1, -1));
        }
        if (look.officeXp)
            ip.DrawItemEdge(box.adjusted(1, 1, -1, -1), false);
        else
            ip.edge(box, false);
    }

    // Centres an iconHeight square in the box: H 22 with iconHeight 16 gives ix 3 and iy 4.
    const int ix = 1 + (H - 1 - look.iconHeight) / 2;
    const int iy = 1 + (H - look.iconHeight) / 2;
    if (checked && !hasIcon) {
        p.setFont(look.markFont);
        const QString mark = item.Radio ? QStringLiteral("h") : QStringLiteral("b");
        // A selected check mark takes the inactive colour, because its box is left unfilled when
        // highlighted.
        ip.DrawItemText(mark, box, Qt::AlignHCenter, disabled,
                        state.highlighted ? colorOf(look.inactiveFore) : textColour);
        p.setFont(itemFont(look, item, checked));
    } else if (checked && hasIcon) {
        if (disabled)
            ip.DrawDisabledIcon(icon, ix, iy, false);
        else
            p.drawImage(ix, iy, icon);
    } else if (hasIcon) {
        if (!look.officeXp && lit)
            ip.edge(box, true);
        if (disabled) {
            ip.DrawDisabledIcon(icon, ix, iy, false);
        } else if (look.officeXp && state.highlighted) {
            // For a selected icon in the officeXp look: a shadow silhouette one pixel down and
            // right, with the icon one pixel up and left, two pixels apart.
            ip.DrawDisabledIcon(icon, ix + 1, iy + 1, true);
            p.drawImage(ix - 1, iy - 1, icon);
        } else {
            p.drawImage(ix, iy, icon);
        }
    }

    if (state.submenu) {
        // The platform's arrow: the mark face's right-pointing triangle, in the caption's colours.
        p.setFont(look.markFont);
        // The arrow goes in a 16-pixel column that starts 18 pixels from the right edge, centred.
        ip.DrawItemText(QStringLiteral("4"), QRect(W - 18, 1, 16, H - 1), Qt::AlignHCenter, disabled,
                        textColour);
        p.setFont(itemFont(look, item, checked));
    }

    // In the officeXp look, captions start 8 pixels further right, past the gutter.
    const QRect caption(look.officeXp ? H + 10 : H + 2, 1, W - (look.officeXp ? H + 10 : H + 2), H - 1);
    ip.DrawItemText(item.Caption, caption, Qt::AlignLeft, disabled, textColour);
    if (!item.ShortcutText.isEmpty()) {
        // The text is right-aligned, ending 16 pixels from the edge and starting 8 pixels before
        // the ShortcutColumn that MeasureMenuItem stored.
        const int left = item.ShortcutColumn - 8;
        ip.DrawItemText(item.ShortcutText, QRect(left, 1, W - 16 - left, H - 1), Qt::AlignRight, disabled,
                        textColour);
    }
    return QRect(0, 0, W + 1, H + 1);
}

} // namespace controls
