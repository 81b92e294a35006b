/*
 * Tests the registry emulation: WriteRegistryValue, ReadRegistryString and DeleteRegistryValue
 * over a recording fake and over app::XdgRegistry. XdgRegistry keeps values in an ini file under
 * the configuration home and turns one Run value into an autostart desktop entry. Each test gets a
 * fresh temporary folder as its home through init() and cleanup(). The tests cover which writes
 * are refused and how numbers are parsed, and reading back through a second store object. They
 * also cover refusing anything but plain files, keeping an unparsable file before it is replaced,
 * and quoting the program path in the entry's Exec line.
 */
#include "app/autostart.h"
#include "app/registry.h"
#include "support/fakes.h"
#include "support/specialfiles.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using app::RegistryRoot;
using app::RegistryValue;

namespace
{
// The Tallym value under this key at root 7 becomes the autostart entry rather than an ini value.
const QString runKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString policyKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");

// Build the values the tests expect stored: text leaves the number 0, and a number leaves the text
// empty.
RegistryValue text(const QString &t)
{
    return RegistryValue{RegistryValue::Type::Text, t, 0};
}
RegistryValue number(qint32 n)
{
    return RegistryValue{RegistryValue::Type::Number, QString(), n};
}
} // namespace

// Lets QFETCH carry the RegistryValue column of writeRules.
Q_DECLARE_METATYPE(RegistryValue)

class TestRegistry : public QObject
{
    Q_OBJECT

private:
    // Owned per test: init() makes a new temporary folder and cleanup() deletes it along with its
    // files.
    QTemporaryDir *m_home = nullptr;

private Q_SLOTS:
    void init() { m_home = new QTemporaryDir; }
    void cleanup()
    {
        delete m_home;
        m_home = nullptr;
    }

    void writeRules_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rootCode");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("written");
        QTest::addColumn<RegistryValue>("stored");

