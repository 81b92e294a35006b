/*
 * Builds the three freedesktop menu files that put the program in its own Tallymoor submenu, and
 * writes them to disk. menuShortcutFiles only makes the paths and the UTF-8 texts. writeMenuFiles
 * creates each folder and saves each file in list order, stopping at the first failure.
 */
#include "tray/menushortcut.h"

#include "app/autostart.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFileInfo>

namespace tray
{

QList<MenuFile> menuShortcutFiles(const QString &programPath, const QString &dataHome,
                                  const QString &configHome)
{
    using app::autostart::escapeStringValue;
    using app::autostart::execValue;
    // The program's folder becomes the entry's Path, its working directory.
    const QString folder = QFileInfo(programPath).absolutePath();
    // The program path is quoted for Exec by execValue and then escaped as a string value.
    const QString desktop = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Tallymoor\n"
                                           "Exec=") +
                            escapeStringValue(execValue({programPath})) + QStringLiteral("\nPath=") +
                            escapeStringValue(folder) +
                            QStringLiteral("\nTerminal=false\n"
                                           "Categories=X-Tallymoor;\n");
    const QString directory = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Directory\n"
                                             "Name=Tallymoor\n");
    // The menu names tallymoor.directory and tallymoor.desktop, the file names used below, so
    // renaming one needs the other renamed too.
    const QString menu = QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                                        " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                                        "<Menu>\n"
                                        "  <Name>Applications</Name>\n"
                                        "  <Menu>\n"
                                        "    <Name>Tallymoor</Name>\n"
                                        "    <Directory>tallymoor.directory</Directory>\n"
                                        "    <Include>\n"
                                        "      <Filename>tallymoor.desktop</Filename>\n"
                                        "    </Include>\n"
                                        "  </Menu>\n"
                                        "</Menu>\n");
    return {
        {dataHome + QStringLiteral("/applications/tallymoor.desktop"), desktop.toUtf8()},
        {dataHome + QStringLiteral("/desktop-directories/tallymoor.directory"), directory.toUtf8()},
        {configHome + QStringLiteral("/menus/applications-merged/tallymoor.menu"), menu.toUtf8()},
    };
}

std::optional<QString> writeMenuFiles(const QList<MenuFile> &files)
{
    for (const MenuFile &file : files) {
        // mkpath also succeeds when the folder already exists; the path returned names the file
        // that could not be written.
        if (!QDir().mkpath(QFileInfo(file.path).absolutePath()))
            return file.path;
        // Files written before a failure stay on disk.
        if (!platform::saveWholeFile(file.path, file.text))
            return file.path;
    }
    // An empty list also gives nothing, which means no failure.
    return std::nullopt;
}

} // namespace tray
