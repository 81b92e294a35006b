#pragma once
// What the calculator window's language routine asks of the owner-drawn menu control and of the
// image list that holds the menu icons. Until those controls exist the window uses the plain
// forms below: Qt's own menus, without icons or radio dots.
#include <QIcon>
#include <QString>

class QWidget;

namespace mainwindow
{

class MenuTree;

// The window's image list of menu icons (44 icons of 16 x 16, indexes 0 to 43).
class MenuImageList
{
public:
    virtual ~MenuImageList() = default;
    virtual int count() const = 0;
    // An empty icon for an index outside the list.
    virtual QIcon icon(int index) const = 0;
};

// The owner-drawn menu control of a window.
class MenuSkin
{
public:
    virtual ~MenuSkin() = default;
    // Loads the control with its window, at each loading of a window; the control decides then
    // whether it draws that window's menus at all.
    virtual void load(QWidget *) {}
    // Where the icons come from; set before SubClassMenu.
    virtual void setImageList(const MenuImageList *images) = 0;
    // Takes over the window's menus as they are now: forgets every item it held and gives each
    // visible item its key (MenuTree::skinKey), so that items hidden now get none.
    virtual void SubClassMenu(QWidget *form, const MenuTree &menus) = 0;
    // False when no item has that key; the window goes on with the next item.
    virtual bool setItemIcon(const QString &key, int iconIndex) = 0;
    // Draws the item's mark as a dot; the value is not used.
    virtual bool setItemRadio(const QString &key, int value) = 0;
};

class EmptyImageList final : public MenuImageList
{
public:
    int count() const override { return 0; }
    QIcon icon(int) const override { return QIcon(); }
};

// Menus drawn by Qt as they are: the style the program has with the Office XP option off.
class PlainMenuSkin final : public MenuSkin
{
public:
    void setImageList(const MenuImageList *) override {}
    void SubClassMenu(QWidget *, const MenuTree &) override {}
    bool setItemIcon(const QString &, int) override { return true; }
    bool setItemRadio(const QString &, int) override { return true; }
};

} // namespace mainwindow
