#pragma once
// The clipboard as text: read, set, clear. The system implementation keeps the text it last saw
// from the clipboard's change signal, so reading it is cheap enough for a 50 ms monitor.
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
};

} // namespace platform
