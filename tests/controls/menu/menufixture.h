/*
 * Builds a main window whose menu bar holds a File menu with Open, a hidden item, a shortcut item,
 * a "More" submenu, a separator and Exit, each with an object name. A PopMenu then reads its style
 * and colours from a bag and takes over the window's menus. The fonts are fixed first, so menu
 * sizes are the same on every run.
 */
#pragma once
// A window with a menu bar of two menus and a submenu, taken over by a PopMenu.
#include "controls/menu/popmenu.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

struct MenuFixture {
    QMainWindow window;
    QMenu *file = nullptr;
    QMenu *sub = nullptr;
    QAction *open = nullptr, *save = nullptr, *hidden = nullptr, *exit = nullptr, *deep = nullptr;
    // Declared after window, so it is destroyed before the window it took over.
    controls::PopMenu menu;

    static void pinFonts()
    {
        // Loads the window fonts, then sets Tahoma 8.25 for menus and the menu bar.
        platform::loadWindowFonts();
        QApplication::setFont(platform::tahoma(8.25), "QMenu");
        QApplication::setFont(platform::tahoma(8.25), "QMenuBar");
    }

    explicit MenuFixture(bool officeXp = true)
    {
        pinFonts();
        file = window.menuBar()->addMenu(QStringLiteral("&File"));
        file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
        open = file->addAction(QStringLiteral("&Open"));
        open->setObjectName(QStringLiteral("mnuOpen"));
        hidden = file->addAction(QStringLiteral("Hidden"));
        hidden->setObjectName(QStringLiteral("mnuHidden"));
        // An invisible item between Open and Save.
        hidden->setVisible(false);
        save = file->addAction(QStringLiteral("&Save\tCtrl+S"));
        save->setObjectName(QStringLiteral("mnuSave"));
        sub = file->addMenu(QStringLiteral("&More"));
        sub->menuAction()->setObjectName(QStringLiteral("mnuMore"));
        deep = sub->addAction(QStringLiteral("&Deep"));
        deep->setObjectName(QStringLiteral("mnuDeep"));
        file->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
        exit = file->addAction(QStringLiteral("E&xit"));
        exit->setObjectName(QStringLiteral("mnuExit"));
        platform::PropertyBag bag{{QStringLiteral("OfficeXpStyle"), officeXp},
                                  {QStringLiteral("ActiveMenuForeColor"), 0},
                                  {QStringLiteral("InActiveMenuForeColor"), 0},
                                  {QStringLiteral("MenuBackgroundColor"), 0xFFFFFF}};
        // Properties are read before SubClassMenu takes over the window.
        menu.UserControl_ReadProperties(bag, &window, controls::MenuRunContext{});
        menu.SubClassMenu(&window);
    }
};
