/*
 * Implements the owner-drawn menu control: it reads and writes its stored properties, takes over a
 * menu tree, and answers the style's measure and paint calls. SubClassMenu enumerates the items
 * into m_items, numbered from 1, sets MenuStyle on each menu it takes over and subscribes it
 * through MSubclass. It also connects the menus' hover, show, hide and trigger signals to the
 * control's signals. WindowProc handles the subscribed events, and releaseMenus undoes the
 * takeover; it runs from Clear, from each new SubClassMenu and from the destructor. By-key members
 * find items through findOrError, which records error 9 on a miss, and the item height is measured
 * lazily from the system menu font.
 */
#include "controls/menu/popmenu.h"

#include "controls/menu/menustyle.h"
#include "platform/fonts.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>

namespace controls
{

namespace
{

// Names of the stored properties; programMenuProperties spells out the same strings literally.
const QString kOfficeXpStyle = QStringLiteral("OfficeXpStyle");
const QString kActive = QStringLiteral("ActiveMenuForeColor");
const QString kInactive = QStringLiteral("InActiveMenuForeColor");
const QString kBackground = QStringLiteral("MenuBackgroundColor");
const QString kPicture = QStringLiteral("BackgroundPicture");
const QString kFont = QStringLiteral("Font");

// What a change of system settings looks like here: the application's fonts or colours changed.
// Qt sends it to each widget concerned (a font set for "QMenu" reaches the menus only).
constexpr QEvent::Type kSettingsEvents[] = {QEvent::ApplicationFontChange, QEvent::ApplicationPaletteChange};

QFont systemMenuFont()
{
    // The font set for the QMenu class, or the application's default font when none is set for it.
    return QApplication::font("QMenu");
}

// The icon's picture for a surface of `ratio` device pixels per logical pixel, at the size of the
// icon's smallest drawing: the drawing with those device pixels, or the nearest larger one scaled
// down smoothly, so that a dense screen shows real detail rather than the small drawing stretched.
// At a ratio of 1 the small drawing is drawn as it is.
QImage iconPicture(const QIcon &icon, qreal ratio)
{
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        return QImage();
    // Takes the size of smallest area: with 16x16 and 32x32 available, logical is 16x16, and at a
    // ratio of 2 the 32-pixel drawing is used.
    const QSize logical = *std::min_element(sizes.begin(), sizes.end(), [](const QSize &a, const QSize &b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    return icon.pixmap(logical, ratio).toImage();
}

} // namespace

bool menusSwitchedOn(const MenuRunContext &context)
{
    // All four must hold: run mode, a command line that is not exactly "debugar", an instance tag
    // other than "2", and the MenuXP setting on.
    return context.userMode && context.commandLine != QLatin1String("debugar") &&
           context.instanceTag != QLatin1String("2") && context.menuXpSetting;
}

platform::PropertyBag programMenuProperties()
{
    platform::loadWindowFonts();
    return {{QStringLiteral("OfficeXpStyle"), true},
            {QStringLiteral("ActiveMenuForeColor"), 0},
            {QStringLiteral("InActiveMenuForeColor"), 0},
            {QStringLiteral("MenuBackgroundColor"), 0xFFFFFF},
            {QStringLiteral("Font"), platform::tahoma(8.25)}};
}

bool menuXpSetting(const platform::SettingsStore &settings)
{
    const QString stored =
        settings.get(QStringLiteral("Configura"), QStringLiteral("MenuXP"), QStringLiteral("True"));
    // A text that is not a flag yields no value and so counts as true; a missing entry yields the
    // default "True".
    return platform::toFlag(stored).value_or(true);
}

PopMenu::PopMenu(QObject *parent) : QObject(parent), m_style(std::make_unique<MenuStyle>(this)) {}

PopMenu::~PopMenu()
{
    // Clear unsubscribes every taken-over menu first, then DetachMessages drops the form's
    // subscriptions and resets m_form.
    Clear();
    DetachMessages();
}

void PopMenu::UserControl_ReadProperties(const platform::PropertyBag &bag, QWidget *form,
                                         const MenuRunContext &context)
{
    // These defaults (false, -1) are what WriteProperties leaves out, so an absent key means the
    // classic look and automatic colours.
    m_officeXp = bag.readBool(kOfficeXpStyle, false);
    m_activeFore = bag.readLong(kActive, -1);
    m_inactiveFore = bag.readLong(kInactive, -1);
    m_background = bag.readLong(kBackground, -1);
    const QVariant picture = bag.read(kPicture);
    m_picture = picture.canConvert<QImage>() ? picture.value<QImage>() : QImage();
    const QVariant font = bag.read(kFont);
    // A value of any other type leaves m_itemFont as it was, possibly empty.
    if (font.typeId() == QMetaType::QFont)
        m_itemFont = font.value<QFont>();
    // In a designer only the properties are read: no form, metrics, events or mark font.
    if (!context.userMode)
        return;
    m_form = form;
    RefreshMetrics();
    // The form and metrics are kept even when switched off; SubClassMenu then returns early
    // because m_switchedOn is false.
    m_switchedOn = menusSwitchedOn(context);
    if (!m_switchedOn)
        return;
    AttachMessages();
    m_markFont = QFont(QStringLiteral("Marlett"));
    // Without a stored font the mark size starts from 8.25 points: 8.25 × 1.2 gives 9.9 points.
    m_markFont.setPointSizeF((m_itemFont ? m_itemFont->pointSizeF() : 8.25) * 1.2);
    m_dottedBrush.Create();
}

void PopMenu::UserControl_WriteProperties(platform::PropertyBag &bag) const
{
    // Only values that differ from ReadProperties' defaults are written, so reading them back
    // restores the same state.
    if (m_officeXp)
        bag.write(kOfficeXpStyle, true);
    if (m_activeFore != -1)
        bag.write(kActive, m_activeFore);
    if (m_inactiveFore != -1)
        bag.write(kInactive, m_inactiveFore);
    if (m_background != -1)
        bag.write(kBackground, m_background);
    if (!m_picture.isNull())
        bag.write(kPicture, m_picture);
    if (m_itemFont)
        bag.write(kFont, *m_itemFont);
}

qint32 PopMenu::ActiveMenuForeColor() const
{
    // -1 means automatic, and the system colour then depends on the look: menu text in Office XP,
    // highlight text in the classic look.
    if (m_activeFore != -1)
        return m_activeFore;
    return qint32(
        platform::systemColorCode(m_officeXp ? platform::ColorMenuText : platform::ColorHighlightText));
}

qint32 PopMenu::InActiveMenuForeColor() const
{
    return m_inactiveFore != -1 ? m_inactiveFore : qint32(platform::systemColorCode(platform::ColorMenuText));
}

qint32 PopMenu::MenuBackgroundColor() const
{
    if (m_background != -1)
        return m_background;
    return qint32(platform::systemColorCode(m_officeXp ? platform::ColorWindow : platform::ColorMenu));
}

void PopMenu::setImageList(IconSource icons, int iconHeight)
{
    m_icons = std::move(icons);
    // The icon source is replaced in every case, but the height changes only with a source and a
    // positive height; ItemHeight follows after the next RefreshMetrics.
    m_iconHeight = m_icons && iconHeight > 0 ? iconHeight : m_iconHeight;
}

void PopMenu::setImageList(platform::ImageListHandle handle)
{
    const platform::ImageList *list = platform::ImageList::fromHandle(handle);
    // An unknown handle clears the icons but keeps the last icon height.
    if (!list) {
        m_icons = {};
        return;
    }
    setImageList(
        [handle](int index) {
            const platform::ImageList *now = platform::ImageList::fromHandle(handle);
            const QImage picture = now ? now->image(index) : QImage();
            return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
        },
        list->imageSize().height());
}

void PopMenu::RefreshMetrics()
{
    // Only records the height to measure with; ItemHeight does the font measuring when it is next
    // asked.
    m_metricsIconHeight = m_iconHeight;
    if (m_form)
        m_form->update();
}

int PopMenu::ItemHeight() const
{
    // std::exchange takes the pending height and clears it, so the font is measured once per
    // RefreshMetrics call.
    if (const auto iconHeight = std::exchange(m_metricsIconHeight, std::nullopt)) {
        const int t = QFontMetrics(systemMenuFont()).height();
        // With icons of 16 the threshold is 22: a font height of 13 or 20 gives 22, a font height
        // of 23 gives 29.
        m_itemHeight = t > *iconHeight + 6 ? t + 6 : *iconHeight + 6;
    }
    return m_itemHeight;
}

MenuLook PopMenu::look() const
{
    MenuLook l;
    l.officeXp = m_officeXp;
    l.activeFore = ActiveMenuForeColor();
    l.inactiveFore = InActiveMenuForeColor();
    l.background = MenuBackgroundColor();
    l.itemHeight = ItemHeight();
    l.iconHeight = m_iconHeight;
    l.menuFont = systemMenuFont();
    // The bar ignores icons: a font height of 13 gives a bar height of 19.
    l.barHeight = QFontMetrics(l.menuFont).height() + 6;
    l.markFont = m_markFont;
    l.picture = m_picture;
    return l;
}

// ---- events ----

void PopMenu::AttachMessages()
{
    // The form is known only in run mode, so a designer copy subscribes to nothing.
    if (!m_form)
        return;
    for (QEvent::Type type : kSettingsEvents)
        MSubclass::instance().SubscribeMessage(this, m_form, type);
}

void PopMenu::DetachMessages()
{
    if (m_form) {
        for (QEvent::Type type : kSettingsEvents)
            MSubclass::instance().UnsubscribeMessage(this, m_form, type);
    }
    // Reset after unsubscribing, so a second call unsubscribes nothing more.
    m_form = nullptr;
}

int PopMenu::MsgResponse()
{
    // Typed keys are the control's alone. A changed item is recorded before the menu lays itself
    // out again; for the rest the window's own handling runs first.
    switch (MSubclass::instance().CurrentMessage()) {
    case QEvent::KeyPress:
        return NoOriginal;
    case QEvent::ActionChanged:
        return OriginalAfter;
    default:
        return OriginalBefore;
    }
}

bool PopMenu::WindowProc(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *menu = qobject_cast<QMenu *>(object);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl, Alt and Meta keys go to the menu's own handling; Shift is not excluded, so capital
        // letters still reach the access keys.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (menu && plain && handleMenuChar(menu, key->text()))
            return true;
        // MsgResponse answers NoOriginal for key presses, so an unmatched key reaches the menu
        // only through this call.
        return MSubclass::instance().CallOriginalWindowProc(object, event);
    }
    case QEvent::ActionChanged:
        // Renamed at run time (a language change, an armed alarm): what is painted follows.
        if (const int n = itemNumberOf(static_cast<QActionEvent *>(event)->action()))
            RefreshFromAction(m_items[size_t(n - 1)]);
        return false;
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
        // One change reaches the window and every menu: rebuild once, when they all have it.
        if (!m_settingsChangePending) {
            m_settingsChangePending = true;
            QTimer::singleShot(0, this, [this] {
                m_settingsChangePending = false;
                RefreshMetrics();
                remeasureAll();
                Q_EMIT WinIniChange();
            });
        }
        return true;
    default:
        return false;
    }
}

bool PopMenu::handleMenuChar(QMenu *menu, const QString &text)
{
    // Exactly one printable character is needed; keys without text, such as arrows, return false
    // here.
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    const QString c = text.toUpper();
    QAction *found = nullptr;
    // The loop does not stop at a match, so the last enabled item of this menu with that access
    // key wins.
    for (const MenuItem &item : m_items) {
        if (item.MenuHandle == menu && item.AccessKey == c && item.action && item.action->isEnabled())
            found = item.action;
    }
    if (!found)
        return false;
    // Qt executes the active item on Return, opening it when it leads to a submenu.
    menu->setActiveAction(found);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    MSubclass::instance().CallOriginalWindowProc(menu, &enter);
    return true;
}

void PopMenu::remeasureAll()
{
    for (const auto &menu : m_menus) {
        if (!menu)
            continue;
        // A style change makes the menu measure its items again, so sizes come back through
        // sizeFromContents.
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(menu, &change);
        menu->update();
    }
}

// ---- the item model ----

void PopMenu::Clear()
{
    releaseMenus();
    m_items.clear();
}

void PopMenu::releaseMenus()
{
    // Connections go first so that no hover or trigger signal can reach an item list that is about
    // to be cleared.
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    for (const auto &menu : m_menus) {
        if (!menu)
            continue;
        MSubclass::instance().UnsubscribeMessage(this, menu, QEvent::KeyPress);
        MSubclass::instance().UnsubscribeMessage(this, menu, QEvent::ActionChanged);
        for (QEvent::Type type : kSettingsEvents)
            MSubclass::instance().UnsubscribeMessage(this, menu, type);
        // The style is removed only where it is still this control's, so a menu given another
        // style since keeps it.
        if (menu->style() == m_style.get())
            menu->setStyle(nullptr);
    }
    m_menus.clear();
}

void PopMenu::SubClassMenu(QWidget *menuRoot, bool leaveTopLevelMenus, const MenuKeyFunction &keyOf)
{
    Clear();
    // Clear runs first, so a call that is switched off or has no root leaves nothing taken over.
    if (!m_form || !m_switchedOn || !menuRoot)
        return;
    QWidget *root = menuRoot;
    if (!qobject_cast<QMenuBar *>(root) && !qobject_cast<QMenu *>(root)) {
        auto *window = qobject_cast<QMainWindow *>(root);
        // A main window gives its menu bar, any other widget only a direct QMenuBar child; with
        // neither the call returns with no items.
        root =
            window ? window->menuBar() : root->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
        if (!root)
            return;
    }
    m_items = EnumerateMenu(root, keyOf);
    // With leaveTopLevelMenus on a bar, only the bar keeps Qt's look; its submenus are still taken
    // over through each item's ParentMenu below.
    if (!(leaveTopLevelMenus && qobject_cast<QMenuBar *>(root)))
        takeOver(root);
    for (const MenuItem &item : m_items) {
        if (QMenu *sub = item.ParentMenu)
            takeOver(sub);
        if (QAction *action = item.action) {
            // The number is looked up when the action fires, so an action no longer in m_items
            // emits no Click.
            m_connections.push_back(connect(action, &QAction::triggered, this, [this, action] {
                if (const int n = itemNumberOf(action))
                    Q_EMIT Click(n);
            }));
        }
    }
    if (auto *bar = qobject_cast<QMenuBar *>(root)) {
        m_connections.push_back(connect(bar, &QMenuBar::hovered, this, [this](QAction *action) {
            const int n = itemNumberOf(action);
            // Hovering an unknown action or one that opens a popup reports MenuExit rather than a
            // highlight.
            if (!n || action->menu()) {
                Q_EMIT MenuExit();
                return;
            }
            // enabled goes by reference, so a handler of ItemHighlight may change it and the
            // result is stored back; the separator flag is true only for the caption "-".
            bool enabled = m_items[size_t(n - 1)].Enabled;
            Q_EMIT ItemHighlight(n, enabled, m_items[size_t(n - 1)].Caption == QLatin1String("-"));
            m_items[size_t(n - 1)].Enabled = enabled;
        }));
    }
}

void PopMenu::takeOver(QWidget *menu)
{
    m_menus.emplace_back(menu);
    menu->setStyle(m_style.get());
    for (QEvent::Type type : kSettingsEvents)
        MSubclass::instance().SubscribeMessage(this, menu, type);
    MSubclass::instance().SubscribeMessage(this, menu, QEvent::ActionChanged);
    auto *popup = qobject_cast<QMenu *>(menu);
    if (!popup)
        return;
    MSubclass::instance().SubscribeMessage(this, popup, QEvent::KeyPress);
    m_connections.push_back(connect(popup, &QMenu::hovered, this, [this](QAction *action) {
        const int n = itemNumberOf(action);
        if (!n || action->menu()) {
            Q_EMIT MenuExit();
            return;
        }
        MenuItem &item = m_items[size_t(n - 1)];
        bool enabled = item.Enabled;
        Q_EMIT ItemHighlight(n, enabled, item.Caption == QLatin1String("-"));
        m_items[size_t(n - 1)].Enabled = enabled;
    }));
    m_connections.push_back(connect(popup, &QMenu::aboutToHide, this, [this] { Q_EMIT MenuExit(); }));
    m_connections.push_back(connect(popup, &QMenu::aboutToShow, this, [this, popup] {
        for (int n = ItemCount(); n >= 1; --n) {
            // Reports the highest-numbered item whose submenu is this popup; a popup with no such
            // item emits nothing.
            if (m_items[size_t(n - 1)].ParentMenu == popup) {
                Q_EMIT InitPopupMenu(n);
                return;
            }
        }
    }));
}

int PopMenu::itemNumberOf(const QAction *action) const
{
    if (!action)
        return 0;
    for (int n = ItemCount(); n >= 1; --n) {
        if (m_items[size_t(n - 1)].action == action)
            return n;
    }
    return 0;
}

int PopMenu::findOrError(const QVariant &key)
{
    // Reset on every lookup, so lastError reflects only the most recent by-key call.
    m_lastError.reset();
    const int n = FindItemIndex(m_items, key);
    // Only a negative result records the error; callers also treat 0 as no item.
    if (n < 0) {
        MenuKeyError e;
        // The source is the executable's file name plus ".cFlyout": "app.exe" gives
        // "app.exe.cFlyout".
        e.source = QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".cFlyout");
        m_lastError = e;
    }
    return n;
}

