#pragma once
// PopMenu: the owner-drawn menu control. At run time it takes over a window's menu bar (or a
// popup) and its submenus: Qt keeps the menus' behaviour, the control measures and paints every
// item through a style set on each menu, and reports menu use through its signals.
#include "controls/menu/memsurface.h"
#include "controls/menu/menucolors.h"
#include "controls/menu/menuitem.h"
#include "controls/menu/menupaint.h"
#include "controls/menu/subclass.h"
#include "platform/imagelist.h"
#include "platform/propertybag.h"
#include "platform/settings.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace controls
{

class MenuStyle;

// Error 9 of the by-key members.
struct MenuKeyError {
    int number = 9;
    QString source;
};

// Where the control runs: decides whether the owner-drawn menus are switched on.
struct MenuRunContext {
    bool userMode = true;      // false in a designer
    QString instanceTag;       // the tray window's tag: "2" in an auxiliary copy
    QString commandLine;       // the whole command line
    bool menuXpSetting = true; // setting MenuXP of section "Configura"
};

// The three conditions the windows test too.
bool menusSwitchedOn(const MenuRunContext &context);
// Setting MenuXP of section "Configura", read now; a text that is not a flag counts as True.
bool menuXpSetting(const platform::SettingsStore &settings);
// What both of the program's menu controls store: the Office XP look, black captions on white, Tahoma 8.25.
platform::PropertyBag programMenuProperties();

class PopMenu final : public QObject, public ISubclass
{
    Q_OBJECT
public:
    // Icons by 0-based index; a null icon for an index the list lacks. An icon's smallest drawing
    // gives its size on the screen; a larger drawing serves screens of more pixels per logical pixel.
    using IconSource = std::function<QIcon(int)>;

    explicit PopMenu(QObject *parent = nullptr);
    ~PopMenu() override;

    // Loading: the stored properties, then (at run time) the switch-off rule, the metrics and the
    // form's events. `form` is the window that carries the control.
    void UserControl_ReadProperties(const platform::PropertyBag &bag, QWidget *form,
                                    const MenuRunContext &context);
    void UserControl_WriteProperties(platform::PropertyBag &bag) const;
    bool switchedOn() const { return m_switchedOn; }

    // Properties (colours as OLE colours, -1 automatic).
    bool OfficeXpStyle() const { return m_officeXp; }
    void setOfficeXpStyle(bool on) { m_officeXp = on; }
    qint32 ActiveMenuForeColor() const;
    void setActiveMenuForeColor(qint32 c) { m_activeFore = c; }
    qint32 InActiveMenuForeColor() const;
    void setInActiveMenuForeColor(qint32 c) { m_inactiveFore = c; }
    qint32 MenuBackgroundColor() const;
    void setMenuBackgroundColor(qint32 c) { m_background = c; }
    QImage BackgroundPicture() const { return m_picture; }
    void setBackgroundPicture(const QImage &picture) { m_picture = picture; }
    void ClearBackgroundPicture() { m_picture = QImage(); }
    std::optional<QFont> Font() const { return m_itemFont; }
    void setFont(const QFont &font) { m_itemFont = font; }

    // The image list: icons and their height.
    void setImageList(IconSource icons, int iconHeight = 16);
    // An image list by its handle, looked up at every drawing (the list may be made anew).
    void setImageList(platform::ImageListHandle handle);
    int ItemHeight() const;
    int IconHeight() const { return m_iconHeight; }

    // Takes over the menus of `menuRoot` (a QMenuBar or a QMenu, or a window whose menu bar is
    // taken); with leaveTopLevelMenus the bar's own items keep Qt's look.
    void SubClassMenu(QWidget *menuRoot, bool leaveTopLevelMenus = false, const MenuKeyFunction &keyOf = {});
    void Clear();

    // By-key members; a key no item has sets lastError() (9) and does nothing.
    int MenuIndex(const QVariant &key);
    bool MenuDefault(const QVariant &key);
    void setMenuDefault(const QVariant &key, bool value);
    bool Enabled(const QVariant &key);
    void setEnabled(const QVariant &key, bool value);
    qint32 ItemIcon(const QVariant &key);
    void setItemIcon(const QVariant &key, qint32 index);
    bool ItemRadio(const QVariant &key);
    // Makes the item a radio item whatever the value.
    void setItemRadio(const QVariant &key, const QVariant &value);
    struct Replacement {
        std::optional<QString> caption, helpText;
        std::optional<qint32> itemData, iconIndex;
        std::optional<bool> checked, enabled;
    };
    void ReplaceItem(const QVariant &key, const Replacement &change = {});

    int ItemCount() const { return int(m_items.size()); }
    const MenuItem &item(int number) const { return m_items[size_t(number - 1)]; }
    const std::optional<MenuKeyError> &lastError() const { return m_lastError; }

    // Recomputes ItemHeight from the system menu font ("yY" in it). The font is measured when the
    // height is first needed (a menu measured or painted): loading a font for menus that nobody
    // opens would only delay the window.
    void RefreshMetrics();

    // Used by the style.
    int itemNumberOf(const QAction *action) const;
    QSize measure(int number);
    void paint(QPainter &painter, int number, const ItemState &state, const QRect &rect);
    MenuLook look() const;

    // ISubclass
    int MsgResponse() override;
    bool WindowProc(QObject *object, QEvent *event) override;

Q_SIGNALS:
    void Click(int itemNumber);
    void ItemHighlight(int itemNumber, bool &enabled, bool separator);
    void MenuExit();
    void InitPopupMenu(int parentItemNumber);
    void WinIniChange();

private:
    void AttachMessages();
    void DetachMessages();
    void takeOver(QWidget *menu);
    void releaseMenus();
    int findOrError(const QVariant &key);
    bool handleMenuChar(QMenu *menu, const QString &text);
    void remeasureAll();

    bool m_officeXp = false;
    qint32 m_activeFore = -1, m_inactiveFore = -1, m_background = -1;
    QImage m_picture;
    std::optional<QFont> m_itemFont;
    QFont m_markFont;
    mutable int m_itemHeight = 22;
    mutable std::optional<int> m_metricsIconHeight; // the icon height of a measuring still due
    int m_iconHeight = 16;
    IconSource m_icons;
    QPointer<QWidget> m_form;
    bool m_switchedOn = false;
    bool m_settingsChangePending = false;
    std::vector<MenuItem> m_items;
    std::vector<QPointer<QWidget>> m_menus; // menus carrying the style
    std::vector<QMetaObject::Connection> m_connections;
    std::unique_ptr<MenuStyle> m_style;
    cMemDC m_memDC;
    cDottedBrush m_dottedBrush;
    MenuColorCache m_colours;
    std::optional<MenuKeyError> m_lastError;
};

} // namespace controls
