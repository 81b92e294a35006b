#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace platform
{

void loadWindowFonts()
{
    static const bool loaded = [] {
        for (const char *path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
                                 "/usr/share/wine/fonts/marlett.ttf"}) {
            if (QFile::exists(QLatin1String(path)))
                QFontDatabase::addApplicationFont(QLatin1String(path));
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

QFont tahoma(double points, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace platform
