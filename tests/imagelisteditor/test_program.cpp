// The editor program's command line.
#include "support/testregistry.h"

#include <QProcess>
#include <QTest>

class ImageListProgramTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the arguments passed to the built program and the exit code it must end with:
    // "--help" ends with 0, while two file names, more than the usage's single optional file, end
    // with 2.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("two files") << QStringList{"a.til", "b.til"} << 2;
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QProcess program;
        program.start(QStringLiteral(TALLYMOOR_IMAGELIST_BINARY), arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // The usage line is expected on standard output when the expected code is 0 and on
        // standard error otherwise, so the stream read here follows that code.
        const QByteArray said =
            exitCode == 0 ? program.readAllStandardOutput() : program.readAllStandardError();
        QVERIFY(said.startsWith("usage: tallymoor-imagelist [file]\n"));
    }
};

TALLYMOOR_TEST(ImageListProgramTest)
#include "test_program.moc"
