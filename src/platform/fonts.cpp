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

std::optional<QFont> marlett(double points)
{
    loadWindowFonts();
    const QString family = QStringLiteral("Marlett");
    if (!QFontDatabase::hasFamily(family))
        return std::nullopt;
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

} // namespace platform
