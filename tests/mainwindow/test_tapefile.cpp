// The tape file's record and the backup record, without a window.
#include "mainwindow/tapefile.h"
#include "support/filesizelimit.h"
#include "support/specialfiles.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using mainwindow::TapeRecord;

class TestTapeFile : public QObject
{
    Q_OBJECT
    const platform::Locale en = platform::Locale::fromName(u"en_US"_s);
    const QDate today{2024, 3, 15};

private Q_SLOTS:
    void recordRoundTripsQuotesAndLineBreaks()
    {
        const TapeRecord r{
            u"03/15/2024"_s,
            u" 03/15/2024 ==============\r\n  \"quoted\", 1,2 a\u00e7\u00e3o \u20ac \U0001F4B6\r\n"_s,
            u"15.00"_s,
            u"+"_s,
            u"0"_s,
            u"15.00"_s,
            u"002"_s};
        const QString text = mainwindow::tapeRecordText(r);
        QVERIFY(text.endsWith(u"\"002\"\r\n"_s));
        QVERIFY(text.contains(u"\"\"quoted\"\""_s));
        QCOMPARE(mainwindow::tapeRecordBytes(r), text.toUtf8());
        const QStringList fields = mainwindow::readTapeFields(text);
        QCOMPARE(fields, (QStringList{r.date, r.tape, r.total, r.pending, r.entry, r.display, r.counter}));
    }

    // The number symbols follow the seventh field; a record without them is an older copy's.
    void symbolsFollowTheCounter()
    {
        TapeRecord r{u"15.03.2024"_s, u"tape"_s, u"700,00"_s, u"+"_s, u"0"_s, u"700,00"_s, u"003"_s};
        r.symbols = mainwindow::numberSymbols(platform::Locale::fromName(u"de_DE"_s));
        QCOMPARE(r.symbols, u",."_s);
        const QString text = mainwindow::tapeRecordText(r);
        QVERIFY(text.endsWith(u"\"003\",\",.\"\r\n"_s));
        const QStringList fields = mainwindow::readTapeFields(text);
        QCOMPARE(fields.size(), mainwindow::TapeFieldCount);
        QCOMPARE(mainwindow::tapeRecordOf(fields).symbols, r.symbols);
        QCOMPARE(mainwindow::wholeRecordFields(text.toUtf8()), std::optional<QStringList>(fields));
    }

