#pragma once
// A document window's surroundings: a Portuguese tool rig with scripted boxes, a fake printer list
// ("Laser", the default, and "Cheques") and a recording document printer.
#include "controls/button/xpbutton.h"
#include "documents/currentprinter.h"
#include "support/printfakes.h"
#include "support/toolrig.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace tmtest
{

struct DocumentRig {
    ToolRig rig{QStringLiteral("pt_BR"), app::Portuguese};
    FakePrinterList printers{{{QStringLiteral("Laser"), QString()}, {QStringLiteral("Cheques"), QString()}},
                             QStringLiteral("Laser")};
    RecordingDocumentPrinter printer;
    documents::CurrentPrinter current{printers};
    documents::DocumentPrinting printing{printers, printer, current};

    QString setting(const QString &section, const QString &key) const
    {
        return rig.settings.get(section, key);
    }
};

// A mouse event with its window and screen positions.
inline void sendMouse(QWidget *w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons,
                      Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A move over a field with the cursor at a screen point.
inline void hover(QLineEdit *f, QPoint global, Qt::MouseButtons buttons = Qt::NoButton)
{
    sendMouse(f, QEvent::MouseMove, f->mapFromGlobal(global), global, buttons);
}

// A click on one of the window's buttons.
inline void press(controls::XPButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace tmtest
