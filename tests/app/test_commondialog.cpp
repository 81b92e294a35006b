/*
 * Tests the common dialog helpers. These cover trimming at NUL, splitting a "description|patterns"
 * filter string into pairs, turning pairs into Qt name filters, and mapping arguments and flags to
 * a FileDialogSetup. It also checks what ShowFileDialog and ShowColorDialog return. Scripted
 * runners stand in for the dialogs in most cases. Qt's own dialogs, driven offscreen through
 * whenShown, check the parts only a real dialog shows: the suffix, staying in front, and the
 * settings files.
 */
#include "app/commondialog.h"
#include "support/modal.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using app::DialogFilter;

// Registers QList<DialogFilter> as a metatype so it can be a column type in the data tables below.
Q_DECLARE_METATYPE(QList<DialogFilter>)

namespace
{
// A file dialog that answers with the given files (or cancels) and remembers how it was set up.
struct ScriptedFileDialog {
    // An empty optional makes the runner act as a cancelled dialog; a list acts as the files
    // chosen.
    std::optional<QStringList> answer;
    app::FileDialogSetup seen;
    app::FileDialogRunner runner()
    {
        // The parent widget is ignored; the setup is kept so a test can check what the dialog
        // would have been given.
        return [this](const app::FileDialogSetup &setup, QWidget *) {
            seen = setup;
            return answer;
        };
    }
};

using tmtest::whenShown;
} // namespace

class TestCommonDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trimAtNul_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no NUL") << "abc"
                                << "abc";
        // Everything from the first NUL on is dropped, so "ab", NUL, "cd" comes back as "ab".
        QTest::newRow("NUL inside") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"))
                                    << "ab";
        QTest::newRow("NUL first") << QString(QChar(0)) << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void trimAtNul()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(app::TrimAtNul(text), expected);
    }

    void splitFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<DialogFilter>>("pairs");
        QTest::newRow("one pair") << "Texto|*.txt" << QList<DialogFilter>{{"Texto", "*.txt"}};
        QTest::newRow("colon separates") << "Texto:*.txt" << QList<DialogFilter>{{"Texto", "*.txt"}};
        // A colon splits items just as a bar does, even inside a description. The items become
        // "Arquivos", " texto" and "*.txt", and the third has no patterns after it, so it is
        // dropped.
        QTest::newRow("colon inside a description")
            << "Arquivos: texto|*.txt" << QList<DialogFilter>{{"Arquivos", " texto"}};
        QTest::newRow("two pairs") << "Registro (*.reg)|*.reg|Todos|*.*"
                                   << QList<DialogFilter>{{"Registro (*.reg)", "*.reg"}, {"Todos", "*.*"}};
        // Splitting stops at the first empty item, so the pair after the double bar is never read.
        QTest::newRow("empty item ends the list") << "A|*.a||B|*.b" << QList<DialogFilter>{{"A", "*.a"}};
        QTest::newRow("trailing separator") << "A|*.a|" << QList<DialogFilter>{{"A", "*.a"}};
        // With an odd number of items, the last description has no patterns and is left out.
        QTest::newRow("lone description dropped") << "A|*.a|B" << QList<DialogFilter>{{"A", "*.a"}};
        QTest::newRow("empty") << "" << QList<DialogFilter>{};
    }
    void splitFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QList<DialogFilter>, pairs);
        QCOMPARE(app::splitDialogFilter(filter), pairs);
    }

    void nameFilter_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("expected");
        QTest::newRow("patterns already shown") << "Registro do Windows (*.reg)"
                                                << "*.reg"
                                                << "Registro do Windows (*.reg)";
        // Semicolons become spaces and a trailing one is dropped, giving "*.CUR *.ANI". That
        // matches the parenthesised list, so the description is kept as it is.
        QTest::newRow("semicolons and trailing one") << "Cursor Files (*.CUR;*.ANI)"
                                                     << "*.CUR;*.ANI;"
                                                     << "Cursor Files (*.CUR *.ANI)";
        QTest::newRow("plain description") << "Todos os arquivos"
                                           << "*.*"
                                           << "Todos os arquivos (*.*)";
        // Only parentheses holding the patterns count as already shown, so "(UTF-8)" stays and
        // "(*.txt)" is appended after it.
        QTest::newRow("other parentheses kept") << "Texto (UTF-8)"
                                                << "*.txt"
                                                << "Texto (UTF-8) (*.txt)";
    }
    void nameFilter()
    {
        QFETCH(QString, description);
        QFETCH(QString, patterns);
        QFETCH(QString, expected);
        QCOMPARE(app::qtNameFilter({description, patterns}), expected);
    }

    // The tape's save command.
    void saveDialogSetup()
    {
        const app::FileDialogSetup s = app::fileDialogSetup(
            QStringLiteral("Tallymoor.txt"), false, false, false, true,
            QStringLiteral("Texto (*.txt)|*.txt|Todos|*.*"), 1, QStringLiteral("/home/u"),
            QStringLiteral(" Salvar"), QStringLiteral("*.txt"), 2050, false);
        QVERIFY(!s.open);
        QVERIFY(!s.multiSelect);
        QVERIFY(s.confirmOverwrite);
        QCOMPARE(s.nameFilters, (QStringList{"Texto (*.txt)", "Todos (*.*)"}));
        QCOMPARE(s.selectedFilter, 0);
        QCOMPARE(s.directory, QStringLiteral("/home/u"));
        QCOMPARE(s.fileName, QStringLiteral("Tallymoor.txt"));
        QCOMPARE(s.title, QStringLiteral(" Salvar"));
        QCOMPARE(s.defaultSuffix, QStringLiteral("txt"));
    }

    // The image list page: no MultiSelect argument, but the flags bring it in.
    void multiSelectFromFlags()
    {
        // No argument asks for multiple selection here, yet the flags 0x80200 turn it on. An
        // extension given without a wildcard is kept as it is.
        const app::FileDialogSetup s = app::fileDialogSetup(
            QString(), true, false, false, false, QStringLiteral("Icon Files (*.ICO)|*.ICO"), 1, QString(),
            QStringLiteral("Choose Icon to add"), QStringLiteral("ICO"), 0x80200, true);
        QVERIFY(s.open);
        QVERIFY(s.multiSelect);
        QVERIFY(s.fileMustExist);
        QCOMPARE(s.defaultSuffix, QStringLiteral("ICO"));
    }

    void flagsAndFilterIndex()
    {
        // Each true argument and each bit of the passed flags adds its own bit to the result,
        // which totals 0x1207 here.
        QCOMPARE(app::fileDialogFlags(true, true, true, true, 0x20 | 0x40 | 0x2),
                 0x1000u | 0x200 | 0x1 | 0x4 | 0x2);
        const QString filter = QStringLiteral("A|*.a|B|*.b");
        const auto index = [&](int filterIndex) {
            return app::fileDialogSetup(QString(), false, false, false, false, filter, filterIndex, QString(),
                                        QString(), QString(), 0, true)
                .selectedFilter;
        };
        // The filter index counts from 1, so 2 selects index 1. Both 0 and 9, which has no filter,
        // fall back to the first filter.
        QCOMPARE(index(2), 1);
        QCOMPARE(index(0), 0);
        QCOMPARE(index(9), 0);
    }

    void fileDialogResults_data()
    {
        QTest::addColumn<std::optional<QStringList>>("answer");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("fileTitle");
        const QChar nul(0);
        // A cancel returns false and empties both the name and the title, whatever they held
        // before.
        QTest::newRow("cancelled") << std::optional<QStringList>() << 0u << false << ""
                                   << "";
        // With a single file, the title is the last path component, "calc.txt".
        QTest::newRow("one file") << std::optional<QStringList>(QStringList{"/d/calc.txt"}) << 0u << true
                                  << "/d/calc.txt"
                                  << "calc.txt";
        // With flag 0x200 the title stays empty even when only one file was chosen.
        QTest::newRow("multi, one file")
            << std::optional<QStringList>(QStringList{"/d/a.ico"}) << 0x200u << true << "/d/a.ico"
            << "";
        // With several files, the name becomes the directory followed by each file name, all
        // separated by NULs: "/d", NUL, "a.ico", NUL, "b.cur".
        QTest::newRow("multi, several files")
            << std::optional<QStringList>(QStringList{"/d/a.ico", "/d/b.cur"}) << 0x200u << true
            << QString(QStringLiteral("/d") + nul + QStringLiteral("a.ico") + nul + QStringLiteral("b.cur"))
            << "";
    }
    void fileDialogResults()
    {
        QFETCH(std::optional<QStringList>, answer);
        QFETCH(quint32, flags);
        QFETCH(bool, result);
        QFETCH(QString, fileName);
        QFETCH(QString, fileTitle);
        // The runner passed as the last argument of ShowFileDialog takes the place of a real
        // dialog.
        ScriptedFileDialog dialog{answer, {}};
        QString name = QStringLiteral("Tallymoor.txt");
        QString title = QStringLiteral("old");
        QCOMPARE(app::ShowFileDialog(name, title, false, false, false, true, QStringLiteral("T|*.txt"), 1,
                                     QString(), QString(), QString(), nullptr, flags, false, dialog.runner()),
                 result);
        QCOMPARE(name, fileName);
        QCOMPARE(title, fileTitle);
    }

    // Qt's own dialog, offscreen: the setup reaches it and a typed name gets the default suffix.
    void qtFileDialogSaves()
    {
        QTemporaryDir dir;
        // The callback runs once the QFileDialog is on screen. It checks the setup that reached
        // the dialog before typing a name and accepting.
        whenShown<QFileDialog>([&](QFileDialog *d) {
            QCOMPARE(d->directory().absolutePath(), QDir(dir.path()).absolutePath());
            QCOMPARE(d->selectedNameFilter(), QStringLiteral("Todos (*.*)"));
            QCOMPARE(d->windowTitle(), QStringLiteral(" Salvar"));
            d->selectFile(QStringLiteral("novo"));
            // QDialog::accept is called through a cast to the base class, because QFileDialog's
            // own accept is not public.
            static_cast<QDialog *>(d)->accept(); // QFileDialog hides its override
        });
        QString name = QStringLiteral("Tallymoor.txt");
        QString title;
        QVERIFY(app::ShowFileDialog(
            name, title, false, false, false, true, QStringLiteral("Texto (*.txt)|*.txt|Todos|*.*"), 2,
            dir.path(), QStringLiteral(" Salvar"), QStringLiteral("*.txt"), nullptr, 2050, false));
        // The typed name has no extension, so the default "txt" is added: "novo" becomes
        // "novo.txt" inside the temporary folder.
        QCOMPARE(name, dir.filePath(QStringLiteral("novo.txt")));
        QCOMPARE(title, QStringLiteral("novo.txt"));

        // Rejecting the real dialog gives the same result as the scripted cancel: false, with both
        // strings emptied.
        whenShown<QFileDialog>([](QFileDialog *d) { d->reject(); });
        QVERIFY(!app::ShowFileDialog(name, title, false, false, false, true, QString(), 1, dir.path(),
                                     QString(), QString(), nullptr, 2050, false));
        QCOMPARE(name, QString());
        QCOMPARE(title, QString());
    }

    // The file and colour dialogs open in front of a stay-on-top window that shows them.
    void dialogsOpenInFrontOfAStayOnTopWindow()
    {
        // The stay-on-top window must be active before the dialogs open, so that each dialog has
        // to come up in front of it.
        QWidget window;
        window.setWindowFlag(Qt::WindowStaysOnTopHint);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList inFront;
        const auto look = [&inFront](QDialog *d) {
            // QTRY_COMPARE polls until the dialog becomes active. The dialog's class name is
            // recorded only if the dialog carries the stay-on-top hint itself.
            QTRY_COMPARE(QApplication::activeWindow(), d);
            if (d->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                inFront << d->metaObject()->className();
            d->reject();
        };
        whenShown<QFileDialog>(look);
        QString name, title;
        app::ShowFileDialog(name, title, false, false, false, true, QString(), 1, QDir::tempPath(), QString(),
                            QString(), nullptr, 0, true);
        whenShown<QColorDialog>(look);
        qint32 color = 0;
        app::CustomColorTable table;
        app::ShowColorDialog(color, true, false, false, &window, 0, table);
        // Both dialogs must be recorded, in the order they were opened.
        QCOMPARE(inFront, QStringList({"QFileDialog", "QColorDialog"}));
    }

    void colorFlags()
    {
        // With no extra flags passed, the first three arguments alone give 0x101.
        QCOMPARE(app::colorDialogFlags(true, false, false, 0), 0x101u);
        QCOMPARE(app::colorDialogFlags(false, true, true, 0x10 | 0x20 | 0x8), 0x1u | 0x80 | 0x2 | 0x4 | 0x8);
    }

    // The first dialog of a run shows the system colours; the next shows them as the last one left them.
    void customColorsKeptForTheRun()
    {
        // The table outlives both calls, so custom colours changed by one dialog are seen by the
        // next one in the same run.
        app::CustomColorTable table;
        std::array<qint32, 16> seen{};
        qint32 startSeen = 0;
        const app::ColorDialogRunner runner = [&](app::ColorDialogSetup &setup, QWidget *) {
            seen = setup.customColors;
            startSeen = setup.color;
            // The runner changes slot 3, which lets the second call show whether the change was
            // kept.
            setup.customColors[3] = 0x0000FF;
            return std::optional<qint32>(0xFF0000);
        };
        qint32 color = 0x123456;
        QVERIFY(app::ShowColorDialog(color, true, true, false, nullptr, 0, table, runner));
        QCOMPARE(color, 0xFF0000);
        QCOMPARE(startSeen, 0x123456);
        // On the first call, every one of the 16 slots holds the matching systemColor value.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(seen[i], app::systemColor(i));

        QVERIFY(app::ShowColorDialog(color, true, true, false, nullptr, 0, table, runner));
        QCOMPARE(seen[3], 0x0000FF);

        const app::ColorDialogRunner cancel = [](app::ColorDialogSetup &, QWidget *) {
            return std::optional<qint32>();
        };
        QVERIFY(!app::ShowColorDialog(color, true, true, false, nullptr, 0, table, cancel));
        // A cancel returns false and sets the colour to -1.
        QCOMPARE(color, -1);
    }

    // Qt's own dialog, offscreen: the choice and a new custom colour come back, and Qt leaves
    // nothing in the user's configuration.
    void qtColorDialogKeepsColorsOutOfQtSettings()
    {
        // The folder comes from XDG_CONFIG_HOME. QtProject.conf is removed first, so its absence
        // at the end shows the dialog did not create it.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QFile::remove(config + QStringLiteral("/QtProject.conf"));
        app::CustomColorTable table;
        whenShown<QColorDialog>([](QColorDialog *d) {
            // Setting a custom colour directly does what the dialog's "Add to Custom Colors"
            // button would do. The table stores the red value in the lowest byte, so QColor(1, 2,
            // 3) comes back as 0x030201.
            QColorDialog::setCustomColor(5, QColor(1, 2, 3)); // as "Add to Custom Colors" does
            d->setCurrentColor(QColor(0x10, 0x20, 0x30));
            d->accept();
        });
        qint32 color = 0x0000FF;
        QVERIFY(app::ShowColorDialog(color, true, true, false, nullptr, 0, table));
        // The colour set in the dialog, QColor(0x10, 0x20, 0x30), comes back as 0x302010, with the
        // same byte order as the table.
        QCOMPARE(color, 0x302010);
        QCOMPARE(table.colors[5], 0x030201);

        whenShown<QColorDialog>([](QColorDialog *d) { d->reject(); });
        QVERIFY(!app::ShowColorDialog(color, true, true, false, nullptr, 0, table));
        QCOMPARE(color, -1);
        // Cancelling leaves the custom colours that the previous accept stored in the table.
        QCOMPARE(table.colors[5], 0x030201);

        QVERIFY(!QFile::exists(config + QStringLiteral("/QtProject.conf")));
        // Qt's settings paths are back where they were.
        QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(),
                 config + QStringLiteral("/QtProject.conf"));
    }
};

TALLYMOOR_TEST(TestCommonDialog)
#include "test_commondialog.moc"
