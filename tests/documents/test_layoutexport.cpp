/*
 * Tests the export of the cheque layout models to REGEDIT4 text and the restore of that text into
 * a settings store. layoutExportText builds the text from a SettingsStore, the chequeLayout
 * description, a size pair and a locale, and writeLayoutExport puts it on disk. readRegedit4
 * parses bytes back into keys, and mergeLayoutSections copies only the model sections into a
 * store. offerLayoutRestore wraps reading and merging behind a question box, and
 * isLayoutFileArgument decides whether command-line arguments name such a file. init gives every
 * test its own temporary directory and an empty settings file inside it.
 */
#include "app/widgetdialogs.h"
#include "documents/layoutexport.h"
#include "documents/layoutrestore.h"
#include "platform/cp1252.h"
#include "platform/regedit4.h"
#include "platform/settings.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/testregistry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/inotify.h>
#include <unistd.h>

using namespace documents;

class TestLayoutExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void nothingStoredExportsTheDesignModels();
    void storedValuesAreCopiedAndEscaped();
    void aFailedWriteLeavesTheFileAsItWas();
    void mergeRestoresOnlyTheModelSections();
    void aRepeatedSectionIsWrittenOnce();
    void restoreAsksFirst_data();
    void restoreAsksFirst();
    void layoutFileArguments_data();
    void layoutFileArguments();
    void restoreQuestionButtonsArePortuguese();

private:
    // Both members are replaced in init, so no test sees another's files or stored values.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::SettingsStore> m_store;
    // Export and restore format numbers through this locale.
    const platform::Locale m_pt = platform::Locale::fromName(QStringLiteral("pt_BR"));
};

void TestLayoutExport::init()
{
    // Assigning a new QTemporaryDir destroys the previous one, which removes its directory by
    // default.
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<platform::SettingsStore>(m_dir->filePath(QStringLiteral("Tallym.ini")));
}

void TestLayoutExport::nothingStoredExportsTheDesignModels()
{
    const QString text = layoutExportText(*m_store, chequeLayout(), {4995, 10020}, m_pt);
    const QString path = m_dir->filePath(QStringLiteral("BackupCheques.reg"));
    QVERIFY(writeLayoutExport(path, text));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Every line must end in CRLF: once each "\r\n" is removed, no lone LF or CR may remain.
    QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.replace("\r\n", "").contains('\n'));
    QVERIFY(!bytes.contains('\r'));
    // Splitting on LF keeps each line's CR and leaves an empty piece after the final CRLF, hence
    // the size minus one.
    const QList<QByteArray> lines = platform::toCp1252(text).split('\n');
    // 172 lines: the header and a blank line, then nine sections of a key line and 17 values, with
    // a blank line between sections but none after the last, 2 + 9 × 18 + 8.
    QCOMPARE(lines.size() - 1, 172);
    QCOMPARE(lines[0], QByteArray("REGEDIT4\r"));
    QCOMPARE(lines[1], QByteArray("\r"));
    QCOMPARE(lines[2],
             QByteArray("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque]\r"));
    QCOMPARE(lines[3], QByteArray("\"Height\"=\"4995\"\r"));
    QCOMPARE(lines[4], QByteArray("\"Width\"=\"10020\"\r"));
    // With nothing stored, each model exports its design name, "Modelo 1" through "Modelo 9".
    QCOMPARE(lines[5], QByteArray("\"Banco\"=\"Modelo 1\"\r"));
    QCOMPARE(lines[17], QByteArray("\"lblM\xEAsL\"=\"480\"\r"));
    QCOMPARE(lines[19], QByteArray("\"chkAno\"=\"0\"\r"));
    QCOMPARE(lines[20], QByteArray("\r"));
    // Each section spans 19 lines, so the ninth starts at 2 + 8 × 19 = 154 and its Banco sits at
    // 157.
    QCOMPARE(lines[21],
             QByteArray("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque1]\r"));
    QCOMPARE(lines[157], QByteArray("\"Banco\"=\"Modelo 9\"\r"));
    QCOMPARE(lines[171], QByteArray("\"chkAno\"=\"0\"\r"));
}

