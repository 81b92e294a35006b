#pragma once
// The calculator window's menus: one table that names every item with its place, caption source,
// shortcut, designed marks and icon; the Qt menus built from it; and ApplyLanguage, which labels
// them (and the window) in the interface language.
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace app
{
class MessageCatalogue;
}
namespace platform
{
class SettingsStore;
}

namespace mainwindow
{

class MenuImageList;
class MenuSkin;

enum class MenuKind { TopMenu, Submenu, Command, Separator };

enum class CaptionSource {
    None,          // separators
    Message,       // the catalogue text of `message`
    AmpersandText, // "&" followed by the catalogue text of `message`
    Fixed,         // `text` in every language
    Designed,      // `text`, never changed: the items shown only in Portuguese
};

// Items whose handlers keep exactly one of them checked.
enum class MarkGroup { None, NumberFormat, ColourScheme, Sound, Language, EnterKey };

struct MenuItemSpec {
    const char *name = nullptr;   // objectName; a control array's members add the index: "mnuImprimir0"
    const char *parent = nullptr; // nullptr for the three top menus
    MenuKind kind = MenuKind::Command;
    CaptionSource caption = CaptionSource::Message;
    int message = 0;                // caption base
    const char16_t *text = nullptr; // Fixed and Designed captions
    const char *shortcut = nullptr; // QKeySequence::PortableText
    bool checkable = false;         // the item carries a check mark that its handler sets
    bool checked = false;           // designed state
    bool enabled = true;            // designed state
    bool radio = false;             // drawn with a dot by the owner-drawn menus
    MarkGroup group = MarkGroup::None;
    int icon = -1;               // image-list index in the owner-drawn menus, -1 none
    bool portugueseOnly = false; // visible only while the interface is Portuguese
    int arrayIndex = -1;         // index inside a control array, -1 for a single control
};

// Keypad tooltips that follow the language.
struct TooltipSpec {
    const char *widget; // objectName of the keypad key
    int message;        // catalogue base, 0 when the text is chosen by language below
    const char16_t *english;
    const char16_t *otherwise;
};

class MenuTree
{
public:
    // The whole tree in menu order, parents before children.
    static std::span<const MenuItemSpec> items();
    static std::span<const TooltipSpec> tooltips();
    static const MenuItemSpec *spec(const QString &name);
    // The key of an item in the owner-drawn menu control: the name, and for a control array's
    // member the control name with the index in parentheses ("mnuImprimir(0)").
    static QString skinKey(const MenuItemSpec &item);

    // Builds every menu and item into the bar, with designed captions ("#" where the language sets
    // them), shortcuts, marks and enabled states. The menus are children of the bar.
    explicit MenuTree(QMenuBar *bar);
    MenuTree(const MenuTree &) = delete;
    MenuTree &operator=(const MenuTree &) = delete;

    QMenuBar *bar() const { return m_bar; }
    // An item by its objectName or its skin key; a top menu or a submenu gives its menu action.
    // Nothing for an unknown name.
    QAction *action(const QString &name) const;
    // A top menu or submenu by name (mnu4 and mnuForm also pop up on their own).
    QMenu *menu(const QString &name) const;
    // The items of a mark group, in menu order.
    QList<QAction *> group(MarkGroup group) const;
    // Checks `item` and unchecks the other members of its group (a command's own mark handling).
    void checkOnly(QAction *item) const;
    // Whether a command can run from its shortcut: it and every menu above it enabled and visible.
    bool reachable(const QAction *item) const;
    // The enabled, reachable item whose shortcut is `sequence`, if any.
    QAction *actionForShortcut(const QKeySequence &sequence) const;

private:
    QMenuBar *m_bar;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QHash<const QAction *, QAction *> m_parentOf; // item -> the menu action above it
};

// Lets the menu shortcuts win over the text widgets' own keys (Ctrl+C, Ctrl+V, Ctrl+A, Ctrl+Z and
// the rest): a widget of the menus' window that asks to keep a key which a reachable menu item
// owns is refused, so Qt's shortcut map runs the item. Install it on the text widgets or on the
// application.
class MenuShortcutFilter final : public QObject
{
public:
    MenuShortcutFilter(const MenuTree &tree, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const MenuTree &m_tree;
};

// Whether the window's menus are owner-drawn: not in the auxiliary copy (instance tag "2"), not
// under the command line "debugar" (exact), and `MenuXP` True (read now; a text that is not a flag
// counts as True).
bool ownerDrawnMenus(const QString &instanceTag, const QString &commandLine,
                     const platform::SettingsStore &settings);

// What ApplyLanguage labels besides the menus.
struct LanguageTargets {
    QWidget *window = nullptr;             // its title; its keypad keys found by objectName
    std::function<void()> translateTray;   // frmSysTray.fTraduzir, run only while the window shows
    bool ownerDrawn = false;               // ownerDrawnMenus(...) at this call
    MenuSkin *skin = nullptr;              // needed when ownerDrawn
    const MenuImageList *images = nullptr; // given to the skin
};

// Labels the window in `uiLanguage` (1 Portuguese, 2 English, 3 Spanish; the catalogue is switched
// to it): tray menu, title " Tallymoor", the Portuguese-only items, every caption, the CE and sign
// key tooltips, then, when owner-drawn, the skin's take-over with icons and radio marks.
void ApplyLanguage(MenuTree &tree, app::MessageCatalogue &catalogue, int uiLanguage,
                   const LanguageTargets &targets);

// The caption an item gets in the catalogue's current language (the designed text for the
// Portuguese-only items, "" for separators).
QString captionFor(const MenuItemSpec &item, const app::MessageCatalogue &catalogue);

// The owner-drawn set-up after SubClassMenu, in the order the menu control receives it.
struct SkinStep {
    const char *name; // objectName
    bool radio;       // ItemRadio with 0; else ItemIcon with `icon`
    int icon;
};
std::span<const SkinStep> skinSteps();

} // namespace mainwindow
