#include "controls/imagelist/densityicons.h"

#include "controls/imagelist/imagelistfile.h"

#include <QPixmap>

namespace controls
{

DensityIcons::DensityIcons(std::function<const rkonImageList &()> base, QByteArray denseStore)
    : m_base(std::move(base)), m_denseStore(std::move(denseStore))
{
}

DensityIcons::~DensityIcons() = default;

QIcon DensityIcons::icon(qint32 number) const
{
    const QImage picture = m_base().image(number);
    if (picture.isNull())
        return QIcon();
    QIcon icon(QPixmap::fromImage(picture));
    if (!m_dense && !m_denseStore.isEmpty()) {
        // A file holds no icon size: the list's size is the window's to say, as for any image list.
        platform::PropertyBag bag = storedPropertiesOfFile(m_denseStore);
        bag.write(QStringLiteral("IconSizeX"), 2 * m_base().IconSizeX());
        bag.write(QStringLiteral("IconSizeY"), 2 * m_base().IconSizeY());
        m_dense = std::make_unique<rkonImageList>();
        m_dense->UserControl_ReadProperties(bag);
    }
    const QImage dense = m_dense ? m_dense->image(number) : QImage();
    if (!dense.isNull())
        icon.addPixmap(QPixmap::fromImage(dense));
    return icon;
}

} // namespace controls
