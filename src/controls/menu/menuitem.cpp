/*
 * Builds the menu control's item records from Qt actions and splits item texts into caption,
 * shortcut, access key and column-break flags. EnumerateMenu fills each record through ItemText
 * and then ParseItemCaption. RefreshFromAction repeats that parse later, and only when ItemText
 * differs from the stored ActionText. FindItemIndex maps a caller's key to a 1-based position in
 * the resulting vector.
 */
#include "controls/menu/menuitem.h"

#include "platform/numbers.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

namespace controls
{

QString GetAccessKey(const QString &captionPart)
{
    // Only the first "&" counts: "Save &As" gives "A".
    const qsizetype amp = captionPart.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= captionPart.size())
        return QString();
    return captionPart.mid(amp + 1, 1).toUpper();
}

namespace
{

// One marker: once removes it and sets the flag; doubled keeps one literal marker.
bool takeMarker(QString &text, QChar marker)
{
    // Doubled markers take precedence. "A||B" becomes "A|B" with no flag, and every doubled pair
    // is reduced; "A|B" becomes "AB" with the flag set.
    const QString doubled = QString(2, marker);
    if (text.contains(doubled)) {
        text.replace(doubled, QString(marker));
        return false;
    }
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return false;
    text.remove(at, 1);
    return true;
}

} // namespace

void ParseItemCaption(MenuItem &item, const QString &text, bool separator)
{
    if (separator) {
        item.Caption = QStringLiteral("-");
        return;
    }
    QString rest = text;
    item.ColumnBreakLine = takeMarker(rest, QLatin1Char('|'));
    item.ColumnBreak = takeMarker(rest, QLatin1Char('^'));
    QString captionPart = rest;
    // Only the first Tab splits. Without a Tab, ShortcutText is left as it was, which is why
    // RefreshFromAction clears it first.
    const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        captionPart = rest.left(tab);
        item.ShortcutText = rest.mid(tab + 1);
    }
    item.AccessKey = GetAccessKey(captionPart);
    item.Caption = captionPart;
}

QString ItemText(const QAction *action)
{
    QString text = action->text();
    // A text that already has a Tab keeps its own shortcut part, and the action's shortcut is then
    // left out.
    if (!text.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    return text;
}

bool RefreshFromAction(MenuItem &item)
{
    const QAction *action = item.action;
    if (!action)
        return false;
    const QString text = ItemText(action);
    if (text == item.ActionText)
        return false;
    item.ActionText = text;
    // The whole text is new: a shortcut the action no longer shows goes too.
    item.ShortcutText.clear();
    ParseItemCaption(item, text, action->isSeparator());
    return true;
}

namespace
{

void addItems(QWidget *menu, const QList<QAction *> &actions, const MenuKeyFunction &keyOf,
              std::vector<MenuItem> &items)
{
    for (QAction *action : actions) {
        // An invisible action's submenu is skipped along with it.
        if (!action->isVisible())
            continue;
        MenuItem item;
        item.action = action;
        item.MenuHandle = menu;
        item.Checked = action->isCheckable() && action->isChecked();
        item.Enabled = action->isEnabled();
        item.ActionText = ItemText(action);
        ParseItemCaption(item, item.ActionText, action->isSeparator());
        item.Key = keyOf ? keyOf(action) : action->objectName();
        QMenu *sub = action->menu();
        item.ParentMenu = sub;
        items.push_back(item);
        // The submenu's records follow its entry at once, with the submenu as their MenuHandle.
        if (sub)
            addItems(sub, sub->actions(), keyOf, items);
    }
}

} // namespace

std::vector<MenuItem> EnumerateMenu(QWidget *menuBarOrPopup, const MenuKeyFunction &keyOf)
{
    std::vector<MenuItem> items;
    if (menuBarOrPopup)
        addItems(menuBarOrPopup, menuBarOrPopup->actions(), keyOf, items);
    return items;
}

int FindItemIndex(const std::vector<MenuItem> &items, const QVariant &key)
{
    const int count = int(items.size());
    bool numeric = false;
    double number = 0;
    if (key.typeId() == QMetaType::QString) {
        // An item's name starts with a letter and never reads as a number: it skips the reading
        // in the user's locale, which the menus' set-up would otherwise do for every item.
        const QString text = key.toString();
        const bool name = !text.isEmpty() && text.front().isLetter();
        // A text starting with a letter is never parsed. Otherwise toNumber reads it in the system
        // locale, and an empty result leaves the key to be matched as a name.
        if (const auto value = name ? std::nullopt : platform::toNumber(text, platform::Locale::system())) {
            number = *value;
            numeric = true;
        }
    } else if (key.canConvert<double>()) {
        bool ok = false;
        number = key.toDouble(&ok);
        numeric = ok;
    }
    if (numeric) {
        // Halves round to even, so a key of 2.5 is item 2. A number of 0 or above the count gives
        // -1 without names being tried.
        const double n = std::nearbyint(number);
        return n >= 1 && n <= count ? int(n) : -1;
    }
    const QString name = key.toString();
    // The first record with an equal key wins, so duplicated keys reach only the earliest.
    for (int i = 0; i < count; ++i) {
        if (items[size_t(i)].Key == name)
            return i + 1;
    }
    return -1;
}

} // namespace controls
