#include "documents/layoutexport.h"
#include "documents/layoutrestore.h"
#include "platform/cp1252.h"
#include "platform/regedit4.h"
#include "platform/settings.h"
#include "support/fakes.h"
#include "support/testregistry.h"

#include <QFile>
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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::SettingsStore> m_store;
    const platform::Locale m_pt = platform::Locale::fromName(QStringLiteral("pt_BR"));
};

void TestLayoutExport::init()
{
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
    QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.replace("\r\n", "").contains('\n'));
    QVERIFY(!bytes.contains('\r'));
    const QList<QByteArray> lines = platform::toCp1252(text).split('\n');
    QCOMPARE(lines.size() - 1, 172);
    QCOMPARE(lines[0], QByteArray("REGEDIT4\r"));
    QCOMPARE(lines[1], QByteArray("\r"));
    QCOMPARE(lines[2],
             QByteArray("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque]\r"));
    QCOMPARE(lines[3], QByteArray("\"Height\"=\"4995\"\r"));
    QCOMPARE(lines[4], QByteArray("\"Width\"=\"10020\"\r"));
    QCOMPARE(lines[5], QByteArray("\"Banco\"=\"Modelo 1\"\r"));
    QCOMPARE(lines[17], QByteArray("\"lblM\xEAsL\"=\"480\"\r"));
    QCOMPARE(lines[19], QByteArray("\"chkAno\"=\"0\"\r"));
    QCOMPARE(lines[20], QByteArray("\r"));
    QCOMPARE(lines[21],
             QByteArray("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque1]\r"));
    QCOMPARE(lines[157], QByteArray("\"Banco\"=\"Modelo 9\"\r"));
    QCOMPARE(lines[171], QByteArray("\"chkAno\"=\"0\"\r"));
}

void TestLayoutExport::storedValuesAreCopiedAndEscaped()
{
    const QString name = QStringLiteral("BANCO \\ \"X\"\r\n\"Cidade\"=\"Y\"\tÊ");
    m_store->save(QStringLiteral("Cheque3"), {{QStringLiteral("Banco"), name},
                                              {QStringLiteral("lblValorL"), QStringLiteral("12,5")},
                                              {QStringLiteral("Height"), QStringLiteral("abc")}});
    m_store->save(QStringLiteral("Cheque"), QStringLiteral("Cidade"), QStringLiteral("NOT EXPORTED"));
    const QString text = layoutExportText(*m_store, chequeLayout(), {4995, 10020}, m_pt);
    QCOMPARE(text.count(QStringLiteral("\r\n")), 172);
    QVERIFY(!text.contains(QLatin1String("NOT EXPORTED")));
    QVERIFY(text.contains(QStringLiteral("\"Banco\"=\"BANCO \\\\ \\\"X\\\"\\\"Cidade\\\"=\\\"Y\\\"Ê\"\r\n")));
    QVERIFY(text.contains(QLatin1String("\"lblValorL\"=\"12,5\"")));
    QVERIFY(text.contains(QLatin1String("Cheque3]\r\n\"Height\"=\"abc\"")));

    // Read back, the name is the stored one without its control characters.
    const auto keys = platform::readRegedit4(platform::toCp1252(text));
    QVERIFY(keys);
    QCOMPARE(keys->size(), 9);
    QCOMPARE(keys->at(3).values.size(), 17);
    QCOMPARE(keys->at(3).values.at(2), std::pair(QStringLiteral("Banco"), withoutControlCharacters(name)));
}

