/*
 * A proxy style that hands menu-item measuring and painting to the PopMenu control and leaves
 * every other element to the wrapped style. sizeFromContents has no item rect to go on, so it
 * finds the item by matching the option's text against the actions of that widget's menu.
 * drawControl instead takes the action under the centre of the item's rect and builds an ItemState
 * from the option's flags before calling the control's paint. The bar's empty area and its panel
 * are painted as one band, and items the control does not know fall through to QProxyStyle.
 */
#include "controls/menu/menustyle.h"

#include "controls/menu/popmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace controls
{

MenuStyle::MenuStyle(PopMenu *control) : m_control(control) {}

int MenuStyle::itemFor(ContentsType type, const QStyleOption *option, const QWidget *widget) const
{
    const auto *opt = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!opt)
        return 0;
    // While measuring, the option has no place yet: the item is known by its text in its menu.
    for (int n = m_control->ItemCount(); n >= 1; --n) {
        const MenuItem &item = m_control->item(n);
        if (item.MenuHandle != widget || !item.action)
            continue;
        // A separator option matches only a separator action and needs no text, so the
        // highest-numbered separator of the menu answers for all of them.
        const bool separator = opt->menuItemType == QStyleOptionMenuItem::Separator;
        if (separator != item.action->isSeparator())
            continue;
        const QString text = item.action->text();
        // A shortcut suffix after a tab also matches: option text "Open\tCtrl+O" finds the action
        // whose text is "Open".
        if (separator || opt->text == text || opt->text.startsWith(text + QLatin1Char('\t')))
            return n;
    }
    Q_UNUSED(type);
    return 0;
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    if (type == CT_MenuItem || type == CT_MenuBarItem) {
        if (const int n = itemFor(type, option, widget))
            return m_control->measure(n);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    if (element == CE_MenuBarEmptyArea) {
        // The titles sit on one band, as they do on the platform's own bar.
        DrawMenuBarBand(*painter, option->rect);
        return;
    }
    const auto *opt = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (opt && (element == CE_MenuItem || element == CE_MenuBarItem)) {
        const QPoint centre = opt->rect.center();
        QAction *action = nullptr;
        // The rect's centre lies inside the item it belongs to, so no text matching is needed
        // while painting.
        if (const auto *menu = qobject_cast<const QMenu *>(widget))
            action = menu->actionAt(centre);
        else if (const auto *bar = qobject_cast<const QMenuBar *>(widget))
            action = bar->actionAt(centre);
        if (const int n = m_control->itemNumberOf(action)) {
            ItemState state;
            state.menuBar = element == CE_MenuBarItem;
            state.checked = opt->checked;
            state.disabled = !(opt->state & State_Enabled);
            state.separator = opt->menuItemType == QStyleOptionMenuItem::Separator;
            state.submenu = opt->menuItemType == QStyleOptionMenuItem::SubMenu;
            state.highlighted = bool(opt->state & State_Selected);
            // Sunken counts only on the bar, where it marks a title whose popup is open.
            state.pressed = state.menuBar && bool(opt->state & State_Sunken);
            state.top = opt->rect.top();
            m_control->paint(*painter, n, state, opt->rect);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (element == PE_PanelMenuBar) {
        DrawMenuBarBand(*painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace controls