int PopMenu::MenuIndex(const QVariant &key)
{
    return findOrError(key);
}

bool PopMenu::MenuDefault(const QVariant &key)
{
    const int n = findOrError(key);
    return n > 0 && m_items[size_t(n - 1)].IsDefault;
}

void PopMenu::setMenuDefault(const QVariant &key, bool value)
{
    const int n = findOrError(key);
    if (n > 0) {
        m_items[size_t(n - 1)].IsDefault = value;
        // The default item is drawn bold, which can change widths, so every taken-over menu is
        // measured again.
        remeasureAll();
    }
}

bool PopMenu::Enabled(const QVariant &key)
{
    const int n = findOrError(key);
    if (n <= 0)
        return false;
    MenuItem &item = m_items[size_t(n - 1)];
    // The action's own enabled state wins and is copied into the item before it is returned.
    if (item.action)
        item.Enabled = item.action->isEnabled();
    return item.Enabled;
}

void PopMenu::setEnabled(const QVariant &key, bool value)
{
    const int n = findOrError(key);
    if (n <= 0)
        return;
    MenuItem &item = m_items[size_t(n - 1)];
    item.Enabled = value;
    if (item.action)
        item.action->setEnabled(value);
}

qint32 PopMenu::ItemIcon(const QVariant &key)
{
    // Key "0" answers 0 without a lookup and clears the error instead of setting it.
    if (key.toString() == QLatin1String("0")) {
        m_lastError.reset();
        return 0;
    }
    const int n = findOrError(key);
    return n > 0 ? m_items[size_t(n - 1)].IconIndex : 0;
}

