#pragma once
// The window's image list control as the source of its menu icons.
#include "controls/imagelist/rkonimagelist.h"
#include "mainwindow/menuskin.h"

namespace mainwindow
{

class ImageListMenuImages final : public MenuImageList
{
public:
    explicit ImageListMenuImages(const controls::rkonImageList &list) : m_list(list) {}
    int count() const override { return m_list.ImageCount(); }
    // The icon at the 0-based index; an empty icon outside the list.
    QIcon icon(int index) const override;

private:
    const controls::rkonImageList &m_list;
};

} // namespace mainwindow
