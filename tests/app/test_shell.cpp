#include "app/shell.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

        QTest::newRow("web page") << "https://example.org/tallymoor" << true
                                  << "https://example.org/tallymoor" << true;
        QTest::newRow("mail link") << "mailto:help@example.org?subject=Tallymoor%209.0.238" << true
                                   << "mailto:help@example.org?subject=Tallymoor%209.0.238" << true;
        QTest::newRow("existing file") << "<file>" << true << "<file>" << true;
        // The fault this mends: a refusal (or a result of 3-32) was taken as success.
        QTest::newRow("desktop refuses")
            << "https://example.org/" << false << "https://example.org/" << false;
        QTest::newRow("desktop refuses file") << "<file>" << false << "<file>" << false;
        QTest::newRow("missing file") << "/nonexistent/calcula.txt" << true << "" << false;
        QTest::newRow("missing relative file") << "calcula-missing.txt" << true << "" << false;
        QTest::newRow("empty") << "" << true << "" << false;
    }
    void openDocument()
    {
        QFETCH(QString, target);
        QFETCH(bool, desktopAccepts);
        QFETCH(QString, expectedUrl);
        QFETCH(bool, expected);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("calcula; $(x).txt"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (target == QLatin1String("<file>"))
            target = file;
        const QUrl wanted =
            expectedUrl == QLatin1String("<file>") ? QUrl::fromLocalFile(file) : QUrl(expectedUrl);

        QList<QUrl> asked;
        const auto opener = [&](const QUrl &url) {
            asked << url;
            return desktopAccepts;
        };
        QCOMPARE(app::OpenDocument(target, opener), expected);
        if (expectedUrl.isEmpty()) {
            QVERIFY(asked.isEmpty());
        } else {
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0], wanted);
        }
    }

    void relativeFileBecomesAbsolute()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("a:b.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QUrl url = app::documentUrl(QStringLiteral("a:b.txt"));
        QDir::setCurrent(old);
        QCOMPARE(url, QUrl::fromLocalFile(dir.filePath(QStringLiteral("a:b.txt"))));
    }
};

TALLYMOOR_TEST(TestShell)
#include "test_shell.moc"
