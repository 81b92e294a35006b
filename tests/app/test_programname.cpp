// The programs' names for the desktop: every window title reaches the X server as the window's own
// text, in the calculator and in the image-list editor alike. Skipped without an X server.
#include "app/programname.h"
#include "support/testregistry.h"

#include <QDialog>
#include <QTest>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11frame.h"

using namespace Qt::StringLiterals;

namespace
{

// The title the desktop shows: _NET_WM_NAME, as UTF-8.
QString shownTitle(Display *display, Window window)
{
    QString title;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(count));
    if (data)
        XFree(data);
    return title;
}

} // namespace

class TestProgramName : public QObject
{
    Q_OBJECT

    const tmtest::TestDisplay m_x;
    QString m_name;

private Q_SLOTS:
    void initTestCase() { m_name = QCoreApplication::applicationName(); }
    void cleanup() { QCoreApplication::setApplicationName(m_name); }

    void titlesAreTheWindowsOwn_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::newRow("editor, add images") << u"tallymoor-imagelist"_s << u"Choose Icon to add"_s;
        QTest::newRow("editor, its own name") << u"tallymoor-imagelist"_s << u"Tallymoor Image List"_s;
        QTest::newRow("calculator, a box") << u"tallymoor"_s << u" Tallymoor"_s;
        QTest::newRow("calculator, printer choice") << u"tallymoor"_s << u" Selecionar Impressora"_s;
    }
    void titlesAreTheWindowsOwn()
    {
        QFETCH(QString, program);
        QFETCH(QString, title);
        if (!m_x.get())
            QSKIP("needs an X server");
        app::nameProgram(program);
        QDialog window;
        window.setWindowTitle(title);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tmtest::syncOwnWindows(m_x.get());
        QCOMPARE(shownTitle(m_x.get(), Window(window.winId())), title);
    }
};

TALLYMOOR_TEST(TestProgramName)
#include "test_programname.moc"
