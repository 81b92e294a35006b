// The day's tape survives a copy that is killed outright: the real program runs on an X server,
// gets typed keys, and is killed; the next start brings the calculation back. Needs an X server
// (Xvfb); skipped without one.
#include "mainwindow/tapefile.h"
#include "support/testregistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

    void typedTapeSurvivesAKill()
    {
        QDir().mkpath(home());
        QDir().mkpath(m_root.filePath(u"runtime"_s));
        QFile::setPermissions(m_root.filePath(u"runtime"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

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