void PopMenu::setItemIcon(const QVariant &key, qint32 index)
{
    const int n = findOrError(key);
    if (n > 0)
        m_items[size_t(n - 1)].IconIndex = index;
}

bool PopMenu::ItemRadio(const QVariant &key)
{
    if (key.toString() == QLatin1String("0")) {
        m_lastError.reset();
        return false;
    }
    const int n = findOrError(key);
    return n > 0 && m_items[size_t(n - 1)].Radio;
}

void PopMenu::setItemRadio(const QVariant &key, const QVariant &)
{
    const int n = findOrError(key);
    if (n > 0)
        m_items[size_t(n - 1)].Radio = true;
}

void PopMenu::ReplaceItem(const QVariant &key, const Replacement &change)
{
    const int n = findOrError(key);
    if (n <= 0)
        return;
    MenuItem &item = m_items[size_t(n - 1)];
    // A caption of "-" is parsed as a separator.
    if (change.caption)
        ParseItemCaption(item, *change.caption, *change.caption == QLatin1String("-"));
    if (change.helpText)
        item.HelpText = *change.helpText;
    if (change.itemData)
        item.ItemData = *change.itemData;
    if (change.iconIndex)
        item.IconIndex = *change.iconIndex;
    if (change.checked)
        item.Checked = *change.checked;
    if (change.enabled)
        item.Enabled = *change.enabled;
    // Only the item's own menu is asked to measure and repaint again.
    if (QWidget *menu = item.MenuHandle) {
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(menu, &styleChange);
        menu->update();
    }
}

