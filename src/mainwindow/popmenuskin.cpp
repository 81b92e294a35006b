/*
 * Wraps the owner-drawn PopMenu control behind MenuSkin. load gives each newly loaded window a
 * fresh control, filled from the stored properties and the context read at that moment.
 * SubClassMenu loads first, then hands the control the menu bar with a way to key each item. The
 * icon and radio setters report success from the control's lastError after each call.
 */
#include "mainwindow/popmenuskin.h"

#include "mainwindow/menutree.h"

#include <QAction>
#include <QMenuBar>

namespace mainwindow
{

PopMenuSkin::PopMenuSkin(std::function<controls::MenuRunContext()> context) : m_context(std::move(context)) {}

platform::PropertyBag PopMenuSkin::storedProperties()
{
    return controls::programMenuProperties();
}

void PopMenuSkin::load(QWidget *form)
{
    // The same living window keeps its control. Another window, or a destroyed one (the QPointer
    // reads null), gets a new control.
    if (m_form && m_form == form)
        return;
    m_menu = std::make_unique<controls::PopMenu>();
    m_form = form;
    // The context function runs once per new control, not once per call.
    m_menu->UserControl_ReadProperties(storedProperties(), form, m_context());
}

void PopMenuSkin::setImageList(const MenuImageList *images)
{
    // A null list clears the control's images.
    if (!images) {
        m_menu->setImageList({});
        return;
    }
    // Icons are fetched by index through `images` whenever the control asks, so the list must
    // outlive its use here.
    m_menu->setImageList([images](int index) { return images->icon(index); }, 16);
}

void PopMenuSkin::SubClassMenu(QWidget *form, const MenuTree &menus)
{
    load(form);
    m_menu->SubClassMenu(menus.bar(), false, [](const QAction *action) {
        // Table items use their skin key, so objectName "mnuImprimir0" becomes "mnuImprimir(0)";
        // any other action keeps its objectName.
        const MenuItemSpec *spec = MenuTree::spec(action->objectName());
        return spec ? MenuTree::skinKey(*spec) : action->objectName();
    });
}

bool PopMenuSkin::setItemIcon(const QString &key, int iconIndex)
{
    m_menu->setItemIcon(key, iconIndex);
    // Success is read from the control's error state right after the call.
    return !m_menu->lastError();
}

bool PopMenuSkin::setItemRadio(const QString &key, int value)
{
    m_menu->setItemRadio(key, value);
    return !m_menu->lastError();
}

} // namespace mainwindow
