// The window's menus from the menu tree, their wiring, and the language commands.
#include "mainwindow/frmcalcula.h"

#include "mainwindow/menutree.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace mainwindow
{

// Creates the menu tree on the menu bar and fills each menu member pointer from it by name.
// Form_Load and the click handlers dereference these pointers, so this has to run before them.
void frmCalcula::buildMenus()
{
    m_menus = std::make_unique<MenuTree>(menuBar());
    // A name that is missing from the tree stops a debug build at the assert. A release build
    // stores whatever the tree returned.
    const auto item = [this](const QString &name) {
        QAction *a = m_menus->action(name);
        Q_ASSERT(a);
        return a;
    };
    mnu1 = item(QStringLiteral("mnu1"));
    mnuConfig = item(QStringLiteral("mnuConfig"));
    mnu9 = item(QStringLiteral("mnu9"));
    // These two are submenus rather than actions, so they come from menu() instead of action().
    mnu4 = m_menus->menu(QStringLiteral("mnu4"));
    mnuForm = m_menus->menu(QStringLiteral("mnuForm"));

    // The member is held by reference, so the loop below writes each found action straight into
    // its frmCalcula field. A null handler stores the pointer and connects nothing here.
    struct Wire {
        QAction *&member;
        const char *name;
        void (frmCalcula::*handler)();
    };
    // The tape's own commands (copy, edit, find, group, save, print) are wired with them.
    const Wire wires[] = {
        {mnuOutra, "mnuOutra", &frmCalcula::mnuOutra_Click},
        {mnuWindows, "mnuWindows", &frmCalcula::mnuWindows_Click},
        {mnuData, "mnuData", &frmCalcula::mnuData_Click},
        {mnuTempo, "mnuTempo", &frmCalcula::mnuTempo_Click},
        {mnuJuro, "mnuJuro", &frmCalcula::mnuJuro_Click},
        {mnuRegra, "mnuRegra", &frmCalcula::mnuRegra_Click},
        {mnuUndo, "mnuUndo", &frmCalcula::mnuUndo_Click},
        {mnuRedo, "mnuRedo", &frmCalcula::mnuRedo_Click},
        {mnuCopiar, "mnuCopiar", nullptr},
        {mnuExtenso, "mnuExtenso", &frmCalcula::mnuExtenso_Click},
        {mnuCheque, "mnuCheque", &frmCalcula::mnuCheque_Click},
        {mnuPromissoria, "mnuPromissoria", &frmCalcula::mnuPromissoria_Click},
        {mnuConverte, "mnuConverte", &frmCalcula::mnuConverte_Click},
        {mnuUtil, "mnuUtil", &frmCalcula::mnuUtil_Click},
        {mnuEditar, "mnuEditar", nullptr},
        {mnuLocalizar, "mnuLocalizar", nullptr},
        {mnuAgrupar, "mnuAgrupar", nullptr},
        {mnuSalvar, "mnuSalvar", nullptr},
        {mnuLimpar, "mnuLimpar", &frmCalcula::mnuLimpar_Click},
        {mnuBackup, "mnuBackup", &frmCalcula::mnuBackup_Click},
        {mnuMostraBack, "mnuMostraBack", &frmCalcula::mnuMostraBack_Click},
        {mnuImprimir[0], "mnuImprimir0", nullptr},
        {mnuImprimir[1], "mnuImprimir1", nullptr},
        {mnuImprimir[2], "mnuImprimir2", nullptr},
        {mnuMatricial, "mnuMatricial", nullptr},
        {mnuOcultar, "mnuOcultar", &frmCalcula::mnuOcultar_Click},
        {mnuGrande, "mnuGrande", &frmCalcula::mnuGrande_Click},
        {mnuFicar, "mnuFicar", &frmCalcula::mnuFicar_Click},
        {mnuNumLock, "mnuNumLock", &frmCalcula::mnuNumLock_Click},
        {mnuXP, "mnuXP", &frmCalcula::mnuXP_Click},
        {mnuMonit, "mnuMonit", &frmCalcula::mnuMonit_Click},
        {mnuVisivel, "mnuVisivel", &frmCalcula::mnuVisivel_Click},
        {mnuCor1, "mnuCor1", &frmCalcula::mnuCor1_Click},
        {mnuCor2, "mnuCor2", &frmCalcula::mnuCor2_Click},
        {mnuCor3, "mnuCor3", &frmCalcula::mnuCor3_Click},
        {mnuCor4, "mnuCor4", &frmCalcula::mnuCor4_Click},
        {mnuSemSom, "mnuSemSom", &frmCalcula::mnuSemSom_Click},
        {mnuBeep, "mnuBeep", &frmCalcula::mnuBeep_Click},
        {mnuSom, "mnuSom", &frmCalcula::mnuSom_Click},
        {mnuPortuguese, "mnuPortuguese", &frmCalcula::mnuPortuguese_Click},
        {mnuEnglish, "mnuEnglish", &frmCalcula::mnuEnglish_Click},
        {mnuSpanish, "mnuSpanish", &frmCalcula::mnuSpanish_Click},
        {mnuEnter, "mnuEnter", &frmCalcula::mnuEnter_Click},
        {mnuIgual, "mnuIgual", &frmCalcula::mnuIgual_Click},
        {mnuAjuda, "mnuAjuda", &frmCalcula::mnuAjuda_Click},
        {mnuCalc, "mnuCalc", &frmCalcula::mnuCalc_Click},
        {mnuEmail, "mnuEmail", &frmCalcula::mnuEmail_Click},
    };
    // The names in the table must match the tree's item names exactly. Each entry is looked up
    // once, so an entry listed twice would connect its handler twice.
    for (const Wire &wire : wires) {
        QAction *a = item(QLatin1String(wire.name));
        wire.member = a;
        if (!wire.handler)
            continue;
        // The member-function pointer is copied into a local so the lambda captures it by value,
        // together with the action it belongs to.
        const auto handler = wire.handler;
        connect(a, &QAction::triggered, this, [this, a, handler] {
            // Check marks are the handlers' to set: a click first undoes Qt's own toggle.
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            (this->*handler)();
        });
    }
    // The three number-format items are named mnuNumeral0 to mnuNumeral2. The loop index i is the
    // format index that mnuNumeral_Click receives, the same kind of index Form_Load passes from
    // formatIndex.
    for (int i = 0; i < 3; ++i) {
        QAction *a = item(QStringLiteral("mnuNumeral%1").arg(i));
        mnuNumeral[i] = a;
        connect(a, &QAction::triggered, this, [this, a, i] {
            // The check is flipped back without testing isCheckable, so this relies on these items
            // being checkable. mnuNumeral_Click then sets the marks itself.
            a->setChecked(!a->isChecked());
            mnuNumeral_Click(i);
        });
    }

    // It is created last, once the tree holds every item the filter may need to find.
    m_shortcutFilter = new MenuShortcutFilter(*m_menus, this);
}

// These three wrappers are the slots the table connects. Form_Load also calls them to restore the
// stored language, so every path goes through languageCommand.
void frmCalcula::mnuPortuguese_Click()
{
    languageCommand(app::Portuguese);
}

void frmCalcula::mnuEnglish_Click()
{
    languageCommand(app::English);
}

void frmCalcula::mnuSpanish_Click()
{
    languageCommand(app::Spanish);
}

// Any language other than Portuguese or Spanish checks English. The choice is saved under Idiomas2
// straight away, the same key Form_Unload writes, so an exit on the next line still keeps it.
void frmCalcula::languageCommand(int language)
{
    m_menus->checkOnly(language == app::Portuguese ? mnuPortuguese
                       : language == app::Spanish  ? mnuSpanish
                                                   : mnuEnglish);
    s.globals.UiLanguage = quint8(language);
    keepOptions({{QStringLiteral("Idiomas2"), QString::number(language)}});
    // Windows 95 could not relabel a running program: it ended, and the next start took the
    // language from the unload's save.
    if (s.globals.WinPlatform == 0 && isVisible()) {
        // This exit happens only while the window is shown. During Form_Load the window is not yet
        // visible, so the stored language is applied instead.
        s.tray.mnuSair_Click();
        return;
    }
    ApplyLanguage();
}

// Gathers what the shared language routine relabels. When the services provide no menu skin or
// images, it uses this window's own fallbacks. The tray is translated through a callback, so the
// shared routine decides when that happens.
void frmCalcula::ApplyLanguage()
{
    LanguageTargets targets;
    targets.window = this;
    targets.translateTray = [this] { s.tray.fTraduzir(); };
    targets.ownerDrawn = ownerDrawnMenus(s.tray.Tag(), s.commandLine, s.settings);
    targets.skin = s.menuSkin ? s.menuSkin : &m_plainSkin;
    targets.images = s.menuImages ? s.menuImages : &m_menuImages;
    mainwindow::ApplyLanguage(*m_menus, s.catalogue, s.globals.UiLanguage, targets);
}

} // namespace mainwindow
