// The calculator window restores its 44 menu icons at every load, on the start-up road: the
// stored icon store walked into an image list, beside decoding the same 44 PNGs of the theme
// into a list.
#include "controls/imagelist/imagelistfile.h"
#include "controls/imagelist/rkonimagelist.h"
#include "resources/iconstores.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace
{

// The PNG files the store was made from, in store order.
QList<QByteArray> themePngs()
{
    // Reads the store's list file: a "count N" line gives how many icons, and every other
    // two-field line maps an index to an icon name; lines starting with '#' and lines without
    // exactly two fields are skipped.
    QFile list(QStringLiteral(TALLYMOOR_SOURCE_DIR "/src/resources/iconstores/calcula.icons"));
    QMap<int, QString> names;
    int count = 0;
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&list);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(u' ', Qt::SkipEmptyParts);
            if (fields.size() != 2 || fields[0].startsWith(u'#'))
                continue;
            if (fields[0] == QLatin1String("count"))
                count = fields[1].toInt();
            else
                names.insert(fields[0].toInt(), fields[1]);
        }
    }
    const QDir sizeFolder(QStringLiteral(TALLYMOOR_ICON_THEME "/16x16"));
    QList<QByteArray> pngs;
    for (int i = 0; i < count; ++i) {
        // An index the list does not name falls back to "image-missing", so the result keeps store
        // order.
        const QString name = names.value(i, QStringLiteral("image-missing")) + QStringLiteral(".png");
        // Every context folder under the theme's 16x16 size is tried, and the first one that opens
        // the file wins; an icon found in none is left out, so the list comes out shorter than
        // `count`.
        for (const QString &context : sizeFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile file(sizeFolder.filePath(context + u'/' + name));
            if (file.open(QIODevice::ReadOnly)) {
                pngs << file.readAll();
                break;
            }
        }
    }
    return pngs;
}

void BM_RestoreIconStore(benchmark::State &state)
{
    // The store is fetched once, outside the loop, so each iteration times only reading it into a
    // fresh image list.
    const QByteArray store = resources::calculatorIconStore();
    for (auto _ : state) {
        controls::rkonImageList image1;
        image1.UserControl_ReadProperties(controls::storedPropertiesOfFile(store));
        if (image1.ImageCount() != 44)
            state.SkipWithError("the store does not hold 44 icons");
        benchmark::DoNotOptimize(image1.hIml());
    }
}
BENCHMARK(BM_RestoreIconStore)->Unit(benchmark::kMicrosecond);

void BM_DecodeThemePngs(benchmark::State &state)
{
    // The files are read before timing; only decoding and adding the 44 images is measured.
    const QList<QByteArray> pngs = themePngs();
    // Fewer than 44 means some icon was in no context folder.
    if (pngs.size() != 44)
        state.SkipWithError("the theme's PNGs were not found");
    for (auto _ : state) {
        controls::rkonImageList image1;
        image1.Create();
        for (const QByteArray &png : pngs)
            image1.AddFromHandle(QImage::fromData(png, "PNG"), controls::ImageIcon);
        benchmark::DoNotOptimize(image1.hIml());
    }
}
BENCHMARK(BM_DecodeThemePngs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
