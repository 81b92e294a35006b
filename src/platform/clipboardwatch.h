#pragma once
// Tells when the desktop's clipboard changes hands (another program copies, or this one), without
// reading it: a listener that sleeps until then instead of asking on a timer.
#include <QObject>

namespace platform
{

class ClipboardWatch final : public QObject
{
    Q_OBJECT
public:
    explicit ClipboardWatch(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace platform
