/*
 * Tests platform::SettingsStore, a section-and-key text store kept in an INI file, along with the
 * flag helpers toFlag and flagText. init gives each test function and each data row a fresh
 * temporary folder, and cleanup deletes it. path() places the settings file in a "tallymoor"
 * subfolder of that folder, which nothing creates in advance. Most tests write through one store
 * and then read through a new store on the same path, so they check what reached the disk and not
 * what one object remembers. Other tests plant hand-written, special, oversized or unwritable
 * files first, then compare the file's bytes as well as the values read back.
 */
#include "platform/settings.h"
#include "support/filerights.h"
#include "support/filesizelimit.h"
#include "support/specialfiles.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Owned raw pointer, replaced by init and deleted by cleanup, so no file from one row is still
    // there in the next.
    QTemporaryDir *m_dir = nullptr;
    // Tests that write the file by hand must call mkpath first. Tests that only go through the
    // store depend on save to create the subfolder.
    QString path() const { return m_dir->filePath(QStringLiteral("tallymoor/Tallym.ini")); }

private Q_SLOTS:
    void init() { m_dir = new QTemporaryDir; }
    void cleanup()
    {
        // Deleting the QTemporaryDir removes the folder and everything left in it.
        delete m_dir;
        m_dir = nullptr;
    }

    void defaultStoreLivesInConfigHome()
    {
        // The expected path is built only from XDG_CONFIG_HOME, so the test runner must set that
        // variable.
        const QString expected =
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/tallymoor/Tallym.ini");
        QCOMPARE(platform::SettingsStore().filePath(), expected);
    }

    // Each row is text an INI reader could take for something else: a boolean word, a decimal
    // comma, a comma-separated list, @-prefixed forms, quotes with a semicolon and equals sign,
    // backslashes, non-ASCII letters, CR LF, or a number. Every row must read back as the same
    // string.
    void textsRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("flag") << QStringLiteral("True");
        QTest::newRow("decimal comma") << QStringLiteral("1,5");
        QTest::newRow("two items") << QStringLiteral("a,b");
        // A null QString row. The check below expects it back as "", since the file stores no
        // difference between null and empty.
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks kept") << QStringLiteral("  x  ");
        QTest::newRow("at sign") << QStringLiteral("@Invalid()");
        QTest::newRow("byte array look-alike") << QStringLiteral("@ByteArray(x)");
        QTest::newRow("quotes and semicolon") << QStringLiteral("\"a\";b=c");
        QTest::newRow("backslashes") << QStringLiteral("C:\\dir\\calc.txt");
        QTest::newRow("accents") << QStringLiteral("Promissória ção");
        QTest::newRow("line break") << QStringLiteral("a\r\nb");
        QTest::newRow("number") << QStringLiteral("12345");
    }
    void textsRoundTrip()
    {
        QFETCH(QString, value);
        {
            // The inner scope destroys the writing store before the second store opens the file,
            // so only the file can carry the value across.
            platform::SettingsStore store(path());
            store.save(QStringLiteral("Configura"), QStringLiteral("Chave"), value);
        }
        // A fresh store on the same file reads what reached the disk.
        platform::SettingsStore again(path());
        QVERIFY(again.contains(QStringLiteral("Configura"), QStringLiteral("Chave")));
        // The default "dflt" must not come back. contains() has already shown the key exists, and
        // a null value must read as "", not as the default.
        QCOMPARE(again.get(QStringLiteral("Configura"), QStringLiteral("Chave"), QStringLiteral("dflt")),
                 value.isNull() ? QStringLiteral("") : value);
    }

    void missingKeyGivesDefault()
    {
        platform::SettingsStore store(path());
        QCOMPARE(store.get(QStringLiteral("Configura"), QStringLiteral("Sons"), QStringLiteral("3")),
                 QStringLiteral("3"));
        QVERIFY(!store.contains(QStringLiteral("Configura"), QStringLiteral("Sons")));
        // After get and contains on a missing key, neither the folder nor the file may exist, so
        // reads never create anything.
        QVERIFY(!QFile::exists(path())); // a read creates nothing
    }

    void sectionsAreSeparate()
    {
        platform::SettingsStore store(path());
        store.save(QStringLiteral("Cheque"), QStringLiteral("Top"), QStringLiteral("10"));
        // "Cheque" is a prefix of "Cheque1", yet each keeps its own Top. "Cheque2" was never
        // written, so it gives the default.
        store.save(QStringLiteral("Cheque1"), QStringLiteral("Top"), QStringLiteral("20"));
        QCOMPARE(store.get(QStringLiteral("Cheque"), QStringLiteral("Top")), QStringLiteral("10"));
        QCOMPARE(store.get(QStringLiteral("Cheque1"), QStringLiteral("Top")), QStringLiteral("20"));
        QCOMPARE(store.get(QStringLiteral("Cheque2"), QStringLiteral("Top"), QStringLiteral("x")),
                 QStringLiteral("x"));

        // The raw bytes must hold both bracketed headers, so each section is written under its own
        // header.
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("[Cheque]"));
        QVERIFY(bytes.contains("[Cheque1]"));
    }

    // Several values of one section in one write; other keys of the section stay.
    void severalValuesAtOnce()
    {
        platform::SettingsStore store(path());
        store.save(QStringLiteral("Configura"), QStringLiteral("Keep"), QStringLiteral("k"));
        // The list overload writes both pairs in one call. "Keep" was saved earlier and must
        // survive, so a multi-value save merges into the section and does not replace it.
        store.save(QStringLiteral("Configura"), {{QStringLiteral("A"), QStringLiteral("1,5")},
                                                 {QStringLiteral("B"), QStringLiteral("True")}});
        const platform::SettingsStore reread(path());
        QCOMPARE(reread.get(QStringLiteral("Configura"), QStringLiteral("A")), QStringLiteral("1,5"));
        QCOMPARE(reread.get(QStringLiteral("Configura"), QStringLiteral("B")), QStringLiteral("True"));
        QCOMPARE(reread.get(QStringLiteral("Configura"), QStringLiteral("Keep")), QStringLiteral("k"));
    }

    // Values the file holds already are not written again: a hand-kept file stays byte for byte
    // (a rewrite would drop its comment) until a value really changes.
    void unchangedValuesLeaveTheFileAlone()
    {
        QDir().mkpath(m_dir->filePath(QStringLiteral("tallymoor")));
        // The leading comment line makes any rewrite visible, because the check below compares the
        // whole file byte for byte.
        const QByteArray text = "; kept by hand\n[Configura]\nCor=2\nUltimoPath=a,b\n";
        {
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        // Reads the file again on each call. It returns an empty array if the file cannot be
        // opened, which fails either comparison.
        const auto contents = [this] {
            QFile f(path());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        platform::SettingsStore store(path());
        // Both values equal what the file already holds, so this save must leave the bytes
        // untouched.
        store.save(QStringLiteral("Configura"), {{QStringLiteral("Cor"), QStringLiteral("2")},
                                                 {QStringLiteral("UltimoPath"), QStringLiteral("a,b")}});
        QCOMPARE(contents(), text);
        // A real change must rewrite the file. UltimoPath, which was not touched, must still read
        // as "a,b" afterwards.
        store.save(QStringLiteral("Configura"), QStringLiteral("Cor"), QStringLiteral("3"));
        QVERIFY(contents() != text);
        QCOMPARE(store.get(QStringLiteral("Configura"), QStringLiteral("Cor")), QStringLiteral("3"));
        QCOMPARE(store.get(QStringLiteral("Configura"), QStringLiteral("UltimoPath")), QStringLiteral("a,b"));
    }

    // Only a plain file is a settings file. Anything else of that name is never waited on and
    // never replaced: reads give the defaults and saves leave it as it is. A link to a file not
    // made yet takes the first save.
    void onlyPlainFilesAreSettings_data() { tmtest::addSpecialFileRows(); }
    // Each row puts something other than a plain file at the settings path. The rows include
    // Folder, Device, DanglingLink and, going by the message below, a FIFO.
    void onlyPlainFilesAreSettings()
    {
        QFETCH(tmtest::SpecialFile, kind);
        QDir().mkpath(m_dir->filePath(QStringLiteral("tallymoor")));
        QVERIFY(tmtest::makeSpecialFile(kind, path()));
        const QString section = QStringLiteral("Configura");
        const QString key = QStringLiteral("Cor");
        bool waited = false;
        // withoutWaiting runs the lambda and sets waited if the store blocked on the path. A FIFO
        // with no writer would otherwise hold an open.
        const auto seen = tmtest::withoutWaiting(
            path(),
            [&] {
                platform::SettingsStore store(path());
                const QString before = store.get(section, key, QStringLiteral("default"));
                // Only kinds that writableKind accepts get a save and a remove. The other kinds
                // are only read.
                if (tmtest::writableKind(kind)) {
                    store.save(section, key, QStringLiteral("2"));
                    store.remove(section, QStringLiteral("Other"));
                }
                // Both reads are returned so they can be checked after withoutWaiting has
                // finished.
                return std::pair{before, store.get(section, key, QStringLiteral("default"))};
            },
            waited);
        QVERIFY2(!waited, "the store waited on the FIFO");
        QCOMPARE(seen.first, QStringLiteral("default"));
        // For a dangling link, the first save creates the link's target, so the second read gives
        // "2". For every other kind both reads give "default".
        const bool link = kind == tmtest::SpecialFile::DanglingLink;
        QCOMPARE(seen.second, link ? QStringLiteral("2") : QStringLiteral("default"));
        const QFileInfo after(path());
        // Links, including the Device row, must still be links after the save, so the store must
        // write through the link and never replace it with a plain file.
        QCOMPARE(after.isSymLink(), link || kind == tmtest::SpecialFile::Device);
        QCOMPARE(after.isDir(), kind == tmtest::SpecialFile::Folder);
        // Apart from the dangling link, no regular file may be found at the path afterwards.
        QVERIFY(link || !after.isFile());
    }

    // A settings file far larger than any the program writes is not read (a sparse one, which a
    // desktop's tool may leave) and not rewritten.
    void anOversizedFileIsLeftAlone()
    {
        QDir().mkpath(m_dir->filePath(QStringLiteral("tallymoor")));
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Configura]\nCor=3\n");
        // 64 << 20 is 67,108,864 bytes, with zeros after the text. Cor=3 sits at the start, yet
        // the read below must give the default "1", which shows the file is not parsed at all.
        QVERIFY(f.resize(64 << 20));
        f.close();
        platform::SettingsStore store(path());
        QCOMPARE(store.get(QStringLiteral("Configura"), QStringLiteral("Cor"), QStringLiteral("1")),
                 QStringLiteral("1"));
        store.save(QStringLiteral("Configura"), QStringLiteral("Cor"), QStringLiteral("2"));
        // After the save the size is still exactly 64 << 20, so the file was neither rewritten nor
        // cut short, and the store still holds no Cor.
        QCOMPARE(QFileInfo(path()).size(), 64 << 20);
        QVERIFY(!store.contains(QStringLiteral("Configura"), QStringLiteral("Cor")));
    }

    // A file that cannot be parsed is kept beside it before the first write replaces it, once.
    void anUnparsedFileIsKeptBeforeItIsReplaced_data()
    {
        // The first three rows hold a malformed line. The last row is well formed apart from a
        // comment line, so no copy is kept for it.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("remove"); // else a save
        QTest::addColumn<bool>("kept");
        QTest::newRow("header without ]")
            << QByteArray("[Configura\nCor=2\n[Cheque]\nX=1\n") << false << true;
        QTest::newRow("line without =") << QByteArray("[Configura]\nCor=2\nnot a value\n") << false << true;
        QTest::newRow("removal") << QByteArray("[Configura]\nCor=2\nnot a value\n") << true << true;
        QTest::newRow("sound file") << QByteArray("; note\n[Configura]\nCor=2\n") << false << false;
    }
    void anUnparsedFileIsKeptBeforeItIsReplaced()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, remove);
        QFETCH(bool, kept);
        const QDir folder(m_dir->filePath(QStringLiteral("tallymoor")));
        QDir().mkpath(folder.path());
        {
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        platform::SettingsStore store(path());
        // A read first, as the program does at its start.
        QCOMPARE(store.get(QStringLiteral("Configura"), QStringLiteral("Cor")), QStringLiteral("2"));
        // Two writes in a row: the first must keep one copy of the original, and the second must
        // not add another. Saves write 3 and then 4, so a new store reads "4". Removals leave no
        // key, which reads as a null string when no default is given.
        for (int i = 0; i < 2; ++i) {
            if (remove)
                store.remove(QStringLiteral("Configura"), QStringLiteral("Cor"));
            else
                store.save(QStringLiteral("Configura"), QStringLiteral("Cor"), QString::number(3 + i));
        }
        // Any name starting with "Tallym.ini." counts as the copy, and its bytes must equal the
        // original text exactly.
        const QStringList copies = folder.entryList({QStringLiteral("Tallym.ini.*")}, QDir::Files);
        QCOMPARE(copies.size(), kept ? 1 : 0);
        if (kept) {
            QFile copy(folder.filePath(copies.first()));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), text);
        }
        QCOMPARE(platform::SettingsStore(path()).get(QStringLiteral("Configura"), QStringLiteral("Cor")),
                 remove ? QString() : QStringLiteral("4"));
    }

    void removeDeletesOneKey()
    {
        platform::SettingsStore store(path());
        store.save(QStringLiteral("Configura"), QStringLiteral("A"), QStringLiteral("1"));
        store.save(QStringLiteral("Configura"), QStringLiteral("B"), QStringLiteral("2"));
        store.remove(QStringLiteral("Configura"), QStringLiteral("A"));
        QVERIFY(!store.contains(QStringLiteral("Configura"), QStringLiteral("A")));
        QCOMPARE(platform::SettingsStore(path()).get(QStringLiteral("Configura"), QStringLiteral("B")),
                 QStringLiteral("2"));
        // Removing a key that is not there must not fail. Its result is not checked.
        store.remove(QStringLiteral("Configura"), QStringLiteral("Missing")); // no error
    }

    // A settings file that cannot be written stays as it was, and the store says so: a full disk
    // (here the file size limit, which once cut the file short and reported success), or a folder
    // the user may not write in.
    void aSaveThatFailsLeavesTheFileAndSaysSo_data()
    {
        QTest::addColumn<bool>("full"); // else its folder is read-only
        QTest::addColumn<bool>("remove");
        QTest::newRow("disk full, save") << true << false;
        QTest::newRow("disk full, remove") << true << true;
        // There is no row for a removal in a read-only folder.
        QTest::newRow("read-only folder, save") << false << false;
    }
    void aSaveThatFailsLeavesTheFileAndSaysSo()
    {
        QFETCH(bool, full);
        QFETCH(bool, remove);
        platform::SettingsStore store(path());
        QList<std::pair<QString, QString>> values;
        // Forty lines of about 35 bytes each ("K12=" plus 30 characters), some 1.4 KB in all, so
        // half the file's size is well short of what a rewrite needs.
        for (int i = 0; i < 40; ++i)
            values.append({QStringLiteral("K%1").arg(i), QString(30, u'v')});
        QVERIFY(store.save(QStringLiteral("Cheque"), values));
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const QString folder = QFileInfo(path()).absolutePath();
        if (!full)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        bool saved = true;
        {
            // The limit and the user object end at this block's close, before the rights are
            // restored and the file is read.
            const tmtest::OwnFileRightsOnly user;
            std::optional<tmtest::FileSizeLimit> limit;
            if (full)
                limit.emplace(rlim_t(before.size() / 2));
            saved = remove
                        ? store.remove(QStringLiteral("Cheque"), QStringLiteral("K1"))
                        : store.save(QStringLiteral("Cheque"), QStringLiteral("K1"), QStringLiteral("novo"));
        }
        // Write rights come back before any check can return early, which also lets cleanup delete
        // the folder.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // The failed save must not change the store's own view either: K1 still reads as the old
        // value.
        QCOMPARE(store.get(QStringLiteral("Cheque"), QStringLiteral("K1")), QString(30, u'v'));
        // With room again, the next save lands.
        QVERIFY(store.save(QStringLiteral("Cheque"), QStringLiteral("K1"), QStringLiteral("novo")));
        QCOMPARE(platform::SettingsStore(path()).get(QStringLiteral("Cheque"), QStringLiteral("K1")),
                 QStringLiteral("novo"));
    }

    // The copy a save is checked on is made in the user's runtime folder (kept in memory on a
    // desktop), not in the temporary folder, whose syncs would wait for the disk; nothing of it stays.
    void aSaveIsCheckedInTheRuntimeFolder()
    {
        const QTemporaryDir runtime;
        // A null QByteArray means the variable was unset, and the restore below uses this to
        // choose between unset and put back.
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldTemp = qgetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        // A temporary folder that takes no new file.
        const QString locked = m_dir->filePath(QStringLiteral("locked"));
        // TMPDIR points at a folder that takes no new file, so a save that made its check copy
        // there would fail and saved would stay false.
        QVERIFY(QDir().mkpath(locked) && QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        qputenv("TMPDIR", QFile::encodeName(locked));
        platform::SettingsStore store(path());
        bool saved = false;
        {
            const tmtest::OwnFileRightsOnly user;
            saved = store.save(QStringLiteral("Configura"), QStringLiteral("Cor"), QStringLiteral("3"));
        }
        // Rights and environment are restored before any QVERIFY can return early.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        oldTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTemp);
        QVERIFY(saved);
        QCOMPARE(platform::SettingsStore(path()).get(QStringLiteral("Configura"), QStringLiteral("Cor")),
                 QStringLiteral("3"));
        // The runtime folder must be empty, hidden entries included, so the check copy is removed
        // after the save.
        QCOMPARE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // A hand-written comma list must read back as the literal text and not be split.
    void handEditedListReadsAsText()
    {
        QDir().mkpath(m_dir->filePath(QStringLiteral("tallymoor")));
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Configura]\nUltimoPath=a,b\n");
        f.close();
        QCOMPARE(
            platform::SettingsStore(path()).get(QStringLiteral("Configura"), QStringLiteral("UltimoPath")),
            QStringLiteral("a,b"));
    }

    void toFlag_data()
    {
        QTest::addColumn<QString>("text");
        // The rows show that toFlag ignores letter case and surrounding blanks, and takes numbers
        // with either decimal separator, any nonzero value giving true. Empty text, words,
        // trailing characters, a lone separator and two separators give no value.
        QTest::addColumn<int>("expected"); // -1 does not convert, 0 False, 1 True
        QTest::newRow("True") << QStringLiteral("True") << 1;
        QTest::newRow("true lower") << QStringLiteral("true") << 1;
        QTest::newRow("TRUE upper") << QStringLiteral("TRUE") << 1;
        QTest::newRow("False") << QStringLiteral("False") << 0;
        QTest::newRow("fAlSe") << QStringLiteral("fAlSe") << 0;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("one") << QStringLiteral("1") << 1;
        QTest::newRow("minus one") << QStringLiteral("-1") << 1;
        QTest::newRow("zero decimals") << QStringLiteral("0,00") << 0;
        QTest::newRow("small fraction") << QStringLiteral("0.001") << 1;
        QTest::newRow("blanks around") << QStringLiteral(" True ") << 1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("word") << QStringLiteral("Yes") << -1;
        QTest::newRow("half number") << QStringLiteral("1x") << -1;
        QTest::newRow("separator only") << QStringLiteral(",") << -1;
        QTest::newRow("two separators") << QStringLiteral("1..2") << -1;
    }
    void toFlag()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<bool> flag = platform::toFlag(text);
        // A negative expected value means no value is wanted. Otherwise the optional must hold
        // expected == 1.
        if (expected < 0)
            QVERIFY(!flag.has_value());
        else
            QCOMPARE(flag, std::optional<bool>(expected == 1));
    }

    void flagTextRoundTrips()
    {
        // flagText writes capitalised words, and toFlag must read each of them back as the same
        // flag.
        QCOMPARE(platform::flagText(true), QStringLiteral("True"));
        QCOMPARE(platform::flagText(false), QStringLiteral("False"));
        QCOMPARE(platform::toFlag(platform::flagText(true)), std::optional<bool>(true));
        QCOMPARE(platform::toFlag(platform::flagText(false)), std::optional<bool>(false));
    }
};

TALLYMOOR_TEST(TestSettings)
#include "test_settings.moc"
