// The windows that open centred on the screen (the rule of three, the converter, the date window's
// large layout, the printer choice) on an X server, under a real window manager (openbox on Xvfb:
// tests/support/with-wm.sh) and without one: the frame, title bar and borders included, is in the
// middle of the screen and whole on it. Skipped without an X server.
#include "documents/frmimp.h"
#include "support/fakes.h"
#include "support/printfakes.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/dates/frmdata.h"
#include "tools/finance/frmregra.h"
#include "tools/units/frmconverte.h"

#include <QScreen>
#include <QtTest>
#include <memory>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11frame.h"

using namespace Qt::StringLiterals;

class TestToolFrame : public QObject
{
    Q_OBJECT

    const tmtest::TestDisplay m_x;
    Display *const m_display = m_x.get();

private Q_SLOTS:
    // Skipped test by test: a skip of the whole class would also skip the test classes run after it.
    void init()
    {
        if (!m_display)
            QSKIP("needs an X server");
    }

    void opensCentredWithItsFrame_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("rule of three") << u"regra"_s;
        QTest::newRow("converter") << u"converte"_s;
        QTest::newRow("date window, large layout") << u"data"_s;
        QTest::newRow("printer choice") << u"imp"_s;
    }
    void opensCentredWithItsFrame()
    {
        QFETCH(QString, window);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        tmtest::ToolRig rig;
        tmtest::RecordingDocumentPrinter printer;
        tmtest::FakePrinterList printers;
        const std::unique_ptr<QWidget> w = open(window, rig, printer, printers);
        w->show();
        const QRect frame = tmtest::settledFrame(m_display, *w);
        QVERIFY2(!frame.isEmpty() && area.contains(frame),
                 qPrintable(u"frame %1 on %2"_s.arg(tmtest::rectText(frame), tmtest::rectText(area))));
        const QPoint offset = frame.center() - area.center();
        QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
                 qPrintable(u"frame %1 on %2"_s.arg(tmtest::rectText(frame), tmtest::rectText(area))));
    }

    // A window of a fixed size offers the user neither to maximise nor to resize it: the window
    // manager, told so before the window is mapped, draws no maximise button and no resize handle.
    // (A minimise button is the manager's own choice: openbox draws one on every normal or dialog
    // window, whatever the window's hints ask.)
    void fixedWindowsOfferNoMaximise_data() { opensCentredWithItsFrame_data(); }
    void fixedWindowsOfferNoMaximise()
    {
        QFETCH(QString, window);
        if (!tmtest::windowManagerRuns(m_display))
            QSKIP("needs a window manager");
        tmtest::ToolRig rig;
        tmtest::RecordingDocumentPrinter printer;
        tmtest::FakePrinterList printers;
        const std::unique_ptr<QWidget> w = open(window, rig, printer, printers);
        w->show();
        QVERIFY(!tmtest::settledFrame(m_display, *w).isEmpty());
        const QStringList actions = allowedActions(*w);
        QVERIFY2(actions.contains(u"_NET_WM_ACTION_CLOSE"_s), qPrintable(actions.join(u' ')));
        for (const QString &refused : {u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s, u"_NET_WM_ACTION_MAXIMIZE_VERT"_s,
                                       u"_NET_WM_ACTION_RESIZE"_s})
            QVERIFY2(!actions.contains(refused), qPrintable(actions.join(u' ')));
    }

private:
    QStringList allowedActions(const QWidget &w) const
    {
        QStringList names;
        for (const long atom : tmtest::windowProperty(m_display, Window(w.windowHandle()->winId()),
                                                      "_NET_WM_ALLOWED_ACTIONS", XA_ATOM, 64)) {
            char *name = XGetAtomName(m_display, Atom(atom));
            names << QString::fromLatin1(name);
            XFree(name);
        }
        return names;
    }

    static std::unique_ptr<QWidget> open(const QString &window, tmtest::ToolRig &rig,
                                         tmtest::RecordingDocumentPrinter &printer,
                                         tmtest::FakePrinterList &printers)
    {
        std::unique_ptr<QWidget> w;
        if (window == u"regra") {
            auto *regra = new tools::finance::frmRegra(rig.context(), printer, printer.printJobs);
            w.reset(regra);
            regra->Form_Load();
        } else if (window == u"converte") {
            auto *converte = new tools::frmConverte(rig.context());
            w.reset(converte);
            converte->Form_Load();
        } else if (window == u"data") {
            // The large layout, with the calculator away from the middle of the screen.
            rig.settings.save(u"Configura"_s, u"Letrona"_s, u"True"_s);
            rig.main.pos = QPoint(900, 10);
            auto *data = new tools::frmData(rig.context());
            w.reset(data);
            data->Form_Load();
        } else {
            auto *imp = new documents::frmImp({rig.settings, rig.dialogs, printers, printer.printJobs});
            w.reset(imp);
            imp->Form_Load();
        }
        return w;
    }
};

TALLYMOOR_TEST(TestToolFrame)
#include "test_toolframe.moc"
