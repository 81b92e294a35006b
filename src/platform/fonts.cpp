#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace platform
{

void loadWindowFonts()
{
    static const bool loaded = [] {
        for (const char *path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            if (QFile::exists(QLatin1String(path)))
                QFontDatabase::addApplicationFont(QLatin1String(path));
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

} // namespace platform
