#pragma once
// The calculator window's owner-drawn menu control: PopMenu with the window's stored properties,
// over the MenuSkin interface of the language routine.
#include "controls/menu/popmenu.h"
#include "mainwindow/menuskin.h"

#include <functional>

namespace mainwindow
{

class PopMenuSkin final : public MenuSkin
{
public:
    // `context` is read when the window loads.
    explicit PopMenuSkin(std::function<controls::MenuRunContext()> context);

    // The values the window stores for its control.
    static platform::PropertyBag storedProperties();

    void load(QWidget *form) override;
    void setImageList(const MenuImageList *images) override;
    void SubClassMenu(QWidget *form, const MenuTree &menus) override;
    bool setItemIcon(const QString &key, int iconIndex) override;
    bool setItemRadio(const QString &key, int value) override;

    controls::PopMenu &control() { return m_menu; }

private:
    std::function<controls::MenuRunContext()> m_context;
    controls::PopMenu m_menu;
    bool m_loaded = false;
};

} // namespace mainwindow
