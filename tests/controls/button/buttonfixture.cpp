/*
 * Builds the shared pieces of the flat-button tests. keypadBag gives a keypad key's stored
 * properties with a chosen caption colour. makeWindow puts one button built from such a bag on a
 * shown parent of colour Behind, next to a text box that takes the focus. pixelBgr reads one pixel
 * as a BGR value. EventLog turns each button signal into one text entry. Tests call makeWindow
 * first, then read the button's surface or grab the parent, or attach an EventLog to the button.
 */
#include "buttonfixture.h"

#include "controls/button/storedbuttons.h"

#include <QLineEdit>
#include <QTest>

namespace buttontest
{

// Starts from the stored keypad bag, then writes the same colour under both fcol and fcolo.
platform::PropertyBag keypadBag(const QString &caption, platform::OleColor fore, bool toggle)
{
    auto bag = controls::keypadKeyBag(caption, toggle);
    bag.write(QStringLiteral("fcol"), qint32(fore));
    bag.write(QStringLiteral("fcolo"), qint32(fore));
    return bag;
}

Window makeWindow(const platform::PropertyBag &bag, QSize size)
{
    Window w;
    w.widget = std::make_unique<QWidget>();
    // The extra 40 pixels leave a margin around the button at (10, 10) and room for the text box
    // at x = width + 20.
    w.widget->resize(size.width() + 40, size.height() + 40);
    w.widget->move(100, 100);
    // A filled Behind background lets tests see which pixels the button's mask leaves uncovered.
    QPalette pal = w.widget->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(Behind));
    w.widget->setPalette(pal);
    w.widget->setAutoFillBackground(true);
    w.button = controls::XPButton::fromProperties(bag, w.widget.get());
    w.button->setGeometry(10, 10, size.width(), size.height());
    // The focus rests elsewhere, as on the calculator's tape.
    w.focusHolder = new QLineEdit(w.widget.get());
    w.focusHolder->setGeometry(size.width() + 20, 0, 10, 10);
    // The text box takes the focus first, so the button starts unfocused and shows the plain face.
    w.focusHolder->setFocus();
    w.widget->show();
    // Only a warning: the window is returned even if it was never exposed.
    if (!QTest::qWaitForWindowExposed(w.widget.get()))
        qWarning("window not exposed");
    return w;
}

quint32 pixelBgr(const QImage &image, int x, int y)
{
    // The mask drops the top byte, so results compare directly with six-digit BGR constants such
    // as 0xFF0000.
    return platform::bgrFromRgb(image.pixel(x, y)) & 0xFFFFFFu;
}

EventLog::EventLog(controls::XPButton *button)
{
    using controls::XPButton;
    // Each factory returns a slot that formats its name and the signal's arguments. x and y go
    // through double so arg prints them as numbers, e.g. "MouseDown 1 0 5 5".
    auto mouse = [this](const char *name) {
        return [this, name](qint16 &b, qint16 &s, float &x, float &y) {
            entries << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(QLatin1String(name))
                           .arg(b)
                           .arg(s)
                           .arg(double(x))
                           .arg(double(y));
        };
    };
    auto key = [this](const char *name) {
        return [this, name](qint16 &code, qint16 &shift) {
            entries << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(code).arg(shift);
        };
    };
    connect(button, &XPButton::MouseDown, this, mouse("MouseDown"));
    connect(button, &XPButton::MouseMove, this, mouse("MouseMove"));
    connect(button, &XPButton::MouseUp, this, mouse("MouseUp"));
    connect(button, &XPButton::KeyDown, this, key("KeyDown"));
    connect(button, &XPButton::KeyUp, this, key("KeyUp"));
    connect(button, &XPButton::KeyPress, this,
            [this](qint16 &ascii) { entries << QStringLiteral("KeyPress %1").arg(ascii); });
    connect(button, &XPButton::Click, this, [this] { entries << QStringLiteral("Click"); });
    connect(button, &XPButton::MouseOver, this, [this] { entries << QStringLiteral("MouseOver"); });
    connect(button, &XPButton::MOUSEOUT, this, [this] { entries << QStringLiteral("MOUSEOUT"); });
}

int EventLog::count(const QString &prefix) const
{
    int n = 0;
    for (const QString &e : entries)
        n += e == prefix || e.startsWith(prefix + QLatin1Char(' ')) ? 1 : 0;
    return n;
}

} // namespace buttontest