void TestLayoutExport::storedValuesAreCopiedAndEscaped()
{
    // The name holds a backslash, quotes, CR, LF, a tab, a non-ASCII letter and text shaped like
    // another value line.
    const QString name = QStringLiteral("BANCO \\ \"X\"\r\n\"Cidade\"=\"Y\"\tÊ");
    m_store->save(QStringLiteral("Cheque3"), {{QStringLiteral("Banco"), name},
                                              {QStringLiteral("lblValorL"), QStringLiteral("12,5")},
                                              {QStringLiteral("Height"), QStringLiteral("abc")}});
    // Cidade is not one of the exported layout values, so it must not appear in the text.
    m_store->save(QStringLiteral("Cheque"), QStringLiteral("Cidade"), QStringLiteral("NOT EXPORTED"));
    const QString text = layoutExportText(*m_store, chequeLayout(), {4995, 10020}, m_pt);
    // Still 172 line ends, as with an empty store: the CR and LF inside the stored name do not
    // start new lines.
    QCOMPARE(text.count(QStringLiteral("\r\n")), 172);
    QVERIFY(!text.contains(QLatin1String("NOT EXPORTED")));
    // Backslashes and quotes are escaped with a backslash, and the CR, LF and tab are dropped.
    QVERIFY(text.contains(QStringLiteral("\"Banco\"=\"BANCO \\\\ \\\"X\\\"\\\"Cidade\\\"=\\\"Y\\\"Ê\"\r\n")));
    QVERIFY(text.contains(QLatin1String("\"lblValorL\"=\"12,5\"")));
    // A stored Height in a model section is exported as stored, even when it is not a number.
    QVERIFY(text.contains(QLatin1String("Cheque3]\r\n\"Height\"=\"abc\"")));

    // Read back, the name is the stored one without its control characters.
    const auto keys = platform::readRegedit4(platform::toCp1252(text));
    QVERIFY(keys);
    // Nine keys, one per model; the fourth is Cheque3, whose Banco comes third, after Height and
    // Width.
    QCOMPARE(keys->size(), 9);
    QCOMPARE(keys->at(3).values.size(), 17);
    QCOMPARE(keys->at(3).values.at(2), std::pair(QStringLiteral("Banco"), withoutControlCharacters(name)));
}

void TestLayoutExport::aFailedWriteLeavesTheFileAsItWas()
{
    // The parent folder does not exist, so the write fails and leaves no file behind.
    const QString path = m_dir->filePath(QStringLiteral("missing/BackupCheques.reg"));
    QVERIFY(!writeLayoutExport(path, QStringLiteral("REGEDIT4\r\n")));
    QVERIFY(!QFile::exists(path));
    const QString existing = m_dir->filePath(QStringLiteral("old.reg"));
    // A second write replaces the whole content rather than appending to it.
    QVERIFY(writeLayoutExport(existing, QStringLiteral("OLD")));
    QVERIFY(writeLayoutExport(existing, QStringLiteral("NEW")));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("NEW"));
}

void TestLayoutExport::mergeRestoresOnlyTheModelSections()
{
    m_store->save(QStringLiteral("Cheque5"), QStringLiteral("Banco"), QStringLiteral("A \"B\" \\C"));
    const QByteArray exported = platform::toCp1252(layoutExportText(*m_store, chequeLayout(), {1, 2}, m_pt));
    // Appends a section that is not a model and a second Cheque2 section holding one layout value
    // and one value that is not part of the layout.
    const QByteArray extra =
        "\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Configura]\r\n"
        "\"ImpDispo\"=\"x\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque2]\r\n"
        "\"Cidade\"=\"ADDED\"\r\n\"lblValorT\"=\"99\"\r\n";
    const auto keys = platform::readRegedit4(exported + extra);
    QVERIFY(keys);

    platform::SettingsStore fresh(m_dir->filePath(QStringLiteral("Fresh.ini")));
    // The count of 10 is the nine exported model sections plus the appended Cheque2; the Configura
    // section is not counted.
    QCOMPARE(mergeLayoutSections(*keys, chequeLayout(), fresh), 10);
    QCOMPARE(fresh.get(QStringLiteral("Cheque5"), QStringLiteral("Banco")), QStringLiteral("A \"B\" \\C"));
    // Design values that were never stored are also written into the fresh store, because the
    // export carried them.
    QCOMPARE(fresh.get(QStringLiteral("Cheque8"), QStringLiteral("lblMêsL")), QStringLiteral("480"));
    QCOMPARE(fresh.get(QStringLiteral("Cheque2"), QStringLiteral("lblValorT")), QStringLiteral("99"));
    // Values outside the layout are dropped, and so is every value of a section that is not a
    // model.
    QVERIFY(!fresh.contains(QStringLiteral("Cheque2"), QStringLiteral("Cidade")));
    QVERIFY(!fresh.contains(QStringLiteral("Configura"), QStringLiteral("ImpDispo")));
}

