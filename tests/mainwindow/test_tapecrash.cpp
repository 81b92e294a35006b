// The real program on an X server, typed into as the keyboard would: the day's tape survives a copy
// that is killed outright, a file size limit below the tape file makes the saves fail without ending
// the program, Find steps through every hit where no window manager hands the activation back, and
// a search goes on only while the tape keeps the focus (with or without a window manager).
// Needs an X server (Xvfb); skipped without one.
#include "calculator/tapeformat.h"
#include "mainwindow/tapefile.h"
#include "support/testregistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

// After the toolkit's headers: the X headers define names the toolkit uses.
#include "support/x11wait.h"

using namespace Qt::StringLiterals;

namespace
{

constexpr int kPatienceMs = tmtest::PatienceMs;
constexpr const char *kTitle = " Tallymoor";

QString programPath()
{
    const QString fromCTest = qEnvironmentVariable("TALLYMOOR_BINARY");
    return fromCTest.isEmpty() ? QCoreApplication::applicationDirPath() + u"/../src/tallymoor"_s : fromCTest;
}

// Key presses and releases as the keyboard would deliver them to the focused window, once the
// window has the focus and the program has taken it (its activation carried out).
bool typeKeys(Display *display, Window window, const QList<const char *> &keysyms)
{
    if (!tmtest::giveFocus(display, window) || !tmtest::programCaughtUp(display, window))
        return false;
    for (const char *keysym : keysyms) {
        tmtest::sendKey(display, window, keysym);
        XSync(display, False);
        QTest::qWait(50); // a typist's pace
    }
    return true;
}

// The windows below `window` (itself included) on screen whose title is `title`.
int countShown(Display *display, Window window, const char *title)
{
    int count = 0;
    XWindowAttributes attributes{};
    if (window == tmtest::findByTitle(display, window, title) &&
        XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
        ++count;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            count += countShown(display, children[i], title);
        if (children)
            XFree(children);
    }
    return count;
}

// Key presses as the keyboard delivers them: to the window that has the input focus, which must
// be one (keys typed while no window has it are lost).
bool typeToFocus(Display *display, const QList<const char *> &keysyms)
{
    for (const char *keysym : keysyms) {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus == None || focus == PointerRoot)
            return false;
        tmtest::sendKey(display, focus, keysym);
        XSync(display, False);
        QTest::qWait(50); // a typist's pace
    }
    return true;
}

QStringList keysOf(int number)
{
    QStringList keys;
    for (const QChar digit : QString::number(number))
        keys.append(QString(digit));
    keys.append(QStringLiteral("KP_Add"));
    return keys;
}

} // namespace

