#pragma once
// The rule-of-three window's pictures, drawn by the program: the row marks (16 x 16 arrows, up
// for a direct row, down for an inverse one, each with a dotted line beside it), the window's
// icon (a black digit 3 in a circle) and the 32 x 32 picture of a red question mark over a blue web.
#include <QImage>

namespace tools::finance
{

QImage regraArrow(bool up);
QImage regraWindowIcon();
QImage regraQuestionPicture();

} // namespace tools::finance
