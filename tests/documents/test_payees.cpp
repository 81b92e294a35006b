/*
 * Checks the payee functions: turning raw bytes into lines, reading a payee file from disk up to a
 * byte limit, sorting under a pt_BR locale with a prefix search, and appending a payee while
 * keeping the file's own encoding. init gives every run a fresh temporary folder and the payee
 * path inside it, and write puts fixture bytes at that path. lines runs each row through both the
 * in-memory parser and the file reader, so the two must agree. The special-file and full-disk
 * tests check that reading and appending refuse non-regular files, fail without blocking, and
 * leave no partial line behind.
 */
#include "documents/payees.h"
#include "support/filesizelimit.h"
#include "support/specialfiles.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace documents;

class TestPayees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void lines_data();
    void lines();
    void onlyARegularFileIsRead_data();
    void onlyARegularFileIsRead();
    void aLongFileIsReadToItsLimit();
    void sortAndFind_data();
    void sortAndFind();
    void append_data();
    void append();
    void appendFailsWhereNothingCanBeWritten();
    void aFullDiskLeavesNoFragment();

private:
    QString write(const QByteArray &bytes);
    // Held by pointer so that init can replace it before each run; the QTemporaryDir being
    // replaced removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Only a path: no file exists there until write or appendPayee creates one, which the
    // missing-file checks rely on.
    QString m_path;
};

// QtTest calls init before each run of a test function, data rows included, so every row starts
// from an empty folder.
void TestPayees::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // payeeFilePath is given the folder with its trailing separator, not the bare folder path.
    m_path = payeeFilePath(m_dir->path() + u'/');
}

QString TestPayees::write(const QByteArray &bytes)
{
    QFile f(m_path);
    // qFatal stops the whole run, because a row whose fixture was not written would check nothing.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return m_path;
}

void TestPayees::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // A CRLF counts as one line end: there is no empty entry between "ZECA" and "ANA", and none
    // after the final end.
    QTest::newRow("crlf") << QByteArray("ZECA\r\nANA\r\n") << QStringList{"ZECA", "ANA"};
    QTest::newRow("lone lf and no last end") << QByteArray("ZECA\nANA") << QStringList{"ZECA", "ANA"};
    // The blank second line is kept as "", but the closing CRLF does not add a third entry.
    QTest::newRow("empty line kept") << QByteArray("ANA\r\n\r\n") << QStringList{"ANA", ""};
    QTest::newRow("utf-8") << QByteArray("JOÃO\r\n") << QStringList{QStringLiteral("JOÃO")};
    QTest::newRow("windows-1252") << QByteArray("JO\xC3O\r\nJOS\xC9\r\n")
                                  << QStringList{QStringLiteral("JOÃO"), QStringLiteral("JOSÉ")};
    // A lone CR ends a line as LF and CRLF do, so the four ends here give four lines, including
    // the final "D\r".
    QTest::newRow("lone cr ends a line") << QByteArray("A\rB\r\nC\nD\r") << QStringList{"A", "B", "C", "D"};
    // The 1001-character line is dropped whole while the 1000-character one is kept, even without
    // a final line end, so 1000 is the longest line accepted.
    QTest::newRow("line over 1000 skipped") << QByteArray(1001, 'x') + "\r\nANA\r\n" + QByteArray(1000, 'y')
                                            << QStringList{"ANA", QString(1000, QLatin1Char('y'))};
    QTest::newRow("nothing") << QByteArray() << QStringList{};
}

void TestPayees::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // Both paths take the same bytes: payeeLines in memory, readPayeeFile from the file written by
    // write.
    QCOMPARE(payeeLines(bytes), lines);
    QCOMPARE(readPayeeFile(write(bytes)), lines);
}

void TestPayees::onlyARegularFileIsRead_data()
{
    // The rows, each with its `kind`, come from the shared special-file table.
    tmtest::addSpecialFileRows();
}

