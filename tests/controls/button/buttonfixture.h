#pragma once
// A window holding flat buttons for the tests: a plain parent of a known colour, buttons built
// from the bags the program's windows store, and a log of every event a button raises.
#include "controls/button/xpbutton.h"
#include "platform/propertybag.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace buttontest
{

// Colour behind the buttons, so that the cut corners show it.
constexpr QRgb Behind = 0xff00ff00; // pure green

// What the calculator stores for a keypad key (28 x 21 pixels at 96 dpi).
platform::PropertyBag keypadBag(const QString &caption, platform::OleColor fore = 0xFF0000,
                                bool toggle = false);

struct Window {
    std::unique_ptr<QWidget> widget;
    controls::XPButton *button = nullptr;
    QWidget *focusHolder = nullptr; // a text box that holds the focus at first
};
// A shown window with one button at (10, 10) of the given size, built from the bag, and a text
// box to its right.
Window makeWindow(const platform::PropertyBag &bag, QSize size = QSize(28, 21));

// The colour of one face pixel as &HBBGGRR.
quint32 pixelBgr(const QImage &image, int x, int y);

// Records every event of a button as text: "MouseDown 1 0 5 5", "Click", "KeyUp 32 0", ...
class EventLog : public QObject
{
public:
    explicit EventLog(controls::XPButton *button);
    QStringList entries;
    int count(const QString &prefix) const;
};

} // namespace buttontest
