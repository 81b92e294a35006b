#pragma once
// Measuring and painting of one menu item, in the classic or the Office-XP look, onto the control's
// off-screen surface. Pure drawing: the caller says what the item is and how it stands.
#include "controls/menu/memsurface.h"
#include "controls/menu/menucolors.h"
#include "controls/menu/menuitem.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <vector>

class QPainter;

namespace controls
{

// Everything of the control that the drawing reads.
struct MenuLook {
    bool officeXp = true;
    qint32 activeFore = 0; // effective colours (system colours where automatic)
    qint32 inactiveFore = 0;
    qint32 background = 0xFFFFFF;
    int itemHeight = 22;
    int iconHeight = 16;
    int barHeight = 19;
    QFont menuFont; // the system menu font
    QFont markFont; // "Marlett" at 1.2 times the item font
    QImage picture; // tiled behind popup items; null for none
};

// How the menu shows the item now.
struct ItemState {
    bool menuBar = false;
    bool checked = false;
    bool disabled = false;
    bool highlighted = false; // popup: selected; bar: hot (hovered)
    bool pressed = false;     // bar: its popup is open
    bool separator = false;
    bool submenu = false; // popup: the item opens a submenu
    int top = 0;          // the item's top within its menu, for the background picture
};

// Width and height of an item; `menuItems` are the records of the item's menu, whose
// ShortcutColumn is set.
QSize MeasureMenuItem(const MenuLook &look, MenuItem &item, std::vector<MenuItem *> &menuItems, bool menuBar);

// Paints the item into `surface` (grown to W + 1 x H + 1) and returns the part to copy.
QRect DrawMenuItem(const MenuLook &look, MenuColorCache &colours, cMemDC &surface, const MenuItem &item,
                   const ItemState &state, int width, int height, const QImage &icon);

// The menu bar's band behind and between its titles, in the colour of a title's background.
void DrawMenuBarBand(QPainter &painter, const QRect &rect);

// The font an item is drawn with: the system menu font, underlined when checked with an icon above
// 0 or a radio mark, else bold when it is the default item.
QFont itemFont(const MenuLook &look, const MenuItem &item, bool checked);

} // namespace controls