// A file that repeats a model section many times, each time with other values, is merged as a
// whole: the last values win and the settings file is replaced once, not once a section.
void TestLayoutExport::aRepeatedSectionIsWrittenOnce()
{
    // Odd i writes section Cheque and even i writes Cheque1, so the last values are N39 and N40.
    QByteArray file = "REGEDIT4\r\n";
    for (int i = 1; i <= 40; ++i)
        file += "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque" +
                QByteArray(i % 2 ? "" : "1") + "]\r\n\"Banco\"=\"N" + QByteArray::number(i) +
                "\"\r\n\"lblValorT\"=\"" + QByteArray::number(i) + "\"\r\n";
    const auto keys = platform::readRegedit4(file);
    QVERIFY(keys);

    // Every write of the settings file ends with its name written, linked or moved into place.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(m_dir->path()).constData(),
                              IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO) >= 0);
    // All 40 sections are counted, repeats included.
    QCOMPARE(mergeLayoutSections(*keys, chequeLayout(), *m_store), 40);
    int writes = 0;
    // The buffer is aligned for inotify_event; reading stops when the non-blocking read returns
    // nothing or fails with no events pending.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // Events with len 0 carry no name and are skipped.
            if (event->len > 0 && QByteArray(event->name) == "Tallym.ini")
                ++writes;
            // Each record is the fixed header followed by len bytes of name.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    close(watch);
    QCOMPARE(writes, 1);
    QCOMPARE(m_store->get(QStringLiteral("Cheque"), QStringLiteral("Banco")), QStringLiteral("N39"));
    QCOMPARE(m_store->get(QStringLiteral("Cheque1"), QStringLiteral("Banco")), QStringLiteral("N40"));
    QCOMPARE(m_store->get(QStringLiteral("Cheque1"), QStringLiteral("lblValorT")), QStringLiteral("40"));
}

void TestLayoutExport::restoreAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    // Any other value is written to the file as its content.
    QTest::addColumn<QByteArray>("file"); // "<none>": no file
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("merged");
    QTest::addColumn<QString>("told"); // how the box after the question (or in its place) starts
    const QByteArray model =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque]"
        "\r\n\"Banco\"=\"RESTORED\"\r\n";
    const int yes = int(app::MsgResult::Yes);
    // Each row gives the answer to the question, the file content, whether the question is shown,
    // the merge count and the start of the following message; an empty string means no message
    // follows.
    QTest::newRow("yes") << yes << model << true << 1 << QString();
    QTest::newRow("no") << int(app::MsgResult::No) << model << true << 0 << QString();
    // The settings file is something the store does not replace (here a folder): nothing merged.
    QTest::newRow("yes, the settings cannot be written")
        << yes << model << true << 0 << QStringLiteral("Não foi possível gravar as configurações");
    // A file with only the header is still asked about, then reported as holding nothing.
    QTest::newRow("yes, nothing to merge")
        << yes << QByteArray("REGEDIT4\r\n") << true << 0 << QStringLiteral("Nenhuma configuração de cheque");
    // A quoted value left open is skipped as one broken line, while the Banco line before it still
    // merges.
    QTest::newRow("yes, a broken line skipped")
        << yes << model + "\"Agencia\"=\"12\r\n"
        << true << 1
        << QStringLiteral(
               "As configurações dos cheques foram restauradas, mas 1 linha deste arquivo não pôde");
    // Section [K] is not a model and both of its lines are broken, so nothing merges and two lines
    // are reported.
    QTest::newRow("yes, nothing merged, lines skipped")
        << yes << QByteArray("REGEDIT4\r\n[K]\r\n\"a\"=\"1\r\n\"b\"=\"2\r\n") << true << 0
        << QStringLiteral(
               "Nenhuma configuração de cheque foi encontrada neste arquivo (2 linhas deste arquivo "
               "não puderam ser lidas");
    // A file half again over Regedit4SizeLimit is refused before any question is shown, leaving
    // only an Ok box.
    QTest::newRow("too large") << yes << model + QByteArray(3 * platform::Regedit4SizeLimit / 2, ' ') << false
                               << 0 << QStringLiteral("Este arquivo é grande demais");
    QTest::newRow("missing") << yes << QByteArray("<none>") << false << 0
                             << QStringLiteral("O arquivo não foi encontrado");
    // A file that does not start with the REGEDIT4 header is refused before asking.
    QTest::newRow("not REGEDIT4") << yes << QByteArray("Windows Registry Editor Version 5.00\r\n") << false
                                  << 0
                                  << QStringLiteral(
                                         "Este arquivo não é um backup das configurações dos cheques");
}

