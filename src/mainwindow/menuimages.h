#pragma once
// The window's image list control as the source of its menu icons.
#include "controls/imagelist/rkonimagelist.h"
#include "mainwindow/menuskin.h"

#include <functional>

namespace mainwindow
{

class ImageListMenuImages final : public MenuImageList
{
public:
    explicit ImageListMenuImages(const controls::rkonImageList &list)
        : m_list([&list]() -> const controls::rkonImageList & { return list; })
    {
    }
    // A list that is asked for at each use: it may be restored only when first needed.
    explicit ImageListMenuImages(std::function<const controls::rkonImageList &()> list)
        : m_list(std::move(list))
    {
    }
    int count() const override { return m_list().ImageCount(); }
    // The icon at the 0-based index; an empty icon outside the list.
    QIcon icon(int index) const override;

private:
    std::function<const controls::rkonImageList &()> m_list;
};

} // namespace mainwindow
