#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <array>
#include <iterator>

namespace platform
{

namespace
{
// The stand-in "Tahoma" faces carry the face's own drawing only as pixel strikes, the regular
// from 8 to 16 pixels and the bold, as a bold, up to 12 (its larger strikes repeat the regular
// drawing); their outlines are a plain sans of one weight, which a smoothed text draws instead,
// the bold one at the bold face's wider advances. At the strikes' sizes the text is drawn from
// them.
constexpr double LargestStrike = 16.5;
constexpr double LargestBoldStrike = 12.5;

double pixelsOf(double points)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    return points * dpi / 72;
}
} // namespace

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

QFont drawnFont(QFont font)
{
    if (font.family().compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) != 0)
        return font;
    // What an earlier size chose goes: each size decides afresh.
    font.setStyleName(QString());
    font.setStyleStrategy(QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setKerning(true);
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : pixelsOf(font.pointSizeF());
    if (font.bold() && pixels >= LargestBoldStrike) {
        // Above the bold strikes the bold face has no bold drawing: the regular outlines are
        // thickened instead, which the toolkit does for a bold asked of a face that is not bold.
        // Their advances are the regular face's, so no letter stands apart from the next.
        font.setStyleName(QStringLiteral("Regular"));
        return font;
    }
    if (pixels < LargestStrike) {
        // A strike has no smoothing; its letters keep the strike's own advances (full hinting)
        // and no kerning from the outlines' tables, or they stand unevenly.
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setKerning(false);
    }
    return font;
}

namespace
{
template <typename SetSize> QFont tahomaAt(SetSize setSize, bool bold)
{
    loadWindowFonts();
    QFont font(QStringLiteral("Tahoma"));
    setSize(font);
    font.setBold(bold);
    return drawnFont(font);
}
} // namespace

QFont tahoma(double points, bool bold)
{
    return tahomaAt([points](QFont &font) { font.setPointSizeF(points); }, bold);
}

QFont tahomaPixels(int pixels, bool bold)
{
    return tahomaAt([pixels](QFont &font) { font.setPixelSize(pixels); }, bold);
}

namespace
{
// The toolkit builds its list anew at every question, and a start asks several. Kept until the
// toolkit's faces change (a face the program adds or takes away).
const QStringList &installedFamilies()
{
    static QStringList families;
    static QPointer<QGuiApplication> watched;
    if (watched != qGuiApp) {
        watched = qGuiApp;
        families.clear();
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                             [] { families.clear(); });
    }
    if (families.isEmpty())
        families = QFontDatabase::families();
    return families;
}
} // namespace

bool familyInstalled(const QString &family)
{
    // A family that several foundries ship is listed once for each, as "Family [Foundry]".
    const QString withFoundry = family + QStringLiteral(" [");
    const QStringList &families = installedFamilies();
    return std::any_of(families.begin(), families.end(), [&](const QString &listed) {
        return listed.compare(family, Qt::CaseInsensitive) == 0 ||
               listed.startsWith(withFoundry, Qt::CaseInsensitive);
    });
}

QString installedFamily(const QString &family)
{
    struct MetricFaces {
        QLatin1String family;
        std::array<QLatin1String, 4> faces;
    };
    static const MetricFaces table[] = {
        {QLatin1String("Arial"),
         {QLatin1String("Arimo"), QLatin1String("Liberation Sans"), QLatin1String("Albany"),
          QLatin1String("Albany AMT")}},
        {QLatin1String("Courier New"),
         {QLatin1String("Cousine"), QLatin1String("Liberation Mono"), QLatin1String("Cumberland"),
          QLatin1String("Cumberland AMT")}},
    };
    const auto row = std::find_if(std::begin(table), std::end(table), [&](const MetricFaces &r) {
        return family.compare(r.family, Qt::CaseInsensitive) == 0;
    });
    if (row == std::end(table) || familyInstalled(family))
        return family;
    for (const QLatin1String face : row->faces) {
        if (familyInstalled(face))
            return face;
    }
    return family;
}

std::optional<QFont> marlett(double points)
{
    loadWindowFonts();
    const QString family = QStringLiteral("Marlett");
    if (!familyInstalled(family))
        return std::nullopt;
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

} // namespace platform