void TestLayoutExport::aFailedWriteLeavesTheFileAsItWas()
{
    const QString path = m_dir->filePath(QStringLiteral("missing/BackupCheques.reg"));
    QVERIFY(!writeLayoutExport(path, QStringLiteral("REGEDIT4\r\n")));
    QVERIFY(!QFile::exists(path));
    const QString existing = m_dir->filePath(QStringLiteral("old.reg"));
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
    const QByteArray extra =
        "\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Configura]\r\n"
        "\"ImpDispo\"=\"x\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque2]\r\n"
        "\"Cidade\"=\"ADDED\"\r\n\"lblValorT\"=\"99\"\r\n";
    const auto keys = platform::readRegedit4(exported + extra);
    QVERIFY(keys);

    platform::SettingsStore fresh(m_dir->filePath(QStringLiteral("Fresh.ini")));
    QCOMPARE(mergeLayoutSections(*keys, chequeLayout(), fresh), 10);
    QCOMPARE(fresh.get(QStringLiteral("Cheque5"), QStringLiteral("Banco")), QStringLiteral("A \"B\" \\C"));
    QCOMPARE(fresh.get(QStringLiteral("Cheque8"), QStringLiteral("lblMêsL")), QStringLiteral("480"));
    QCOMPARE(fresh.get(QStringLiteral("Cheque2"), QStringLiteral("lblValorT")), QStringLiteral("99"));
    QVERIFY(!fresh.contains(QStringLiteral("Cheque2"), QStringLiteral("Cidade")));
    QVERIFY(!fresh.contains(QStringLiteral("Configura"), QStringLiteral("ImpDispo")));
}

// A file that repeats a model section many times, each time with other values, is merged as a
// whole: the last values win and the settings file is replaced once, not once a section.
void TestLayoutExport::aRepeatedSectionIsWrittenOnce()
{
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
    QCOMPARE(mergeLayoutSections(*keys, chequeLayout(), *m_store), 40);
    int writes = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0 && QByteArray(event->name) == "Tallym.ini")
                ++writes;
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
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("merged");
    QTest::addColumn<QString>("refusal"); // how the second box starts
    const QByteArray model =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tallym\\Cheque]"
        "\r\n\"Banco\"=\"RESTORED\"\r\n";
    QTest::newRow("yes") << int(app::MsgResult::Yes) << model << 1 << QString();
    QTest::newRow("no") << int(app::MsgResult::No) << model << 0 << QString();
    QTest::newRow("yes, nothing to merge") << int(app::MsgResult::Yes) << QByteArray("REGEDIT4\r\n") << 0
                                           << QStringLiteral("Nenhuma configuração de cheque");
    QTest::newRow("yes, too large") << int(app::MsgResult::Yes)
                                    << model + QByteArray(3 * platform::Regedit4SizeLimit / 2, ' ') << 0
                                    << QStringLiteral("Este arquivo é grande demais");
}

void TestLayoutExport::restoreAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, file);
    QFETCH(int, merged);
    QFETCH(QString, refusal);
    const QString path = m_dir->filePath(QStringLiteral("BackupCheques.reg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    QVERIFY(isLayoutFileArgument({path}));
    QVERIFY(!isLayoutFileArgument({path, path}));
    QVERIFY(!isLayoutFileArgument({QStringLiteral("systray")}));

    tmtest::ScriptedDialogs dialogs;
    dialogs.answers = {app::MsgResult(answer), app::MsgResult::Ok};
    QCOMPARE(offerLayoutRestore(path, dialogs, *m_store), merged);
    QCOMPARE(dialogs.shown.size(), refusal.isEmpty() ? 1 : 2);
    QCOMPARE(dialogs.shown.first().buttons, app::MsgButtons::YesNo);
    QVERIFY(dialogs.shown.first().text.endsWith(path));
    if (!refusal.isEmpty()) {
        QVERIFY2(dialogs.shown.last().text.startsWith(refusal), qPrintable(dialogs.shown.last().text));
        QVERIFY(dialogs.shown.last().text.endsWith(path));
    }
    QCOMPARE(m_store->get(QStringLiteral("Cheque"), QStringLiteral("Banco")),
             merged ? QStringLiteral("RESTORED") : QString());
}

TALLYMOOR_TEST(TestLayoutExport)
#include "test_layoutexport.moc"
