#pragma once
// How heavily a control's text is drawn, for telling a bold from a regular weight by the pixels.
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <array>

namespace tmtest
{

// How much darker than its background the control's picture is, all pixels summed; the background
// is the commonest grey.
inline qint64 inkOf(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    std::array<int, 256> greys{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++greys[std::size_t(qGray(image.pixel(x, y)))];
    const int background = int(std::max_element(greys.begin(), greys.end()) - greys.begin());
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += std::max(0, background - qGray(image.pixel(x, y)));
    return ink;
}

} // namespace tmtest
