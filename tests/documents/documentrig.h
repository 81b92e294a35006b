#pragma once
// A document window's surroundings: a Portuguese tool rig with scripted boxes, a fake printer list
// ("Laser", the default, and "Cheques"), a recording document printer and the print thread.
#include "controls/button/xpbutton.h"
#include "documents/currentprinter.h"
#include "documents/frmimp.h"
#include "support/desktopwait.h"
#include "support/modal.h"
#include "support/pdfwords.h"
#include "support/printfakes.h"
#include "support/toolrig.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <cmath>

namespace tmtest
{

struct DocumentRig {
    ToolRig rig{QStringLiteral("pt_BR"), app::Portuguese};
    FakePrinterList printers{{{QStringLiteral("Laser"), QString()}, {QStringLiteral("Cheques"), QString()}},
                             QStringLiteral("Laser")};
    RecordingDocumentPrinter printer;
    documents::CurrentPrinter current{printers};
    platform::PrintJobs jobs;
    documents::DocumentPrinting printing{printers, printer, current, jobs};

    // Waits until every print job and printer query has answered.
    bool answered()
    {
        return QTest::qWaitFor([this] { return jobs.idle(); }, PatienceMs);
    }

    QString setting(const QString &section, const QString &key) const
    {
        return rig.settings.get(section, key);
    }
};

// The box of the first printed word that reads `text`; a null box when none does.
// A words line as its field shows it: the words, then as much of the filler as the field holds,
// ending with an asterisk.
inline bool showsWords(const QString &shown, const QString &words, const QString &filler)
{
    return shown.size() > words.size() && (words + filler).startsWith(shown) &&
           shown.endsWith(QLatin1Char('*'));
}

inline QRectF wordBox(const QList<PdfWord> &words, const QString &text)
{
    for (const PdfWord &w : words)
        if (w.text == text)
            return w.box;
    return QRectF();
}

// Whether a PDF coordinate lies near a window pixel: one pixel is 0.75 point from the page's
// printable corner, `unprintable` points in.
inline bool nearPixelInside(double points, double pixels, double unprintable)
{
    return std::abs(points - (unprintable + pixels * 0.75)) < 6;
}

// The same on a sheet that is printable to its edges.
inline bool nearPixel(double points, double pixels)
{
    return nearPixelInside(points, pixels, 0);
}

// Whether the window stands in the middle of the screen's available area.
inline bool centredOnScreen(const QWidget &window)
{
    // Within the few pixels of a frame.
    const QPoint offset =
        window.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    return std::abs(offset.x()) <= 4 && std::abs(offset.y()) <= 4;
}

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

// The printer choice opened with the window's `cmdConf` button and closed with Esc; whether it
// showed.
inline bool cancelPrinterChoice(controls::XPButton *cmdConf)
{
    bool shown = false;
    whenShown<documents::frmImp>([&](documents::frmImp *imp) {
        shown = true;
        QVERIFY(tmtest::waitActive(imp));
        QTest::keyClick(imp, Qt::Key_Escape);
    });
    press(cmdConf);
    QCoreApplication::processEvents();
    return shown;
}

} // namespace tmtest