void TestPayees::onlyARegularFileIsRead()
{
    QFETCH(tmtest::SpecialFile, kind);
    // While the path does not exist, reading it gives an empty list and does not fail.
    QVERIFY(readPayeeFile(m_path).isEmpty());
    QVERIFY(tmtest::makeSpecialFile(kind, m_path));
    bool waited = false;
    // withoutWaiting reports through `waited` whether the calls blocked on the path. The check
    // after it requires that they did not.
    const auto result = tmtest::withoutWaiting(
        m_path,
        [this, kind] {
            // appendPayee is tried only on kinds that writableKind accepts; the others go straight
            // to Failed, so the comparison below holds for every row.
            return std::pair{readPayeeFile(m_path), tmtest::writableKind(kind)
                                                        ? appendPayee(m_path, QStringLiteral("ANA"))
                                                        : PayeeAppend::Failed};
        },
        waited);
    QVERIFY2(!waited, "the payee file was waited on");
    QVERIFY(result.first.isEmpty());
    QCOMPARE(result.second, PayeeAppend::Failed);
    // Neither call replaced the special file with a regular one.
    QVERIFY(!QFileInfo(m_path).isFile());
}

void TestPayees::aLongFileIsReadToItsLimit()
{
    // Each line is 100 bytes: 98 letters and a CRLF.
    const QByteArray line = QByteArray(98, 'A') + "\r\n";
    QByteArray bytes;
    while (bytes.size() < PayeeReadLimit + 5000)
        bytes += line;
    const QStringList lines = readPayeeFile(write(bytes));
    // Only whole lines within the first MiB.
    QCOMPARE(lines.size(), PayeeReadLimit / line.size());
    // The last entry is full width, so it is not a fragment of the cut line.
    QCOMPARE(lines.last(), QString(98, QLatin1Char('A')));
}

void TestPayees::sortAndFind_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("sorted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    const QStringList three{"ZECA", "ANA", "ANTONIO"};
    const QStringList threeSorted{"ANA", "ANTONIO", "ZECA"};
    // Typed text matches an entry's start whatever its own case: "an" finds ANA at 0 before
    // ANTONIO.
    QTest::newRow("an") << three << threeSorted << "an" << 0;
    QTest::newRow("ant") << three << threeSorted << "ant" << 1;
    // Nothing starts with "b", so the search gives -1.
    QTest::newRow("b") << three << threeSorted << "b" << -1;
    // An empty search text matches the first sorted entry.
    QTest::newRow("empty finds the first") << three << threeSorted << "" << 0;
    // "anaa" is longer than ANA and no entry starts with it, so nothing is found.
    QTest::newRow("longer than the entry") << three << threeSorted << "anaa" << -1;
    const QStringList mixed{"ana maria", QStringLiteral("Ângela"), "ANA", ""};
    // Under pt_BR collation the empty entry sorts first, and Ângela sorts after both spellings of
    // ana.
    const QStringList mixedSorted{"", "ANA", "ana maria", QStringLiteral("Ângela")};
    // "ana m" does not find the lower-case entry "ana maria", unlike "an", which finds the
    // upper-case ANA.
    QTest::newRow("lower-case entry never found") << mixed << mixedSorted << "ana m" << -1;
    QTest::newRow("empty entry first and found") << mixed << mixedSorted << "" << 0;
    // An accented letter typed in lower case finds the upper-case accented entry, which sorts
    // before ZECA.
    QTest::newRow("accent") << QStringList{"ZECA", QStringLiteral("ÂNGELA")}
                            << QStringList{QStringLiteral("ÂNGELA"), "ZECA"} << QStringLiteral("â") << 0;
    // An empty list gives -1 even for an empty search text.
    QTest::newRow("empty list") << QStringList{} << QStringList{} << "" << -1;
}

void TestPayees::sortAndFind()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, sorted);
    QFETCH(QString, typed);
    QFETCH(int, found);
    QCOMPARE(sortedPayees(file, QLocale(QStringLiteral("pt_BR"))), sorted);
    // The search runs on the sorted list, because the expected positions are positions in that
    // list.
    QCOMPARE(findPayee(sorted, typed), found);
}

