#pragma once
// The menu control's record of each item it takes over, the parsing of item texts, and the
// depth-first walk of a menu bar or a popup that builds the records.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace controls
{

struct MenuItem {
    QString HelpText;
    QString Caption;      // without the shortcut part and the column-break marker; "-" for a separator
    QString AccessKey;    // the upper-case character after the first "&", or empty
    QString ShortcutText; // the part after the first Tab
    QString Key;          // the action's name, or the caller's key ("mnuNumeral(1)")
    QString ActionText;   // the action's text the caption was last taken from
    QString Tag;
    QPointer<QAction> action; // stands for the command ID
    qint32 ItemData = 0;
    QPointer<QMenu> ParentMenu; // the submenu the item's action opens, for its entry; null in the bar
    qint32 IconIndex = -1;      // 0-based index in the image list; -1 none
    bool Checked = false;
    bool Enabled = true;
    bool Radio = false;
    QPointer<QWidget> MenuHandle; // the QMenuBar or QMenu that shows the item
    qint32 ShortcutColumn = 0;
    bool ColumnBreakLine = false;
    bool ColumnBreak = false;
    bool IsDefault = false;
};

// The upper-case character after the first "&"; empty without "&" or with "&" last.
QString GetAccessKey(const QString &captionPart);

// Sets Caption, ShortcutText, AccessKey and the column-break flags from an item text.
void ParseItemCaption(MenuItem &item, const QString &text, bool separator);

// The text an action shows: its own text, with its shortcut after a Tab when the text has none.
QString ItemText(const QAction *action);

// Takes the caption anew from the item's action when the action's text changed since it was last
// taken; a caption given by the caller stays until then. True when the caption changed.
bool RefreshFromAction(MenuItem &item);

// A key for an action; empty when the item has none (the action's object name by default).
using MenuKeyFunction = std::function<QString(const QAction *)>;

// Records of every visible item of the bar (or popup), each item's record just before those of
// its submenu. Invisible actions get none.
std::vector<MenuItem> EnumerateMenu(QWidget *menuBarOrPopup, const MenuKeyFunction &keyOf = {});

// The key lookup: a number, or a text that reads as one, is an item number (1 to count); any other
// key is compared with the records' keys, case-sensitively. -1 when nothing matches.
int FindItemIndex(const std::vector<MenuItem> &items, const QVariant &key);

} // namespace controls
