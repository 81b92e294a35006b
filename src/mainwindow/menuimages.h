#pragma once
// The window's image list control as the source of its menu icons, with the same icons drawn for
// dense screens when a second store is given.
#include "controls/imagelist/densityicons.h"
#include "controls/imagelist/rkonimagelist.h"
#include "mainwindow/menuskin.h"

#include <functional>

namespace mainwindow
{

class ImageListMenuImages final : public MenuImageList
{
public:
    explicit ImageListMenuImages(const controls::rkonImageList &list, QByteArray denseStore = {})
        : m_icons([&list]() -> const controls::rkonImageList & { return list; }, std::move(denseStore))
    {
    }
    // A list that is asked for at each use: it may be restored only when first needed.
    explicit ImageListMenuImages(std::function<const controls::rkonImageList &()> list,
                                 QByteArray denseStore = {})
        : m_icons(std::move(list), std::move(denseStore))
    {
    }
    int count() const override { return m_icons.base().ImageCount(); }
    // The icon at the 0-based index, with its dense drawing; an empty icon outside the list.
    QIcon icon(int index) const override { return m_icons.icon(index + 1); }

private:
    controls::DensityIcons m_icons;
};

} // namespace mainwindow
