/*
 * Checks the REGEDIT4 registry export reader: readRegedit4 turns text into keys with string
 * values, counting the lines it could not read, and rejects input without the REGEDIT4 signature.
 * The file functions add a quick check and a refusal reason: missing, unreadable, not REGEDIT4 or
 * too large. FIFOs, devices and links to them are refused without blocking.
 */
#include "platform/regedit4.h"
#include "support/specialfiles.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::RegistryKeyValues;

class TestRegedit4 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void files();
    void specialFilesAreRefused_data() { tmtest::addSpecialFileRows(); }
    void specialFilesAreRefused();
};

void TestRegedit4::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<RegistryKeyValues>>("keys");
    QTest::addColumn<int>("skipped"); // lines not read, blank lines and comments aside
    // Only a REGEDIT4 first line is accepted; the later 5.00 header is rejected outright.
    QTest::newRow("not the kind") << QByteArray("Windows Registry Editor Version 5.00\r\n") << false
                                  << QList<RegistryKeyValues>{} << 0;
    QTest::newRow("empty") << QByteArray() << false << QList<RegistryKeyValues>{} << 0;
    QTest::newRow("signature alone, lf")
        << QByteArray("REGEDIT4\n") << true << QList<RegistryKeyValues>{} << 0;
    // A lone CR, a lone LF and CRLF each end a line, giving two keys.
    QTest::newRow("lone cr and mixed line ends")
        << QByteArray("REGEDIT4\r[A]\r\"a\"=\"1\"\n[B]\r\n\"b\"=\"2\"\r") << true
        << QList<RegistryKeyValues>{{"A", {{"a", "1"}}}, {"B", {{"b", "2"}}}} << 0;
    QTest::newRow("comment and blank lines") << QByteArray("REGEDIT4\r\n; kept by hand\r\n\r\n[K]\r\n")
                                             << true << QList<RegistryKeyValues>{{"K", {}}} << 0;
    // Doubled backslashes and escaped quotes in a value are unescaped; the byte 0xEA in the name
    // reads as ê, and the key name keeps its backslash.
    QTest::newRow("escapes and accents")
        << QByteArray("REGEDIT4\r\n\r\n[A\\B]\r\n\"lblM\xEAsL\"=\"a\\\\b\\\"c\"\r\n") << true
        << QList<RegistryKeyValues>{{"A\\B", {{QStringLiteral("lblMêsL"), "a\\b\"c"}}}} << 0;
    // Five lines are skipped: a value before any key, a dword value, an unclosed string, the @
    // default value and text after a closing quote; only b survives.
    QTest::newRow("other lines skipped")
        << QByteArray("REGEDIT4\r\n\"orphan\"=\"x\"\r\n[K]\r\n\"n\"=dword:00000001\r\n\"open\"=\"x\r\n"
                      "@=\"default\"\r\n\"a\"=\"1\"junk\r\n\"b\"=\"2\"\r\n")
        << true << QList<RegistryKeyValues>{{"K", {{"b", "2"}}}} << 5;
    // The unclosed [B header is skipped and its value with it, 2 lines, until [C] starts a key
    // again.
    QTest::newRow("header without its bracket: skipped with its values")
        << QByteArray("REGEDIT4\r\n[A]\r\n\"a\"=\"1\"\r\n[B\r\n\"b\"=\"2\"\r\n[C]\r\n\"c\"=\"3\"\r\n") << true
        << QList<RegistryKeyValues>{{"A", {{"a", "1"}}}, {"C", {{"c", "3"}}}} << 2;
    // The last backslash escapes the closing quote, leaving the string unclosed, so the line is
    // skipped and K has no values.
    QTest::newRow("trailing backslash") << QByteArray("REGEDIT4\r\n[K]\r\n\"a\"=\"x\\\"\r\n") << true
                                        << QList<RegistryKeyValues>{{"K", {}}} << 1;
}

void TestRegedit4::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QList<RegistryKeyValues>, keys);
    QFETCH(int, skipped);
    // Starting at -1 shows whether the reader set the count at all.
    int skippedLines = -1;
    const auto read = platform::readRegedit4(bytes, &skippedLines);
    QCOMPARE(read.has_value(), accepted);
    if (!read)
        return;
    QCOMPARE(skippedLines, skipped);
    QCOMPARE(read->size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCOMPARE(read->at(i).key, keys[i].key);
        QCOMPARE(read->at(i).values, keys[i].values);
    }
}

void TestRegedit4::files()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("a.reg"));
    QFile f(good);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("REGEDIT4\r\n[K]\r\n\"a\"=\"1\"\r\n");
    f.close();
    QVERIFY(platform::isRegedit4File(good));
    const platform::Regedit4File read = platform::readRegedit4File(good);
    QVERIFY(!read.refusal);
    QCOMPARE(read.keys.size(), 1);

    using platform::Regedit4Refusal;
    // A folder is refused as Unreadable, not as Missing.
    QVERIFY(!platform::isRegedit4File(dir.path()));
    QCOMPARE(platform::readRegedit4File(dir.path()).refusal, Regedit4Refusal::Unreadable);
    const QString missing = dir.filePath(QStringLiteral("missing.reg"));
    QVERIFY(!platform::isRegedit4File(missing));
    QCOMPARE(platform::readRegedit4File(missing).refusal, Regedit4Refusal::Missing);
    const QString other = dir.filePath(QStringLiteral("other.reg"));
    QFile o(other);
    QVERIFY(o.open(QIODevice::WriteOnly));
    o.write("Windows Registry Editor Version 5.00\r\n");
    o.close();
    QCOMPARE(platform::readRegedit4File(other).refusal, Regedit4Refusal::NotRegedit4);

    const QString large = dir.filePath(QStringLiteral("large.reg"));
    QFile l(large);
    QVERIFY(l.open(QIODevice::WriteOnly));
    l.write("REGEDIT4\r\n");
    // The file is its signature plus Regedit4SizeLimit spaces, over the limit by the signature's
    // 10 bytes; the quick check still accepts it, but reading refuses it and returns no keys.
    l.write(QByteArray(platform::Regedit4SizeLimit, ' '));
    l.close();
    QVERIFY(platform::isRegedit4File(large));
    const platform::Regedit4File refused = platform::readRegedit4File(large);
    QCOMPARE(refused.refusal, Regedit4Refusal::TooLarge);
    QVERIFY(refused.keys.isEmpty());
}

// Neither the argument check nor the reader waits on a FIFO or reads a device.
void TestRegedit4::specialFilesAreRefused()
{
    QFETCH(tmtest::SpecialFile, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.reg"));
    QVERIFY(tmtest::makeSpecialFile(kind, path));
    bool waited = false;
    // waited reports whether the calls blocked on the path.
    const auto read = tmtest::withoutWaiting(
        path,
        [&] {
            return std::pair{platform::isRegedit4File(path), platform::readRegedit4File(path)};
        },
        waited);
    QVERIFY(!waited);
    QVERIFY(!read.first);
    // A dangling link counts as Missing; every other kind of special file as Unreadable.
    QCOMPARE(read.second.refusal, kind == tmtest::SpecialFile::DanglingLink
                                      ? platform::Regedit4Refusal::Missing
                                      : platform::Regedit4Refusal::Unreadable);
}

TALLYMOOR_TEST(TestRegedit4)
#include "test_regedit4.moc"
