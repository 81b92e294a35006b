// The tray menu's look: the owner-drawn menu control with the window's icons.
#include "app/frmsystray.h"

#include "controls/imagelist/densityicons.h"
#include "resources/iconstores.h"

#include <QMenu>
#include <memory>

namespace app
{

namespace
{
constexpr int TrayIconHeight = 16;
} // namespace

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
    // Nothing is drawn from the icons before the menu first opens: they are restored then.
    const auto pictures = std::make_shared<controls::DensityIcons>(
        [this]() -> const controls::rkonImageList & { return image1(); }, resources::trayDenseIconStore());
    PopMenu1.setImageList([pictures](int index) { return pictures->icon(index + 1); }, TrayIconHeight);
    PopMenu1.SubClassMenu(m_mnu0);
    PopMenu1.setItemIcon(QStringLiteral("mnuSystray"), 0);
    PopMenu1.setMenuDefault(QStringLiteral("mnuSystray"), true);
    const std::pair<const char *, int> icons[] = {{"mnuUtil", 2},     {"mnuAlarme", 3}, {"mnuDesligar", 4},
                                                  {"mnuProteger", 5}, {"mnuAtalho", 6}, {"mnuSair", 8}};
    for (const auto &[key, index] : icons)
        PopMenu1.setItemIcon(QLatin1String(key), index);
}

} // namespace app
