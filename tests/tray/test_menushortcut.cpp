// The application-menu entry: the three files as the desktop's own parser reads them, for program
// paths that a careless quoting would break, and their writing.
#include "app/autostart.h"
#include "support/testregistry.h"
#include "tray/menushortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <gio/gdesktopappinfo.h>
#include <glib.h>

namespace
{
// A string value of the "Desktop Entry" group as GLib reads it; nothing when the file does not parse.
std::optional<QString> keyFileValue(const QByteArray &text, const char *key)
{
    // The key file is freed on every path, and the string GLib returns is released with `g_free`.
    // A missing key or a failed parse leaves `value` empty, because errors are passed as null.
    GKeyFile *file = g_key_file_new();
    std::optional<QString> value;
    if (g_key_file_load_from_data(file, text.constData(), gsize(text.size()), G_KEY_FILE_NONE, nullptr)) {
        if (gchar *v = g_key_file_get_string(file, "Desktop Entry", key, nullptr)) {
            value = QString::fromUtf8(v);
            g_free(v);
        }
    }
    g_key_file_free(file);
    return value;
}

// The element paths and texts of the menu file as GLib's markup parser reads them
// ("Menu/Menu/Name=Tallymoor").
std::optional<QStringList> menuElements(const QByteArray &text)
{
    // `stack` holds the names of the open elements, outermost first; `found` collects one
    // "path=text" entry for each non-blank text run.
    struct State {
        QStringList stack;
        QStringList found;
    } state;
    // Zero-initialised, so callbacks that are not assigned stay null and GLib skips them.
    GMarkupParser parser{};
    parser.start_element = [](GMarkupParseContext *, const gchar *name, const gchar **, const gchar **,
                              gpointer data,
                              GError **) { static_cast<State *>(data)->stack << QString::fromUtf8(name); };
    parser.end_element = [](GMarkupParseContext *, const gchar *, gpointer data, GError **) {
        static_cast<State *>(data)->stack.removeLast();
    };
    // Whitespace between elements trims to empty and is dropped. Text "Tallymoor" inside Menu >
    // Menu > Name is recorded as "Menu/Menu/Name=Tallymoor".
    parser.text = [](GMarkupParseContext *, const gchar *text, gsize length, gpointer data, GError **) {
        auto *s = static_cast<State *>(data);
        const QString t = QString::fromUtf8(text, qsizetype(length)).trimmed();
        if (!t.isEmpty())
            s->found << s->stack.join(QLatin1Char('/')) + QLatin1Char('=') + t;
    };
    // The DOCTYPE line is markup GLib passes over.
    parser.passthrough = nullptr;
    GMarkupParseContext *context = g_markup_parse_context_new(&parser, GMarkupParseFlags(0), &state, nullptr);
    // `end_parse` must also succeed; it is what rejects input that stops with elements still open.
    const bool ok = g_markup_parse_context_parse(context, text.constData(), gssize(text.size()), nullptr) &&
                    g_markup_parse_context_end_parse(context, nullptr);
    g_markup_parse_context_free(context);
    if (!ok)
        return std::nullopt;
    return state.found;
}
} // namespace

