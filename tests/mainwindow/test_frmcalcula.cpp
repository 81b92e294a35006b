// The calculator window end to end, offscreen: typing, the keypad, the tape file across closing
// and reopening, clearing with its backup record, the stored options, key notes and layout.
#include "controls/button/xpbutton.h"
#include "mainwindow/keynotes.h"
#include "mainwindow/tapefile.h"
#include "support/desktopwait.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;
using mwtest::WindowRig;

namespace
{

// The tape body expected after the header once "12+3=" is entered: each amount right-aligned with
// its operator, a two-item count line, the total marked T and a closing rule. Both the typed test
// and the keypad test compare against it, so keys and clicks are held to the same text.
const QStringList AddLines{u"                   12.00 +"_s, u"                    3.00 ="_s,
                           u" 002                      "_s, u"                   15.00 T"_s,
                           u" ========================="_s};

// Joins the lines with CRLF and also ends the last one with CRLF, the way the tape stores them.
// For example, {"a","b"} gives "a\r\nb\r\n", and an empty list gives a lone "\r\n".
QString lines(const QStringList &l)
{
    return l.join(u"\r\n"_s) + u"\r\n"_s;
}

// Reads the tape as the on-screen view holds it. The editor returns plain newlines, so callers
// turn the model's CRLF into "\n" before comparing.
QString viewText(mainwindow::frmCalcula &w)
{
    return w.findChild<QPlainTextEdit *>(u"txtFita"_s)->toPlainText();
}

// Looks up a display label by its object name, such as "lblVisor0" for the display or "lblVisor1"
// for the item counter, and returns its shown text.
QString label(mainwindow::frmCalcula &w, const char *name)
{
    return w.findChild<QLabel *>(QLatin1String(name))->text();
}

// A file that cannot be opened, the usual case for a backup that was never written, reads as an
// empty string, so a comparison fails on the text instead of stopping the test.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Clicks a keypad button at its centre with the left button, the way a user would. A missing
// button is reported with its name so the failing key is plain in the test log.
void clickKey(mainwindow::frmCalcula &w, const char *name)
{
    auto *button = w.findChild<controls::XPButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

} // namespace

// Each test builds its own WindowRig and opens the window through it. The rig's fake clipboard,
// dialogs, tray, registry, settings, MIDI output and clock are what the assertions read back.
class TestFrmCalcula : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same entry is checked in four places: the model's tape, the two display labels, the
    // clipboard (which receives the total) and the editor that shows the tape.
    void typingAddsOnTheTape()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.type(u"12+3="_s);
        // The model's tape keeps CRLF line ends; the copy in "shown" is converted only for the
        // view comparison further down.
        const QString tape = w.calc().state().tape.text();
        QCOMPARE(tape, rig.header() + lines(AddLines));
        QCOMPARE(label(w, "lblVisor0"), u"15.00"_s);
        QCOMPARE(label(w, "lblVisor1"), u"000"_s); // a total block starts the count again
        // The total of an "=" entry is placed on the clipboard as the display formats it.
        QCOMPARE(rig.clipboard.text(), u"15.00"_s);
        QString shown = tape;
        shown.replace(u"\r\n"_s, u"\n"_s);
        QCOMPARE(viewText(w), shown);
        // An operator changed on the last line reaches the view as a change at its end.
        rig.type(u"5+-"_s);
        // Re-read after the change: typing "-" right after "+" rewrites the operator on the last
        // line instead of adding a new line.
        shown = w.calc().state().tape.text();
        QVERIFY(shown.endsWith(u"5.00 -\r\n"_s));
        shown.replace(u"\r\n"_s, u"\n"_s);
        QCOMPARE(viewText(w), shown);
        // No dialog came up that the test had not scripted an answer for.
        QCOMPARE(rig.dialogs.unscripted, 0);
    }

    // Undo and Redo are offered while there is something to take back or replay; the menu items
    // follow the model and run its commands.
    void undoAndRedoThroughTheMenu()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        auto *undo = w.findChild<QAction *>(u"mnuUndo"_s);
        auto *redo = w.findChild<QAction *>(u"mnuRedo"_s);
        QVERIFY(undo && redo);
        // With only the day's header on the tape, neither command has anything to act on.
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        rig.type(u"12+3+"_s);
        QVERIFY(undo->isEnabled());
        const QString before = w.calc().state().tape.text();
        // Undoing the last "+" removes the "3.00 +" line, so the counter goes back from two items
        // to one.
        undo->trigger();
        QVERIFY(redo->isEnabled());
        QVERIFY(!w.calc().state().tape.text().contains(u"3.00 +"_s));
        QCOMPARE(label(w, "lblVisor1"), u"001"_s);
        redo->trigger();
        QCOMPARE(w.calc().state().tape.text(), before);
        // After a redo has replayed everything, there is nothing left to redo.
        QVERIFY(!redo->isEnabled());
        undo->trigger();
        // Two undos take back both entries of "12+3+"; with nothing left, Undo turns off and the
        // counter reads "000".
        undo->trigger();
        QVERIFY(!undo->isEnabled());
        QCOMPARE(label(w, "lblVisor1"), u"000"_s);
        QCOMPARE(rig.dialogs.unscripted, 0);
    }

    // A click on the display pops up the number formats; a double-click on the counter opens
    // another copy.
    void displayClicks()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        auto *display = w.findChild<QLabel *>(u"lblVisor0"_s);
        auto *formats = w.findChild<QMenu *>(u"mnuForm"_s);
        QVERIFY(display && formats);
        // A single click on the display opens the number-format menu. The check below waits for
        // it, because the popup may become visible only after the event loop runs.
        QTest::mouseClick(display, Qt::LeftButton);
        TM_TRY_VERIFY(formats->isVisible());
        formats->hide();
        // Nothing was launched by the single click; only the double-click on the counter asks for
        // another copy.
        QVERIFY(rig.launched.isEmpty());
        QTest::mouseDClick(w.findChild<QLabel *>(u"lblVisor1"_s), Qt::LeftButton);
        QCOMPARE(rig.launched.size(), 1);
        // The second copy is started with the single argument "outra".
        QCOMPARE(rig.launched.first().arguments, QStringList{u"outra"_s});
        QVERIFY(!formats->isVisible());
    }

    void keypadClicksGiveTheSameTape()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // The keypad sequence 1, 2, +, 3, = must give the same tape, display and clipboard as
        // typing "12+3=".
        for (const char *name : {"chkNum1", "chkNum2", "chkMais", "chkNum3", "chkIgual"})
            clickKey(w, name);
        QCOMPARE(w.calc().state().tape.text(), rig.header() + lines(AddLines));
        QCOMPARE(label(w, "lblVisor0"), u"15.00"_s);
        QCOMPARE(rig.clipboard.text(), u"15.00"_s);
    }

    void reopeningTheSameDayRestoresTheCalculation()
    {
        WindowRig rig;
        rig.open();
        // Leaves a calculation half done: 12+5 gives a running total of 17, "*" is pending and 7
        // is in the entry.
        rig.type(u"12+5*7"_s);
        const auto before = rig.w()->calc().state().tape.text();
        QCOMPARE(rig.w()->calc().state().pending, u"*"_s);
        rig.close();
        // After the close the window's host is unloaded, yet the day's tape file is already on
        // disk.
        QVERIFY(!rig.host.isLoaded());
        QVERIFY(QFile::exists(rig.dataFolder() + u"calc1.fita"_s));
        // The first copy stays in the tray: the autostart entry and the blinking icon.
        QCOMPARE(rig.tray.blinks, 1);
        // The program did not exit; it stays in the tray.
        QCOMPARE(rig.tray.exits, 0);
        // One registry change, the autostart entry, which runs the program with the "systray"
        // argument.
        QCOMPARE(rig.registry.changes.size(), 1);
        QCOMPARE(rig.registry.changes[0].name, u"Tallym"_s);
        QCOMPARE(rig.registry.changes[0].value.text, u"\"/usr/bin/tallymoor\" systray"_s);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Visivel"_s), u"True"_s);

        // The reopened window reads back every field of the record: the tape, the total 17, the
        // pending "*", the entry 7, the display and the two-item counter.
        mainwindow::frmCalcula &w = rig.open();
        const calculator::CalculatorState &st = w.calc().state();
        QCOMPARE(st.tape.text(), before);
        QCOMPARE(st.total.text(), u"17.00"_s);
        QCOMPARE(st.pending, u"*"_s);
        QCOMPARE(st.entry.text(), u"7"_s);
        QCOMPARE(st.display.text(), u"7.00"_s);
        QCOMPARE(st.counter.text(), u"002"_s);
        // Finishing the pending product gives 17 × 7 = 119, which shows that the total and the
        // operator really came back, not just the text.
        rig.type(u"="_s);
        QCOMPARE(st.display.text(), u"119.00"_s);
        // A same-day reopen restores the tape, so no backup of it is written.
        QVERIFY(!QFile::exists(rig.dataFolder() + u"calcula.txt"_s));
    }

    // A tape written under other number symbols is never read as other numbers: de_DE's running
    // total "700,00" would be seventy thousand in en_GB. It is set aside with its backup.
    // The day's tape in other number symbols is never read as other numbers, never lost, and the
    // user hears where it went, with the backup option on or off.
    void tapeOfOtherSymbolsIsSetAside_data()
    {
        QTest::addColumn<bool>("backup");
        // Both rows expect the same outcome, so setting the tape aside cannot depend on the backup
        // option.
        QTest::newRow("backup on") << true;
        QTest::newRow("backup off") << false;
    }
    void tapeOfOtherSymbolsIsSetAside()
    {
        QFETCH(bool, backup);
        // The first run uses German number symbols, with the comma as the decimal separator.
        WindowRig rig(u"de_DE"_s);
        rig.settings.save(u"Configura"_s, u"Backup"_s, backup ? u"True"_s : u"False"_s);
        rig.open();
        // "1234,5+10=" closes a total block; "700+" then starts a new running total of 700, which
        // is the value the next assertion reads.
        rig.type(u"1234,5+10=700+"_s);
        QCOMPARE(rig.w()->calc().state().total.text(), u"700,00"_s);
        const QString written = rig.w()->calc().state().tape.text();
        rig.close();

        // Between the two runs the rig switches to English (UK) number symbols: the locale and the
        // globals the window reads, all changed together.
        rig.locale = platform::Locale::fromName(u"en_GB"_s);
        rig.globals.UserLangId = qint16(rig.locale.langId);
        rig.globals.DecimalSeparator = rig.locale.decimal;
        rig.globals.ShortDateFormat = rig.locale.shortDateFormat;
        mainwindow::frmCalcula &w = rig.open();
        // The old tape is not parsed under the new symbols; the day starts again from the header
        // alone.
        QCOMPARE(w.calc().state().tape.text(), rig.header());
        const QString backupFile = rig.dataFolder() + u"calcula.txt"_s;
        TM_TRY_COMPARE(rig.dialogs.shown.size(), 1);
        // The user is told, with a warning icon, the path where the old tape went.
        QCOMPARE(rig.dialogs.shown.first(), rig.catalogue.GetMessageText(1362, backupFile));
        QCOMPARE(rig.dialogs.icons.first(), app::MsgIcon::Exclamation);
        const QString kept = readAll(backupFile);
        // The backup starts with the exact tape text of the first run.
        QVERIFY(kept.startsWith(written));
        QCOMPARE(kept.count(u"BKP = "_s), 1); // kept once, not again by the clearing
        // Entry works at once under the new symbols: "1=" shows "1.00".
        rig.type(u"1="_s);
        QCOMPARE(w.calc().state().display.text(), u"1.00"_s);
    }

    // While the window is open the tape file follows the calculation shortly after the typing
    // pauses, as the close would write it, so that a crash loses nothing of the day.
    void tapeFileFollowsTheCalculationWhileOpen()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        const QString path = rig.dataFolder() + u"calc1.fita"_s;
        // Opening writes the new day's header on its own; the check waits until the save is done.
        TM_TRY_VERIFY(!w.isTapeSavePending()); // the new day's header is written
        QCOMPARE(mainwindow::readTapeFile(path).value_or(mainwindow::TapeFile()).fields.value(1),
                 rig.header());
        rig.type(u"12+5*7"_s);
        // Typing only schedules a save. The check below waits for the pause to end before it reads
        // the file.
        QVERIFY(w.isTapeSavePending());
        TM_TRY_VERIFY(!w.isTapeSavePending());
        const calculator::CalculatorState &st = w.calc().state();
        const QStringList fields = mainwindow::readTapeFile(path).value_or(mainwindow::TapeFile()).fields;
        // A record has eight fields in this order: date, tape, total, pending operator, entry,
        // display, counter, and last the number symbols it was written with.
        QCOMPARE(fields, QStringList({u"03/15/2024"_s, st.tape.text(), u"17.00"_s, u"*"_s, u"7"_s, u"7.00"_s,
                                      u"002"_s, u".,"_s}));
        // Saving while the window is open leaves the window loaded.
        QVERIFY(rig.host.isLoaded());
    }

    void doubleQuoteInTheTapeKeepsLaterFields()
    {
        WindowRig rig;
        rig.open();
        rig.type(u"4+"_s);
        // Adds a line holding quotes and a comma straight to the tape, the characters that delimit
        // fields in the record.
        rig.w()->calc().state().tape.append(u" \"quoted\", text\r\n"_s);
        const QString tape = rig.w()->calc().state().tape.text();
        rig.close();
        mainwindow::frmCalcula &w = rig.open();
        QCOMPARE(w.calc().state().tape.text(), tape);
        // The counter comes after the tape in the record, so reading "001" back shows the quoted
        // text did not cut off the fields after it.
        QCOMPARE(w.calc().state().counter.text(), u"001"_s);
    }

    // A tape file far beyond any tape (a sparse 2 GB one) is moved aside unread, the user is told
    // where, and the day starts with an empty tape; a backup of nothing is made.
    void oversizedTapeFileIsKeptAsideAndTheTapeStartsEmpty()
    {
        WindowRig rig;
        QDir().mkpath(rig.dataFolder());
        const QString path = rig.dataFolder() + u"calc1.fita"_s;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Resizing an empty file to 2 << 30 bytes (2,147,483,648) makes a sparse file without
        // writing that much data.
        QVERIFY(f.resize(qint64(2) << 30));
        f.close();
        mainwindow::frmCalcula &w = rig.open();
        QCOMPARE(w.calc().state().tape.text(), rig.header());
        QCOMPARE(w.calc().state().counter.text(), u"000"_s);
        // The file is moved aside under its own name plus the rig clock's date-and-time stamp, and
        // its size is unchanged.
        const QString kept = path + u".20240315-100000"_s;
        QCOMPARE(QFileInfo(kept).size(), qint64(2) << 30);
        TM_TRY_COMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.icons.first(), app::MsgIcon::Exclamation);
        // The message names both paths, the old one and the one it was moved to.
        QCOMPARE(rig.dialogs.shown.first(), rig.catalogue.GetMessageText(1360, path, kept, u"16"_s));
        // A file that is never read gives no tape to back up, so no backup is written.
        QVERIFY(!QFile::exists(rig.dataFolder() + u"calcula.txt"_s));
        TM_TRY_VERIFY(!w.isTapeSavePending());
        // The file rewritten in its place holds only the new day's header, well under 1000 bytes.
        QVERIFY(QFileInfo(path).size() < 1000);
    }

    void anotherDaysTapeIsClearedWithItsBackup_data()
    {
        QTest::addColumn<QString>("record");
        const QString tape = u" 03/14/2024 ==============\r\n                    5.00 +\r\n"_s;
        // A record dated the day before the rig's date: a whole record, but not today's.
        QTest::newRow("yesterday") << mainwindow::tapeRecordText(
            {u"03/14/2024"_s, tape, u"5.00"_s, u"+"_s, u"0"_s, u"5.00"_s, u"001"_s});
        // A date after today is treated the same way as one before.
        QTest::newRow("tomorrow") << mainwindow::tapeRecordText(
            {u"03/16/2024"_s, tape, u"5.00"_s, u"+"_s, u"0"_s, u"5.00"_s, u"001"_s});
        // Today's date, but only three fields; the tape field is still closed, so its text can
        // still be backed up.
        QTest::newRow("today but short record") << u"\"03/15/2024\",\""_s + tape + u"\",\"5.00\"\r\n"_s;
        // All seven fields are present, but the total "x" is not a number.
        QTest::newRow("today but total not a number") << mainwindow::tapeRecordText(
            {u"03/15/2024"_s, tape, u"x"_s, u"+"_s, u"0"_s, u"5.00"_s, u"001"_s});
    }
    // Every row must start from the header with a zero total and count, while the old tape still
    // ends up in the backup.
    void anotherDaysTapeIsClearedWithItsBackup()
    {
        QFETCH(QString, record);
        WindowRig rig;
        QDir().mkpath(rig.dataFolder());
        QFile f(rig.dataFolder() + u"calc1.fita"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(record.toUtf8());
        f.close();
        mainwindow::frmCalcula &w = rig.open();
        QCOMPARE(w.calc().state().tape.text(), rig.header());
        QCOMPARE(w.calc().state().total.text(), u"0.00"_s);
        QCOMPARE(w.calc().state().counter.text(), u"000"_s);
        // A record that is not whole (the short one) is kept as it was, ahead of the cleared tape.
        const QString backup = readAll(rig.dataFolder() + u"calcula.txt"_s);
        // The expected backup tail: the old tape, a rule line, a blank line, the "BKP =" line with
        // the rig's 10:00:00 clock time, another blank line and a closing rule.
        QVERIFY(backup.endsWith(u" 03/14/2024 ==============\r\n                    5.00 +\r\n"
                                u" =========================\r\n\r\n        BKP = 10:00:00 hs.\r\n\r\n"
                                u" =========================\r\n"_s));
    }

    // A file that is not one whole record keeps its exact bytes before the unload replaces it,
    // whatever the backup option says; text that is not UTF-8 is read as Windows-1252.
    void unreadableTapeFileIsNeverLost_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("keptIn"); // "backup", "beside" or "" (read whole)
        QTest::addColumn<QString>("tape");   // the tape put back
        const QString tape = u" 03/15/2024 ==============\r\n                    5.00 +\r\n"_s;
        const QString quoted = tape + u" a \"note\r\n                    7.00 +\r\n"_s;
        // The quote inside the tape text is never closed, so the file is not one whole record. Its
        // bytes go to the backup and only the day's header comes back.
        QTest::newRow("lone quote") << (u"\"03/15/2024\",\""_s + quoted +
                                        u"\",\"12.00\",\"+\",\"0\",\"12.00\",\"002\"\r\n"_s)
                                           .toUtf8()
                                    << u"backup"_s << u" 03/15/2024 ==============\r\n"_s;
        // A whole record with extra text after it: the record's tape is put back, but the file's
        // bytes are still copied to the backup.
        QTest::newRow("text after the record")
            << (mainwindow::tapeRecordText(
                    {u"03/15/2024"_s, tape, u"5.00"_s, u"+"_s, u"0"_s, u"5.00"_s, u"001"_s}) +
                u"\"more\"\r\n"_s)
                   .toUtf8()
            << u"backup"_s << tape;
        // Bytes that are neither a record nor UTF-8 text are kept as they are in the stamped file
        // beside the tape, and the day starts from the header.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01tape\x00\x80\"\r\n", 13) << u"beside"_s
                                << u" 03/15/2024 ==============\r\n"_s;
        // A tape with a multiplication sign and accented letters, characters that Windows-1252
        // encodes differently from UTF-8.
        const QString signs = tape + u"                    2.00 \u00d7\r\n   a\u00e7\u00e3o\r\n"_s;
        // Encoded as Windows-1252, the record is still read whole: no backup, no file beside it,
        // and the accented tape comes back unchanged.
        QTest::newRow("windows-1252 record")
            << platform::toCp1252(mainwindow::tapeRecordText(
                   {u"03/15/2024"_s, signs, u"10.00"_s, u"+"_s, u"0"_s, u"10.00"_s, u"001"_s}))
            << QString() << signs;
    }
    void unreadableTapeFileIsNeverLost()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, keptIn);
        QFETCH(QString, tape);
        WindowRig rig;
        // The backup option is off, so the "backup" rows show the copy is made even then.
        rig.settings.save(u"Configura"_s, u"Backup"_s, u"False"_s);
        QDir().mkpath(rig.dataFolder());
        const QString path = rig.dataFolder() + u"calc1.fita"_s;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        mainwindow::frmCalcula &w = rig.open();
        QCOMPARE(w.calc().state().tape.text(), tape);
        rig.close();

        // The name the unreadable file is moved to: the tape's path plus the rig clock's stamp.
        const QString beside = path + u".20240315-100000"_s;
        QFile backup(rig.dataFolder() + u"calcula.txt"_s);
        if (keptIn == u"backup"_s) {
            QVERIFY(backup.open(QIODevice::ReadOnly));
            // The backup holds exactly one record made from the file's bytes decoded as UTF-8,
            // stamped with the rig's 10:00:00.
            QCOMPARE(
                backup.readAll(),
                mainwindow::backupRecord(QString::fromUtf8(bytes), QTime(10, 0, 0), rig.locale).toUtf8());
        } else {
            QVERIFY(!backup.exists());
        }
        QFile besideFile(beside);
        // The file beside the tape exists only for the row that expects it, and it keeps the
        // original bytes exactly.
        QCOMPARE(besideFile.exists(), keptIn == u"beside"_s);
        if (besideFile.exists()) {
            QVERIFY(besideFile.open(QIODevice::ReadOnly));
            QCOMPARE(besideFile.readAll(), bytes);
        }
        // What was put back is what the next start reads, as a whole record.
        const std::optional<mainwindow::TapeFile> rewritten = mainwindow::readTapeFile(path);
        // After the close, the rewritten file parses as one record with nothing left unread.
        QVERIFY(rewritten && rewritten->unread.isEmpty());
    }

    void missingFileStartsWithTheHeaderAndNoBackup()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        QCOMPARE(w.calc().state().tape.text(), rig.header());
        // With no tape file there is nothing to back up, so no backup file appears.
        QVERIFY(!QFile::exists(rig.dataFolder() + u"calcula.txt"_s));
    }

    void clearingAppendsOneRecordPerClearing()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.type(u"12+3="_s);
        const QString tape = w.calc().state().tape.text();
        // The first clearing backs up the tape and leaves only the header.
        w.mnuLimpar_Click();
        QCOMPARE(w.calc().state().tape.text(), rig.header());
        w.mnuLimpar_Click(); // only the header: nothing to back up
        const QString backup = readAll(rig.dataFolder() + u"calcula.txt"_s);
        // The backup holds exactly one record, the tape from before the first clearing.
        QCOMPARE(backup, mainwindow::backupRecord(tape, QTime(10, 0, 0), rig.locale));
        // Backup is on by default at first start, so this click turns it off; the clearing that
        // follows adds nothing to the file.
        w.mnuBackup_Click();
        rig.type(u"1+"_s);
        w.mnuLimpar_Click();
        QCOMPARE(readAll(rig.dataFolder() + u"calcula.txt"_s), backup);
    }

    void failedBackupKeepsTheTapeUnlessConfirmed()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // A folder at the backup file's path makes the write fail.
        QVERIFY(QDir().mkpath(rig.dataFolder() + u"calcula.txt"_s)); // a folder in the way
        rig.type(u"12+"_s);
        const QString tape = w.calc().state().tape.text();
        // Scripted answer "No": after the failed backup, the tape is kept.
        rig.dialogs.answers = {app::MsgResult::No};
        w.mnuLimpar_Click();
        QCOMPARE(w.calc().state().tape.text(), tape);
        // The failure message names the backup path.
        QVERIFY(rig.dialogs.shown.last().contains(rig.dataFolder() + u"calcula.txt"_s));
        // Scripted answer "Yes": the user accepts losing the backup, and the tape is cleared.
        rig.dialogs.answers = {app::MsgResult::Yes};
        w.mnuLimpar_Click();
        QCOMPARE(w.calc().state().tape.text(), rig.header());
        QCOMPARE(rig.dialogs.unscripted, 0);
    }

    void largeBackupWarnsAndOpensIt()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        const QString path = rig.dataFolder() + u"calcula.txt"_s;
        QDir().mkpath(rig.dataFolder());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Makes the existing backup exactly BackupWarnSize bytes long, large enough to trigger the
        // warning.
        QVERIFY(f.resize(mainwindow::BackupWarnSize));
        f.close();
        rig.type(u"1+"_s);
        rig.dialogs.answers = {app::MsgResult::Ok};
        w.mnuLimpar_Click();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QVERIFY(rig.dialogs.shown[0].contains(u"too large"_s));
        // After the warning, the backup file is handed to the rig's opener once, by its local
        // path.
        QCOMPARE(rig.opened.size(), 1);
        QCOMPARE(rig.opened[0].toLocalFile(), path);
        // The window is minimised once the backup has been handed off.
        QVERIFY(w.isMinimized());
    }

    // The keypad's and the displays' tooltips keep their designed texts in every language.
    void designedTooltips()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // Switching to Portuguese must keep the designed tooltip texts on the three labels.
        w.mnuPortuguese_Click();
        QCOMPARE(w.findChild<QLabel *>(u"lblVisor0"_s)->toolTip(), u" Visor "_s);
        QCOMPARE(w.findChild<QLabel *>(u"lblVisor1"_s)->toolTip(), u" Item "_s);
        QCOMPARE(w.findChild<QLabel *>(u"lblVisor2"_s)->toolTip(), u" Visor "_s);
    }

    void showingTheBackup()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.dialogs.answers = {app::MsgResult::Ok, app::MsgResult::Ok};
        w.mnuMostraBack_Click();
        // With no backup yet, an information message comes up and nothing is opened.
        QCOMPARE(rig.dialogs.shown.value(0), u"There is no backup to show"_s);
        QVERIFY(rig.opened.isEmpty());
        rig.type(u"1+"_s);
        w.mnuLimpar_Click();
        // The rig's opener now refuses, so showing the backup fails.
        rig.openerAccepts = false;
        w.mnuMostraBack_Click();
        const QString path = rig.dataFolder() + u"calcula.txt"_s;
        // The failure names the path after two CRLFs and uses the critical icon; the window is not
        // minimised.
        QCOMPARE(rig.dialogs.shown.value(1), u"Could not open backup file:\r\n\r\n"_s + path);
        QCOMPARE(rig.dialogs.icons.value(1), app::MsgIcon::Critical);
        QVERIFY(!w.isMinimized());
    }

    void firstStartWithEmptySettings()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // With no stored settings, the first number format, sound, staying in the tray, backup,
        // Num Lock and "=" mode are on; the large layout is off.
        QVERIFY(w.mnuNumeral[0]->isChecked());
        QVERIFY(w.mnuCor2->isChecked()); // language id 1033
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Cor"_s), u"2"_s);
        QVERIFY(w.mnuVisivel->isChecked());
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.mnuSom->isChecked());
        // The only MIDI message at first start is the program change for instrument 0.
        QCOMPARE(rig.midi.messages, QList<quint32>{mainwindow::programChange(0)});
        QVERIFY(w.mnuFicar->isChecked() && w.mnuBackup->isChecked() && w.mnuNumLock->isChecked());
        QVERIFY(w.mnuIgual->isChecked());
        QVERIFY(!w.mnuGrande->isChecked());
        // The title starts with a space.
        QCOMPARE(w.windowTitle(), u" Tallymoor"_s);
        // The default locale gives the decimal key a "." caption.
        QCOMPARE(w.findChild<controls::XPButton *>(u"chkVirgula"_s)->caption(), u"."_s);
        // Only the value read back is written by the load.
        QVERIFY(!rig.settings.contains(u"Configura"_s, u"Formato"_s));
        // The defaults that were not read back, such as the sound setting, are not written to the
        // settings.
        QVERIFY(!rig.settings.contains(u"Configura"_s, u"Sons"_s));
    }

    void storedValuesThatDoNotConvert()
    {
        WindowRig rig;
        // Each value is outside its range: format 7, instrument 200, colour 7, and a negative top
        // of -300 twips.
        rig.settings.save(u"Configura"_s, u"Formato"_s, u"7"_s);
        rig.settings.save(u"Configura"_s, u"Instrumento"_s, u"200"_s);
        rig.settings.save(u"Configura"_s, u"Cor"_s, u"7"_s);
        rig.settings.save(u"Configura"_s, u"CalcTop"_s, u"-300"_s);
        mainwindow::frmCalcula &w = rig.open();
        QVERIFY(w.mnuNumeral[0]->isChecked());
        // The format falls back to the first one, whose pattern is shown here.
        QCOMPARE(w.calc().state().vars.NumberFormat, u"#,##0.00####"_s);
        QVERIFY(w.mnuSom->isChecked());
        // Sound stays on, but no program change is sent for instrument 200, since MIDI programs
        // stop at 127.
        QVERIFY(rig.midi.messages.isEmpty()); // no program change above 127
        QVERIFY(w.mnuCor2->isChecked());
        // The negative stored top is placed at the screen's top, y = 0.
        QCOMPARE(w.pos().y(), 0);
    }

    void auxiliaryCopyKeepsItsOwnTapeAndNoOptions()
    {
        WindowRig rig;
        // The tray tag "2" makes this copy the auxiliary one.
        rig.tray.tag = u"2"_s;
        rig.settings.save(u"Configura"_s, u"Letrona"_s, u"True"_s);
        rig.settings.save(u"Configura"_s, u"Oculte"_s, u"True"_s);
        mainwindow::frmCalcula &w = rig.open();
        QCOMPARE(w.windowTitle(), u" Tallymoor [Aux]"_s);
        // The auxiliary copy ignores the stored large layout and hidden keypad, runs silent and
        // never opens MIDI.
        QVERIFY(!w.mnu1->isEnabled() && !w.mnuConfig->isEnabled() && !w.mnu9->isEnabled());
        QVERIFY(!w.mnuGrande->isChecked());
        QVERIFY(!w.mnuOcultar->isChecked());
        QVERIFY(w.mnuSemSom->isChecked());
        QCOMPARE(rig.midi.opens, 0);
        rig.type(u"8+"_s);
        rig.close();
        // Its tape goes to "calc2.fita", leaving the first copy's file alone.
        QVERIFY(QFile::exists(rig.dataFolder() + u"calc2.fita"_s));
        QVERIFY(!QFile::exists(rig.dataFolder() + u"calc1.fita"_s));
        // Closing the auxiliary copy exits the program, writes no visibility setting and changes
        // no registry entry.
        QCOMPARE(rig.tray.exits, 1);
        QVERIFY(!rig.settings.contains(u"Configura"_s, u"Visivel"_s));
        QVERIFY(rig.registry.changes.isEmpty());
    }

    void closingWithoutTrayEndsTheProgram()
    {
        WindowRig rig;
        // With staying in the tray off, closing exits the program, adds no autostart entry and
        // closes MIDI once.
        rig.settings.save(u"Configura"_s, u"FicarSystray"_s, u"False"_s);
        rig.open();
        rig.close();
        QCOMPARE(rig.tray.exits, 1);
        QVERIFY(rig.registry.changes.isEmpty());
        QCOMPARE(rig.midi.closes, 1);
    }

    void escapeClosesAndDeleteClears()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.type(u"12+3"_s);
        // The first Delete clears only the entry; the second clears the tape back to the header.
        QTest::keyClick(&w, Qt::Key_Delete);
        QCOMPARE(w.calc().state().entry.text(), u"0"_s);
        QTest::keyClick(&w, Qt::Key_Delete);
        QCOMPARE(w.calc().state().tape.text(), rig.header());
        // Escape closes the window, and the host unloads.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!rig.host.isLoaded());
    }

    void musicalNotesAndAutoRepeat()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // Clears the messages the load sent, so only the key notes are compared.
        rig.midi.messages.clear();
        using mainwindow::noteMessage;
        // A first press of A starts note 12 at velocity 120.
        QTest::keyPress(&w, Qt::Key_A);
        {
            // Both events are flagged as auto-repeat, so neither starts nor stops a note.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s, true);
            QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, u"a"_s, true);
            QApplication::sendEvent(&w, &repeatUp);
            QApplication::sendEvent(&w, &repeat);
        }
        // S starts note 14 while A is still held.
        QTest::keyPress(&w, Qt::Key_S);
        QTest::keyRelease(&w, Qt::Key_A);
        // "A" once; "S"; the release stops "S" (the last started) and then "A".
        QCOMPARE(rig.midi.messages, (QList<quint32>{noteMessage(12, 120), noteMessage(14, 120),
                                                    noteMessage(14, 0), noteMessage(12, 0)}));
        // Handling the keys touched Num Lock at least once.
        QVERIFY(rig.numLockCalls > 0);

        // Switches the sound to the beep mode. In that mode, each F12 press below sounds note 63,
        // with no auto-repeat flag needed.
        w.mnuBeep_Click();
        rig.midi.messages.clear();
        QTest::keyPress(&w, Qt::Key_F12);
        QTest::keyPress(&w, Qt::Key_F12);
        QCOMPARE(rig.midi.messages, (QList<quint32>{noteMessage(63, 120), noteMessage(63, 120)}));
    }

    void pressedKeysShowOnTheKeypad()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        auto *seven = w.findChild<controls::XPButton *>(u"chkNum7"_s);
        auto *comma = w.findChild<controls::XPButton *>(u"chkVirgula"_s);
        QTest::keyPress(&w, Qt::Key_7);
        // The on-screen 7 key is down only while the keyboard 7 is held.
        QVERIFY(seven->value());
        QTest::keyRelease(&w, Qt::Key_7);
        QVERIFY(!seven->value());
        QTest::keyClick(&w, Qt::Key_Period);
        // The decimal key shows pressed after the typed period.
        QVERIFY(comma->value()); // latched until the entry loses its separator
    }

    void activationRunsTheMonitorAndDeactivationSilences()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.clipboard.setText(u"abc"_s);
        // The rig clock moves 5 seconds, so the activation is not in the same second as the load.
        rig.now = rig.now.addSecs(5);
        w.Form_Activate();
        // Activation starts the clipboard monitor, and the text already on the clipboard becomes
        // the known text.
        QVERIFY(w.isTimer1Active());
        QCOMPARE(w.calc().state().vars.LastClipText, u"abc"_s);
        rig.clipboard.setText(u"12"_s);
        rig.now = rig.now.addSecs(5);
        // This second activation comes with no deactivation before it and leaves the known text at
        // "abc", though the clipboard now holds "12".
        w.Form_Activate();
        QCOMPARE(w.calc().state().vars.LastClipText, u"abc"_s);
        rig.midi.messages.clear();
        w.Form_Deactivate();
        QVERIFY(!w.isTimer1Active());
        // Deactivating stops the monitor and sends one note-off, note 0 at velocity 0.
        QCOMPARE(rig.midi.messages, QList<quint32>{mainwindow::noteMessage(0, 0)});
        // Within the same second the activation does nothing more.
        w.Form_Activate();
        QVERIFY(!w.isTimer1Active());
    }

    // Amounts copied in another program while the calculator was away are entered once the user
    // comes back from that program. Any other text copied there (words with numbers: an order
    // number, a date, a labelled list), and any text found when coming back from a window of the
    // program or at the first activation after the load, is noted as known: nothing is entered, the
    // user's sum stays open and the clipboard keeps the text.
    void textCopiedWhileAwayAtActivation_data()
    {
        QTest::addColumn<QString>("away");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("total"); // empty: nothing entered
        // The user's open sum of 5 plus 10 and 20 gives the "35.00 T" line.
        QTest::newRow("another program: column") << u"program"_s << u"10\n20\n"_s << u"35.00 T"_s;
        // Each row's two columns are multiplied and the products added: 5 + 2 × 3.50 + 4 × 1.25 =
        // 17.
        QTest::newRow("another program: two columns")
            << u"program"_s << u"2\t3.50\n4\t1.25\n"_s << u"17.00 T"_s;
        // A currency sign and grouping are read through, the amount in parentheses counts as
        // negative and "1e2" is 100: 5 + 1000 − 20 + 100 = 1,085.
        QTest::newRow("another program: amounts as written")
            << u"program"_s << u"$1,000.00\r\n(USD 20.00)\r\n1e2\r\n"_s << u"1,085.00 T"_s;
        // Words mixed in with the amounts make the text not a plain column, so nothing is entered.
        QTest::newRow("another program: labels") << u"program"_s << u"Rent: 10\nPower 20\n"_s << QString();
        QTest::newRow("another program: order number") << u"program"_s << u"Order #12345"_s << QString();
        QTest::newRow("another program: date") << u"program"_s << u"03/20/2026"_s << QString();
        QTest::newRow("another program: address")
            << u"program"_s << u"Rua Augusta 1500\nSao Paulo 01304\n"_s << QString();
        QTest::newRow("another program: a column under a heading")
            << u"program"_s << u"Amount\n10\n20\n"_s << QString();
        QTest::newRow("another program: a time in time mode")
            << u"program"_s << u"1:30:00"_s << u"01:30:00 +"_s;
        QTest::newRow("another program: words in time mode")
            << u"program"_s << u"Meeting 1:30:00"_s << QString();
        // Text copied while another window of the program was active is noted as known, not
        // entered.
        QTest::newRow("a window of the program") << u"window"_s << u"10\n20\n"_s << QString();
        QTest::newRow("another program, then a window of the program")
            << u"program, window"_s << u"10\n20\n"_s << QString();
        // Text copied after the load but before the first activation is treated as known.
        QTest::newRow("the load") << u"load"_s << u"10\n20\n"_s << QString();
    }

    // The "away" column picks the path: "program" deactivates every window of the application,
    // "window" activates another widget of it, and "load" copies before the first activation.
    void textCopiedWhileAwayAtActivation()
    {
        QFETCH(QString, away);
        QFETCH(QString, copied);
        QFETCH(QString, total);
        WindowRig rig;
        // A lambda, so that each call reads the tape as it is at that moment.
        const auto tape = [&rig] { return rig.w()->calc().state().tape.text(); };
        if (away == u"load") {
            // Copied after the load (which empties the clipboard), before the window's first activation.
            rig.host.show();
            // Showing the host does not start the monitor; only activation does.
            QVERIFY(!rig.w()->isTimer1Active());
            rig.clipboard.copied(copied);
        }
        mainwindow::frmCalcula &w = rig.open();
        // Only the rows whose tag ends in "time mode" switch modes before the sum is typed.
        if (QString::fromLatin1(QTest::currentDataTag()).endsWith(u"time mode"))
            w.mnuTempo_Click();
        rig.type(u"5+"_s); // the user's sum, open
        QWidget other;
        if (away != u"load") {
            // Shows a second top-level widget of the program and waits until it holds the focus.
            const auto toOther = [&other] {
                other.show();
                other.activateWindow();
                TM_TRY_VERIFY2(other.isActiveWindow(), "another window of the program active");
            };
            if (away.startsWith(u"program"))
                QApplication::setActiveWindow(nullptr);
            else
                toOther();
            // While away, the monitor is stopped, so the copy is not seen until the return.
            QVERIFY(!w.isTimer1Active());
            rig.clipboard.copied(copied);
            // In the "program, window" row, the copy happens while away in another program, and
            // the return then passes through a window of the program first.
            if (away.endsWith(u"window"))
                toOther();
            // Five seconds later, so the return is not dropped as a second activation within the
            // same second.
            rig.now = rig.now.addSecs(5);
            QApplication::setActiveWindow(&w);
        }
        QVERIFY(w.isTimer1Active());
        // Rows with no total: the monitor goes idle, no total line is written, the copied text
        // becomes the known text, the clipboard keeps it and the "+" stays pending.
        if (total.isEmpty()) {
            TM_TRY_VERIFY2(!w.isTimer1Ticking(), "the monitor idle");
            QVERIFY(!tape().contains(u" T\r\n"_s));
            QCOMPARE(w.calc().state().vars.LastClipText, copied);
            QCOMPARE(rig.clipboard.text(), copied);
            QCOMPARE(w.calc().state().pending, u"+"_s);
            return;
        }
        // The check waits for the monitor to enter the amounts and write the expected line.
        TM_TRY_VERIFY2(tape().contains(total), qPrintable(tape()));
        // Entered once: away and back again, the total left on the clipboard is the program's own.
        const QString entered = tape();
        // Leaves and comes back once more: the text left on the clipboard is the program's own
        // total, so nothing is entered again.
        QApplication::setActiveWindow(nullptr);
        rig.now = rig.now.addSecs(5);
        QApplication::setActiveWindow(&w);
        QVERIFY(w.isTimer1Active());
        TM_TRY_VERIFY2(!w.isTimer1Ticking(), "the monitor idle");
        QCOMPARE(tape(), entered);
    }

    void widthIsFixedAndTheKeypadHides()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // A resize asking for 400 pixels wide still leaves the width at 212; only the height
        // follows.
        w.resize(400, 400);
        QCOMPARE(w.width(), 212);
        auto *tape = w.findChild<QPlainTextEdit *>(u"txtFita"_s);
        auto *frame = w.findChild<QFrame *>(u"fraTeclado"_s);
        const int tapeHeight = tape->height();
        const int windowHeight = w.height();
        w.mnuOcultar_Click();
        QVERIFY(frame->isHidden());
        // Hiding the keypad takes 119 pixels off the window while the tape keeps its height;
        // showing it again restores the height.
        QCOMPARE(w.height(), windowHeight - 119);
        QCOMPARE(tape->height(), tapeHeight);
        w.mnuOcultar_Click();
        QCOMPARE(w.height(), windowHeight);

        // The large layout widens the window to 340, raises the key font from 8 to 13 and stores
        // the choice at once.
        w.mnuGrande_Click();
        QCOMPARE(w.width(), 340);
        QCOMPARE(w.findChild<controls::XPButton *>(u"chkNum0"_s)->fontSize(), 13);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Letrona"_s), u"True"_s);
        w.mnuGrande_Click();
        QCOMPARE(w.width(), 212);
        QCOMPARE(w.findChild<controls::XPButton *>(u"chkNum0"_s)->fontSize(), 8);
    }

    // A five-digit count (20,000 lines) shows whole in both layouts; three digits keep the font.
    void counterShowsFiveDigitsWhole()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        auto *counter = w.findChild<QLabel *>(u"lblVisor1"_s);
        const QFont designed = counter->font();
        // The counter fits when the advance of its text in its current font is no wider than its
        // contents area.
        const auto fits = [counter] {
            return QFontMetrics(counter->font()).horizontalAdvance(counter->text()) <=
                   counter->contentsRect().width();
        };
        // Five digits set straight on the counter's model; the check runs in the normal layout,
        // after enlarging and after restoring.
        w.calc().state().counter.setText(u"20000"_s);
        QVERIFY(fits());
        w.mnuGrande_Click();
        QVERIFY(fits());
        w.mnuGrande_Click();
        QVERIFY(fits());
        w.calc().state().counter.setText(u"000"_s);
        // Going back to three digits restores the font the label was designed with.
        QCOMPARE(counter->font(), designed);
    }

    void firstStartPlacesTheWindowOffTheRightEdge()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        const QRect screen = w.screen()->geometry();
        // Positions are compared in twips at 15 per pixel. For example, on a 1024-pixel-wide
        // screen with the 212-pixel window, x × 15 = 15360 − 900 − 3180 = 11280, so x = 752.
        QCOMPARE(w.pos().y(), 0);
        // Its right edge 900 twips (60 pixels) short of the screen's. The offscreen frame is known
        // only once the window shows; the frame a window manager draws is checked with one.
        QCOMPARE(w.pos().x() * 15, screen.width() * 15 - 900 - w.width() * 15);
    }

    // The entry's own key-down: End, Home and the arrows take the focus to the tape, where the
    // following keys move; Page Up and Page Down leave it on the entry.
    void scrollingKeysFromTheEntryGoToTheTape_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toTape");
        QTest::newRow("up") << int(Qt::Key_Up) << true;
        QTest::newRow("left") << int(Qt::Key_Left) << true;
        QTest::newRow("home") << int(Qt::Key_Home) << true;
        QTest::newRow("end") << int(Qt::Key_End) << true;
        // Page Up is the one row where the focus stays on the entry.
        QTest::newRow("page up") << int(Qt::Key_PageUp) << false;
    }
    void scrollingKeysFromTheEntryGoToTheTape()
    {
        QFETCH(int, key);
        QFETCH(bool, toTape);
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.type(u"12+3+"_s);
        auto *tape = w.findChild<QPlainTextEdit *>(u"txtFita"_s);
        auto *entry = w.findChild<QWidget *>(u"txtEntrada"_s);
        // After typing, the focus is on the entry.
        QCOMPARE(QApplication::focusWidget(), entry);
        QTest::keyClick(entry, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), toTape ? tape : entry);
        if (!toTape)
            return;
        // The tape's focus selects the whole entry, so that the next digit replaces it.
        QVERIFY(w.calc().state().entry.selLength() > 0);
        // With the focus on the tape, Up moves its text cursor back.
        const int before = tape->textCursor().position();
        QTest::keyClick(tape, Qt::Key_Up);
        QVERIFY(tape->textCursor().position() < before);
        // A digit typed with the focus on the tape goes back to the entry and replaces the
        // selected text.
        rig.type(u"4"_s);
        QCOMPARE(QApplication::focusWidget(), entry);
        QCOMPARE(w.calc().state().entry.text(), u"4"_s);
    }

    void storedLargeLayoutAndHiddenKeypadComeBack()
    {
        WindowRig rig;
        rig.settings.save(u"Configura"_s, u"Letrona"_s, u"True"_s);
        rig.settings.save(u"Configura"_s, u"Oculte"_s, u"True"_s);
        // At 15 twips per pixel: height 3000 is 200 pixels, top 150 is 10 and left 300 is 20, the
        // values the checks below expect.
        rig.settings.save(u"Configura"_s, u"CalcHeight"_s, u"3000"_s);
        rig.settings.save(u"Configura"_s, u"CalcTop"_s, u"150"_s);
        rig.settings.save(u"Configura"_s, u"CalcLeft2"_s, u"300"_s);
        mainwindow::frmCalcula &w = rig.open();
        // Enlarged while invisible: the stored place and height (the frame's) stay, the width is 5220.
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(20, 10));
        // The stored height is the whole frame's, caption included.
        QCOMPARE(w.frameGeometry().height(), 200);
        QCOMPARE(w.width(), 340);
        QVERIFY(w.findChild<QFrame *>(u"fraTeclado"_s)->isHidden());
        QVERIFY(w.mnuGrande->isChecked() && w.mnuOcultar->isChecked());
        // A restored window gets its caption back.
        w.setWindowTitle(u"12.00"_s);
        // Minimises and restores with the events processed at each step; the restore brings back
        // the title that the "12.00" text had replaced.
        w.showMinimized();
        QCoreApplication::processEvents();
        w.showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(w.windowTitle(), u" Tallymoor"_s);
        rig.close();
        // Closing writes back the stored values unchanged.
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcHeight"_s), u"3000"_s);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcLeft2"_s), u"300"_s);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Letrona"_s), u"True"_s);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Oculte"_s), u"True"_s);
    }

    // A stored height that leaves no room for the menu bar, the display row and the keypad (when
    // shown) counts as not stored: the window keeps its designed height.
    void storedHeightBelowTheMinimum_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("keypadHidden");
        QTest::addColumn<bool>("kept");
        // Negative and zero heights are treated as not stored.
        QTest::newRow("negative") << u"-5000"_s << false << false;
        QTest::newRow("zero") << u"0"_s << false << false;
        // 450 twips is 30 pixels, too short even with the keypad hidden.
        QTest::newRow("menu bar only") << u"450"_s << true << false;
        // 1500 twips, 100 pixels, is too short with the keypad shown but enough with it hidden.
        QTest::newRow("no room for the keypad") << u"1500"_s << false << false;
        QTest::newRow("keypad hidden") << u"1500"_s << true << true;
        // 3000 twips, 200 pixels, is kept with the keypad shown.
        QTest::newRow("a short tape") << u"3000"_s << false << true;
    }
    void storedHeightBelowTheMinimum()
    {
        QFETCH(QString, stored);
        QFETCH(bool, keypadHidden);
        QFETCH(bool, kept);
        int designed = 0;
        {
            // A first rig with no stored height measures the designed frame height used as the
            // fallback.
            WindowRig plain;
            designed = plain.open().frameGeometry().height();
        }
        WindowRig rig;
        rig.settings.save(u"Configura"_s, u"CalcHeight"_s, stored);
        rig.settings.save(u"Configura"_s, u"Oculte"_s, keypadHidden ? u"True"_s : u"False"_s);
        mainwindow::frmCalcula &w = rig.open();
        // A kept value becomes pixels, so "3000" gives a 200-pixel frame; a rejected one gives the
        // designed height.
        QCOMPARE(w.frameGeometry().height(), kept ? stored.toInt() / 15 : designed);
        // The display row still lies inside the central widget at the chosen height.
        QVERIFY(w.findChild<QLabel *>(u"lblVisor0"_s)->geometry().bottom() < w.centralWidget()->height());
        rig.close();
        // Closing stores the chosen height: the given value when kept, otherwise the designed
        // height in twips.
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcHeight"_s).toInt(),
                 kept ? stored.toInt() : designed * 15);
    }

    void tallerThanTheScreenAndEnlargingWhileVisible()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        const QRect screen = w.screen()->geometry();
        // The heights and the place are the outer frame's.
        w.resize(w.width(), screen.height() + 100);
        // A window taller than the screen is cut to the screen's height less 480 twips (32
        // pixels); on a 768-pixel screen that is 736 pixels.
        QCOMPARE(w.frameGeometry().height() * 15, screen.height() * 15 - 480);
        // Shrinks to 300 first, so the enlargement below must size and place the window itself.
        w.resize(w.width(), 300);
        w.mnuGrande_Click();
        QCOMPARE(w.width(), 340);
        const QRect outer = w.frameGeometry();
        QCOMPARE(outer.height() * 15, screen.height() * 15 - 480);
        // The enlarged frame is centred; for a 736-pixel frame on a 768-pixel screen, its top is
        // 384 − 368 = 16.
        QCOMPARE(outer.topLeft(),
                 QPoint(screen.width() / 2 - outer.width() / 2, screen.height() / 2 - outer.height() / 2));
        const int height = w.height();
        w.mnuGrande_Click();
        QCOMPARE(w.width(), 212);
        // Leaving the large layout keeps the height it had.
        QCOMPARE(w.height(), height);
    }

    // A panel takes the screen's bottom: the large layout, enlarged or stored from a larger
    // screen, stays whole within what is left.
    void largeLayoutStaysWithinTheAvailableArea_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("enlarged while visible") << false;
        QTest::newRow("stored height and place") << true;
    }

    void largeLayoutStaysWithinTheAvailableArea()
    {
        QFETCH(bool, stored);
        WindowRig rig;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // A 40-pixel panel takes the bottom of the screen.
        rig.availableArea = screen.adjusted(0, 0, 0, -40);
        if (stored) {
            rig.settings.save(u"Configura"_s, u"Letrona"_s, u"True"_s);
            // The stored frame is 32 pixels shorter than the screen and starts 32 pixels down (480
            // twips), so its bottom reaches the screen's and overlaps the panel.
            rig.settings.save(u"Configura"_s, u"CalcHeight"_s, QString::number(screen.height() * 15 - 480));
            rig.settings.save(u"Configura"_s, u"CalcTop"_s, u"480"_s);
        }
        mainwindow::frmCalcula &w = rig.open();
        if (!stored)
            w.mnuGrande_Click();
        QCOMPARE(w.width(), 340);
        QVERIFY2(rig.availableArea.contains(w.frameGeometry()),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(w.frameGeometry().x())
                                .arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())));
        // The keypad stays whole; the tape gives up the height.
        const QWidget *keypad = w.findChild<QWidget *>(u"fraTeclado"_s);
        // The keypad's bottom stays within the central widget, allowing 2 pixels.
        QVERIFY(keypad->geometry().bottom() <= w.centralWidget()->height() + 2);
    }

    // Closed while minimised (without a notification area Esc minimises), the window keeps the
    // place, the height and the layout it comes back to.
    void closingMinimisedKeepsItsPlace()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // Enlarges, then writes "False" for the large layout behind the window's back; the close
        // must store "True" again.
        w.mnuGrande_Click();
        rig.settings.save(u"Configura"_s, u"Letrona"_s, u"False"_s);
        // Moves the window 20 pixels left and 10 down, the place the close must store.
        w.move(w.pos() + QPoint(-20, 10));
        const QPoint place = w.pos();
        w.showMinimized();
        QCoreApplication::processEvents();
        QTest::keyClick(&w, Qt::Key_Escape); // no key acts while minimised
        // Escape was ignored, so the window is still loaded.
        QVERIFY(rig.host.isLoaded());
        rig.close();
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Letrona"_s), u"True"_s);
        // The stored place is the pixels × 15.
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcTop"_s), QString::number(place.y() * 15));
        QCOMPARE(rig.settings.get(u"Configura"_s, u"CalcLeft2"_s), QString::number(place.x() * 15));
        QVERIFY(rig.settings.get(u"Configura"_s, u"CalcHeight"_s).toInt() > 0);
        QCOMPARE(rig.settings.get(u"Configura"_s, u"Oculte"_s), u"False"_s);
    }

    void numLockGivesTheTotalInEnterAddsMode()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // Switches to the mode where Return adds the entry.
        w.mnuEnter_Click();
        rig.type(u"12"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        rig.type(u"3"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Num Lock gives the total: 12 + 3 = 15, with a "15.00 T" line.
        QTest::keyClick(&w, Qt::Key_NumLock);
        QCOMPARE(w.calc().state().display.text(), u"15.00"_s);
        QVERIFY(w.calc().state().tape.text().contains(u"15.00 T"_s));
    }

    void closingInTimeModeLeavesItFirst()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // Time mode, with "130+" entered as a time.
        w.mnuTempo_Click();
        rig.type(u"130+"_s);
        rig.close();
        const QStringList fields = mainwindow::readTapeFile(rig.dataFolder() + u"calc1.fita"_s)
                                       .value_or(mainwindow::TapeFile())
                                       .fields;
        // The record written at close is whole.
        QCOMPARE(fields.size(), mainwindow::TapeFieldCount);
        mainwindow::frmCalcula &again = rig.open();
        // The next start opens outside time mode, with the tape from the file's second field.
        QVERIFY(!again.calc().state().options.timeMode);
        QCOMPARE(again.calc().state().tape.text(), fields[1]);
    }

    // Keypad clicks after typed keys; "R" before a key's name is the right button.
    void keypad_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("latched");
        // On an empty calculator the sign key gives "-0".
        QTest::newRow("sign on an empty calculator")
            << QString() << QStringList{u"chkNeg"_s} << u"-0"_s << u"-0.00"_s << false;
        // After a total, the sign applies to the shown 15.
        QTest::newRow("sign after a total")
            << u"12+3="_s << QStringList{u"chkNeg"_s} << u"-15"_s << u"-15.00"_s << false;
        QTest::newRow("sign twice") << u"5"_s << QStringList{u"chkNeg"_s, u"chkNeg"_s} << u"5"_s << u"5.00"_s
                                    << false;
        QTest::newRow("digit on a selected entry")
            << QString() << QStringList{u"chkNum3"_s} << u"3"_s << u"3.00"_s << false;
        // A right click on a digit types it, like a left click.
        QTest::newRow("right button on a digit")
            << u"1"_s << QStringList{u"RchkNum5"_s} << u"15"_s << u"15.00"_s << false;
        QTest::newRow("back space on one digit")
            << u"7"_s << QStringList{u"chkBack"_s} << u"0"_s << u"0.00"_s << false;
        QTest::newRow("decimal appended")
            << u"12"_s << QStringList{u"chkVirgula"_s} << u"12."_s << u"12.00"_s << true;
        // A second click on the latched decimal key clears the entry to 0, and the key stays
        // latched.
        QTest::newRow("decimal on the latched key")
            << u"12"_s << QStringList{u"chkVirgula"_s, u"chkVirgula"_s} << u"0"_s << u"0.00"_s << true;
        QTest::newRow("right button on equals")
            << u"12+3"_s << QStringList{u"RchkIgual"_s} << u"3"_s << u"3.00"_s << false;
        QTest::newRow("right button on plus")
            << u"12+3"_s << QStringList{u"RchkMais"_s} << u"3"_s << u"3.00"_s << false;
        // A right click on minus clears the entry to 0 while the display shows 15.00.
        QTest::newRow("right button on minus")
            << u"12+3"_s << QStringList{u"RchkMenos"_s} << u"0"_s << u"15.00"_s << false;
        QTest::newRow("CE clears the entry")
            << u"12+3"_s << QStringList{u"chkCE"_s} << u"0"_s << u"0.00"_s << false;
    }
    void keypad()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, clicks);
        QFETCH(QString, entry);
        QFETCH(QString, display);
        QFETCH(bool, latched);
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.type(typed);
        const QString tape = w.calc().state().tape.text();
        // Holds whether the last click was a right click; the check below looks only at the last
        // click.
        bool right = false;
        for (QString name : clicks) {
            // A leading "R" is taken off the name before the button is looked up.
            right = name.startsWith(u'R');
            if (right)
                name.remove(0, 1);
            auto *button = w.findChild<controls::XPButton *>(name);
            QVERIFY(button);
            QTest::mouseClick(button, right ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier,
                              button->rect().center());
        }
        QCOMPARE(w.calc().state().entry.text(), entry);
        QCOMPARE(w.calc().state().display.text(), display);
        QCOMPARE(w.findChild<controls::XPButton *>(u"chkVirgula"_s)->value(), latched);
        // Whatever the clicks were, the focus ends on the entry.
        QCOMPARE(QApplication::focusWidget(), w.findChild<QWidget *>(u"txtEntrada"_s));
        // A right click on "=" or "+" leaves the tape unchanged and pops up the mnu4 menu, which
        // is closed here.
        if (right && (clicks.last().endsWith(u"Igual"_s) || clicks.last().endsWith(u"Mais"_s))) {
            QCOMPARE(w.calc().state().tape.text(), tape);
            TM_TRY_VERIFY(w.mnu4->isVisible());
            w.mnu4->hide();
        }
    }

    // Keypad digits obey the typed-key limits: twelve whole digits, six decimals.
    void keypadDigitsObeyTheTypingLimit()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // Thirty clicks on 1 stop at twelve digits.
        for (int i = 0; i < 30; ++i)
            clickKey(w, "chkNum1");
        QCOMPARE(w.calc().state().entry.text(), u"111111111111"_s);
        clickKey(w, "chkVirgula");
        // Ten clicks on 2 after the decimal key stop at six decimals.
        for (int i = 0; i < 10; ++i)
            clickKey(w, "chkNum2");
        QCOMPARE(w.calc().state().entry.text(), u"111111111111.222222"_s);
        clickKey(w, "chkMais");
        // On the tape, the amount is grouped by thousands and keeps its six decimals.
        QVERIFY2(w.calc().state().tape.text().endsWith(u"111,111,111,111.222222 +\r\n"_s),
                 qPrintable(w.calc().state().tape.text()));
    }

    void ceTwiceClearsTheTape()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        rig.type(u"12+3"_s);
        auto *ce = w.findChild<controls::XPButton *>(u"chkCE"_s);
        // The first CE clears only the entry; the tape still has the "12+" line.
        QTest::mouseClick(ce, Qt::LeftButton, Qt::NoModifier, ce->rect().center());
        QVERIFY(w.calc().state().tape.text() != rig.header());
        QTest::mouseClick(ce, Qt::LeftButton, Qt::NoModifier, ce->rect().center());
        QCOMPARE(w.calc().state().tape.text(), rig.header());
        // The second CE clears the tape to the header and sets the counter back to "000".
        QCOMPARE(w.calc().state().counter.text(), u"000"_s);
    }

    void brokenLocaleGetsADecimalSymbolOfItsOwn_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("result");
        // When the decimal and the grouping symbol match, another decimal is chosen: "." for a
        // comma or blank, "," for a point; distinct symbols are kept.
        QTest::newRow("both comma") << u","_s << u","_s << u"."_s;
        QTest::newRow("both point") << u"."_s << u"."_s << u","_s;
        QTest::newRow("both blank") << u" "_s << u" "_s << u"."_s;
        QTest::newRow("different") << u","_s << u"."_s << u","_s;
    }
    void brokenLocaleGetsADecimalSymbolOfItsOwn()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, group);
        QFETCH(QString, result);
        WindowRig rig;
        rig.locale.group = group;
        rig.locale.decimal = decimal;
        rig.globals.DecimalSeparator = decimal;
        mainwindow::frmCalcula &w = rig.open();
        // The chosen symbol goes back to the globals, the calculator and the decimal key's caption
        // alike.
        QCOMPARE(rig.globals.DecimalSeparator, result);
        QCOMPARE(w.calc().DecimalSeparator(), result);
        QCOMPARE(w.findChild<controls::XPButton *>(u"chkVirgula"_s)->caption(), result);
    }

    // Where the display's face is missing, the display and the time display take Tahoma; the
    // counter keeps its own face.
    void displayFontFallsBackToTahoma()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        const QString face = QFontInfo(w.findChild<QLabel *>(u"lblVisor0"_s)->font()).family();
        // The fallback can be tested only where the display's face is not installed.
        if (face.toUpper() == u"VERDANA"_s)
            QSKIP("Verdana is installed here");
        QCOMPARE(w.findChild<QLabel *>(u"lblVisor0"_s)->font().family(), u"Tahoma"_s);
        QCOMPARE(w.findChild<QLabel *>(u"lblVisor2"_s)->font().family(), u"Tahoma"_s);
        // The counter is compared as resolved, against what "Arial" resolves to on this system.
        QCOMPARE(QFontInfo(w.findChild<QLabel *>(u"lblVisor1"_s)->font()).family(),
                 QFontInfo(QFont(u"Arial"_s)).family());
    }

    void deleteInTimeMode()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        // Time mode, with "130+" on the tape, so the time display is not zero.
        w.mnuTempo_Click();
        rig.type(u"130+"_s);
        QVERIFY(w.calc().state().timeDisplay.text() != u"00:00:00"_s);
        // The decimal key is disabled in time mode: a click does nothing.
        auto *decimal = w.findChild<controls::XPButton *>(u"chkVirgula"_s);
        QTest::mouseClick(decimal, Qt::LeftButton, Qt::NoModifier, decimal->rect().center());
        QVERIFY(!w.calc().state().entry.text().contains(u'.'));
        QVERIFY(!decimal->value());
        // The first Delete clears the time display; the second clears the tape to the header.
        QTest::keyClick(&w, Qt::Key_Delete);
        QCOMPARE(w.calc().state().timeDisplay.text(), u"00:00:00"_s);
        QVERIFY(w.calc().state().tape.text() != rig.header());
        QTest::keyClick(&w, Qt::Key_Delete);
        QCOMPARE(w.calc().state().tape.text(), rig.header());
    }
};

// Registers the class with the test registry's runner; the moc include provides the Q_OBJECT code
// for a class defined in a .cpp file.
TALLYMOOR_TEST(TestFrmCalcula)
#include "test_frmcalcula.moc"
