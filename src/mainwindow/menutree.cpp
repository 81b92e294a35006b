/*
 * Builds the calculator window's Qt menus from a constant item table and keeps them in step with
 * the chosen language. MenuTree's constructor walks the table once, parents before children. It
 * creates each menu, separator or action and indexes it by name, by skin key for control-array
 * members, and by its parent's action. Lookups, radio-style groups, shortcut reachability and the
 * ShortcutOverride filter all read that table and those maps. ApplyLanguage needs a built tree: it
 * switches the catalogue, rewrites captions, visibility and tooltips, and only then hands the
 * menus to the owner-drawn skin, with icons and radio marks in skin-step order.
 */
#include "mainwindow/menutree.h"

#include "app/messages.h"
#include "controls/menu/popmenu.h"
#include "mainwindow/menuskin.h"
#include "platform/settings.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace mainwindow
{
namespace
{

using K = MenuKind;
using C = CaptionSource;
using G = MarkGroup;

// clang-format off
constexpr MenuItemSpec kItems[] = {
    {.name = "mnu1", .kind = K::TopMenu, .message = 88},
    {.name = "mnuOutra", .parent = "mnu1", .message = 89, .shortcut = "F6", .icon = 1},
    {.name = "mnuWindows", .parent = "mnu1", .message = 90, .shortcut = "F7", .icon = 2},
    {.name = "mnux1", .parent = "mnu1", .kind = K::Separator, .caption = C::None},
    {.name = "mnuData", .parent = "mnu1", .message = 91, .shortcut = "F5", .icon = 3},
    {.name = "mnuTempo", .parent = "mnu1", .message = 92, .shortcut = "F8", .checkable = true, .icon = 4},
    {.name = "mnuJuro", .parent = "mnu1", .message = 93, .shortcut = "Ctrl+J", .icon = 5},
    {.name = "mnuRegra", .parent = "mnu1", .message = 177, .shortcut = "Ctrl+T", .icon = 6},
    {.name = "mnux12", .parent = "mnu1", .kind = K::Separator, .caption = C::None},
    {.name = "mnuUndo", .parent = "mnu1", .message = 217, .shortcut = "Ctrl+Z", .enabled = false, .icon = 42},
    {.name = "mnuRedo", .parent = "mnu1", .message = 219, .shortcut = "Ctrl+R", .enabled = false, .icon = 43},
    {.name = "mnuCopiar", .parent = "mnu1", .message = 94, .shortcut = "Ctrl+C", .icon = 7},
    {.name = "mnuExtenso", .parent = "mnu1", .caption = C::Designed, .text = u"Copiar o Visor por &Extenso",
     .shortcut = "Ctrl+E", .icon = 8, .portugueseOnly = true},
    {.name = "mnuCheque", .parent = "mnu1", .caption = C::Designed, .text = u"&Imprimir Cheque",
     .shortcut = "Ctrl+I", .icon = 9, .portugueseOnly = true},
    {.name = "mnuPromissoria", .parent = "mnu1", .caption = C::Designed, .text = u"Imprimir &Nota Promissória",
     .shortcut = "Ctrl+N", .icon = 10, .portugueseOnly = true},
    {.name = "mnuConverte", .parent = "mnu1", .caption = C::Designed, .text = u"Converter &Pesos e Medidas",
     .shortcut = "Ctrl+O", .icon = 41, .portugueseOnly = true},
    {.name = "mnux2", .parent = "mnu1", .kind = K::Separator, .caption = C::None},
    {.name = "mnuUtil", .parent = "mnu1", .message = 83, .icon = 11},
    {.name = "mnuFita", .parent = "mnu1", .kind = K::Submenu, .message = 96, .icon = 12},
    {.name = "mnuEditar", .parent = "mnuFita", .message = 97, .shortcut = "F2", .checkable = true, .icon = 13},
    {.name = "mnuLocalizar", .parent = "mnuFita", .message = 98, .shortcut = "F3", .icon = 14},
    {.name = "mnuAgrupar", .parent = "mnuFita", .message = 174, .shortcut = "Ctrl+A", .icon = 15},
    {.name = "mnuSalvar", .parent = "mnuFita", .caption = C::AmpersandText, .message = 208, .shortcut = "Ctrl+V",
     .icon = 40},
    {.name = "mnuLimpar", .parent = "mnuFita", .message = 99, .shortcut = "Ctrl+L", .icon = 16},
    {.name = "mnux6", .parent = "mnuFita", .kind = K::Separator, .caption = C::None},
    {.name = "mnuBackup", .parent = "mnuFita", .message = 170, .checkable = true, .checked = true, .icon = 17},
    {.name = "mnuMostraBack", .parent = "mnuFita", .message = 169, .shortcut = "Ctrl+K", .icon = 18},
    {.name = "mnux3", .parent = "mnuFita", .kind = K::Separator, .caption = C::None},
    {.name = "mnuImprimir0", .parent = "mnuFita", .message = 100, .shortcut = "Ctrl+P", .icon = 19, .arrayIndex = 0},
    {.name = "mnuImprimir1", .parent = "mnuFita", .message = 101, .shortcut = "Ctrl+M", .icon = 20, .arrayIndex = 1},
    {.name = "mnuImprimir2", .parent = "mnuFita", .message = 102, .shortcut = "Ctrl+G", .icon = 21, .arrayIndex = 2},
    {.name = "mnuMatricial", .parent = "mnuFita", .message = 175, .shortcut = "Ctrl+Y", .icon = 39},

    {.name = "mnuConfig", .kind = K::TopMenu, .message = 103},
    {.name = "mnuOcultar", .parent = "mnuConfig", .message = 104, .checkable = true},
    {.name = "mnuGrande", .parent = "mnuConfig", .message = 214, .checkable = true},
    {.name = "mnuFicar", .parent = "mnuConfig", .message = 105, .checkable = true, .checked = true},
    {.name = "mnuNumLock", .parent = "mnuConfig", .message = 216, .checkable = true},
    {.name = "mnuXP", .parent = "mnuConfig", .caption = C::Fixed, .text = u"Office XP menu", .checkable = true},
    {.name = "mnuMonit", .parent = "mnuConfig", .message = 106, .checkable = true, .checked = true},
    {.name = "mnuVisivel", .parent = "mnuConfig", .message = 107, .checkable = true},
    {.name = "mnux4", .parent = "mnuConfig", .kind = K::Separator, .caption = C::None},
    {.name = "mnuForm", .parent = "mnuConfig", .kind = K::Submenu, .message = 108, .icon = 37},
    {.name = "mnuNumeral0", .parent = "mnuForm", .message = 109, .checkable = true, .checked = true, .radio = true,
     .group = G::NumberFormat, .arrayIndex = 0},
    {.name = "mnuNumeral1", .parent = "mnuForm", .message = 110, .checkable = true, .radio = true,
     .group = G::NumberFormat, .arrayIndex = 1},
    {.name = "mnuNumeral2", .parent = "mnuForm", .message = 111, .checkable = true, .radio = true,
     .group = G::NumberFormat, .arrayIndex = 2},
    {.name = "mnuEsquema", .parent = "mnuConfig", .kind = K::Submenu, .message = 112, .icon = 38},
    {.name = "mnuCor1", .parent = "mnuEsquema", .message = 113, .checkable = true, .checked = true, .radio = true,
     .group = G::ColourScheme},
    {.name = "mnuCor2", .parent = "mnuEsquema", .message = 114, .checkable = true, .radio = true,
     .group = G::ColourScheme},
    {.name = "mnuCor3", .parent = "mnuEsquema", .message = 115, .checkable = true, .radio = true,
     .group = G::ColourScheme},
    {.name = "mnuCor4", .parent = "mnuEsquema", .message = 116, .checkable = true, .radio = true,
     .group = G::ColourScheme},
    {.name = "mnuSomEscolher", .parent = "mnuConfig", .kind = K::Submenu, .message = 117, .icon = 22},
    {.name = "mnuSemSom", .parent = "mnuSomEscolher", .message = 118, .checkable = true, .checked = true,
     .group = G::Sound, .icon = 23},
    {.name = "mnuBeep", .parent = "mnuSomEscolher", .caption = C::Fixed, .text = u"&Beep, Beep...",
     .shortcut = "Ctrl+B", .checkable = true, .group = G::Sound, .icon = 22},
    {.name = "mnuSom", .parent = "mnuSomEscolher", .message = 120, .shortcut = "Ctrl+S", .checkable = true,
     .group = G::Sound, .icon = 24},
    {.name = "mnuIdioma", .parent = "mnuConfig", .kind = K::Submenu, .message = 121, .icon = 25},
    {.name = "mnuPortuguese", .parent = "mnuIdioma", .caption = C::Fixed, .text = u"&Português", .checkable = true,
     .checked = true, .group = G::Language, .icon = 26},
    {.name = "mnuEnglish", .parent = "mnuIdioma", .caption = C::Fixed, .text = u"&English", .checkable = true,
     .group = G::Language, .icon = 27},
    {.name = "mnuSpanish", .parent = "mnuIdioma", .caption = C::Fixed, .text = u"E&spañol", .checkable = true,
     .group = G::Language, .icon = 28},
    {.name = "mnu4", .parent = "mnuConfig", .kind = K::Submenu, .message = 122, .icon = 29},
    {.name = "mnuEnter", .parent = "mnu4", .message = 123, .shortcut = "F4", .checkable = true,
     .group = G::EnterKey, .icon = 30},
    {.name = "mnuIgual", .parent = "mnu4", .message = 124, .shortcut = "F9", .checkable = true, .checked = true,
     .group = G::EnterKey, .icon = 31},

    {.name = "mnu9", .kind = K::TopMenu, .caption = C::Fixed, .text = u"?"},
    {.name = "mnuAjuda", .parent = "mnu9", .message = 125, .shortcut = "F1", .icon = 32},
    {.name = "mnuCalc", .parent = "mnu9", .message = 126, .shortcut = "F11", .icon = 33},
    {.name = "mnux5", .parent = "mnu9", .kind = K::Separator, .caption = C::None},
    {.name = "mnuEmail", .parent = "mnu9", .message = 128, .icon = 35},
};

// A non-zero message takes the catalogue's text in every language; 0 picks between the two fixed
// texts.
constexpr TooltipSpec kTooltips[] = {
    {"chkCE", 161, nullptr, nullptr},
    // Spanish shows the Portuguese text.
    {"chkNeg", 0, u" Positive/Negative ", u" Positivo/Negativo "},
};

// The owner-drawn menu control receives icons and radio marks in this order.
constexpr SkinStep kSkinSteps[] = {
    {"mnuOutra", false, 1}, {"mnuWindows", false, 2}, {"mnuData", false, 3}, {"mnuTempo", false, 4},
    {"mnuJuro", false, 5}, {"mnuRegra", false, 6}, {"mnuCopiar", false, 7}, {"mnuUndo", false, 42},
    {"mnuRedo", false, 43}, {"mnuExtenso", false, 8}, {"mnuCheque", false, 9}, {"mnuPromissoria", false, 10},
    {"mnuUtil", false, 11}, {"mnuFita", false, 12}, {"mnuEditar", false, 13}, {"mnuLocalizar", false, 14},
    {"mnuAgrupar", false, 15}, {"mnuLimpar", false, 16}, {"mnuBackup", false, 17}, {"mnuMostraBack", false, 18},
    {"mnuImprimir0", false, 19}, {"mnuImprimir1", false, 20}, {"mnuImprimir2", false, 21},
    {"mnuNumeral0", true, 0}, {"mnuNumeral1", true, 0}, {"mnuNumeral2", true, 0},
    {"mnuCor1", true, 0}, {"mnuCor2", true, 0}, {"mnuCor3", true, 0}, {"mnuCor4", true, 0},
    {"mnuSomEscolher", false, 22}, {"mnuSemSom", false, 23}, {"mnuBeep", false, 22}, {"mnuSom", false, 24},
    {"mnuIdioma", false, 25}, {"mnuPortuguese", false, 26}, {"mnuEnglish", false, 27}, {"mnuSpanish", false, 28},
    {"mnu4", false, 29}, {"mnuEnter", false, 30}, {"mnuIgual", false, 31}, {"mnuAjuda", false, 32},
    {"mnuCalc", false, 33}, {"mnuEmail", false, 35}, {"mnuForm", false, 37}, {"mnuEsquema", false, 38},
    {"mnuMatricial", false, 39}, {"mnuSalvar", false, 40}, {"mnuConverte", false, 41},
};
// clang-format on

} // namespace

// Table order is the order the constructor builds in and ApplyLanguage walks.
std::span<const MenuItemSpec> MenuTree::items()
{
    return kItems;
}

std::span<const TooltipSpec> MenuTree::tooltips()
{
    return kTooltips;
}

std::span<const SkinStep> skinSteps()
{
    return kSkinSteps;
}

// Example: "mnuImprimir(1)" matches no plain name but ends in ')' and equals the skin key of
// mnuImprimir1. A name found in neither pass gives null.
const MenuItemSpec *MenuTree::spec(const QString &name)
{
    // Asked for every item whenever the menus are taken over: the plain names answer without
    // building a key, and only a control array's members have a key of their own.
    for (const MenuItemSpec &item : kItems)
        if (name == QLatin1String(item.name))
            return &item;
    if (!name.endsWith(u')'))
        return nullptr;
    for (const MenuItemSpec &item : kItems)
        if (item.arrayIndex >= 0 && name == skinKey(item))
            return &item;
    return nullptr;
}

// Replaces the name's last characters, as many as the index has digits, by the index in brackets:
// mnuNumeral2 with index 2 gives mnuNumeral(2). The name is taken to end with its own index.
QString MenuTree::skinKey(const MenuItemSpec &item)
{
    const QString name = QLatin1String(item.name);
    if (item.arrayIndex < 0)
        return name;
    const QString index = QString::number(item.arrayIndex);
    return name.left(name.size() - index.size()) + u'(' + index + u')';
}

// A parent is looked up among the menus made so far, so each parent item must come earlier in the
// table; the assertion stops a debug build on one that does not. Items whose caption comes from
// the catalogue start as "#" until ApplyLanguage sets their text.
MenuTree::MenuTree(QMenuBar *bar) : m_bar(bar)
{
    for (const MenuItemSpec &item : kItems) {
        const QString name = QLatin1String(item.name);
        const QString designed =
            item.caption == C::Fixed || item.caption == C::Designed ? QString::fromUtf16(item.text) : u"#"_s;
        QAction *action = nullptr;
        QMenu *parentMenu = item.parent ? m_menus.value(QLatin1String(item.parent)) : nullptr;
        Q_ASSERT(item.parent == nullptr || parentMenu);
        switch (item.kind) {
        case K::TopMenu:
        case K::Submenu: {
            // A top menu goes on the bar and a submenu under its parent; both are recorded in
            // m_menus so their children can find them.
            QMenu *menu = parentMenu ? parentMenu->addMenu(designed) : bar->addMenu(designed);
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            action = menu->menuAction();
            break;
        }
        case K::Separator:
            action = parentMenu->addSeparator();
            break;
        case K::Command:
            action = parentMenu->addAction(designed);
            break;
        }
        // A submenu's QMenu and its menuAction share the item's name; m_menus and m_actions keep
        // them apart.
        action->setObjectName(name);
        if (item.shortcut) {
            // PortableText reads strings such as "Ctrl+J" the same way on every platform.
            action->setShortcut(QKeySequence(QLatin1String(item.shortcut), QKeySequence::PortableText));
            // Only while this window is active: a tool window's keys stay its own.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        m_actions.insert(name, action);
        // Control-array members are filed twice, under the plain name and under the skin key, so
        // both spellings find the same action.
        if (item.arrayIndex >= 0)
            m_actions.insert(skinKey(item), action);
        // Top menus get no entry; this is where reachable's walk up through the parents ends.
        if (parentMenu)
            m_parentOf.insert(action, parentMenu->menuAction());
    }
}

// Finds plain names and, for control-array members, skin keys; an unknown name gives null.
QAction *MenuTree::action(const QString &name) const
{
    return m_actions.value(name);
}

QMenu *MenuTree::menu(const QString &name) const
{
    return m_menus.value(name);
}

QList<QAction *> MenuTree::group(MarkGroup which) const
{
    QList<QAction *> members;
    // Ungrouped items get an empty list, so checkOnly leaves the other items alone for them.
    if (which == G::None)
        return members;
    // Members come in table order and include the asked-for item itself.
    for (const MenuItemSpec &item : kItems)
        if (item.group == which)
            members.append(m_actions.value(QLatin1String(item.name)));
    return members;
}

// Example: checkOnly(mnuEnglish) unchecks mnuPortuguese and mnuSpanish, then checks mnuEnglish. An
// action whose name is no item, or whose item has no group, is only checked; a null action changes
// nothing.
void MenuTree::checkOnly(QAction *item) const
{
    if (!item)
        return;
    const MenuItemSpec *s = spec(item->objectName());
    const QList<QAction *> members = s ? group(s->group) : QList<QAction *>();
    for (QAction *member : members)
        if (member != item)
            member->setChecked(false);
    item->setChecked(true);
}

bool MenuTree::reachable(const QAction *item) const
{
    // A disabled menu bar blocks every item.
    if (!m_bar->isEnabled())
        return false;
    // Walks from the item up through each parent menu's action to a top menu, which has no parent
    // entry. A disabled or hidden level anywhere blocks the item. A null item skips the loop and
    // counts as unreachable.
    for (const QAction *a = item; a; a = m_parentOf.value(a)) {
        if (!a->isEnabled() || !a->isVisible())
            return false;
    }
    return item != nullptr;
}

QAction *MenuTree::actionForShortcut(const QKeySequence &sequence) const
{
    if (sequence.isEmpty())
        return nullptr;
    // Only items with a designed shortcut are compared, in table order; the first one whose action
    // is reachable wins, and an empty sequence matches nothing.
    for (const MenuItemSpec &item : kItems) {
        if (!item.shortcut)
            continue;
        QAction *a = m_actions.value(QLatin1String(item.name));
        if (a->shortcut() == sequence && reachable(a))
            return a;
    }
    return nullptr;
}

MenuShortcutFilter::MenuShortcutFilter(const MenuTree &tree, QObject *parent) : QObject(parent), m_tree(tree)
{
}

bool MenuShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only on ShortcutOverride for widgets of the menu bar's own window; other windows and
    // other events pass untouched.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_tree.bar()->window())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad modifier is dropped so that a key from the numeric keypad compares equal to the
    // same key's sequence.
    const QKeySequence sequence(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    // Without a reachable item, the widget handles the override as it normally would.
    if (!m_tree.actionForShortcut(sequence))
        return false;
    // Refused: the key stays a shortcut, and the shortcut map runs the menu item.
    event->ignore();
    // Returning true keeps the override from the widget, so the widget cannot claim the key first.
    return true;
}

bool ownerDrawnMenus(const QString &instanceTag, const QString &commandLine,
                     const platform::SettingsStore &settings)
{
    // Reads the menu XP setting from the store and passes it, with the instance tag and command
    // line, to the menu control's switch.
    return controls::menusSwitchedOn({true, instanceTag, commandLine, controls::menuXpSetting(settings)});
}

QString captionFor(const MenuItemSpec &item, const app::MessageCatalogue &catalogue)
{
    switch (item.caption) {
    case C::None:
        return QString();
    case C::Message:
        return catalogue.GetMessageText(item.message);
    case C::AmpersandText:
        // Putting '&' before the catalogue text makes its first letter the item's mnemonic.
        return u'&' + catalogue.GetMessageText(item.message);
    case C::Fixed:
    case C::Designed:
        return QString::fromUtf16(item.text);
    }
    // Reached only for a caption value outside the enum's named ones.
    return QString();
}

void ApplyLanguage(MenuTree &tree, app::MessageCatalogue &catalogue, int uiLanguage,
                   const LanguageTargets &targets)
{
    // Set first, so that each GetMessageText below reads the new language.
    catalogue.setLanguage(uiLanguage);
    QWidget *window = targets.window;
    // The tray is retranslated only while the window is visible; a null window skips the tray, the
    // title and the tooltips.
    if (window && window->isVisible() && targets.translateTray)
        targets.translateTray();
    if (window)
        window->setWindowTitle(u" Tallymoor"_s);

    // Every item must have its action in the tree, as the constructor gives it; the
    // Portuguese-only items are shown only in Portuguese.
    for (const MenuItemSpec &item : MenuTree::items()) {
        QAction *action = tree.action(QLatin1String(item.name));
        if (item.portugueseOnly)
            action->setVisible(uiLanguage == app::Portuguese);
        // The Portuguese-only items keep their designed captions.
        if (item.caption == C::None || item.caption == C::Designed)
            continue;
        action->setText(captionFor(item, catalogue));
    }

    if (window) {
        // A tooltip whose key widget is not found under the window is skipped.
        for (const TooltipSpec &tip : MenuTree::tooltips()) {
            auto *key = window->findChild<QWidget *>(QLatin1String(tip.widget));
            if (!key)
                continue;
            if (tip.message)
                key->setToolTip(catalogue.GetMessageText(tip.message));
            else
                key->setToolTip(QString::fromUtf16(uiLanguage == app::English ? tip.english : tip.otherwise));
        }
    }

    // Without owner-drawn menus or a skin the work ends here, with Qt's own menus already
    // translated.
    if (!targets.ownerDrawn || !targets.skin)
        return;
    // Repeated on every call, so that the skin takes up the captions and visibility just set.
    MenuSkin &skin = *targets.skin;
    // The images come first, then SubClassMenu, which runs after the captions and visibility set
    // above because it keys only the items visible now.
    skin.setImageList(targets.images);
    skin.SubClassMenu(window, tree);
    // Every step name is a plain item name, so spec finds it on its first pass. In a language
    // other than Portuguese, the Portuguese-only steps have no key in the skin, and the skin's
    // false answer is ignored.
    for (const SkinStep &step : skinSteps()) {
        const MenuItemSpec *item = MenuTree::spec(QLatin1String(step.name));
        const QString key = MenuTree::skinKey(*item);
        // An item the skin does not know (hidden now) is skipped.
        if (step.radio)
            skin.setItemRadio(key, 0);
        else
            skin.setItemIcon(key, step.icon);
    }
}

} // namespace mainwindow
