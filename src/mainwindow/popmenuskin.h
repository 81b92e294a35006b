#pragma once
// The calculator window's owner-drawn menu control: PopMenu with the window's stored properties,
// over the MenuSkin interface of the language routine.
#include "controls/menu/popmenu.h"
#include "mainwindow/menuskin.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace mainwindow
{

class PopMenuSkin final : public MenuSkin
{
public:
    // `context` is read when the window loads.
    explicit PopMenuSkin(std::function<controls::MenuRunContext()> context);

    // The values the window stores for its control.
    static platform::PropertyBag storedProperties();

    // Each loading of a window gets a control of its own, as its other controls: the calculator
    // comes back from the tray as a new window, whose control decides afresh whether it draws the
    // menus. The control of the window loaded before ends here.
    void load(QWidget *form) override;
    void setImageList(const MenuImageList *images) override;
    void SubClassMenu(QWidget *form, const MenuTree &menus) override;
    bool setItemIcon(const QString &key, int iconIndex) override;
    bool setItemRadio(const QString &key, int value) override;

    // The control of the window loaded last.
    controls::PopMenu &control() { return *m_menu; }

private:
    std::function<controls::MenuRunContext()> m_context;
    std::unique_ptr<controls::PopMenu> m_menu = std::make_unique<controls::PopMenu>();
    QPointer<QWidget> m_form; // the window m_menu was loaded with
};

} // namespace mainwindow
