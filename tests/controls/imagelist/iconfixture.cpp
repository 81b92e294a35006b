#include "iconfixture.h"

namespace imagelisttest
{

QImage testPicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y,
                qRgba((x * 7 + seed) & 0xFF, (y * 11 + seed * 3) & 0xFF, (x + y + seed * 5) & 0xFF, 255));
    image.setPixel(0, 0, 0);
    image.setPixel(1 % width, 0, qRgba(10, 20, 30, 128));
    return image;
}

QImage maskOnlyPicture(int width, int height, int seed)
{
    QImage image = testPicture(width, height, seed);
    image.setPixel(1 % width, 0, qRgba(10, 20, 30, 255));
    return image;
}

} // namespace imagelisttest
