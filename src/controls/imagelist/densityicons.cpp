#include "controls/imagelist/densityicons.h"

#include "controls/imagelist/imagelistfile.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace controls
{

// The dense store, restored as a list at its first use.
class DenseImageList
{
public:
    explicit DenseImageList(QByteArray store) : m_store(std::move(store)) {}
    bool any() const { return !m_store.isEmpty(); }
    bool restored() const { return m_list != nullptr; }
    // Image `number` of the list of icons `side` pixels square.
    QImage image(qint32 number, const QSize &side)
    {
        if (!m_list && any()) {
            // A file holds no icon size: the list's size is the window's to say, as for any image list.
            platform::PropertyBag bag = storedPropertiesOfFile(m_store);
            bag.write(QStringLiteral("IconSizeX"), side.width());
            bag.write(QStringLiteral("IconSizeY"), side.height());
            m_list = std::make_unique<rkonImageList>();
            m_list->UserControl_ReadProperties(bag);
        }
        return m_list ? m_list->image(number) : QImage();
    }

private:
    QByteArray m_store;
    std::unique_ptr<rkonImageList> m_list;
};

namespace
{

// An icon whose small drawing serves every size up to its own; a larger size (a dense screen)
// takes the dense drawing in too, fetched then.
class DensityIconEngine final : public QIconEngine
{
public:
    DensityIconEngine(const QPixmap &small, std::shared_ptr<DenseImageList> dense, qint32 number)
        : m_small(small), m_side(small.size()), m_dense(std::move(dense)), m_number(number)
    {
    }

    QIconEngine *clone() const override { return new DensityIconEngine(*this); }
    QString key() const override { return QStringLiteral("DensityIcons"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return m_dense->any() ? QList<QSize>{m_side, 2 * m_side} : QList<QSize>{m_side};
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawings(size).actualSize(size, mode, state);
    }
    // Asked at the device pixels wanted (a ratio of 1 leaves the size as it is).
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawings(size).pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        drawings(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon &drawings(const QSize &size)
    {
        if (size.width() <= m_side.width() && size.height() <= m_side.height())
            return m_small;
        if (m_both.isNull()) {
            m_both = m_small;
            const QImage dense = m_dense->image(m_number, 2 * m_side);
            if (!dense.isNull())
                m_both.addPixmap(QPixmap::fromImage(dense));
        }
        return m_both;
    }

    QIcon m_small;
    QSize m_side;
    QIcon m_both; // the small drawing and the dense one, once asked for
    std::shared_ptr<DenseImageList> m_dense;
    qint32 m_number;
};

} // namespace

DensityIcons::DensityIcons(std::function<const rkonImageList &()> base, QByteArray denseStore)
    : m_base(std::move(base)), m_dense(std::make_shared<DenseImageList>(std::move(denseStore)))
{
}

DensityIcons::~DensityIcons() = default;

QIcon DensityIcons::icon(qint32 number) const
{
    const QImage picture = m_base().image(number);
    if (picture.isNull())
        return QIcon();
    return QIcon(new DensityIconEngine(QPixmap::fromImage(picture), m_dense, number));
}

bool DensityIcons::denseRestored() const
{
    return m_dense->restored();
}

} // namespace controls