class TestMenuShortcut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filesReadBack_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("plain") << "/opt/tallymoor/tallymoor";
        QTest::newRow("blanks and quotes") << "/opt/my \"calc\" 'x'/tallymoor";
        // Shell metacharacters, `%` field codes and backslashes, which Exec quoting and escaping
        // must keep literal.
        QTest::newRow("shell characters") << "/opt/$HOME/`id`;rm -rf/a\\b/%f %%/tallymoor";
        QTest::newRow("line breaks") << "/opt/one\ntwo\r/tab\there/tallymoor";
        QTest::newRow("non-ASCII") << "/opt/Calculadora São João/ñ/tallymoor";
        QTest::newRow("key-file syntax") << "/opt/[Desktop Entry]/Exec=evil/#x/tallymoor";
    }
    void filesReadBack()
    {
        QFETCH(QString, program);
        // "/d" stands for the data folder and "/c" for the config folder; only paths and texts are
        // built here, and nothing is written.
        const QList<tray::MenuFile> files =
            tray::menuShortcutFiles(program, QStringLiteral("/d"), QStringLiteral("/c"));
        QCOMPARE(files.size(), 3);
        QCOMPARE(files[0].path, QStringLiteral("/d/applications/tallymoor.desktop"));
        QCOMPARE(files[1].path, QStringLiteral("/d/desktop-directories/tallymoor.directory"));
        QCOMPARE(files[2].path, QStringLiteral("/c/menus/applications-merged/tallymoor.menu"));

        QCOMPARE(keyFileValue(files[0].text, "Type"), QStringLiteral("Application"));
        QCOMPARE(keyFileValue(files[0].text, "Name"), QStringLiteral("Tallymoor"));
        const std::optional<QString> exec = keyFileValue(files[0].text, "Exec");
        QVERIFY(exec);
        // Whatever quoting and escaping the file uses, the Exec value must split back into exactly
        // one argument equal to the program path.
        QCOMPARE(app::autostart::parseExecValue(*exec), QStringList{program});
        // No hot-key field: the program's own grab gives Ctrl+Shift+C.
        QCOMPARE(keyFileValue(files[0].text, "Path"), program.left(program.lastIndexOf(QLatin1Char('/'))));
        QCOMPARE(keyFileValue(files[1].text, "Type"), QStringLiteral("Directory"));
        QCOMPARE(keyFileValue(files[1].text, "Name"), QStringLiteral("Tallymoor"));
        // The menu file nests a menu named Tallymoor inside Applications, naming the directory
        // file and including the desktop entry by file name.
        QCOMPARE(menuElements(files[2].text),
                 QStringList({"Menu/Name=Applications", "Menu/Menu/Name=Tallymoor",
                              "Menu/Menu/Directory=tallymoor.directory",
                              "Menu/Menu/Include/Filename=tallymoor.desktop"}));
    }

    // The desktop's own reader (GLib) accepts both entries the program writes, the menu's and the
    // autostart one, and starting them runs exactly the program at that path with its arguments.
    void entriesStartExactlyTheProgram_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("autostart");
        // Each folder name is tried both as a menu entry and as an autostart entry.
        const char *const folders[] = {"plain", "a%b", "%f %% %u", "a=b%c", "q\"$x`id`\\ z"};
        for (const char *folder : folders) {
            QTest::addRow("menu: %s", folder) << QString::fromUtf8(folder) << false;
            QTest::addRow("autostart: %s", folder) << QString::fromUtf8(folder) << true;
        }
    }
    void entriesStartExactlyTheProgram()
    {
        QFETCH(QString, folder);
        QFETCH(bool, autostart);
        QTemporaryDir dir;
        const QString program = dir.filePath(folder + QStringLiteral("/tallymoor"));
        QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its own path (`$0`) and then each argument, one per line, to the file
        // named by TALLYMOOR_TEST_RAN.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$TALLYMOOR_TEST_RAN\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString ran = dir.filePath(QStringLiteral("ran"));
        qputenv("TALLYMOOR_TEST_RAN", QFile::encodeName(ran));

        const QByteArray entry =
            autostart ? *app::autostart::entryText(QLatin1Char('"') + program + QStringLiteral("\" systray"))
                      : tray::menuShortcutFiles(program, dir.path(), dir.path()).first().text;
        GError *error = nullptr;
        GKeyFile *file = g_key_file_new();
        QVERIFY(
            g_key_file_load_from_data(file, entry.constData(), gsize(entry.size()), G_KEY_FILE_NONE, &error));
        // The unique_ptr releases the app info on every exit, including the early returns of a
        // failed QVERIFY.
        const std::unique_ptr<GDesktopAppInfo, decltype(&g_object_unref)> info(
            g_desktop_app_info_new_from_keyfile(file), &g_object_unref);
        g_key_file_free(file);
        // A null info means GLib would not build an application from the entry; the entry text is
        // printed with the failure.
        QVERIFY2(info, entry.constData());
        QVERIFY(g_app_info_launch(G_APP_INFO(info.get()), nullptr, nullptr, &error));
        const QByteArray expected =
            QFile::encodeName(program) + (autostart ? QByteArray("\nsystray\n") : QByteArray("\n"));
        // The launch does not wait for the script, so the test waits until the output reaches the
        // expected size before reading it.
        QTRY_COMPARE(QFile(ran).size(), qint64(expected.size()));
        QFile result(ran);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.readAll(), expected);
    }

    void eachUseRewritesAll()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        const QString config = dir.filePath(QStringLiteral("config"));
        // `writeMenuFiles` returns nothing on success and a file path on failure, so `!` asserts
        // success.
        QVERIFY(
            !tray::writeMenuFiles(tray::menuShortcutFiles(QStringLiteral("/opt/a/tallymoor"), data, config)));
        QFile entry(data + QStringLiteral("/applications/tallymoor.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A hand edit of the entry, which the second write for a different program must replace
        // along with the other two files.
        entry.write("changed by hand");
        entry.close();
        const QList<tray::MenuFile> files =
            tray::menuShortcutFiles(QStringLiteral("/opt/b/tallymoor"), data, config);
        QVERIFY(!tray::writeMenuFiles(files));
        for (const tray::MenuFile &file : files) {
            QFile f(file.path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), file.text);
        }
    }

    void failureNamesTheFile()
    {
        QTemporaryDir dir;
        // A file where the menus folder should be.
        QFile blocker(dir.filePath(QStringLiteral("config/menus")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const std::optional<QString> failed = tray::writeMenuFiles(
            tray::menuShortcutFiles(QStringLiteral("/opt/a/tallymoor"), dir.filePath(QStringLiteral("data")),
                                    dir.filePath(QStringLiteral("config"))));
        // The failure names the menu file, the one that could not be written.
        QCOMPARE(failed, dir.filePath(QStringLiteral("config/menus/applications-merged/tallymoor.menu")));
    }
};

TALLYMOOR_TEST(TestMenuShortcut)
#include "test_menushortcut.moc"
