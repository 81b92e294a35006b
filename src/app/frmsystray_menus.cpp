// The tray menu's look: the owner-drawn menu control with the window's icons.
#include "app/frmsystray.h"

#include <QMenu>

namespace app
{

platform::PropertyBag trayMenuProperties()
{
    return controls::programMenuProperties();
}

// The last step of fTraduzir, tested anew at every call.
void frmSysTray::styleMenus()
{
    if (!controls::menusSwitchedOn({true, m_tag, m_commandLine.text, controls::menuXpSetting(m_settings)})) {
        PopMenu1.Clear();
        return;
    }
    PopMenu1.setImageList(Image1.hIml());
    PopMenu1.SubClassMenu(m_mnu0);
    PopMenu1.setItemIcon(QStringLiteral("mnuSystray"), 0);
    PopMenu1.setMenuDefault(QStringLiteral("mnuSystray"), true);
    const std::pair<const char *, int> icons[] = {{"mnuUtil", 2},     {"mnuAlarme", 3}, {"mnuDesligar", 4},
                                                  {"mnuProteger", 5}, {"mnuAtalho", 6}, {"mnuSair", 8}};
    for (const auto &[key, index] : icons)
        PopMenu1.setItemIcon(QLatin1String(key), index);
}

} // namespace app