// ---- measuring and painting ----

QSize PopMenu::measure(int number)
{
    MenuItem &item = m_items[size_t(number - 1)];
    std::vector<MenuItem *> sameMenu;
    // The items of the same menu are passed along so MeasureMenuItem can set their shared shortcut
    // column.
    for (MenuItem &other : m_items) {
        if (other.MenuHandle == item.MenuHandle)
            sameMenu.push_back(&other);
    }
    return MeasureMenuItem(look(), item, sameMenu,
                           qobject_cast<QMenuBar *>(item.MenuHandle.data()) != nullptr);
}

void PopMenu::paint(QPainter &painter, int number, const ItemState &state, const QRect &rect)
{
    const MenuItem &item = m_items[size_t(number - 1)];
    // The surface takes the target's pixel ratio before drawing, so the icon picture and the copy
    // below match the screen's density.
    if (const QPaintDevice *device = painter.device())
        m_memDC.setPixelRatio(device->devicePixelRatioF());
    QImage icon;
    // A negative icon index or no icon source draws the item without an icon.
    if (item.IconIndex > -1 && m_icons)
        icon = iconPicture(m_icons(item.IconIndex), m_memDC.pixelRatio());
    const QRect part =
        DrawMenuItem(look(), m_colours, m_memDC, item, state, rect.width(), rect.height(), icon);
    if (part.isEmpty())
        return;
    // The source is in the surface's own pixels.
    const qreal ratio = m_memDC.image().devicePixelRatio();
    // The destination is in logical pixels at the item's top-left, the source in surface pixels: a
    // part of 100x22 at a ratio of 2 reads 200x44 pixels.
    painter.drawImage(QRectF(rect.topLeft(), part.size()), m_memDC.image(),
                      QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
}

} // namespace controls
