// The tape file of the open calculator while the user types: a line reaches the file within the
// save delay however steadily the typing goes on, and a save that fails is tried again and told
// once per run of failures, at a pause in the typing.
#include "calculator/tapeformat.h"
#include "mainwindow/tapefile.h"
#include "mainwindow/tapesaver.h"
#include "support/desktopwait.h"
#include "support/testregistry.h"
#include "windowrig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <atomic>

using namespace Qt::StringLiterals;
using mwtest::WindowRig;

namespace
{

QString keptTape(const QString &path)
{
    return mainwindow::readTapeFile(path).value_or(mainwindow::TapeFile()).fields.value(1);
}

struct TypedLine {
    qint64 at; // ms since the typing began
    QString line;
};

// One line ("k+") every `everyMs` for `forMs`, never pausing as long as the save delay.
QList<TypedLine> typeSteadily(WindowRig &rig, int forMs, int everyMs = 250, int first = 1)
{
    QList<TypedLine> typed;
    QElapsedTimer clock;
    clock.start();
    for (int k = first; clock.elapsed() < forMs; ++k) {
        rig.type(QString::number(k) + u'+');
        typed.append({clock.elapsed(), calculator::numberLine(QString::number(k) + u".00"_s, u"+"_s)});
        QTest::qWait(everyMs);
    }
    return typed;
}

} // namespace

