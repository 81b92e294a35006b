// Build-time tool: makes one of the program's icon stores, an image list file of square icons of
// one size (16 or 32 pixels), from the PNG files of an icon theme.
//
//   makeiconstore <theme folder> <side> <list file> <image list file>
//
// The list file names the store's size ("count N") and then one "index name" line per icon;
// indexes it leaves out hold the theme's image-missing. Every named icon must exist in the
// theme's folder of that size (16x16, 32x32), or nothing is written and the tool fails.
#include "controls/imagelist/rkonimagelist.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTextStream>
#include <cstdio>

namespace
{

int fail(const QString &message)
{
    std::fprintf(stderr, "makeiconstore: %s\n", qPrintable(message));
    return 1;
}

QString iconPath(const QString &theme, int side, const QString &name)
{
    const QDir sizeFolder(theme + QStringLiteral("/%1x%1").arg(side));
    for (const QString &context : sizeFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = sizeFolder.filePath(context + u'/' + name + QStringLiteral(".png"));
        if (QFile::exists(path))
            return path;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return fail(
            QStringLiteral("usage: makeiconstore <theme folder> <side> <list file> <image list file>"));
    const QString theme = QString::fromLocal8Bit(argv[1]);
    bool sideOk = false;
    const int side = QString::fromLocal8Bit(argv[2]).toInt(&sideOk);
    if (!sideOk || side <= 0)
        return fail(QStringLiteral("the side must be a number of pixels"));
    QFile listFile(QString::fromLocal8Bit(argv[3]));
    if (!listFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(listFile.fileName()));

    int count = -1;
    QMap<int, QString> names;
    QTextStream in(&listFile);
    for (int lineNumber = 1; !in.atEnd(); ++lineNumber) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        bool ok = fields.size() == 2;
        const int number = ok ? fields[fields[0] == QLatin1String("count") ? 1 : 0].toInt(&ok) : 0;
        if (!ok || number < 0)
            return fail(QStringLiteral("%1:%2: expected \"count N\" or \"index name\"")
                            .arg(listFile.fileName())
                            .arg(lineNumber));
        if (fields[0] == QLatin1String("count"))
            count = number;
        else
            names.insert(number, fields[1]);
    }
    if (count <= 0 || (!names.isEmpty() && names.lastKey() >= count))
        return fail(QStringLiteral("%1: a count above every index is needed").arg(listFile.fileName()));

    controls::rkonImageList store;
    store.IconSizeX(side);
    store.IconSizeY(side);
    if (!store.Create())
        return fail(QStringLiteral("cannot make an image list"));
    for (int index = 0; index < count; ++index) {
        const QString name = names.value(index, QStringLiteral("image-missing"));
        const QString path = iconPath(theme, side, name);
        const QImage icon = path.isEmpty() ? QImage() : QImage(path);
        if (icon.isNull())
            return fail(QStringLiteral("no %1x%1 icon \"%2\" in %3").arg(side).arg(name, theme));
        if (!store.AddFromHandle(icon, controls::ImageIcon))
            return fail(QStringLiteral("icon \"%1\" was not added").arg(name));
    }
    const controls::FileResult saved = store.SaveToFile(QString::fromLocal8Bit(argv[4]));
    if (!saved.ok)
        return fail(
            QStringLiteral("cannot write %1: %2")
                .arg(QString::fromLocal8Bit(argv[4]), saved.error ? saved.error->description : QString()));
    return 0;
}
