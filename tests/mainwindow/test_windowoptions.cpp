// The calculator options on the real window: each option through its menu item, the window's
// unload and a new load (the mark and the stored text), the tall Enter key and its one-time hint,
// the number formats, time mode, the tray option with the autostart entry, the clipboard monitor
// and always on top.
#include "controls/button/xpbutton.h"
#include "mainwindow/layout.h"
#include "mainwindow/menutree.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using mwtest::WindowRig;

namespace
{

// The autostart entry is looked up under this per-user run key, as the value named Tallym, through
// the rig's registry.
const QString RunKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run"_s;

// Reads one key of the Configura section and gives "(none)" when it is absent, so a missing key
// differs from any stored text.
QString stored(const WindowRig &rig, const QString &key)
{
    return rig.settings.get(u"Configura"_s, key, u"(none)"_s);
}

// Finds a keypad button by object name; the result is null when no XPButton has that name.
controls::XPButton *button(const mainwindow::frmCalcula &w, const char *name)
{
    return w.findChild<controls::XPButton *>(QLatin1String(name));
}

// has_value() only says the entry exists; its contents are not checked.
bool hasAutostart(const WindowRig &rig)
{
    return rig.registry.read(app::RegistryRoot::CurrentUser, RunKey, u"Tallym"_s).has_value();
}

} // namespace

