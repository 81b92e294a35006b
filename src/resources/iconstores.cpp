/*
 * Returns the four icon stores held in the program's resources, each looked up by path through one
 * helper; a missing resource gives an empty array.
 */
#include "resources/iconstores.h"

#include <QResource>

namespace resources
{

namespace
{

// The resources are stored uncompressed, so the bytes are used in place.
QByteArray storeBytes(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    // A compressed resource cannot be used in place, so it is unpacked into a new array.
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    // The array points into the resource's own bytes, with no copy.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   qsizetype(resource.size()));
}

} // namespace

QByteArray calculatorIconStore()
{
    return storeBytes(QStringLiteral(":/iconstores/calcula.til"));
}

QByteArray calculatorDenseIconStore()
{
    return storeBytes(QStringLiteral(":/iconstores/calcula32.til"));
}

QByteArray trayIconStore()
{
    return storeBytes(QStringLiteral(":/iconstores/systray.til"));
}

QByteArray trayDenseIconStore()
{
    return storeBytes(QStringLiteral(":/iconstores/systray32.til"));
}

} // namespace resources
