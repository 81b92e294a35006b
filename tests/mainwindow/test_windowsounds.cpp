// The key sound modes on the real window with a recording MIDI output: the exact messages of the
// program changes and note releases, the instrument question with its repeats and Cancel, the
// failure without an output, and what is stored.
#include "mainwindow/keynotes.h"
#include "mainwindow/menutree.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QAction>
#include <QTest>

using namespace Qt::StringLiterals;
using mainwindow::noteMessage;
using mainwindow::programChange;
using mwtest::WindowRig;

namespace
{

// Reads a key from the Configura section, giving "(none)" when the key was never written, so a
// test can tell an untouched setting from a stored one.
QString stored(const WindowRig &rig, const QString &key)
{
    return rig.settings.get(u"Configura"_s, key, u"(none)"_s);
}

// A rig whose window starts in the sound mode `sons`, with its start-up messages forgotten.
mainwindow::frmCalcula &openIn(WindowRig &rig, const QString &sons)
{
    // The mode has to be saved before open(), because the window reads it while it loads.
    rig.settings.save(u"Configura"_s, u"Sons"_s, sons);
    mainwindow::frmCalcula &w = rig.open();
    // Clearing the MIDI record here leaves only the messages caused by the test's own action,
    // after the load has sent its program change or releases.
    rig.midi.messages.clear();
    return w;
}

// Joins the object names of the checked sound actions, so a result with one name shows that
// exactly one mode is checked, and "a,b" would show two.
QString soundMark(const mainwindow::frmCalcula &w)
{
    QStringList checked;
    for (QAction *a : {w.mnuSemSom, w.mnuBeep, w.mnuSom})
        if (a->isChecked())
            checked << a->objectName();
    return checked.join(u',');
}

} // namespace

class TestWindowSounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row starts from silent mode ("1"), chooses the musical mode and answers the instrument
    // box in turn with the listed answers, an empty string standing for Cancel.
    void musicalFromSilent_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QList<quint32>>("messages");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("sons");
        QTest::addColumn<QString>("instrumento");
        QTest::addColumn<bool>("open");

        // The answer becomes the byte above 0xC3: 10 gives 0x0AC3, and the row below gives 0x7FC3
        // for 127.
        QTest::newRow("10") << QStringList{u"10"_s} << QList<quint32>{0x0AC3} << u"mnuSom"_s << u"3"_s
                            << u"10"_s << true;
        // "abc", -1 and 128 are refused, and each one brings the box back, so four answers mean
        // four boxes before 127 is accepted.
        QTest::newRow("asked again until 127")
            << QStringList{u"abc"_s, u"-1"_s, u"128"_s, u"127"_s} << QList<quint32>{0x7FC3} << u"mnuSom"_s
            << u"3"_s << u"127"_s << true;
        QTest::newRow("0") << QStringList{u"0"_s} << QList<quint32>{0x00C3} << u"mnuSom"_s << u"3"_s << u"0"_s
                           << true;
        // The message carries 10 (0x0A), but the setting keeps the text "10.4" unchanged.
        QTest::newRow("fraction, kept as typed")
            << QStringList{u"10.4"_s} << QList<quint32>{0x0AC3} << u"mnuSom"_s << u"3"_s << u"10.4"_s << true;
        // Cancel leaves the window silent and sends no message, and Instrumento is never written.
        QTest::newRow("cancel") << QStringList{QString()} << QList<quint32>{} << u"mnuSemSom"_s << u"1"_s
                                << u"(none)"_s << false;
        QTest::newRow("cancel after a wrong answer") << QStringList{u"x"_s, QString()} << QList<quint32>{}
                                                     << u"mnuSemSom"_s << u"1"_s << u"(none)"_s << false;
    }

    void musicalFromSilent()
    {
        QFETCH(QStringList, answers);
        QFETCH(QList<quint32>, messages);
        QFETCH(QString, mark);
        QFETCH(QString, sons);
        QFETCH(QString, instrumento);
        QFETCH(bool, open);

        WindowRig rig;
        mainwindow::frmCalcula &w = openIn(rig, u"1"_s);
        QVERIFY(!rig.midi.isOpen());
        rig.dialogs.inputs = answers;
        w.mnuSom->trigger();

        QCOMPARE(rig.midi.messages, messages);
        QCOMPARE(soundMark(w), mark);
        QCOMPARE(stored(rig, u"Sons"_s), sons);
        QCOMPARE(stored(rig, u"Instrumento"_s), instrumento);
        QCOMPARE(rig.midi.isOpen(), open);
        QCOMPARE(rig.midi.opens, 1);
        // Each answer is one box shown, and a Cancel counts as one too, so a single-answer row
        // still expects one box.
        const int asked = std::max<int>(1, int(answers.size()));
        QCOMPARE(rig.dialogs.shown, QStringList(asked, rig.catalogue.GetMessageText(57)));
        QCOMPARE(rig.dialogs.titles, QStringList(asked, rig.catalogue.GetMessageText(58)));
        // No instrument is stored, so every repeat offers "0" again, never the wrong answer just
        // typed.
        QCOMPARE(rig.dialogs.inputDefaults, QStringList(asked, u"0"_s)); // the stored default every time
    }

    void ctrlSChoosesTheInstrument()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = openIn(rig, u"1"_s);
        rig.dialogs.inputs = QStringList{u"19"_s};
        // Ctrl+S takes the same path as the musical menu command.
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(soundMark(w), u"mnuSom"_s);
        QVERIFY(!rig.midi.messages.isEmpty());
        QCOMPARE(rig.midi.messages.first(), 0x13C3u); // then the key releases of the new mode
    }

    void musicalFromBeepStopsTheNoteFirst()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = openIn(rig, u"2"_s);
        // F12 starts a note in beep mode, and that note is still sounding when the mode changes.
        QTest::keyPress(&w, Qt::Key_F12);
        QCOMPARE(rig.midi.messages, QList<quint32>{noteMessage(63, 120)});
        rig.dialogs.inputs = QStringList{u"5"_s};
        w.mnuSom->trigger();
        // The sounding note is stopped before the program change for instrument 5 is sent, so no
        // note is left hanging on the new instrument.
        QCOMPARE(rig.midi.messages, (QList<quint32>{noteMessage(63, 120), 0x6393, 0x05C3}));
        QCOMPARE(rig.midi.opens, 1); // already open
        QCOMPARE(soundMark(w), u"mnuSom"_s);
    }

    void enterHintStopsTheNoteFirst()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = openIn(rig, u"2"_s);
        QTest::keyPress(&w, Qt::Key_F12);
        // Showing the Enter hint stops the held note first, so the release appears right after the
        // start.
        w.mnuEnter->trigger();
        QCOMPARE(rig.dialogs.shown, QStringList{rig.catalogue.GetMessageText(14)});
        QCOMPARE(rig.midi.messages, (QList<quint32>{noteMessage(63, 120), noteMessage(63, 0)}));
    }

    void cancelFromBeepClosesTheOutput()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = openIn(rig, u"2"_s);
        // Cancelling from beep mode both falls back to silent mode and closes the output that beep
        // mode had opened.
        rig.dialogs.inputs = {QString()}; // Cancel
        w.mnuSom->trigger();
        QVERIFY(!rig.midi.isOpen());
        QCOMPARE(rig.midi.closes, 1);
        QCOMPARE(soundMark(w), u"mnuSemSom"_s);
        QCOMPARE(stored(rig, u"Sons"_s), u"1"_s);
    }

    void musicalAgainAsksWithTheStoredInstrument()
    {
        WindowRig rig;
        // A stored instrument becomes the default offered by the box, and it is replaced by the
        // new answer.
        rig.settings.save(u"Configura"_s, u"Instrumento"_s, u"42"_s);
        mainwindow::frmCalcula &w = openIn(rig, u"3"_s);
        QCOMPARE(rig.midi.opens, 1);
        rig.dialogs.inputs = QStringList{u"7"_s};
        w.mnuSom->trigger();
        QCOMPARE(rig.dialogs.inputDefaults, QStringList{u"42"_s});
        // The output opened during the load is reused, so choosing the musical mode again does not
        // open it a second time.
        QCOMPARE(rig.midi.opens, 1);
        QCOMPARE(rig.midi.messages.last(), 0x07C3u);
        QCOMPARE(stored(rig, u"Instrumento"_s), u"7"_s);
    }

    // The stored sound comes back at the load without waiting for the synthesiser.
    void loadSelectsTheStoredSoundWithoutAsking_data()
    {
        QTest::addColumn<QString>("sons");
        QTest::addColumn<quint32>("program");
        QTest::addColumn<QString>("mark");
        QTest::newRow("beep") << u"2"_s << programChange(0) << u"mnuBeep"_s;
        QTest::newRow("musical") << u"3"_s << programChange(73) << u"mnuSom"_s;
    }

    void loadSelectsTheStoredSoundWithoutAsking()
    {
        QFETCH(QString, sons);
        QFETCH(quint32, program);
        QFETCH(QString, mark);
        WindowRig rig;
        rig.settings.save(u"Configura"_s, u"Sons"_s, sons);
        // With the same stored instrument 73 for both rows, beep mode still sends the program
        // change for 0, and only musical mode sends 73.
        rig.settings.save(u"Configura"_s, u"Instrumento"_s, u"73"_s);
        mainwindow::frmCalcula &w = rig.open();
        QCOMPARE(rig.midi.messages, QList<quint32>{program});
        QCOMPARE(soundMark(w), mark);
        QCOMPARE(rig.midi.opens, 1);
        // The one open happens through the deferred path, which is why the load neither waits nor
        // asks.
        QCOMPARE(rig.midi.deferredOpens, 1);
        QVERIFY(rig.dialogs.shown.isEmpty());
    }

    void beepFromMusical()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = openIn(rig, u"3"_s);
        w.mnuBeep->trigger();
        // Leaving musical mode for beep sends 0xC3 alone, the same status byte with 0 above it.
        QCOMPARE(rig.midi.messages, QList<quint32>{0xC3});
        QCOMPARE(rig.midi.opens, 1);
        QCOMPARE(soundMark(w), u"mnuBeep"_s);
        QCOMPARE(stored(rig, u"Sons"_s), u"2"_s);
    }

    void silentClosesOnceAndWritesOnce()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = openIn(rig, u"2"_s);
        w.mnuSemSom->trigger();
        QVERIFY(!rig.midi.isOpen());
        QCOMPARE(stored(rig, u"Sons"_s), u"1"_s);
        // Writing "x" by hand makes any second write visible, since a second write would put "1"
        // back.
        rig.settings.save(u"Configura"_s, u"Sons"_s, u"x"_s);
        w.mnuSemSom->trigger(); // already silent: nothing closes, nothing is written
        QCOMPARE(rig.midi.closes, 1);
        QCOMPARE(stored(rig, u"Sons"_s), u"x"_s);
    }

    void noOutputMeansMessage9AndSilence_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("beep") << u"mnuBeep"_s;
        QTest::newRow("musical") << u"mnuSom"_s;
    }

    void noOutputMeansMessage9AndSilence()
    {
        QFETCH(QString, command);
        WindowRig rig;
        // With the output unable to open, the load already ends up silent.
        rig.midi.canOpen = false;
        mainwindow::frmCalcula &w = rig.open(); // the stored musical mode cannot open either
        QCOMPARE(soundMark(w), u"mnuSemSom"_s);
        // The command is looked up by object name, so each row drives the same action that the
        // menu holds.
        w.menus().action(command)->trigger();
        QCOMPARE(rig.dialogs.shown, QStringList{rig.catalogue.GetMessageText(9)});
        QCOMPARE(rig.dialogs.icons, QList<app::MsgIcon>{app::MsgIcon::Exclamation});
        QCOMPARE(rig.dialogs.titles, QStringList{u" Tallymoor"_s});
        QCOMPARE(soundMark(w), u"mnuSemSom"_s);
        // A failed switch stores nothing at all, not even the silent mode.
        QCOMPARE(stored(rig, u"Sons"_s), u"(none)"_s);
    }
};

TALLYMOOR_TEST(TestWindowSounds)
#include "test_windowsounds.moc"
