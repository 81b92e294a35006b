#pragma once
// The interest window's picture, drawn by the program: 32 x 32, a stack of gold coins under a
// green percent sign.
#include <QImage>

namespace tools::finance
{

QImage juroPicture();

} // namespace tools::finance