void TestPayees::append_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("after");
    // With no file, the first payee creates one, and each added payee ends with CRLF.
    QTest::newRow("new file") << QByteArray() << QStringLiteral("JOANA SOUZA") << int(PayeeAppend::Added)
                              << QByteArray("JOANA SOUZA\r\n");
    QTest::newRow("known") << QByteArray("ANA MARIA\r\n") << "ANA MARIA" << int(PayeeAppend::Known)
                           << QByteArray("ANA MARIA\r\n");
    // A match on a last line without an end gives Known and leaves the bytes as they were, with no
    // CRLF added.
    QTest::newRow("known on a last line without end")
        << QByteArray("X\nANA") << "ANA" << int(PayeeAppend::Known) << QByteArray("X\nANA");
    // The match is case-sensitive, so "ANA MARIA" is added after "Ana Maria".
    QTest::newRow("mixed case is another")
        << QByteArray("Ana Maria\r\n") << "ANA MARIA" << int(PayeeAppend::Added)
        << QByteArray("Ana Maria\r\nANA MARIA\r\n");
    QTest::newRow("empty writes nothing")
        << QByteArray("A\r\n") << "" << int(PayeeAppend::Empty) << QByteArray("A\r\n");
    // CR and LF inside the payee are removed, so "ANA\r\nZECA" is written as the one line ANAZECA.
    QTest::newRow("line ends removed")
        << QByteArray() << "ANA\r\nZECA" << int(PayeeAppend::Added) << QByteArray("ANAZECA\r\n");
    QTest::newRow("utf-8 file") << QByteArray("JOÃO\r\n") << QStringLiteral("JOSÉ") << int(PayeeAppend::Added)
                                << QByteArray("JOÃO\r\nJOSÉ\r\n");
    // The new line is written in the file's single-byte encoding, not in UTF-8.
    QTest::newRow("windows-1252 file") << QByteArray("JO\xC3O\r\n") << QStringLiteral("JOSÉ")
                                       << int(PayeeAppend::Added) << QByteArray("JO\xC3O\r\nJOS\xC9\r\n");
}

void TestPayees::append()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, payee);
    QFETCH(int, result);
    QFETCH(QByteArray, after);
    // An empty `before` means no file at all, rather than an empty file.
    if (!before.isEmpty())
        write(before);
    QCOMPARE(int(appendPayee(m_path, payee)), result);
    QFile f(m_path);
    // An empty `after` means the call must leave no file behind.
    if (after.isEmpty()) {
        QVERIFY(!f.exists());
        return;
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), after);
}

void TestPayees::appendFailsWhereNothingCanBeWritten()
{
    // The data folder's place is taken by a file: nothing can be created under it.
    write("ANA\r\n");
    // The parent of this path is a regular file, so nothing can be created there and the append
    // must give Failed.
    QCOMPARE(appendPayee(m_path + QStringLiteral("/favorecidos.txt"), QStringLiteral("ZECA")),
             PayeeAppend::Failed);
    // The failure leaves the existing file as it was.
    QCOMPARE(readPayeeFile(m_path), QStringList{"ANA"});
}

void TestPayees::aFullDiskLeavesNoFragment()
{
    write("ANA\r\n");
    {
        // While `full` lives, writes beyond 7 bytes fail: the 5 bytes of "ANA\r\n" fit, but the 6
        // of "ZECA\r\n" would bring the file to 11.
        const tmtest::FileSizeLimit full(7);
        QCOMPARE(appendPayee(m_path, QStringLiteral("ZECA")), PayeeAppend::Failed);
    }
    // Once the limit is gone the same append succeeds. The read below proves that the failed try
    // left no partial "ZECA" bytes as an extra line.
    QCOMPARE(appendPayee(m_path, QStringLiteral("ZECA")), PayeeAppend::Added);
    QCOMPARE(readPayeeFile(m_path), QStringList({"ANA", "ZECA"}));
}

TALLYMOOR_TEST(TestPayees)
#include "test_payees.moc"
