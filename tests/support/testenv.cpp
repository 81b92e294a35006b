/*
 * Creates, on first use, one temporary root under the system's temp folder that lasts until the
 * program ends. isolateHome() points HOME and the XDG folders at subfolders of it, and homeRoot()
 * returns the same root.
 */
#include "support/testenv.h"

#include <QDir>
#include <QTemporaryDir>

namespace tmtest
{
namespace
{
QTemporaryDir *root()
{
    // A function-local static: made on the first call and removed when the program exits.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tallymoor-test-XXXXXX"));
    return &dir;
}
} // namespace

void isolateHome()
{
    const QString base = root()->path();
    const struct {
        const char *var;
        const char *sub;
    } dirs[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto &d : dirs) {
        const QString path = base + QLatin1Char('/') + QLatin1String(d.sub);
        QDir().mkpath(path);
        qputenv(d.var, QFile::encodeName(path));
    }
    // Owner-only, as a runtime folder must be.
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString homeRoot()
{
    return root()->path();
}

} // namespace tmtest
