// The real program on an X server, typed into as the keyboard would: the day's tape survives a copy
// that is killed outright, and Find steps through every hit where no window manager hands the activation
// back. Needs an X server (Xvfb); skipped without one.
#include "mainwindow/tapefile.h"
#include "support/testregistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11keys.h"

using namespace Qt::StringLiterals;

namespace
{

constexpr int kPatienceMs = 60000;

QString programPath()
{
    const QString fromCTest = qEnvironmentVariable("TALLYMOOR_BINARY");
    return fromCTest.isEmpty() ? QCoreApplication::applicationDirPath() + u"/../src/tallymoor"_s : fromCTest;
}

// Key presses and releases as the keyboard would deliver them to the focused window.
void typeKeys(Display *display, Window window, const QList<const char *> &keysyms)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    QTest::qWait(300);
    for (const char *keysym : keysyms) {
        tmtest::sendKey(display, window, keysym);
        XSync(display, False);
        QTest::qWait(50);
    }
}

} // namespace

class TestTapeCrash : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    Display *m_display = nullptr;

    QString home() const { return m_root.filePath(u"home"_s); }
    QString tapePath() const { return home() + u"/.local/share/tallymoor/calc1.fita"_s; }

    void start(QProcess &process)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, home());
        env.insert(u"XDG_CONFIG_HOME"_s, home() + u"/.config"_s);
        env.insert(u"XDG_DATA_HOME"_s, home() + u"/.local/share"_s);
        env.insert(u"XDG_CACHE_HOME"_s, m_root.filePath(u"cache"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, m_root.filePath(u"runtime"_s));
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.insert(u"LANG"_s, u"en_US.UTF-8"_s);
        env.insert(u"LC_ALL"_s, u"en_US.UTF-8"_s);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(programPath(), {});
    }

    Window window()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kPatienceMs) {
            if (const Window found =
                    tmtest::findByTitle(m_display, DefaultRootWindow(m_display), " Tallymoor"))
                return found;
            QTest::qWait(50);
        }
        return 0;
    }

    void prepareHome()
    {
        QDir().mkpath(home());
        QDir().mkpath(m_root.filePath(u"runtime"_s));
        QFile::setPermissions(m_root.filePath(u"runtime"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The viewable windows titled `title`.
    int countShown(Window window, const char *title)
    {
        int count = 0;
        char *name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(m_display, window, &name) && name) {
            if (std::strcmp(name, title) == 0 && XGetWindowAttributes(m_display, window, &attributes) &&
                attributes.map_state == IsViewable)
                ++count;
            XFree(name);
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(m_display, window, &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i)
                count += countShown(children[i], title);
            if (children)
                XFree(children);
        }
        return count;
    }

    Window waitFor(const char *title)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            if (const Window found = tmtest::findByTitle(m_display, DefaultRootWindow(m_display), title))
                return found;
            QTest::qWait(50);
        }
        return 0;
    }

    QStringList tapeFields() const
    {
        return mainwindow::readTapeFile(tapePath()).value_or(mainwindow::TapeFile()).fields;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb"_s || !(m_display = XOpenDisplay(nullptr)))
            QSKIP("needs an X server");
        QVERIFY(QFile::exists(programPath()));
    }

    void cleanupTestCase()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    // F3 and Enter, again and again: the search box proposes the last text and each search selects
    // the next hit; after the last one "End of search" (a second window with the program's title).
    void findStepsThroughEveryHit()
    {
        prepareHome();
        QProcess program;
        start(program);
        const Window calculator = window();
        QVERIFY(calculator);
        typeKeys(m_display, calculator, {"1", "0", "KP_Add", "2", "0", "KP_Add", "3", "0", "Return"});

        // Four hits of ".00": 10.00, 20.00, 30.00 and the total 60.00.
        for (int search = 0; search <= 4; ++search) {
            QTest::qWait(1100); // a user's pace: each activation would be carried out
            typeKeys(m_display, calculator, {"F3"});
            const Window box = waitFor(" Locate on List");
            QVERIFY2(box, qPrintable(QString::number(search)));
            typeKeys(m_display, box,
                     search == 0 ? QList<const char *>{"period", "0", "0", "Return"}
                                 : QList<const char *>{"Return"});
            // The end box appears after the last hit only; none comes before.
            const int expected = search < 4 ? 1 : 2;
            QElapsedTimer waited;
            waited.start();
            int shown = 0;
            while (waited.elapsed() < (expected == 2 ? 5000 : 700)) {
                QTest::qWait(100);
                shown = countShown(DefaultRootWindow(m_display), " Tallymoor");
                if (shown > 1)
                    break;
            }
            QVERIFY2(shown == expected, qPrintable(u"search %1: %2 windows"_s.arg(search).arg(shown)));
        }
        program.kill();
        program.waitForFinished(kPatienceMs);
    }

    void typedTapeSurvivesAKill()
    {
        prepareHome();

        QProcess killed;
        start(killed);
        const Window first = window();
        QVERIFY(first);
        typeKeys(m_display, first, {"1", "2", "KP_Add", "3", "KP_Add", "4"});
        QTest::qWait(3000);
        killed.kill();
        QVERIFY(killed.waitForFinished(kPatienceMs));

        const QStringList kept = tapeFields();
        QCOMPARE(kept.size(), 7);
        QVERIFY2(kept[1].endsWith(u"12.00 +\r\n                    3.00 +\r\n"_s), qPrintable(kept[1]));
        QCOMPARE(kept[2], u"15.00"_s);
        QCOMPARE(kept[4], u"4"_s);

        // The next start restores it exactly; its orderly end writes what it restored.
        QProcess next;
        start(next);
        QVERIFY(window());
        next.terminate();
        QVERIFY(next.waitForFinished(kPatienceMs));
        QCOMPARE(tapeFields().mid(1), kept.mid(1));
    }
};

TALLYMOOR_TEST(TestTapeCrash)
#include "test_tapecrash.moc"
