#pragma once
// The program's entry in the desktop's application menu, in a "Tallymoor" folder: a desktop entry,
// a directory entry and a menu file merged into the applications menu. Each use rewrites all three.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tray
{

struct MenuFile {
    QString path;
    QByteArray text;
};

// The three files for the program at `programPath`: $dataHome/applications/tallymoor.desktop,
// $dataHome/desktop-directories/tallymoor.directory and
// $configHome/menus/applications-merged/tallymoor.menu.
QList<MenuFile> menuShortcutFiles(const QString &programPath, const QString &dataHome,
                                  const QString &configHome);

// Writes each file whole (replacing the old one); the path of the first that could not be
// written, or nothing when all were.
std::optional<QString> writeMenuFiles(const QList<MenuFile> &files);

} // namespace tray
