#pragma once
// Paste through a field's context menu as a right click opens it: the menu the program shows for the
// field (named "qt_edit_menu"), its Paste entry ("edit-paste") chosen, the menu gone afterwards.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

namespace tmtest
{

// False when the field shows no such menu or the menu has no Paste.
inline bool pasteByMenu(QWidget &field, QPoint at = QPoint(2, 2))
{
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, field.mapToGlobal(at));
    QApplication::sendEvent(&field, &menuEvent);
    auto *menu = field.findChild<QMenu *>(QStringLiteral("qt_edit_menu"));
    QAction *paste = menu ? menu->findChild<QAction *>(QStringLiteral("edit-paste")) : nullptr;
    if (paste)
        paste->trigger();
    delete menu;
    return paste != nullptr;
}

} // namespace tmtest
