#pragma once
// The clipboard as text: read, set, clear. The system implementation asks for another program's
// text once after each change, within a bound, and keeps it: reading it is cheap enough for a
// 50 ms monitor, and an owner that never answers gives an empty text instead of a frozen window.
#include <QString>

namespace platform
{

class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual void clear() = 0;
    // The text last selected in any program (the X selection pasted with the middle button), read
    // at each call; empty where the desktop has no such selection.
    virtual QString selectionText() const { return {}; }
};

} // namespace platform