        QTest::newRow("text") << "10" << 7 << 1 << true << text(QStringLiteral("10"));
        QTest::newRow("empty text") << "" << 7 << 1 << true << text(QString());
        // A quoted path starting with an upper-case A: drive is refused, as text and as number;
        // the lower-case form is written.
        QTest::newRow("floppy path refused")
            << "\"A:\\calc.exe\" systray" << 7 << 1 << false << RegistryValue();
        QTest::newRow("lower-case a: written") << "\"a:\\calc.exe\" systray" << 7 << 1 << true
                                               << text(QStringLiteral("\"a:\\calc.exe\" systray"));
        QTest::newRow("number") << "1" << 7 << 4 << true << number(1);
        // Type 0 reads "-7" as a number. Values are parsed in the pt_BR locale, so "2,5" is two
        // and a half and rounds to the even 2, while "1,6" rounds to 2.
        QTest::newRow("number without type") << "-7" << 7 << 0 << true << number(-7);
        QTest::newRow("number rounds half to even") << "2,5" << 7 << 4 << true << number(2);
        QTest::newRow("number rounds up") << "1,6" << 7 << 4 << true << number(2);
        QTest::newRow("largest number") << "2147483647" << 7 << 4 << true << number(2147483647);
        // 2147483647 is the largest qint32; one more is refused, not wrapped.
        QTest::newRow("number too large") << "2147483648" << 7 << 4 << false << RegistryValue();
        QTest::newRow("not a number") << "abc" << 7 << 4 << false << RegistryValue();
        QTest::newRow("floppy number refused") << "A:\\1" << 7 << 4 << false << RegistryValue();
        // Root codes 1 and 9 are refused; 8 is written and recorded as the root with that number.
        QTest::newRow("root 9") << "1" << 9 << 1 << false << RegistryValue();
        QTest::newRow("root 1") << "1" << 1 << 1 << false << RegistryValue();
        QTest::newRow("root 8") << "1" << 8 << 1 << true << text(QStringLiteral("1"));
    }
    void writeRules()
    {
        QFETCH(QString, value);
        QFETCH(int, rootCode);
        QFETCH(int, type);
        QFETCH(bool, written);
        QFETCH(RegistryValue, stored);

        tmtest::RecordingRegistry reg;
        app::WriteRegistryValue(reg, policyKey, QStringLiteral("NoDispCPL"), value, rootCode, type,
                                platform::Locale::fromName(QStringLiteral("pt_BR")));
        // A refused write records no change at all.
        QCOMPARE(reg.changes.size(), written ? 1 : 0);
        if (written) {
            QCOMPARE(reg.changes[0].root, static_cast<RegistryRoot>(rootCode));
            QCOMPARE(reg.changes[0].value, stored);
        }
    }

    void readAndDeleteThroughTheFake()
    {
        tmtest::RecordingRegistry reg;
        QCOMPARE(app::ReadRegistryString(reg, runKey, QStringLiteral("Tallym"), 7), QString());
        app::WriteRegistryValue(reg, runKey, QStringLiteral("Tallym"), QStringLiteral("\"/x\" systray"), 7, 1,
                                platform::Locale::fromName(QStringLiteral("en_US")));
        QCOMPARE(app::ReadRegistryString(reg, runKey, QStringLiteral("Tallym"), 7),
                 QStringLiteral("\"/x\" systray"));
        // Root 8 is a separate store, so the value written under 7 is not seen there.
        QCOMPARE(app::ReadRegistryString(reg, runKey, QStringLiteral("Tallym"), 8), QString());
        app::DeleteRegistryValue(reg, runKey, QStringLiteral("Tallym"), 7);
        QCOMPARE(app::ReadRegistryString(reg, runKey, QStringLiteral("Tallym"), 7), QString());
        // Deletion reaches the fake as a Remove change, the last one recorded.
        QCOMPARE(reg.changes.last().kind, tmtest::RecordingRegistry::Change::Kind::Remove);
    }

    void defaultStoreLivesInConfigHome()
    {
        // The default store places the ini file and the autostart entry under XDG_CONFIG_HOME as
        // read here.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        app::XdgRegistry reg;
        QCOMPARE(reg.iniPath(), config + QStringLiteral("/tallymoor/registry.ini"));
        QCOMPARE(reg.autostartPath(), config + QStringLiteral("/autostart/tallymoor.desktop"));
    }

    void iniValuesRoundTrip()
    {
        // Values written by one store object are read by a second one on the same folder, so they
        // reach the file.
        app::XdgRegistry reg(m_home->path());
        const platform::Locale loc = platform::Locale::fromName(QStringLiteral("en_US"));
        const QString desktop = QStringLiteral("Control Panel\\Desktop");
        app::WriteRegistryValue(reg, desktop, QStringLiteral("MenuShowDelay"), QStringLiteral("10"), 7, 1,
                                loc);
        app::WriteRegistryValue(reg, policyKey, QStringLiteral("NoDispCPL"), QStringLiteral("1"), 7, 4, loc);
        // A value name with a slash and a backslash, and text with a comma, must come back
        // unchanged through the ini format.
        app::WriteRegistryValue(reg, policyKey, QStringLiteral("odd/na\\me"), QStringLiteral("a,b"), 7, 1,
                                loc);
        app::WriteRegistryValue(reg, policyKey, QStringLiteral("Empty"), QString(), 7, 1, loc);

        app::XdgRegistry again(m_home->path());
        QCOMPARE(app::ReadRegistryString(again, desktop, QStringLiteral("MenuShowDelay"), 7),
                 QStringLiteral("10"));
        QCOMPARE(again.read(RegistryRoot::CurrentUser, policyKey, QStringLiteral("NoDispCPL")),
                 std::optional<RegistryValue>(number(1)));
        // ReadRegistryString gives empty for a stored number, here matched by a name in another
        // letter case.
        QCOMPARE(app::ReadRegistryString(again, policyKey, QStringLiteral("NODISPCPL"), 7),
                 QString()); // a number
        // A key path in capitals still finds the value.
        QCOMPARE(app::ReadRegistryString(again, policyKey.toUpper(), QStringLiteral("ODD/NA\\ME"), 7),
                 QStringLiteral("a,b"));
        QCOMPARE(again.read(RegistryRoot::CurrentUser, policyKey, QStringLiteral("Empty")),
                 std::optional<RegistryValue>(text(QString())));
        // Values kept under CurrentUser are not seen under LocalMachine.
        QVERIFY(!again.read(RegistryRoot::LocalMachine, policyKey, QStringLiteral("NoDispCPL")));

        app::DeleteRegistryValue(again, policyKey, QStringLiteral("NoDispCPL"), 7);
        // Deleting a value that does not exist leaves the others, as the reads below show.
        app::DeleteRegistryValue(again, policyKey, QStringLiteral("NoSuchValue"), 7);
        QVERIFY(!app::XdgRegistry(m_home->path())
                     .read(RegistryRoot::CurrentUser, policyKey, QStringLiteral("NoDispCPL")));
        QCOMPARE(app::ReadRegistryString(again, desktop, QStringLiteral("MenuShowDelay"), 7),
                 QStringLiteral("10"));
        // None of these keys is the Run key, so no autostart entry appears.
        QVERIFY(!QFile::exists(again.autostartPath()));
    }

    // Only plain files are the store: anything else named registry.ini, or named as the autostart
    // entry, reads as nothing at once, and registry.ini is never replaced.
    void onlyPlainFilesAreRead_data() { tmtest::addSpecialFileRows(); }
    void onlyPlainFilesAreRead()
    {
        // Each special-file kind from the helper is placed at both store paths before the store is
        // used.
        QFETCH(tmtest::SpecialFile, kind);
        app::XdgRegistry reg(m_home->path());
        for (const QString &path : {reg.iniPath(), reg.autostartPath()}) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(tmtest::makeSpecialFile(kind, path));
        }
        const QString desktop = QStringLiteral("Control Panel\\Desktop");
        const QString name = QStringLiteral("MenuShowDelay");
        struct Seen {
            std::optional<RegistryValue> value, autostart;
            bool written, removed;
        };
        bool waited = false;
        // The reads and writes run inside tmtest::withoutWaiting, whose flag, per the check below,
        // tells whether the store waited on a FIFO.
        const Seen seen = tmtest::withoutWaiting(
            QStringList{reg.iniPath(), reg.autostartPath()},
            [&] {
                Seen s{reg.read(RegistryRoot::CurrentUser, desktop, name),
                       reg.read(RegistryRoot::CurrentUser, runKey, QStringLiteral("Tallym")), false, false};
                // A write through a link goes where it points.
                if (kind != tmtest::SpecialFile::DanglingLink && tmtest::writableKind(kind)) {
                    // Writes are tried only on kinds the helper marks writable, and not on a
                    // dangling link; each write and removal must report failure.
                    s.written =
                        reg.write(RegistryRoot::CurrentUser, desktop, name, text(QStringLiteral("1")));
                    s.removed = reg.remove(RegistryRoot::CurrentUser, desktop, name);
                }
                return s;
            },
            waited);
        QVERIFY2(!waited, "the store waited on the FIFO");
        QVERIFY(!seen.value);
        QVERIFY(!seen.autostart);
        QVERIFY(!seen.written);
        QVERIFY(!seen.removed);
        // The ini path still holds the special file, with no regular file put in its place.
        QVERIFY(!QFileInfo(reg.iniPath()).isFile());
    }

    // A registry file that cannot be parsed is kept beside it before a write replaces it, once.
    void anUnparsedFileIsKeptBeforeAWrite()
    {
        app::XdgRegistry reg(m_home->path());
        // An unclosed section header makes the file unparsable.
        const QByteArray broken = "[HKEY_CURRENT_USER\nnot a value\n";
        QVERIFY(QDir().mkpath(QFileInfo(reg.iniPath()).absolutePath()));
        QFile file(reg.iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(broken);
        file.close();
        const platform::Locale loc = platform::Locale::fromName(QStringLiteral("en_US"));
        // Three changes replace the file three times, yet only one copy of the broken content is
        // kept beside it, under a name starting registry.ini.
        app::WriteRegistryValue(reg, policyKey, QStringLiteral("A"), QStringLiteral("1"), 7, 1, loc);
        app::DeleteRegistryValue(reg, policyKey, QStringLiteral("A"), 7);
        app::WriteRegistryValue(reg, policyKey, QStringLiteral("B"), QStringLiteral("2"), 7, 1, loc);
        const QDir folder = QFileInfo(reg.iniPath()).dir();
        const QStringList copies = folder.entryList({QStringLiteral("registry.ini.*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QFile copy(folder.filePath(copies.first()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The copy holds the original bytes exactly, and the live file holds the later value B.
        QCOMPARE(copy.readAll(), broken);
        QCOMPARE(app::ReadRegistryString(reg, policyKey, QStringLiteral("B"), 7), QStringLiteral("2"));
    }

    // The autostart value becomes the desktop entry; reading it gives back the text written, and
    // whatever the path holds, the entry starts exactly that program with exactly "systray".
    void autostartEntry_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec"); // the Exec line as it stands in the file
        QTest::newRow("plain") << "/usr/bin/tallymoor"
                               << "Exec=\"/usr/bin/tallymoor\" \"systray\"";
        QTest::newRow("blanks") << "/opt/my apps/tallymoor"
                                << "Exec=\"/opt/my apps/tallymoor\" \"systray\"";
        // Inside the quotes each Exec special character gets a backslash, and the desktop-file
        // string escape then doubles that backslash. So a dollar sign stands in the file after two
        // backslashes, four in the C++ literal, and a backslash becomes four in the file, eight in
        // the literal.
        QTest::newRow("dollar") << "/home/$USER/tallymoor"
                                << "Exec=\"/home/\\\\$USER/tallymoor\" \"systray\"";
        QTest::newRow("backquote") << "/tmp/`id`/t"
                                   << "Exec=\"/tmp/\\\\`id\\\\`/t\" \"systray\"";
        QTest::newRow("backslash") << "/tmp/a\\b"
                                   << "Exec=\"/tmp/a\\\\\\\\b\" \"systray\"";
        QTest::newRow("quote") << "/tmp/a\" ; rm -rf ~ ; \"/t"
                               << "Exec=\"/tmp/a\\\\\" ; rm -rf ~ ; \\\\\"/t\" \"systray\"";
        // Per cent signs are doubled as field-code escapes, and with one present the row expects
        // the command to start with /usr/bin/nice -n 0 --.
        QTest::newRow("field code") << "/tmp/%f%%/t"
                                    << "Exec=/usr/bin/nice -n 0 -- \"/tmp/%%f%%%%/t\" \"systray\"";
        // A line break in the path is written as backslash and n, keeping the Exec line on one
        // line.
        QTest::newRow("line break") << "/tmp/a\nb"
                                    << "Exec=\"/tmp/a\\nb\" \"systray\"";
        // A leading blank is kept inside the quotes.
        QTest::newRow("leading blank") << " /tmp/t"
                                       << "Exec=\" /tmp/t\" \"systray\"";
    }
    void autostartEntry()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        app::XdgRegistry reg(m_home->path());
        // The command text as the Run value holds it: the quoted program, then systray.
        const QString command = QLatin1Char('"') + program + QStringLiteral("\" systray");
        app::WriteRegistryValue(reg, runKey, QStringLiteral("Tallym"), command, 7, 1,
                                platform::Locale::fromName(QStringLiteral("en_US")));

        QFile file(reg.autostartPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray entry = file.readAll();
        const QStringList lines = QString::fromUtf8(entry).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        QVERIFY2(lines.contains(exec), qPrintable(QString::fromUtf8(entry)));
        // The Run value is kept only as the desktop entry, not in the ini file as well.
        QVERIFY(!QFile::exists(reg.iniPath()));

        QCOMPARE(app::ReadRegistryString(reg, runKey, QStringLiteral("Tallym"), 7), command);
        // Key path and name in another letter case name the same value.
        QCOMPARE(app::ReadRegistryString(
                     reg, QStringLiteral("\\SOFTWARE\\microsoft\\windows\\currentversion\\run\\"),
                     QStringLiteral("TALLYM"), 7),
                 command);

        // mid(5) drops the leading "Exec=" before the string escape is undone; parsing must then
        // give back the program as one word followed by systray.
        const QString execValue = app::autostart::unescapeStringValue(exec.mid(5));
        QCOMPARE(app::autostart::parseExecValue(execValue), std::optional<QStringList>({program, "systray"}));

        // Deleting the value removes the entry file.
        app::DeleteRegistryValue(reg, runKey, QStringLiteral("Tallym"), 7);
        QVERIFY(!QFile::exists(reg.autostartPath()));
        QCOMPARE(app::ReadRegistryString(reg, runKey, QStringLiteral("Tallym"), 7), QString());
    }

    void autostartRefusals()
    {
        app::XdgRegistry reg(m_home->path());
        const platform::Locale loc = platform::Locale::fromName(QStringLiteral("en_US"));
        // A command whose program starts with an upper-case A: drive is refused, so no entry is
        // created.
        app::WriteRegistryValue(reg, runKey, QStringLiteral("Tallym"),
                                QStringLiteral("\"A:\\T.exe\" systray"), 7, 1, loc);
        QVERIFY(!QFile::exists(reg.autostartPath()));
        // Another user's Run key, or another value name, is not the autostart entry.
        app::WriteRegistryValue(reg, runKey, QStringLiteral("Other"), QStringLiteral("\"/x\""), 7, 1, loc);
        app::WriteRegistryValue(reg, runKey, QStringLiteral("Tallym"), QStringLiteral("\"/x\""), 6, 1, loc);
        QVERIFY(!QFile::exists(reg.autostartPath()));
        // An empty command leaves nothing that would start the old one.
        app::WriteRegistryValue(reg, runKey, QStringLiteral("Tallym"), QStringLiteral("\"/x\" systray"), 7, 1,
                                loc);
        QVERIFY(QFile::exists(reg.autostartPath()));
        app::WriteRegistryValue(reg, runKey, QStringLiteral("Tallym"), QString(), 7, 1, loc);
        QVERIFY(!QFile::exists(reg.autostartPath()));
        // A damaged entry reads as no value.
        QDir().mkpath(QFileInfo(reg.autostartPath()).absolutePath());
        QFile broken(reg.autostartPath());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // An unclosed quote in Exec is enough to make the entry unreadable.
        broken.write("[Desktop Entry]\nExec=\"/unclosed\n");
        broken.close();
        QCOMPARE(app::ReadRegistryString(reg, runKey, QStringLiteral("Tallym"), 7), QString());
    }

    void commandTextForms_data()
    {
        QTest::addColumn<QString>("commandText");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("rejoined");
        QTest::newRow("quoted") << "\"/a b/t\" systray" << QStringList{"/a b/t", "systray"}
                                << "\"/a b/t\" systray";
        // An unquoted program path is split at the blank and quoted again on join.
        QTest::newRow("unquoted") << "/usr/bin/t systray" << QStringList{"/usr/bin/t", "systray"}
                                  << "\"/usr/bin/t\" systray";
        QTest::newRow("no arguments") << "\"/t\"" << QStringList{"/t"} << "\"/t\"";
        // An unclosed quote takes the rest of the text as one word, and join closes it.
        QTest::newRow("unclosed quote") << "\"/t systray" << QStringList{"/t systray"} << "\"/t systray\"";
    }
    void commandTextForms()
    {
        QFETCH(QString, commandText);
        QFETCH(QStringList, words);
        QFETCH(QString, rejoined);
        QCOMPARE(app::autostart::splitCommandText(commandText), std::optional<QStringList>(words));
        QCOMPARE(app::autostart::joinCommandText(words), rejoined);
        // execValue and parseExecValue give back the same words for every row.
        QCOMPARE(app::autostart::parseExecValue(app::autostart::execValue(words)),
                 std::optional<QStringList>(words));
    }
};

TALLYMOOR_TEST(TestRegistry)
#include "test_registry.moc"
