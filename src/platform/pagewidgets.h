#pragma once
// Page items taken from a document window's widgets: a field as it stands in the window, and the
// window's own image at its screen size.
#include "platform/pagetext.h"

class QLineEdit;
class QWidget;

namespace platform
{

// The field's text, font and alignment in its rectangle relative to `window`'s client area. A
// font sized in points is taken at 96 pixels per inch, the window's own scale; its characters
// print at the places the field shows them.
PageText fieldText(const QLineEdit &field, const QWidget &window);

// The window's client area with its children, as shown; it prints at its screen size.
PageImage windowImage(QWidget &window);

} // namespace platform