void TestLayoutExport::restoreAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, file);
    QFETCH(bool, asked);
    QFETCH(int, merged);
    QFETCH(QString, told);
    const QString path = m_dir->filePath(QStringLiteral("BackupCheques.reg"));
    if (file != "<none>") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    // The path ends in .reg, so it counts as a layout file argument whether or not it exists.
    QVERIFY(isLayoutFileArgument({path}));
    // A folder where the settings file should be makes the store's write fail.
    if (QByteArray(QTest::currentDataTag()) == "yes, the settings cannot be written")
        QVERIFY(QDir().mkdir(m_store->filePath()));

    tmtest::ScriptedDialogs dialogs;
    // The first answer replies to the question and Ok closes any following box; when no question
    // is shown, the first answer is dropped so Ok meets the only box.
    dialogs.answers = {app::MsgResult(answer), app::MsgResult::Ok};
    if (!asked)
        dialogs.answers.removeFirst();
    QCOMPARE(offerLayoutRestore(path, dialogs, *m_store), merged);
    // One box for the question when it is asked, plus one message box when told is not empty.
    QCOMPARE(dialogs.shown.size(), int(asked) + int(!told.isEmpty()));
    // The first box is the Yes/No question, or the Ok message when no question is asked; both end
    // with the path.
    QCOMPARE(dialogs.shown.first().buttons, asked ? app::MsgButtons::YesNo : app::MsgButtons::Ok);
    QVERIFY(dialogs.shown.first().text.endsWith(path));
    if (!told.isEmpty()) {
        QVERIFY2(dialogs.shown.last().text.startsWith(told), qPrintable(dialogs.shown.last().text));
        QVERIFY(dialogs.shown.last().text.endsWith(path));
    }
    // Banco reads back as RESTORED only when something was merged; otherwise it was never stored.
    QCOMPARE(m_store->get(QStringLiteral("Cheque"), QStringLiteral("Banco")),
             merged ? QStringLiteral("RESTORED") : QString());
}

// An argument is a layout file when it ends in ".reg" or names something on disk; the command
// line's words keep their meaning even beside a file of that name.
void TestLayoutExport::layoutFileArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("file");
    const QString existing = QStringLiteral("cheques.txt");
    QTest::newRow("missing .reg") << QStringList{QStringLiteral("gone.reg")} << true;
    QTest::newRow("missing .REG") << QStringList{QStringLiteral("/x/GONE.REG")} << true;
    // The file is created by the test function before the check.
    QTest::newRow("an existing file of another kind") << QStringList{existing} << true;
    // Two arguments are never a layout file, whatever their endings.
    QTest::newRow("two arguments") << QStringList{QStringLiteral("a.reg"), QStringLiteral("b.reg")} << false;
    QTest::newRow("missing, no .reg") << QStringList{QStringLiteral("gone.txt")} << false;
    // Each command word gets an existing file of that name, yet it must still not count as a
    // layout file.
    for (const char *word : {"systray", "outra", "outratempo", "fechar", "atualiza", "debugar"})
        QTest::addRow("%s, with a file of that name", word)
            << QStringList{QString::fromLatin1(word)} << false;
}

void TestLayoutExport::layoutFileArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, file);
    const QString before = QDir::currentPath();
    // Relative names resolve in the temporary directory; the old directory is restored before
    // comparing, so a failed comparison does not leave it changed.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    for (const char *name :
         {"cheques.txt", "systray", "outra", "outratempo", "fechar", "atualiza", "debugar"}) {
        QFile f(QString::fromLatin1(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const bool seen = isLayoutFileArgument(arguments);
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(seen, file);
}

// The question is a fixed Portuguese box: its buttons are Portuguese too (Alt+S answers Yes), in a
// start where the program's own translation is not loaded yet.
void TestLayoutExport::restoreQuestionButtonsArePortuguese()
{
    const QString path = m_dir->filePath(QStringLiteral("BackupCheques.reg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A header-only file: after No, nothing could have merged anyway.
    f.write("REGEDIT4\r\n");
    f.close();
    QStringList buttons;
    // The hook records the texts of the box's buttons and answers No.
    tmtest::whenShown<QMessageBox>([&buttons](QMessageBox *box) {
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    app::WidgetDialogs dialogs;
    QCOMPARE(offerLayoutRestore(path, dialogs, *m_store), 0);
    // Sorted because the order of the buttons on screen is not fixed.
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    // The program's own translation takes over afterwards, as before.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

TALLYMOOR_TEST(TestLayoutExport)
#include "test_layoutexport.moc"
