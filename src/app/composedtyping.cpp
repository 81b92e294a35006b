#include "app/composedtyping.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace app
{

bool typeComposedText(QWidget &receiver, const QInputMethodEvent &event)
{
    const QString committed = event.commitString();
    if (committed.isEmpty())
        return false;
    const QPointer<QWidget> alive(&receiver);
    for (qsizetype i = 0; i < committed.size() && alive; ++i) {
        // A character outside the basic plane is one key: both halves of its pair together.
        const qsizetype length = committed[i].isHighSurrogate() && i + 1 < committed.size() ? 2 : 1;
        const QString text = committed.mid(i, length);
        i += length - 1;
        const int key = length == 1 ? int(text[0].toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&receiver, &press);
        if (!alive)
            break;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&receiver, &release);
    }
    // What is being composed next, or nothing: the receiver shows it (or clears what it showed).
    if (alive) {
        QInputMethodEvent rest(event.preeditString(), event.attributes());
        QApplication::sendEvent(alive.data(), &rest);
    }
    return true;
}

} // namespace app
