#pragma once
// A window's image list of 16 x 16 icons paired, image by image, with the same icons drawn at
// 32 x 32: a screen of 1.5 or 2 device pixels per logical pixel then draws real detail instead of
// the small drawing stretched. The dense list is restored from its store only when an icon is
// first drawn larger than its small drawing: a 96-dpi screen never restores it.
#include "controls/imagelist/rkonimagelist.h"

#include <QByteArray>
#include <QIcon>
#include <functional>
#include <memory>

namespace controls
{

class DenseImageList;

class DensityIcons
{
public:
    // `base` is asked for at each use (it may be restored only when first needed); `denseStore` is
    // an image list file of the same icons by the same numbers at twice the base list's width and
    // height, or empty for none.
    DensityIcons(std::function<const rkonImageList &()> base, QByteArray denseStore);
    ~DensityIcons();

    const rkonImageList &base() const { return m_base(); }
    // Image `number` (from 1) with both drawings: the base list's picture, whose size is the icon's
    // logical size, and the dense one, fetched when the icon is first drawn larger than that. A null
    // icon where the base list has no such image.
    QIcon icon(qint32 number) const;
    // Whether the dense list has been restored from its store.
    bool denseRestored() const;

private:
    std::function<const rkonImageList &()> m_base;
    // Shared with the icons handed out, which may outlive this.
    std::shared_ptr<DenseImageList> m_dense;
};

} // namespace controls
