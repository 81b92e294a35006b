/*
 * Checks how the program hands documents to the desktop. The data-driven openDocument test runs
 * app::OpenDocument with a fake opener that records each URL it is given and answers with the
 * row's desktopAccepts, then compares the final answer and the URLs asked. Two tests call the real
 * desktopOpener and askDefaultHandler. One points the XDG folder variables at empty folders and
 * then at a hand-written default. The other puts a never-ending script named xdg-mime first on
 * PATH. The last test checks that a relative file name turns into an absolute file URL.
 */
#include "app/shell.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <csignal>
#include <optional>

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows of the
// slot of the same name.
class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openDocument_data()
    {
        QTest::addColumn<QString>("target"); // "<file>" stands for an existing file
        QTest::addColumn<bool>("desktopAccepts");
        QTest::addColumn<QString>("expectedUrl"); // empty: the desktop is not asked
        QTest::addColumn<bool>("expected");

        // Targets that are not files reach the desktop exactly as given, and the caller's answer
        // is whatever the desktop says.
        QTest::newRow("web page") << "https://example.org/tallymoor" << true
                                  << "https://example.org/tallymoor" << true;
        QTest::newRow("mail link") << "mailto:help@example.org?subject=Tallymoor%209.0.238" << true
                                   << "mailto:help@example.org?subject=Tallymoor%209.0.238" << true;
        QTest::newRow("existing file") << "<file>" << true << "<file>" << true;
        // The fault this mends: a refusal (or a result of 3-32) was taken as success.
        QTest::newRow("desktop refuses")
            << "https://example.org/" << false << "https://example.org/" << false;
        QTest::newRow("desktop refuses file") << "<file>" << false << "<file>" << false;
        // A file that does not exist is refused before the desktop is asked, for absolute and
        // relative names alike, even though the fake desktop would accept.
        QTest::newRow("missing file") << "/nonexistent/calcula.txt" << true << "" << false;
        QTest::newRow("missing relative file") << "calcula-missing.txt" << true << "" << false;
        // An empty target is refused the same way, with no call to the opener.
        QTest::newRow("empty") << "" << true << "" << false;
    }
    void openDocument()
    {
        QFETCH(QString, target);
        QFETCH(bool, desktopAccepts);
        QFETCH(QString, expectedUrl);
        QFETCH(bool, expected);

        QTemporaryDir dir;
        // The name holds a semicolon, blanks, a dollar sign and parentheses, characters a shell
        // would act on, and the opener must get exactly QUrl::fromLocalFile of it.
        const QString file = dir.filePath(QStringLiteral("calcula; $(x).txt"));
        {
            // The inner scope closes the file at once, leaving an empty file that exists for the
            // rest of the test.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (target == QLatin1String("<file>"))
            target = file;
        const QUrl wanted =
            expectedUrl == QLatin1String("<file>") ? QUrl::fromLocalFile(file) : QUrl(expectedUrl);

        QList<QUrl> asked;
        // The fake answers inside the call, so OpenDocument must also give its own answer before
        // it returns for the check just below to see it.
        const auto opener = [&](const QUrl &url, const app::OpenAnswer &answer) {
            asked << url;
            answer(desktopAccepts);
        };
        // An unset optional tells "never answered" apart from an answer of false.
        std::optional<bool> opened;
        app::OpenDocument(target, opener, [&opened](bool answer) { opened = answer; });
        QCOMPARE(opened, std::optional<bool>(expected));
        // An empty expectedUrl means the opener must not have been called at all; otherwise there
        // is exactly one call, with the wanted URL.
        if (expectedUrl.isEmpty()) {
            QVERIFY(asked.isEmpty());
        } else {
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0], wanted);
        }
    }

    // The desktop's opener only reports that it started: a file of a type that no program of the
    // desktop opens is refused before it is handed over, and the asking waits for nothing.
    void aFileNoProgramOpensIsRefused()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
            QSKIP("the desktop's xdg-mime is not installed");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("calcula.txt"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A desktop whose folders name no program at all.
        const QStringList names{"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
        QList<QByteArray> saved;
        // Each variable's old value is kept (a null array when it was unset), and the variable is
        // pointed at a new empty folder, so no program is named anywhere.
        for (const QString &name : names) {
            saved << qgetenv(qPrintable(name));
            QVERIFY(QDir(dir.path()).mkpath(name));
            qputenv(qPrintable(name), QFile::encodeName(dir.filePath(name)));
        }
        std::optional<bool> opened;
        // desktopOpener() yields the opener itself, which is called here with a URL and the answer
        // callback.
        app::desktopOpener()(QUrl::fromLocalFile(file), [&opened](bool answer) { opened = answer; });
        // Read straight after the call, this requires the answer to arrive later from the event
        // loop, after the desktop was asked, and not inside the call.
        const bool waited = !opened.has_value();
        // QTRY_VERIFY_WITH_TIMEOUT keeps running the event loop and polls for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(opened.has_value(), 30000);
        QCOMPARE(*opened, false);
        QVERIFY2(waited, "answered before the desktop could have been asked");

        // Named in the user's list of defaults, a program that exists opens it.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("XDG_DATA_HOME/applications")));
        QFile entry(dir.filePath(QStringLiteral("XDG_DATA_HOME/applications/editor.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // Exec runs the standard true program, and MimeType lists text/plain.
        entry.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=true %f\nMimeType=text/plain;\n");
        entry.close();
        QFile list(dir.filePath(QStringLiteral("XDG_CONFIG_HOME/mimeapps.list")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // mimeapps.list in XDG_CONFIG_HOME makes that entry the user's default for text/plain.
        list.write("[Default Applications]\ntext/plain=editor.desktop\n");
        list.close();
        std::optional<bool> named;
        // An empty optional, meaning the desktop could not be asked, is folded into false, so only
        // a clear yes passes.
        app::askDefaultHandler(QStringLiteral("text/plain"),
                               [&named](std::optional<bool> answer) { named = answer.value_or(false); });
        QTRY_VERIFY_WITH_TIMEOUT(named.has_value(), 30000);
        QCOMPARE(*named, true);
        // Variables that were unset are removed again rather than set to an empty value, which is
        // why isNull is checked.
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (saved[i].isNull())
                qunsetenv(qPrintable(names[i]));
            else
                qputenv(qPrintable(names[i]), saved[i]);
        }
    }

    // A desktop that never answers is not waited for past the patience: the query ends (its process
    // is gone) and the answer says the desktop could not be asked.
    void aDesktopThatNeverAnswersIsNotWaitedFor()
    {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        QFile script(dir.filePath(QStringLiteral("xdg-mime")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // $$ is the shell's own process number, and exec keeps that number for sleep, so the file
        // names the process that must be ended.
        script.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 600\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // Putting the folder first on PATH makes this script the xdg-mime that is found.
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
        std::optional<std::optional<bool>> heard;
        app::askDefaultHandler(
            QStringLiteral("text/plain"), [&heard](std::optional<bool> named) { heard = named; },
            std::chrono::milliseconds(300));
        // PATH is put back right after the call, so the test relies on the query's program being
        // looked up and started within it.
        qputenv("PATH", path);
        QTRY_VERIFY_WITH_TIMEOUT(heard.has_value(), 30000);
        // The outer optional shows the callback ran, and the empty inner one means the desktop
        // could not be asked.
        QCOMPARE(*heard, std::optional<bool>());
        // On a busy machine the query may end before it wrote its number.
        QFile pids(pidFile);
        // A missing or unreadable file gives 0, and the check below is then skipped.
        const pid_t pid = pids.open(QIODevice::ReadOnly) ? pid_t(pids.readAll().trimmed().toInt()) : 0;
        // Signal 0 sends nothing and only tests whether the process exists, so a nonzero result
        // means it is gone.
        if (pid > 0)
            QVERIFY2(::kill(pid, 0) != 0, "the query still runs");
    }

    void relativeFileBecomesAbsolute()
    {
        QTemporaryDir dir;
        // The colon makes "a:b.txt" readable as a URL with scheme "a", yet it must be taken as a
        // relative file path.
        QFile f(dir.filePath(QStringLiteral("a:b.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QUrl url = app::documentUrl(QStringLiteral("a:b.txt"));
        // The working folder is restored before the comparison, so a failure does not leave it
        // changed for later tests.
        QDir::setCurrent(old);
        QCOMPARE(url, QUrl::fromLocalFile(dir.filePath(QStringLiteral("a:b.txt"))));
    }
};

TALLYMOOR_TEST(TestShell)
#include "test_shell.moc"
