/*
 * Keeps command chords out of a window's fields. A filter object owned by the window swallows each
 * key press that platform::typesCommandChord accepts, and every other event passes on.
 */
#include "app/commandchords.h"

#include "app/windowfilter.h"
#include "platform/virtualkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace app
{

namespace
{

class CommandChordFilter final : public QObject
{
public:
    explicit CommandChordFilter(QWidget &window) : QObject(&window) { setObjectName(nameOfFilter()); }

    static QString nameOfFilter() { return QStringLiteral("tallymoor-command-chords"); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress &&
               platform::typesCommandChord(*static_cast<QKeyEvent *>(event));
    }
};

} // namespace

void dropCommandChords(QWidget &window)
{
    // The filter's object name marks it as a direct child of the window, so calling this again
    // installs no second filter.
    if (window.findChild<QObject *>(CommandChordFilter::nameOfFilter(), Qt::FindDirectChildrenOnly))
        return;
    installWindowFilter(window, *new CommandChordFilter(window));
}

} // namespace app