// Drives each option through menu actions and keys on the real window. It checks the marks on the
// items, the controls, and what the rig's settings, registry and tray record.
class TestWindowOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row holds the action to trigger, its key under Configura, the text stored, the item that
    // must carry the mark after a reload, and whether it does. Rows ending in false turn off an
    // option that starts on.
    void optionsComeBackAfterUnloadAndLoad_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("checkedAfterReload"); // the item that carries the mark again
        QTest::addColumn<bool>("checked");

        QTest::newRow("numeral format")
            << u"mnuNumeral2"_s << u"Formato"_s << u"2"_s << u"mnuNumeral2"_s << true;
        QTest::newRow("fixed format")
            << u"mnuNumeral1"_s << u"Formato"_s << u"1"_s << u"mnuNumeral1"_s << true;
        QTest::newRow("green scheme") << u"mnuCor3"_s << u"Cor"_s << u"3"_s << u"mnuCor3"_s << true;
        QTest::newRow("enter adds") << u"mnuEnter"_s << u"CalcEnter"_s << u"True"_s << u"mnuEnter"_s << true;
        QTest::newRow("stay in tray off")
            << u"mnuFicar"_s << u"FicarSystray"_s << u"False"_s << u"mnuFicar"_s << false;
        QTest::newRow("numlock off") << u"mnuNumLock"_s << u"NumLock"_s << u"False"_s << u"mnuNumLock"_s
                                     << false;
        QTest::newRow("monitor off") << u"mnuMonit"_s << u"Monitor"_s << u"False"_s << u"mnuMonit"_s << false;
        QTest::newRow("on top off") << u"mnuVisivel"_s << u"Visivel"_s << u"False"_s << u"mnuVisivel"_s
                                    << false;
        QTest::newRow("plain menus") << u"mnuXP"_s << u"MenuXP"_s << u"False"_s << u"mnuXP"_s << false;
        QTest::newRow("no backup") << u"mnuBackup"_s << u"Backup"_s << u"False"_s << u"mnuBackup"_s << false;
        QTest::newRow("beep") << u"mnuBeep"_s << u"Sons"_s << u"2"_s << u"mnuBeep"_s << true;
        QTest::newRow("silent") << u"mnuSemSom"_s << u"Sons"_s << u"1"_s << u"mnuSemSom"_s << true;
    }

    void optionsComeBackAfterUnloadAndLoad()
    {
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, checkedAfterReload);
        QFETCH(bool, checked);

        WindowRig rig;
        // The option is chosen, the window unloaded and loaded again. The stored text is checked
        // before and after the load, so loading neither loses nor rewrites it.
        rig.open().menus().action(command)->trigger();
        rig.close();
        QCOMPARE(stored(rig, key), text);
        rig.open();
        QCOMPARE(rig.w()->menus().action(checkedAfterReload)->isChecked(), checked);
        QCOMPARE(stored(rig, key), text);
    }

    // An option chosen in the menus is in the settings file at once: a run that is killed keeps it.
    void optionsAreOnDiskAtOnce_data()
    {
        // Reuses every row of the reload test and adds language, hidden keypad and large font.
        optionsComeBackAfterUnloadAndLoad_data();
        // A language is stored as a number under Idiomas2: 3 for Spanish and 1 for Portuguese in
        // these rows.
        QTest::newRow("Spanish") << u"mnuSpanish"_s << u"Idiomas2"_s << u"3"_s << u"mnuSpanish"_s << true;
        QTest::newRow("Portuguese") << u"mnuPortuguese"_s << u"Idiomas2"_s << u"1"_s << u"mnuPortuguese"_s
                                    << true;
        QTest::newRow("keypad hidden")
            << u"mnuOcultar"_s << u"Oculte"_s << u"True"_s << u"mnuOcultar"_s << true;
        QTest::newRow("large font") << u"mnuGrande"_s << u"Letrona"_s << u"True"_s << u"mnuGrande"_s << true;
    }
    void optionsAreOnDiskAtOnce()
    {
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, text);
        WindowRig rig;
        rig.open().menus().action(command)->trigger();
        // Read as the next start reads it, with the window still loaded.
        QFile file(rig.settings.filePath());
        QVERIFY2(file.open(QIODevice::ReadOnly), "no settings file");
        const QString lines = QString::fromUtf8(file.readAll());
        // The key=value text is searched with a newline on each side, so it must be a whole line
        // and not the end of a longer key. It can never match the file's first line. On failure
        // the whole file is printed.
        QVERIFY2(lines.contains(u"\n"_s + key + u'=' + text + u'\n'), qPrintable(lines));
    }

    // A plain load writes no format; the third item of the display's popup menu then stores 2.
    void formatIsSavedOnlyFromTheMenu()
    {
        WindowRig rig;
        rig.open();
        QCOMPARE(stored(rig, u"Formato"_s), u"(none)"_s);
        rig.w()->mnuForm->actions().at(2)->trigger(); // the display's popup menu
        QCOMPARE(stored(rig, u"Formato"_s), u"2"_s);
    }

    // Format 2 uses #,##0.###### and drops zero decimals: 1.234,00 shows as 1.234, while 1.234,5
    // keeps its one decimal. Format 0 then shows 1.234,50, moves the mark and stores 0.
    void numberFormatsShowTheDisplayAgain()
    {
        WindowRig rig(u"pt_BR"_s);
        mainwindow::frmCalcula &w = rig.open();
        calculator::DisplayItem &display = w.calc().state().display;
        display.setText(u"1.234,00"_s);
        w.mnuNumeral[2]->trigger();
        QCOMPARE(display.text(), u"1.234"_s);
        QCOMPARE(w.calc().state().vars.NumberFormat, u"#,##0.######"_s);
        display.setText(u"1.234,5"_s);
        w.mnuNumeral[2]->trigger();
        QCOMPARE(display.text(), u"1.234,5"_s);
        w.mnuNumeral[0]->trigger();
        QCOMPARE(display.text(), u"1.234,50"_s);
        QVERIFY(w.mnuNumeral[0]->isChecked() && !w.mnuNumeral[2]->isChecked());
        QCOMPARE(stored(rig, u"Formato"_s), u"0"_s);
    }

    // tallTwips is the expected height of the tall Enter key in twips, converted by
    // mainwindow::toPixels: 675 normally and 1095 in the large layout.
    void tallEnterKeyAndItsHint_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("tallTwips");
        QTest::newRow("normal") << false << 675;
        QTest::newRow("large layout") << true << 1095;
    }

    void tallEnterKeyAndItsHint()
    {
        QFETCH(bool, large);
        QFETCH(int, tallTwips);
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        if (large)
            w.mnuGrande_Click();
        auto *plus = button(w, "chkMais");
        auto *minus = button(w, "chkMenos");
        auto *equals = button(w, "chkIgual");
        const int normalHeight = plus->height();

        // Enter mode relabels + as EN TER, moves it up to the minus key's row and makes it tall.
        // Message 14 is shown as a hint with the Information icon.
        w.mnuEnter->trigger();
        QCOMPARE(plus->caption(), u"EN TER"_s);
        QCOMPARE(plus->y(), minus->y());
        QCOMPARE(plus->height(), mainwindow::toPixels(tallTwips));
        QCOMPARE(rig.dialogs.shown, QStringList{rig.catalogue.GetMessageText(14)});
        QCOMPARE(rig.dialogs.icons, QList<app::MsgIcon>{app::MsgIcon::Information});

        w.mnuEnter->trigger(); // already chosen: nothing at all
        QCOMPARE(rig.dialogs.shown.size(), 1);

        // Going back to equals puts + on the row of = at its old height and stores False.
        w.mnuIgual->trigger();
        QCOMPARE(plus->caption(), u"+"_s);
        QCOMPARE(plus->y(), equals->y());
        QCOMPARE(plus->height(), normalHeight);
        QCOMPARE(stored(rig, u"CalcEnter"_s), u"False"_s);
        w.mnuEnter->trigger(); // the hint comes once per loading of the window
        QCOMPARE(rig.dialogs.shown.size(), 1);
    }

    // With CalcEnter already True, the load marks Enter and relabels the key. Switching to equals
    // and back to Enter in that load shows no hint.
    void startingInEnterModeGivesNoHint()
    {
        WindowRig rig;
        rig.settings.save(u"Configura"_s, u"CalcEnter"_s, u"True"_s);
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY(w.mnuEnter->isChecked() && !w.mnuIgual->isChecked());
        QCOMPARE(button(w, "chkMais")->caption(), u"EN TER"_s);
        w.mnuIgual->trigger();
        w.mnuEnter->trigger();
        QVERIFY(rig.dialogs.shown.isEmpty());
    }

    // Turning time mode on finishes the open 12+3, ending the tape with the T total and the rule
    // and resetting the counter to 000. It also shows the second display lblVisor2 and disables
    // the comma key. Turning it off reverses both, and the mode is never stored.
    void timeModeFinishesAndClears()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.type(u"12+3"_s);
        auto *timeDisplay = w.findChild<QLabel *>(u"lblVisor2"_s);
        w.mnuTempo->trigger();
        QVERIFY(w.mnuTempo->isChecked());
        QVERIFY(
            w.calc().state().tape.text().endsWith(u"                   15.00 T\r\n ========================="
                                                  u"\r\n"_s));
        QCOMPARE(w.calc().state().counter.text(), u"000"_s);
        QVERIFY(timeDisplay->isVisible());
        QVERIFY(!button(w, "chkVirgula")->buttonEnabled());

        w.mnuTempo->trigger();
        QVERIFY(!w.mnuTempo->isChecked());
        QVERIFY(!timeDisplay->isVisible());
        QVERIFY(button(w, "chkVirgula")->buttonEnabled());
        QCOMPARE(stored(rig, u"Tempo"_s), u"(none)"_s);
    }

    // By default closing keeps the program in the tray and writes the autostart entry with no
    // exit. Turning the option off removes the entry at once and calls sysTray with 4. Turning it
    // on calls it with 3 and stores True, but the entry returns only at the next close.
    void stayInTrayAndTheAutostartEntry()
    {
        WindowRig rig;
        rig.open();
        rig.close(); // stays in the tray: the autostart entry is written
        QVERIFY(hasAutostart(rig));
        QCOMPARE(rig.tray.exits, 0);

        mainwindow::frmCalcula &w = rig.open();
        w.mnuFicar->trigger();
        QVERIFY(!hasAutostart(rig));
        QCOMPARE(rig.tray.sysTray, QList<int>{4});
        QCOMPARE(rig.registry.changes.last().kind, tmtest::RecordingRegistry::Change::Kind::Remove);

        w.mnuFicar->trigger();
        QCOMPARE(rig.tray.sysTray, (QList<int>{4, 3}));
        QVERIFY(!hasAutostart(rig)); // it comes back with the next closing
        QCOMPARE(stored(rig, u"FicarSystray"_s), u"True"_s);
        rig.close();
        QVERIFY(hasAutostart(rig));
    }

    // With no notification area the calculator never hides into it: it minimises and stays
    // in the task bar, loaded. Without the tray option, closing ends the program as before.
    void withoutATrayTheCalculatorMinimises_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::addColumn<bool>("staysInTray");
        QTest::newRow("Esc") << true << true;
        QTest::newRow("close button") << false << true;
        QTest::newRow("Esc, tray option off") << true << false;
    }
    // With no tray, Esc or the close button leaves the window loaded, visible and minimised, with
    // no exit and no blink, and the tray item shows message 105. With the option off, Esc ends the
    // program.
    void withoutATrayTheCalculatorMinimises()
    {
        QFETCH(bool, byEsc);
        QFETCH(bool, staysInTray);
        WindowRig rig;
        rig.tray.available = false;
        mainwindow::frmCalcula &w = rig.open();
        if (!staysInTray)
            w.mnuFicar->trigger();
        if (byEsc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            w.close();
        QCOMPARE(rig.host.isLoaded(), staysInTray);
        QCOMPARE(rig.tray.exits, staysInTray ? 0 : 1);
        QCOMPARE(rig.tray.blinks, 0);
        if (staysInTray) {
            QVERIFY(w.isVisible());
            QVERIFY(w.isMinimized());
            QCOMPARE(w.mnuFicar->text(), rig.catalogue.GetMessageText(105));
        }
    }

    // Unchecking NumLock calls the rig's NumLock handling once, right away, and clears
    // numLockHeld.
    void numLockOptionHoldsTheKeyAtOnce()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY(w.mnuNumLock->isChecked());
        const int before = rig.numLockCalls;
        w.mnuNumLock->trigger();
        QVERIFY(!w.mnuNumLock->isChecked());
        QCOMPARE(rig.numLockCalls, before + 1);
        QVERIFY(!w.calc().state().options.numLockHeld);
    }

    // The monitor starts on. Switching it back on empties the clipboard, so the 250 put there
    // while it was off is gone.
    void monitorSwitchEmptiesTheClipboard()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        w.mnuMonit->trigger();
        QVERIFY(!w.calc().state().options.monitor);
        rig.clipboard.setText(u"250"_s);
        w.mnuMonit->trigger();
        QVERIFY(w.calc().state().options.monitor);
        QCOMPARE(rig.clipboard.text(), QString());
    }

    // An auxiliary copy (tag 2): F7, F1, F4 and Ctrl+K show no box, and the equals mark stays. Any
    // text shown is joined with | in the failure message.
    void auxiliaryCopysDisabledMenusRunNoShortcut()
    {
        WindowRig rig;
        rig.tray.tag = u"2"_s;
        mainwindow::frmCalcula &w = rig.open();
        for (Qt::Key key : {Qt::Key_F7, Qt::Key_F1, Qt::Key_F4})
            QTest::keyClick(&w, key);
        QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
        QVERIFY2(rig.dialogs.shown.isEmpty(), qPrintable(rig.dialogs.shown.join(u'|')));
        QVERIFY(w.mnuIgual->isChecked());
    }

    void alwaysOnTop()
    {
        WindowRig rig; // an empty settings store starts on top
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY(w.mnuVisivel->isChecked());
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        w.mnuVisivel->trigger();
        // Clearing the flag keeps the window visible; Qt hides a widget when its window flags
        // change until it is shown again.
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        QCOMPARE(stored(rig, u"Visivel"_s), u"False"_s); // at once: a killed run keeps it too
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in this source
// file.
TALLYMOOR_TEST(TestWindowOptions)
#include "test_windowoptions.moc"