class TestTapeSaver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each change used to put the save off again: typing with short gaps kept nothing on disk.
    void steadyTypingIsKeptWithinTheDelay()
    {
        WindowRig rig;
        rig.open();
        const QString path = rig.dataFolder() + u"calc1.fita"_s;
        QElapsedTimer clock;
        clock.start();
        const QList<TypedLine> typed = typeSteadily(rig, 4000);
        // Still typing: whatever was typed well before now is on disk (the delay is a second).
        const qint64 now = clock.elapsed();
        const QString kept = keptTape(path);
        for (const TypedLine &t : typed)
            if (now - t.at >= 2500)
                QVERIFY2(kept.contains(t.line), qPrintable(t.line + u" is not in the file:\n"_s + kept));
        QCOMPARE(rig.dialogs.shown, QStringList());
    }

    // The longer the tape, the longer a change may wait (a long tape would be rewritten every
    // second), within a bound.
    void theDelayGrowsWithTheTapeWithinABound_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("empty") << qint64(0) << 1000;
        QTest::newRow("a day's tape") << qint64(20 << 10) << 1000;
        QTest::newRow("1 MB") << qint64(1 << 20) << 2000;
        QTest::newRow("5 MB") << qint64(5 << 20) << 10000;
        QTest::newRow("100 MB") << qint64(100 << 20) << 30000;
    }
    void theDelayGrowsWithTheTapeWithinABound()
    {
        QFETCH(qint64, bytes);
        QTEST(mainwindow::tapeSaveDelayMs(bytes), "delayMs");
    }

    // A save that fails (here a folder has the file's name) is told once, at a pause in the
    // typing; further failures are not; saving again needs no box, and the next failure after it
    // is told again.
    void aFailingSaveIsToldOncePerRun()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        const QString path = rig.dataFolder() + u"calc1.fita"_s;
        TM_TRY_VERIFY(!w.isTapeSavePending());
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));

        typeSteadily(rig, 3000);
        QCOMPARE(rig.dialogs.shown, QStringList()); // never in the middle of the typing
        QTRY_COMPARE_WITH_TIMEOUT(rig.dialogs.shown.size(), 1, tmtest::PatienceMs);
        QVERIFY2(rig.dialogs.shown.first().contains(path), qPrintable(rig.dialogs.shown.first()));
        QVERIFY(rig.dialogs.shown.first().contains(u"is not a plain file"_s));
        QCOMPARE(rig.dialogs.icons.first(), app::MsgIcon::Exclamation);
        QCOMPARE(rig.dialogs.titles.first(), u" Tallymoor"_s);

        rig.type(u"5+"_s);
        QTest::qWait(3000);
        QCOMPARE(rig.dialogs.shown.size(), 1);

        // With the way clear, the failed save is tried again without another key.
        QVERIFY(QDir(path).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(keptTape(path).endsWith(calculator::numberLine(u"5.00"_s, u"+"_s)),
                                 tmtest::PatienceMs);
        QCOMPARE(rig.dialogs.shown.size(), 1);

        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        rig.type(u"6+"_s);
        QTRY_COMPARE_WITH_TIMEOUT(rig.dialogs.shown.size(), 2, tmtest::PatienceMs);

        // The close asks first; the user lets the tape go, and hears nothing more of it.
        rig.dialogs.answers = {app::MsgResult::Yes};
        rig.close();
        QVERIFY(!rig.host.isLoaded());
        QCOMPARE(rig.dialogs.shown.size(), 3);
        QVERIFY(QFileInfo(path).isDir());
    }

    // The close's own last save is a save like any other: when it fails, the user is told why and
    // asked; No keeps the window and its lines, and the save is tried again until it lands. The
    // program's Exit, which cannot be refused, tells that the lines are lost.
    void aFailedLastSaveKeepsTheWindowUnlessTheUserLetsItGo()
    {
        WindowRig rig;
        mainwindow::frmCalcula &w = rig.open();
        const QString path = rig.dataFolder() + u"calc1.fita"_s;
        TM_TRY_VERIFY(!w.isTapeSavePending());
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        rig.type(u"22+33+"_s);
        const QString last = calculator::numberLine(u"33.00"_s, u"+"_s);

        rig.dialogs.answers = {app::MsgResult::No};
        rig.close();
        QVERIFY(rig.host.isLoaded());
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QVERIFY2(rig.dialogs.shown.first().contains(path), qPrintable(rig.dialogs.shown.first()));
        QVERIFY(rig.dialogs.shown.first().contains(u"Close it anyway?"_s));
        QVERIFY(w.calc().state().tape.text().endsWith(last));

        QVERIFY(QDir(path).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(keptTape(path).endsWith(last), tmtest::PatienceMs);
        rig.close();
        QVERIFY(!rig.host.isLoaded());
        QCOMPARE(rig.dialogs.shown.size(), 1);

        // The Exit unloads the window without asking: it tells.
        mainwindow::frmCalcula &again = rig.open();
        TM_TRY_VERIFY(!again.isTapeSavePending());
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        rig.type(u"44+"_s);
        rig.host.unload();
        QVERIFY(!rig.host.isLoaded());
        QCOMPARE(rig.dialogs.shown.size(), 2);
        QVERIFY(rig.dialogs.shown.last().contains(u"The latest calculations are lost."_s));
        QCOMPARE(rig.dialogs.unscripted, 0);
    }

    // A record over the file's size bound stays over it until the calculation changes: it is not
    // encoded and written again before a change, and a change (a new line, an edit, a clearing)
    // starts its next save. Any other failure is tried again by itself. Either is told once.
    void aSaveOverTheBoundWaitsForAChange_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("retriedAlone");
        QTest::newRow("over the bound") << int(platform::SaveFailure::SizeLimit) << false;
        QTest::newRow("disk full") << int(platform::SaveFailure::DiskFull) << true;
    }
    void aSaveOverTheBoundWaitsForAChange()
    {
        QFETCH(int, failure);
        QFETCH(bool, retriedAlone);
        int records = 0;
        std::atomic<int> writes = 0;
        std::atomic<bool> failing = true;
        const auto record = [&records] {
            ++records;
            return mainwindow::TapeRecord();
        };
        const auto write = [&](const QString &, const QByteArray &) {
            ++writes;
            return failing ? platform::SaveOutcome{platform::SaveFailure(failure), EFBIG}
                           : platform::SaveOutcome();
        };
        mainwindow::TapeSaver saver([] { return u"calc1.fita"_s; }, record, nullptr, write);
        int told = 0;
        int recovered = 0;
        connect(&saver, &mainwindow::TapeSaver::failed, this, [&] { ++told; });
        connect(&saver, &mainwindow::TapeSaver::recovered, this, [&] { ++recovered; });

        saver.changed();
        QTRY_COMPARE_WITH_TIMEOUT(told, 1, 10000);
        QCOMPARE(records, 1);
        QCOMPARE(writes.load(), 1);
        if (retriedAlone) {
            QTRY_COMPARE_WITH_TIMEOUT(writes.load(), 2, 15000);
            QCOMPARE(records, 2);
        } else {
            // Nothing waits to be tried: no timer runs and the writer is idle.
            QTRY_VERIFY_WITH_TIMEOUT(!saver.pending(), 10000);
            QCOMPARE(records, 1);
            QCOMPARE(writes.load(), 1);
            saver.changed(); // still over the bound
            QTRY_COMPARE_WITH_TIMEOUT(writes.load(), 2, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!saver.pending(), 10000);
            QCOMPARE(records, 2);
        }
        QCOMPARE(told, 1);

        failing = false;
        saver.changed();
        QTRY_COMPARE_WITH_TIMEOUT(recovered, 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!saver.pending(), 10000);
        QCOMPARE(told, 1);
    }

    // The reasons the box names, in the interface language, with the file, and what comes next: a
    // save that may work later is tried again; a tape too long for the file works only once cleared.
    void theBoxNamesTheFileAndTheReason_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("systemError");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("next");
        QTest::newRow("full, English") << int(app::English) << int(platform::SaveFailure::DiskFull) << ENOSPC
                                       << u"Reason: the disk is full."_s << u"The calculator keeps trying."_s;
        QTest::newRow("limit, Portuguese")
            << int(app::Portuguese) << int(platform::SaveFailure::SizeLimit) << EFBIG
            << u"Motivo: o arquivo passaria do tamanho máximo de arquivo permitido."_s
            << u"salve-a em arquivo ou imprima-a (menu Lista dos Cálculos) e depois limpe-a (Ctrl+L)."_s;
        QTest::newRow("limit, English")
            << int(app::English) << int(platform::SaveFailure::SizeLimit) << EFBIG
            << u"Reason: the file would exceed the largest file size allowed."_s
            << u"save it in a file or print it (Calculation List menu), then clear it (Ctrl+L)."_s;
        QTest::newRow("limit, Spanish")
            << int(app::Spanish) << int(platform::SaveFailure::SizeLimit) << EFBIG
            << u"Motivo: el archivo superaría el tamaño máximo de archivo permitido."_s
            << u"y después límpiela (Ctrl+L)."_s;
        QTest::newRow("missing folder, Spanish")
            << int(app::Spanish) << int(platform::SaveFailure::NoFolder) << ENOENT
            << u"Motivo: la carpeta (o el destino del enlace) no existe."_s
            << u"La calculadora sigue intentándolo."_s;
        QTest::newRow("other, English")
            << int(app::English) << int(platform::SaveFailure::Other) << EIO
            << u"Reason: system error (Input/output error)."_s << u"The calculator keeps trying."_s;
    }
    void theBoxNamesTheFileAndTheReason()
    {
        QFETCH(int, language);
        QFETCH(int, failure);
        QFETCH(int, systemError);
        QFETCH(QString, reason);
        QFETCH(QString, next);
        const app::MessageCatalogue catalogue(language);
        const QString text =
            mainwindow::tapeSaveFailureText(u"/home/u/.local/share/tallymoor/calc1.fita"_s,
                                            {platform::SaveFailure(failure), systemError}, catalogue);
        QVERIFY2(text.contains(u"\r\n\r\n/home/u/.local/share/tallymoor/calc1.fita\r\n\r\n"_s),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(text.contains(next), qPrintable(text));
        const bool cleared = failure == int(platform::SaveFailure::SizeLimit);
        QVERIFY2(text.contains(u"(Ctrl+L)"_s) == cleared, qPrintable(text));
    }
};

TALLYMOOR_TEST(TestTapeSaver)
#include "test_tapesaver.moc"
