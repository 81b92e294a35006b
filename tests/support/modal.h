#pragma once
// Acting on a modal dialog from a test: the dialog's own event loop runs `act` once it is shown.
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace tmtest
{

template <typename Dialog, typename Act> void whenShown(Act act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

} // namespace tmtest