class TestTapeCrash : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    Display *m_display = nullptr;

    QString home() const { return m_root.filePath(u"home"_s); }
    QString tapePath() const { return home() + u"/.local/share/tallymoor/calc1.fita"_s; }

    void start(QProcess &process, rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        if (fileSizeLimit != RLIM_INFINITY)
            process.setChildProcessModifier([fileSizeLimit] {
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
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

    // The calculator once it is on the screen: found by its title earlier, it could not take the focus.
    Window window() { return tmtest::waitForShownWindow(m_display, kTitle); }

    // A home of its own for each run of the program: no tape of an earlier test comes back.
    void prepareHome()
    {
        QDir(home()).removeRecursively();
        QDir().mkpath(home());
        QDir().mkpath(m_root.filePath(u"runtime"_s));
        QFile::setPermissions(m_root.filePath(u"runtime"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    Window waitFor(const char *title) { return tmtest::waitForShownWindow(m_display, title); }

    // A window with the program's title beside the calculator (a box), looked for once the program
    // has handled everything sent to it before: the box is on its way then, or none comes. The box
    // is waited for until it is viewable. 0: none; -1: a state never came.
    long boxBeside(Window calculator)
    {
        if (!tmtest::programCaughtUp(m_display, calculator))
            return -1;
        XSync(m_display, False);
        const Window box = tmtest::findByTitle(m_display, DefaultRootWindow(m_display), kTitle, calculator);
        if (!box)
            return 0;
        return tmtest::waitFor([&] { return tmtest::isViewable(m_display, box); }, "the box to be viewable")
                   ? long(box)
                   : -1;
    }

    QStringList tapeFields() const
    {
        return mainwindow::readTapeFile(tapePath()).value_or(mainwindow::TapeFile()).fields;
    }

    // The next start restores the kept calculation exactly; its orderly end writes what it restored.
    void restartRestores(const QStringList &kept)
    {
        QProcess next;
        start(next);
        QVERIFY(window());
        next.terminate();
        QVERIFY(next.waitForFinished(kPatienceMs));
        QCOMPARE(tapeFields().mid(1), kept.mid(1));
    }

private Q_SLOTS:
    // Skipped test by test: a skip of the whole class would also skip the test classes run after it.
    void initTestCase()
    {
        if (QGuiApplication::platformName() == u"xcb"_s && (m_display = XOpenDisplay(nullptr)))
            QVERIFY(QFile::exists(programPath()));
    }

    void init()
    {
        if (!m_display)
            QSKIP("needs an X server");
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
        QVERIFY(
            typeKeys(m_display, calculator, {"1", "0", "KP_Add", "2", "0", "KP_Add", "3", "0", "Return"}));

        // Four hits of ".00": 10.00, 20.00, 30.00 and the total 60.00.
        for (int search = 0; search <= 4; ++search) {
            // A user's pace since the calculator's last activation was handled: each one is carried out.
            QTest::qWait(1100);
            QVERIFY(typeKeys(m_display, calculator, {"F3"}));
            const Window box = waitFor(" Locate on List");
            QVERIFY2(box, qPrintable(QString::number(search)));
            QVERIFY(typeKeys(m_display, box,
                             search == 0 ? QList<const char *>{"period", "0", "0", "Return"}
                                         : QList<const char *>{"Return"}));
            QVERIFY(tmtest::waitHidden(m_display, box, "the search box to close"));
            // The end box appears after the last hit only; none comes before.
            const long end = boxBeside(calculator);
            QVERIFY(end >= 0);
            QVERIFY2((end > 0) == (search == 4),
                     qPrintable(u"search %1: %2"_s.arg(search).arg(end > 0 ? u"an end box"_s : u"no box"_s)));
        }
        program.kill();
        program.waitForFinished(kPatienceMs);
    }

    // After "End of search" the keyboard is the calculator's again, and the same text right away
    // ends at once again; typing a calculation starts the search afresh, and so does coming back
    // from another program. Each search comes at a user's pace, so every activation is carried out.
    void findStartsAfreshOnceTheTapeLostTheFocus()
    {
        prepareHome();
        QProcess program;
        start(program);
        const Window calculator = window();
        QVERIFY(calculator);
        QVERIFY(
            typeKeys(m_display, calculator, {"1", "0", "KP_Add", "2", "0", "KP_Add", "3", "0", "Return"}));
        // Waits until the keyboard is back at the calculator and its activation is carried out.
        const auto calculatorTakesTheKeyboard = [this, calculator] {
            return tmtest::waitForFocus(m_display, calculator, "the keyboard back at the calculator") &&
                   tmtest::programCaughtUp(m_display, calculator);
        };
        // F3 at a user's pace, the answer typed into the search box; then whether "End of search"
        // shows (a second window with the program's title), which is closed. -1: a state never came.
        const auto search = [this, calculator,
                             calculatorTakesTheKeyboard](const QList<const char *> &answer) {
            if (!calculatorTakesTheKeyboard())
                return -1L;
            QTest::qWait(1100);
            if (!typeToFocus(m_display, {"F3"}))
                return -1L;
            const Window locate = waitFor(" Locate on List");
            if (!locate || !tmtest::waitForFocus(m_display, locate, "the keyboard at the search box") ||
                !typeToFocus(m_display, answer) ||
                !tmtest::waitHidden(m_display, locate, "the search box to close"))
                return -1L;
            const long box = boxBeside(calculator);
            if (box > 0 && (!tmtest::waitForFocus(m_display, Window(box), "the keyboard at the end box") ||
                            !typeToFocus(m_display, {"Return"}) ||
                            !tmtest::waitHidden(m_display, Window(box), "the end box to close")))
                return -1L;
            return box;
        };

        QCOMPARE(search({"period", "0", "0", "Return"}), 0L);
        for (int hit = 1; hit < 4; ++hit)
            QCOMPARE(search({"Return"}), 0L);
        for (int again = 0; again < 2; ++again) {
            QVERIFY2(search({"Return"}) > 0, again == 0 ? "after the last hit" : "the same text again");
            QVERIFY2(calculatorTakesTheKeyboard(), "the keyboard back to the calculator");
        }

        QTest::qWait(1100);
        QVERIFY(typeToFocus(m_display, {"4", "0", "KP_Add", "5", "0", "Return"}));
        QVERIFY2(search({"ctrl+a", "period", "0", "0", "Return"}) == 0, "after typing");

        // "90" stands once on the tape, in the total 90.00: found, then another program.
        QCOMPARE(search({"ctrl+a", "9", "0", "Return"}), 0L);
        QProcess other;
        other.start(u"xmessage"_s, {u"-title"_s, u"another program"_s, u"another program"_s});
        const Window otherWindow = waitFor("another program");
        QVERIFY(otherWindow);
        QTest::qWait(1100);
        QVERIFY(tmtest::giveFocus(m_display, otherWindow));
        QVERIFY(tmtest::programCaughtUp(m_display, calculator));
        QTest::qWait(1100);
        QVERIFY(tmtest::giveFocus(m_display, calculator));
        QVERIFY2(search({"ctrl+a", "9", "0", "Return"}) == 0, "after another program");

        other.kill();
        other.waitForFinished(kPatienceMs);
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
        QVERIFY(typeKeys(m_display, first, {"1", "2", "KP_Add", "3", "KP_Add", "4"}));
        // Three seconds after the program has taken the keys: how long a line may wait to be kept.
        QVERIFY(tmtest::programCaughtUp(m_display, first));
        QTest::qWait(3000);
        killed.kill();
        QVERIFY(killed.waitForFinished(kPatienceMs));

        const QStringList kept = tapeFields();
        QCOMPARE(kept.size(), mainwindow::TapeFieldCount);
        QVERIFY2(kept[1].endsWith(u"12.00 +\r\n                    3.00 +\r\n"_s), qPrintable(kept[1]));
        QCOMPARE(kept[2], u"15.00"_s);
        QCOMPARE(kept[4], u"4"_s);

        restartRestores(kept);
    }

    // One key every 0.4 s, never a pause of a second, then a kill: every line typed 3 s or more
    // before the kill is kept and comes back at the next start.
    void steadyTypingSurvivesAKill()
    {
        prepareHome(); // a new day's tape, with nothing left in the entry
        QProcess killed;
        start(killed);
        const Window first = window();
        QVERIFY(first);
        QVERIFY(tmtest::giveFocus(m_display, first));
        QVERIFY(tmtest::programCaughtUp(m_display, first));

        struct Line {
            qint64 at;
            QString text;
        };
        QList<Line> lines;
        QElapsedTimer clock;
        clock.start();
        for (int number = 101; clock.elapsed() < 8000; ++number) {
            for (const QString &key : keysOf(number)) {
                tmtest::sendKey(m_display, first, qPrintable(key));
                XSync(m_display, False);
                if (key == u"KP_Add"_s)
                    lines.append({clock.elapsed(),
                                  calculator::numberLine(QString::number(number) + u".00"_s, u"+"_s)});
                QTest::qWait(400);
            }
        }
        // The kill comes once the program has taken every key: how far a loaded machine lets it fall
        // behind the typing is no part of what is kept.
        const qint64 killedAt = clock.elapsed();
        QVERIFY(tmtest::programCaughtUp(m_display, first));
        killed.kill();
        QVERIFY(killed.waitForFinished(kPatienceMs));

        const QStringList kept = tapeFields();
        QCOMPARE(kept.size(), mainwindow::TapeFieldCount);
        int old = 0;
        for (const Line &line : lines) {
            if (killedAt - line.at < 3000)
                continue;
            ++old;
            QVERIFY2(kept[1].contains(line.text), qPrintable(line.text + u" is missing from\n"_s +
                                                             QString(kept[1]).replace(u"\r\n"_s, u"\n"_s)));
        }
        QVERIFY(old >= 2);
        restartRestores(kept);
    }

    // A tape file larger than the file size limit: the running save fails, the old file stays,
    // the user is told, and the program goes on and closes normally.
    void aFileSizeLimitBelowTheTapeEndsNothing()
    {
        prepareHome();
        const platform::Locale en = platform::Locale::fromName(u"en_US"_s);
        const QDate today = QDate::currentDate();
        QString tape = calculator::datedHeaderLine(today, en);
        while (tape.size() < 200000)
            tape += calculator::numberLine(u"1,234.56"_s, u"+"_s);
        const QByteArray before = mainwindow::tapeRecordBytes(
            {today.toString(u"MM/dd/yyyy"_s), tape, u"0.00"_s, u"+"_s, u"0"_s, u"0.00"_s, u"000"_s});
        QVERIFY(mainwindow::writeTapeBytes(tapePath(), before).saved());

        QProcess limited;
        start(limited, 100000);
        const Window calculator = window();
        QVERIFY(calculator);
        QVERIFY(typeKeys(m_display, calculator, {"7", "KP_Add"}));
        QVERIFY(tmtest::waitFor(
            [&] {
                XSync(m_display, False);
                return limited.state() != QProcess::Running ||
                       countShown(m_display, DefaultRootWindow(m_display), kTitle) >= 2;
            },
            "the box telling that the tape could not be saved"));
        QCOMPARE(limited.state(), QProcess::Running);
        QCOMPARE(countShown(m_display, DefaultRootWindow(m_display), kTitle), 2); // the box
        QFile file(tapePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == before);

        limited.terminate();
        QVERIFY(limited.waitForFinished(kPatienceMs));
        QCOMPARE(limited.exitStatus(), QProcess::NormalExit);
    }
};

TALLYMOOR_TEST(TestTapeCrash)
#include "test_tapecrash.moc"