    // A file is whole exactly when it is what the writer writes for the fields read from it.
    void wholeRecordIsWhatTheWriterWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        const QString written = mainwindow::tapeRecordText(
            {u"03/15/2024"_s, u"a \"b\"\r\nc"_s, u"1.00"_s, u"+"_s, u"0"_s, u"1.00"_s, u"001"_s});
        QTest::newRow("as written") << written << true;
        QTest::newRow("last line end missing") << written.chopped(2) << true;
        TapeRecord withSymbols{u"03/15/2024"_s, u"t"_s, u"1.00"_s, u"+"_s, u"0"_s, u"1.00"_s, u"001"_s};
        withSymbols.symbols = u".,"_s;
        QTest::newRow("with its symbols") << mainwindow::tapeRecordText(withSymbols) << true;
        QTest::newRow("an empty symbols field") << written.chopped(2) + u",\"\"\r\n"_s << false;
        QTest::newRow("symbols after the line end") << written + u"\".,\"\r\n"_s << false;
        QTest::newRow("a second line end") << written + u"\r\n"_s << false;
        QTest::newRow("text after the record") << written + u"x"_s << false;
        QTest::newRow("a blank before a field")
            << QString(written).replace(u",\"1.00\",\"+"_s, u", \"1.00\",\"+"_s) << false;
        QTest::newRow("a lone quote in a field") << u"\"a\",\"b\"c\",\"\",\"\",\"\",\"\",\"\"\r\n"_s << false;
        QTest::newRow("six fields") << u"\"a\",\"b\",\"\",\"\",\"\",\"\"\r\n"_s << false;
        QTest::newRow("unquoted field") << u"\"a\",b,\"\",\"\",\"\",\"\",\"\"\r\n"_s << false;
    }
    void wholeRecordIsWhatTheWriterWrites()
    {
        QFETCH(QString, text);
        QTEST(mainwindow::isWholeRecord(text, mainwindow::readTapeFields(text)), "whole");
    }

    // The record the program writes is read straight from its bytes, to the fields the text reader
    // gives; any other bytes are left to the text reader, which keeps them before a rewrite.
    void wholeRecordBytesReadAsTheTextReaderReadsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("straight");
        const auto record = [](const QString &tape) {
            return mainwindow::tapeRecordBytes(
                {u"03/15/2024"_s, tape, u"1.00"_s, u"+"_s, u"0"_s, u"1.00"_s, u"001"_s});
        };
        const QByteArray plain = record(u" 03/15/2024 ==\r\n    1.00 +\r\n"_s);
        QTest::newRow("as written") << plain << true;
        QTest::newRow("last line end missing") << plain.chopped(2) << true;
        QTest::newRow("with its symbols") << plain.chopped(2) + ",\".,\"\r\n" << true;
        QTest::newRow("symbols without their line end") << plain.chopped(2) + ",\".,\"" << true;
        QTest::newRow("an empty symbols field") << plain.chopped(2) + ",\"\"\r\n" << false;
        QTest::newRow("quotes, accents, symbols and a U+FEFF after a quote")
            << record(u"\"\ufeffa\u00e7\u00e3o\" \u20ac \u00d7 \U0001F4B6 \"\""_s) << true;
        QTest::newRow("empty tape") << record(QString()) << true;
        QTest::newRow("byte order mark first") << "\xEF\xBB\xBF" + plain << false;
        QTest::newRow("Windows-1252 accent") << QByteArray(plain).replace("==", "\xE7\xE3") << false;
        QTest::newRow("cut inside a character") << record(u"\u00e7"_s).replace("\xC3\xA7", "\xC3") << false;
        QTest::newRow("a second line end") << plain + "\r\n" << false;
        QTest::newRow("a lone quote in a field")
            << QByteArray("\"a\",\"b\"c\",\"\",\"\",\"\",\"\",\"\"\r\n") << false;
        QTest::newRow("six fields") << QByteArray("\"a\",\"b\",\"\",\"\",\"\",\"\"\r\n") << false;
        QTest::newRow("unclosed field") << plain.left(plain.indexOf(",\"1.00\"")) << false;
        QTest::newRow("empty file") << QByteArray() << false;
    }
    void wholeRecordBytesReadAsTheTextReaderReadsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, straight);
        const std::optional<QStringList> fields = mainwindow::wholeRecordFields(bytes);
        QCOMPARE(fields.has_value(), straight);
        const QString text = mainwindow::tapeFileText(bytes);
        const QStringList read = mainwindow::readTapeFields(text);
        if (straight) {
            QCOMPARE(*fields, read);
            QVERIFY(mainwindow::isWholeRecord(text, read));
        }
        // The file reader gives the same fields either way, and keeps the bytes it could not take whole.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"calc1.fita"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        const auto fromFile = mainwindow::readTapeFile(path);
        QVERIFY(fromFile);
        QCOMPARE(fromFile->fields, read);
        QCOMPARE(fromFile->unread.isEmpty(), bytes.isEmpty() || mainwindow::isWholeRecord(text, read));
    }

    void readsFilesWrittenWithoutEscaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain quoted")
            << u"\"a\",\"b\r\nc\",\"1\"\r\n"_s << QStringList{u"a"_s, u"b\r\nc"_s, u"1"_s};
        QTest::newRow("unquoted fields") << u"a, b ,c\r\n"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("text after a closing quote is dropped")
            << u"\"a\"x,\"b\""_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("empty file") << QString() << QStringList{};
        QTest::newRow("unterminated quote") << u"\"abc"_s << QStringList{u"abc"_s};
    }
    void readsFilesWrittenWithoutEscaping()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QCOMPARE(mainwindow::readTapeFields(text), fields);
    }

    void sameDayRecordNeedsEveryFieldSound_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("sameDay");
        const QStringList good{u"03/15/2024"_s, u"tape"_s, u"15.00"_s, u"+"_s, u"0"_s, u"15.00"_s, u"002"_s};
        QTest::newRow("today") << good << true;
        QStringList f = good;
        f[0] = u"03/14/2024"_s;
        QTest::newRow("yesterday") << f << false;
        f = good;
        f[0] = u"03/16/2024"_s;
        QTest::newRow("tomorrow") << f << false;
        f = good;
        f[0] = u"garbage"_s;
        QTest::newRow("date not a date") << f << false;
        QTest::newRow("short record") << good.mid(0, 5) << false;
        f = good;
        f[2] = QString();
        QTest::newRow("empty total") << f << false;
        f = good;
        f[6] = u"x"_s;
        QTest::newRow("counter not a number") << f << false;
        f = good;
        f[3] = u"&"_s;
        QTest::newRow("unknown operator") << f << false;
        QTest::newRow("written with the same symbols") << good + QStringList{u".,"_s} << true;
        // Under de_DE "15,00" is fifteen; read with en_US symbols it would be fifteen hundred.
        QTest::newRow("written with other symbols") << good + QStringList{u",."_s} << false;
        QTest::newRow("written with other group symbol") << good + QStringList{u".\u00a0"_s} << false;
        for (const char *op : {"-", "*", "/", "%", "T"}) {
            f = good;
            f[3] = QLatin1String(op);
            QTest::addRow("operator %s", op) << f << true;
        }
    }
    void sameDayRecordNeedsEveryFieldSound()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, sameDay);
        QCOMPARE(mainwindow::isSameDayRecord(fields, today, en), sameDay);
    }

    void fileIsReplacedWholeOrNotAtAll()
    {
        QTemporaryDir dir;
        const QString path = mainwindow::tapeFilePath(dir.path() + u"/data/"_s, u"1"_s);
        QCOMPARE(path, dir.path() + u"/data/calc1.fita"_s);
        QVERIFY(!mainwindow::readTapeFile(path));
        const TapeRecord first{u"d"_s, u"t"_s, u"1"_s, u"+"_s, u"0"_s, u"1"_s, u"001"_s};
        QVERIFY(mainwindow::writeTapeFile(path, first));
        QCOMPARE(mainwindow::readTapeFile(path)->fields.value(1), u"t"_s);

        // A file that cannot be written is reported, and a backup that cannot be appended too.
        const QString blocked = dir.path() + u"/data/blocked.fita"_s;
        QVERIFY(QDir().mkpath(blocked));
        QVERIFY(!mainwindow::writeTapeFile(blocked, first));
        QVERIFY(!mainwindow::appendToFile(blocked, u"x"_s));
        QVERIFY(mainwindow::appendToFile(dir.path() + u"/data/calcula.txt"_s, u"x"_s));
        QCOMPARE(mainwindow::readTapeFile(path)->fields.value(1), u"t"_s);
    }

    // A backup record that does not fit on the disk leaves the backup as it was, so that the next
    // record does not glue onto a fragment.
    void aFullDiskLeavesTheBackupAsItWas()
    {
        QTemporaryDir dir;
        const QString backup = mainwindow::backupFilePath(dir.path() + u"/"_s);
        QVERIFY(mainwindow::appendToFile(backup, u"first\r\n"_s));
        {
            const tmtest::FileSizeLimit full(10);
            QVERIFY(!mainwindow::appendToFile(backup, u"second\r\n"_s));
        }
        QVERIFY(mainwindow::appendToFile(backup, u"second\r\n"_s));
        QFile file(backup);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("first\r\nsecond\r\n"));
    }

    // Bytes that the backup file cannot take (here it is a folder) go to a new file beside the tape
    // file, never over an earlier one.
    void unreadBytesGoBesideWhenTheBackupCannotTakeThem()
    {
        QTemporaryDir dir;
        const QString tape = dir.filePath(u"calc1.fita"_s);
        const QString backup = dir.filePath(u"calcula.txt"_s);
        QVERIFY(QDir().mkpath(backup));
        const QDateTime now(today, QTime(9, 5, 7));
        const QByteArray first("\"03/15/2024\",\"a \"lone quote\r\n"), second("\xef\xbb\xbfsecond");
        QCOMPARE(mainwindow::keepUnreadTape(tape, backup, first, now, en), tape + u".20240315-090507"_s);
        QCOMPARE(mainwindow::keepUnreadTape(tape, backup, second, now, en), tape + u".20240315-090507-1"_s);
        for (const auto &[path, bytes] : {std::pair{tape + u".20240315-090507"_s, first},
                                          std::pair{tape + u".20240315-090507-1"_s, second}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bytes);
        }
    }

    // Only a plain file is a tape file: anything else of that name reads as no tape at once, and
    // is never replaced.
    void onlyPlainFilesAreRead_data() { tmtest::addSpecialFileRows(); }
    void onlyPlainFilesAreRead()
    {
        QFETCH(tmtest::SpecialFile, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"calc1.fita"_s);
        QVERIFY(tmtest::makeSpecialFile(kind, path));
        bool waited = false;
        const auto read = tmtest::withoutWaiting(
            path, [&] { return mainwindow::readTapeFile(path); }, waited);
        QVERIFY2(!waited, "the reader waited on the FIFO");
        QVERIFY(!read);
        if (kind == tmtest::SpecialFile::DanglingLink || !tmtest::writableKind(kind))
            return; // a save writes where a link points
        const TapeRecord record{u"d"_s, u"t"_s, u"1"_s, u"+"_s, u"0"_s, u"1"_s, u"001"_s};
        QVERIFY(!mainwindow::writeTapeFile(path, record));
        const QFileInfo after(path);
        QVERIFY(!after.isFile());
        QVERIFY(after.isDir() == (kind == tmtest::SpecialFile::Folder));
    }

    // A file far beyond any tape (a sparse 2 GB one here) is not read at all, and is moved aside
    // whole under a new name, without a copy.
    void oversizedFileIsKeptAsideUnread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"calc1.fita"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(2) << 30));
        f.close();
        const auto read = mainwindow::readTapeFile(path);
        QVERIFY(read);
        QVERIFY(read->tooLarge);
        QVERIFY(read->fields.isEmpty());
        QVERIFY(read->unread.isEmpty());
        const QString kept = mainwindow::keepOversizedTape(path, QDateTime(today, QTime(10, 0, 0)));
        QCOMPARE(kept, path + u".20240315-100000"_s);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QFileInfo(kept).size(), qint64(2) << 30);
        // The largest tape the program is measured with still reads.
        const TapeRecord record{u"03/15/2024"_s, QString(5 << 20, u'1'), u"1"_s, u"+"_s, u"0"_s, u"1"_s,
                                u"001"_s};
        QVERIFY(mainwindow::writeTapeFile(path, record));
        QVERIFY(!mainwindow::readTapeFile(path)->tooLarge);
    }

    // Whatever the program writes as its tape file, it reads back at the next start: a record up
    // to the reader's size bound is written and read whole; one byte more is refused as too large,
    // and the file keeps the last record that could be read.
    void whatIsWrittenIsReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"calc1.fita"_s);
        TapeRecord record{u"03/15/2024"_s, QString(), u"1"_s, u"+"_s, u"0"_s, u"1"_s, u"001"_s};
        const qsizetype around = mainwindow::tapeRecordBytes(record).size();
        record.tape = QString(mainwindow::TapeFileSizeLimit - around, u'1');
        QCOMPARE(mainwindow::tapeRecordBytes(record).size(), mainwindow::TapeFileSizeLimit);
        QVERIFY(mainwindow::writeTapeFile(path, record));
        auto read = mainwindow::readTapeFile(path);
        QVERIFY(read && !read->tooLarge);
        QVERIFY(read->unread.isEmpty());
        QCOMPARE(read->fields.value(1).size(), record.tape.size());

        record.tape += u'2';
        const platform::SaveOutcome over =
            mainwindow::writeTapeBytes(path, mainwindow::tapeRecordBytes(record));
        QCOMPARE(over.failure, platform::SaveFailure::SizeLimit);
        read = mainwindow::readTapeFile(path);
        QVERIFY(read && !read->tooLarge);
        QVERIFY(read->fields.value(1).endsWith(u"11"_s));
    }

    void backupRecordLayout()
    {
        const QString tape = u" 03/15/2024 ==============\r\n                    5.00 +\r\n"_s;
        QCOMPARE(mainwindow::backupRecord(tape, QTime(9, 5, 7), en),
                 tape + u" =========================\r\n\r\n        BKP = 09:05:07 hs.\r\n\r\n"
                        u" =========================\r\n"_s);
    }
};

TALLYMOOR_TEST(TestTapeFile)
#include "test_tapefile.moc"
