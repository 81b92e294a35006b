#pragma once
// Ways of pasting into a field that a test drives through real events besides the keys.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

namespace tmtest
{

// Through the field's context menu as a right click opens it: the menu the program shows for the
// field (named "qt_edit_menu"), its Paste entry ("edit-paste") chosen, the menu gone afterwards.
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

// `text` dragged over the field and dropped at `at`, as a drag from another program.
inline void dropText(QWidget &field, const QString &text, QPoint at = QPoint(2, 2))
{
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&field, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&field, &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&field, &drop);
}

} // namespace tmtest
