// The alarm and the scheduled shutdown on a fake clock: arming and its refusals, the poll and the
// tray tick's signal step, and the shutdown's warning, power-off and the ways it is called off.
#include "app/messages.h"
#include "platform/dates.h"
#include "platform/locale.h"
#include "support/fakes.h"
#include "support/testregistry.h"
#include "tray/schedule.h"
#include "tray/trayfakes.h"
#include "tray/traytexts.h"

#include <QTest>

using tray::TrayWindow;
using Item = tray::TrayWindow::Item;

namespace
{
// Every instant in these tests falls on this day or a day counted from it, so a rollover to
// tomorrow shows up as a day offset of 1 in the expected values.
const QDate kToday(2026, 3, 10);

// The format needs hours, minutes and seconds, so each call passes all three; at("00:00:10", 1) is
// ten seconds past midnight on the day after kToday, in UTC.
QDateTime at(const QString &hms, int dayOffset = 0)
{
    return QDateTime(kToday.addDays(dayOffset), QTime::fromString(hms, QStringLiteral("HH:mm:ss")), Qt::UTC);
}

// Joins one Schedule to the scripted dialogs, recording window, counting bell and scripted
// power-off. The clock lambda captures this, so the schedule reads whatever the test last put in
// clock. Members are built in declaration order, and schedule comes last so every member it is
// handed already exists.
struct Rig {
    // The defaults give the Portuguese captions that the tests without arguments compare against.
    explicit Rig(int language = app::Portuguese, const QString &localeName = QStringLiteral("pt_BR"))
        : catalogue(language), locale(platform::Locale::fromName(localeName)),
          schedule({dialogs, catalogue, locale, window, bell, power, [this] { return clock; }})
    {
    }

    // The event loop: the poll every 500 ms while enabled, the tray tick every 200 ms while the icon blinks.
    void runUntil(const QDateTime &until)
    {
        // Each step adds 100 ms. m_step carries over between calls, so the 500 ms and 200 ms
        // cadences stay even when a test runs in several stretches. The loop stops as soon as the
        // window is unloaded, which is what an accepted power-off does, so no tick follows it.
        while (clock < until && window.unloads == 0) {
            clock = clock.addMSecs(100);
            ++m_step;
            // Every fifth step is 500 ms. The poll runs only while the schedule keeps it enabled,
            // as a stopped timer would.
            if (m_step % 5 == 0 && window.tmrTempo)
                schedule.tmrTempo_Timer();
            // Every second step is 200 ms, five tray ticks a second. RecordingWindow never clears
            // blinking, so once it is set the ticks keep coming, and the schedule's own state
            // decides whether they beep.
            if (m_step % 2 == 0 && window.blinking)
                schedule.tmrTray_Timer();
        }
    }

    // Both answers are queued before the click because the scripted dialogs answer the prompts in
    // order: first the time, then the reason.
    void armAlarm(const QString &time, const QString &reason)
    {
        dialogs.inputs << time << reason;
        schedule.mnuAlarme_Click();
    }
    // One time and a Yes for the confirmation. While power.holding is set the question only
    // appears once the held permission reply is answered.
    void armShutdown(const QString &time)
    {
        dialogs.inputs << time;
        dialogs.answers << app::MsgResult::Yes;
        schedule.mnuDesligar_Click();
    }

    tmtest::ScriptedDialogs dialogs;
    app::MessageCatalogue catalogue;
    platform::Locale locale;
    traytest::RecordingWindow window;
    traytest::CountingBell bell;
    traytest::ScriptedPower power;
    // Arming reads this clock both for the proposed time and to choose today or tomorrow, so rows
    // set it before arming.
    QDateTime clock = at(QStringLiteral("14:00:00"));
    tray::Schedule schedule;

private:
    // Counts the 100 ms steps of every runUntil call made on this rig.
    int m_step = 0;
};
} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void armAlarm_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("armedAt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QDateTime>("due"); // invalid: nothing armed, message 38
        QTest::addColumn<QString>("caption");

        const QDateTime none;
        // Typed 3 s before the arming moment, yet due today: a time less than 5 s past still
        // counts as today.
        QTest::newRow("proposal accepted within 5 s goes off today")
            << 1 << "pt_BR"
            << "14:05:12"
            << "14:05:09"
            << "pagar conta" << at("14:05:09") << "Tocar Alarme às 14:05:09 hs.";
        // Exactly 5 s past (14:05:14 minus 14:05:09) moves it to tomorrow. The en_US locale reads
        // the 12-hour form, while the caption still shows 24-hour time.
        QTest::newRow("a time 5 s past is tomorrow's")
            << 2 << "en_US"
            << "14:05:14"
            << "2:05:09 PM"
            << "call" << at("14:05:09", 1) << "Sound Alarm at 14:05:09 hs.";
        // "8:30" typed at 09:00 is 30 minutes past, so it is due the next day at 08:30:00 with the
        // seconds filled as zero.
        QTest::newRow("without seconds") << 3 << "es_ES"
                                         << "09:00:00"
                                         << "8:30"
                                         << "x" << at("08:30:00", 1) << "Sonido de Alarma a las 08:30:00 hs.";
        // Three blanks pass as a reason. 23:59:58 is 8 s ahead of 23:59:50, so it stays today.
        QTest::newRow("blanks are a reason") << 2 << "en_US"
                                             << "23:59:50"
                                             << "23:59:58"
                                             << "   " << at("23:59:58") << "Sound Alarm at 23:59:58 hs.";
        // A date, with or without a time, is refused like an unreadable time.
        QTest::newRow("a date alone") << 1 << "pt_BR"
                                      << "14:00:00"
                                      << "10/03/2026"
                                      << "x" << none << "";
        QTest::newRow("a date with a time") << 1 << "pt_BR"
                                            << "14:00:00"
                                            << "10/03/2026 15:00"
                                            << "x" << none << "";
        // An empty answer refuses with the same message 38 as bad input.
        QTest::newRow("cancelled") << 1 << "pt_BR"
                                   << "14:00:00"
                                   << ""
                                   << "x" << none << "";
        QTest::newRow("no such hour") << 1 << "pt_BR"
                                      << "14:00:00"
                                      << "25:00"
                                      << "x" << none << "";
        // A valid time with an empty reason still arms nothing.
        QTest::newRow("no reason") << 1 << "pt_BR"
                                   << "14:00:00"
                                   << "15:00"
                                   << "" << none << "";
    }
    // Checks the prompt (messages 66 and 67), then that the armed state, the check mark and the
    // poll all agree with whether the row expects a due time. A success shows no box and stores
    // the reason upper-cased; a refusal shows exactly one critical box.
    void armAlarm()
    {
        QFETCH(int, language);
        QFETCH(QString, localeName);
        QFETCH(QString, armedAt);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        QFETCH(QDateTime, due);
        QFETCH(QString, caption);

        Rig rig(language, localeName);
        rig.clock = at(armedAt);
        rig.armAlarm(typed, reason);

        QCOMPARE(rig.dialogs.asked.first().prompt, rig.catalogue.GetMessageText(66));
        QCOMPARE(rig.dialogs.asked.first().title, rig.catalogue.GetMessageText(67));
        // The proposed answer is the clock's time in the locale's own format, so it differs
        // between the rows' locales.
        QCOMPARE(rig.dialogs.asked.first().defaultText, platform::timeText(rig.clock.time(), rig.locale));
        QCOMPARE(rig.schedule.alarmArmed(), due.isValid());
        QCOMPARE(rig.window.checked(Item::Alarm), due.isValid());
        QCOMPARE(rig.window.tmrTempo, due.isValid());
        if (due.isValid()) {
            QCOMPARE(rig.schedule.alarmDue(), due);
            QCOMPARE(rig.schedule.alarmReason(), reason.toUpper());
            QCOMPARE(rig.window.caption(Item::Alarm), caption);
            QVERIFY(rig.dialogs.shown.isEmpty());
        } else {
            QCOMPARE(rig.dialogs.shown.size(), 1);
            QCOMPARE(rig.dialogs.shown[0].text, rig.catalogue.GetMessageText(38));
            QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Critical);
            QCOMPARE(rig.dialogs.shown[0].title, QStringLiteral(" Tallymoor"));
        }
    }

    // A second click on the armed alarm cancels it without asking anything; the only box is the
    // cancellation notice.
    void alarmCommandOnArmedItemCancels()
    {
        Rig rig;
        rig.armAlarm(QStringLiteral("15:00"), QStringLiteral("x"));
        rig.schedule.mnuAlarme_Click();
        QVERIFY(!rig.schedule.alarmArmed());
        QCOMPARE(rig.window.caption(Item::Alarm), QStringLiteral("Agendar Horário para Alarme"));
        QVERIFY(!rig.window.checked(Item::Alarm));
        QCOMPARE(rig.dialogs.shown.last().text, QStringLiteral("Agendamento Cancelado"));
        // The poll stops itself.
        rig.runUntil(at("15:00:10"));
        QVERIFY(!rig.window.tmrTempo);
        // Running past 15:00 produces no alarm box, so the cancelled alarm can no longer go off.
        QVERIFY(rig.dialogs.shown.size() == 1);
    }

    // earliest and latest bound the clock reading at the moment the box opens. With a poll every
    // 500 ms, an alarm due at 14:00:30 opens by 14:00:31.
    void alarmGoesOff_data()
    {
        QTest::addColumn<QString>("armedAt");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDateTime>("runTo");
        QTest::addColumn<QDateTime>("earliest");
        QTest::addColumn<QDateTime>("latest");
        QTest::newRow("on time") << "14:00:00"
                                 << "14:00:30" << at("14:01:00") << at("14:00:30") << at("14:00:31");
        QTest::newRow("across midnight")
            << "23:59:50"
            << "23:59:58" << at("00:00:10", 1) << at("23:59:58") << at("23:59:59");
        // The machine slept through the alarm's 5 seconds: the message still comes, late.
        QTest::newRow("late") << "14:00:00"
                              << "14:00:30" << at("14:00:00") << at("18:00:00") << at("18:00:01");
    }
    // The "late" row has runTo before earliest, which selects the jump branch below instead of a
    // steady run.
    void alarmGoesOff()
    {
        QFETCH(QString, armedAt);
        QFETCH(QString, time);
        QFETCH(QDateTime, runTo);
        QFETCH(QDateTime, earliest);
        QFETCH(QDateTime, latest);

        Rig rig;
        rig.clock = at(armedAt);
        rig.armAlarm(time, QStringLiteral("Pagar conta"));
        QDateTime shownAt;
        // Runs while the box is open, with the clock held still. The two tray ticks are the only
        // beeps expected (2 at the end), so ticks after the box closes, which still come because
        // blinking stays set, must be silent.
        rig.dialogs.onMessage = [&](const tmtest::ScriptedDialogs::Box &) {
            shownAt = rig.clock;
            QCOMPARE(rig.schedule.tempoTag(), QStringLiteral("1"));
            QVERIFY(rig.window.blinking);
            // The tray tick beeps while the box is open; the poll does not start a second box.
            rig.schedule.tmrTray_Timer();
            rig.schedule.tmrTray_Timer();
            // A poll while the box is open must not open a second one; the count of 1 below checks
            // this.
            rig.schedule.tmrTempo_Timer();
        };
        // This models a machine that slept: a single poll at 18:00 still shows the alarm.
        if (runTo < earliest) { // the clock jumps
            rig.clock = earliest;
            rig.schedule.tmrTempo_Timer();
        } else {
            rig.runUntil(runTo);
        }
        QCOMPARE(rig.dialogs.shown.size(), 1);
        // Subtracting 1 ms makes the lower bound inclusive, so a box exactly at earliest passes.
        QVERIFY2(shownAt > earliest.addMSecs(-1) && shownAt <= latest, qPrintable(shownAt.toString()));
        // The text joins the typed time and the upper-cased reason with CRLF line breaks.
        QCOMPARE(rig.dialogs.shown[0].text,
                 QStringLiteral("Horário Agendado para Alarme:\r\n%1 hs.\r\n\r\nPAGAR CONTA").arg(time));
        QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Information);
        QCOMPARE(rig.bell.beeps, 2);
        QVERIFY(rig.schedule.tempoTag().isEmpty());
        QVERIFY(!rig.schedule.alarmArmed());
        QVERIFY(!rig.window.checked(Item::Alarm));
        QCOMPARE(rig.window.caption(Item::Alarm), QStringLiteral("Agendar Horário para Alarme"));
        // With nothing armed after the alarm, the next poll switches itself off.
        rig.schedule.tmrTempo_Timer();
        QVERIFY(!rig.window.tmrTempo);
    }

    // For the shutdown the margin is 20 s: anything less than 20 s ahead, or already past, is due
    // tomorrow.
    void armShutdown_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("armedAt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("due"); // invalid: nothing armed
        QTest::addColumn<QString>("caption");

        QTest::newRow("proposed current time means tomorrow")
            << 2 << "14:05:09"
            << "14:05:09" << at("14:05:09", 1) << "Turn off the Computer at 14:05:09 hs. ";
        // 14:05:28 is 19 s ahead of 14:05:09, so it is due tomorrow; at 14:05:29, 20 s ahead, it
        // is due today.
        QTest::newRow("under 20 s ahead is tomorrow's")
            << 1 << "14:05:09"
            << "14:05:28" << at("14:05:28", 1) << "Desligar o Computador às 14:05:28 hs.";
        QTest::newRow("20 s ahead is today's")
            << 3 << "14:05:09"
            << "14:05:29" << at("14:05:29") << "Apagar el Ordenador a las 14:05:29 hs.";
        QTest::newRow("seconds past is tomorrow's")
            << 2 << "14:05:09"
            << "14:05:05" << at("14:05:05", 1) << "Turn off the Computer at 14:05:05 hs. ";
        // 00:00:10 seen from 23:59:45 is 25 s ahead, so the next occurrence, on the next day,
        // keeps a full warning.
        QTest::newRow("past midnight keeps its warning")
            << 2 << "23:59:45"
            << "00:00:10" << at("00:00:10", 1) << "Turn off the Computer at 00:00:10 hs. ";
        QTest::newRow("a date is refused") << 2 << "14:00:00"
                                           << "03/10/2026" << QDateTime() << "";
    }
    // Exactly one box in every row: on success the Yes/No question built from message 39 with the
    // typed text, on refusal message 38.
    void armShutdown()
    {
        QFETCH(int, language);
        QFETCH(QString, armedAt);
        QFETCH(QString, typed);
        QFETCH(QDateTime, due);
        QFETCH(QString, caption);

        // Rows with language 2 use en_US; every other row, the Spanish one included, uses pt_BR.
        Rig rig(language, language == 2 ? QStringLiteral("en_US") : QStringLiteral("pt_BR"));
        rig.clock = at(armedAt);
        rig.armShutdown(typed);

        QCOMPARE(rig.dialogs.asked[0].prompt, rig.catalogue.GetMessageText(69));
        QCOMPARE(rig.dialogs.asked[0].title, rig.catalogue.GetMessageText(70));
        QCOMPARE(rig.schedule.shutdownArmed(), due.isValid());
        QCOMPARE(rig.window.checked(Item::Shutdown), due.isValid());
        QCOMPARE(rig.window.tmrTempo, due.isValid());
        QCOMPARE(rig.dialogs.shown.size(), 1);
        if (due.isValid()) {
            const auto &question = rig.dialogs.shown[0];
            QCOMPARE(question.text, rig.catalogue.GetMessageText(39, typed));
            QCOMPARE(question.buttons, app::MsgButtons::YesNo);
            QCOMPARE(question.icon, app::MsgIcon::Question);
            QCOMPARE(question.defaultButton, 2);
            QCOMPARE(rig.schedule.shutdownDue(), due);
            QCOMPARE(rig.window.caption(Item::Shutdown), caption);
        } else {
            QCOMPARE(rig.dialogs.shown[0].text, rig.catalogue.GetMessageText(38));
        }
    }

    // No to the question leaves nothing armed and the poll off. In the second case the refusal
    // comes before any question, and the reason is shown in parentheses inside the unavailable
    // text.
    void shutdownNotArmed()
    {
        // No to the question: nothing armed, nothing more shown.
        Rig no;
        no.dialogs.inputs << QStringLiteral("15:00");
        no.dialogs.answers << app::MsgResult::No;
        no.schedule.mnuDesligar_Click();
        QVERIFY(!no.schedule.shutdownArmed());
        QVERIFY(!no.window.tmrTempo);
        QCOMPARE(no.dialogs.shown.size(), 1);

        // The session manager does not allow it: said before the question, nothing armed.
        Rig na(app::English, QStringLiteral("en_US"));
        na.power.can = {false, QStringLiteral("na")};
        na.dialogs.inputs << QStringLiteral("15:00");
        na.schedule.mnuDesligar_Click();
        QVERIFY(!na.schedule.shutdownArmed());
        QCOMPARE(na.dialogs.shown.size(), 1);
        QCOMPARE(na.dialogs.shown[0].text, tray::shutdownUnavailableText(na.catalogue, QStringLiteral("na")));
        QVERIFY(na.dialogs.shown[0].text.contains(QLatin1String("(na)")));
    }

    void shutdownQuestionWaitsForTheSessionManager_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }
    // While the permission reply is held nothing is shown. A second click asks neither for a time
    // nor for permission, and running the loop for 10 s shows no box either. The Yes is queued
    // only after that, so it answers the question that answerHeld brings up.
    void shutdownQuestionWaitsForTheSessionManager()
    {
        QFETCH(bool, allowed);
        Rig rig;
        rig.power.holding = true;
        rig.power.can = {allowed, QStringLiteral("na")};
        rig.dialogs.inputs << QStringLiteral("15:00");
        rig.schedule.mnuDesligar_Click();
        QVERIFY(rig.dialogs.shown.isEmpty());
        // A second click while the answer is due asks nothing more and arms nothing more.
        rig.schedule.mnuDesligar_Click();
        QCOMPARE(rig.dialogs.asked.size(), 1);
        QCOMPARE(rig.power.asked, 1);
        rig.runUntil(at("14:00:10"));

        rig.dialogs.answers << app::MsgResult::Yes;
        rig.power.answerHeld();
        QCOMPARE(rig.dialogs.shown.size(), 1);
        QCOMPARE(rig.dialogs.shown[0].text,
                 allowed ? rig.catalogue.GetMessageText(39, QStringLiteral("15:00"))
                         : tray::shutdownUnavailableText(rig.catalogue, QStringLiteral("na")));
        QCOMPARE(rig.schedule.shutdownArmed(), allowed);
        QCOMPARE(rig.window.tmrTempo, allowed);
        // Answered, the command works again: on an armed item it cancels.
        rig.schedule.mnuDesligar_Click();
        // If allowed, the click finds an armed shutdown and cancels it without a prompt. If not
        // allowed, nothing was armed, so the click prompts again; with no input queued it arms
        // nothing.
        QCOMPARE(rig.dialogs.asked.size(), allowed ? 1 : 2);
        QCOMPARE(rig.schedule.shutdownArmed(), false);
    }

    void pendingPowerOff_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("cancelledMeanwhile");
        QTest::addColumn<bool>("failureTold");
        QTest::newRow("accepted") << true << false << false;
        QTest::newRow("refused") << false << false << true;
        QTest::newRow("refused after the user cancelled") << false << true << false;
    }
    // With holding set, the permission check and the power-off request are both kept. The first
    // answerHeld releases the check so the question gets its Yes; the power-off requested at
    // 14:00:30 then waits.
    void pendingPowerOff()
    {
        QFETCH(bool, accepted);
        QFETCH(bool, cancelledMeanwhile);
        QFETCH(bool, failureTold);
        Rig rig;
        rig.power.holding = true;
        rig.power.result = {accepted, QStringLiteral("Interactive authentication required.")};
        rig.armShutdown(QStringLiteral("14:00:30"));
        rig.power.answerHeld(); // the question
        rig.runUntil(at("14:00:31"));
        QCOMPARE(rig.power.requests, 1);

        // The request waits for the user's authentication long past the shutdown's 5 seconds: the
        // warning goes on, the shutdown is not taken for skipped and is not asked for again.
        const int beeps = rig.bell.beeps;
        // About 59 s at five ticks a second is some 295 beeps, well over 250. The warning goes on
        // while the request is pending.
        rig.runUntil(at("14:01:30"));
        QCOMPARE(rig.power.requests, 1);
        QVERIFY(rig.bell.beeps > beeps + 250);
        QVERIFY(rig.schedule.shutdownArmed());
        QCOMPARE(rig.dialogs.shown.size(), 1); // the question only
        // Cancelling while the request is pending is why the refusal that follows is not
        // announced.
        if (cancelledMeanwhile)
            rig.schedule.mnuDesligar_Click();
        const int shown = rig.dialogs.shown.size();

        rig.power.answerHeld();
        QCOMPARE(rig.window.unloads, accepted ? 1 : 0);
        QCOMPARE(rig.dialogs.shown.size(), shown + (failureTold ? 1 : 0));
        if (failureTold)
            QCOMPARE(rig.dialogs.shown.last().text,
                     tray::shutdownFailedText(rig.catalogue,
                                              QStringLiteral("Interactive authentication required.")));
        // A refusal disarms the shutdown and ends the warning, whether or not the user had already
        // cancelled.
        if (!accepted) {
            QVERIFY(!rig.schedule.shutdownArmed());
            QVERIFY(rig.schedule.tempoTag().isEmpty());
        }
    }

    // Held replies, oldest first: the old power-off at index 0, the new shutdown's permission
    // check at index 1. The new one is answered first, then the old refusal, which must not disarm
    // the new shutdown or show a failure box; the new one still requests at 14:02:00.
    void powerOffOfACancelledShutdownLeavesTheNextOne()
    {
        // Cancelled and armed again while its request is pending: the refusal belongs to the old one.
        Rig rig;
        rig.power.holding = true;
        rig.power.result = {false, QStringLiteral("denied")};
        rig.armShutdown(QStringLiteral("14:00:30"));
        rig.power.answerHeld();
        rig.runUntil(at("14:00:31"));
        rig.schedule.mnuDesligar_Click();
        rig.armShutdown(QStringLiteral("14:02:00"));
        rig.power.answerHeld(1); // the new question
        rig.power.answerHeld(0); // the old power-off
        QVERIFY(rig.schedule.shutdownArmed());
        QCOMPARE(rig.dialogs.shown.last().text, rig.catalogue.GetMessageText(39, QStringLiteral("14:02:00")));
        rig.runUntil(at("14:02:01"));
        QCOMPARE(rig.power.requests, 2);
    }

    // Armed 40 s ahead. Nothing sounds at 23:59:50, 20 s before the time, and the warning is on by
    // 23:59:51. Its 19 to 20 s at five ticks a second give 95 to 100 beeps.
    void shutdownWarnsThenPowersOff()
    {
        Rig rig;
        rig.clock = at("23:59:30");
        rig.armShutdown(QStringLiteral("00:00:10"));
        rig.runUntil(at("23:59:50"));
        QCOMPARE(rig.bell.beeps, 0);
        QVERIFY(rig.schedule.tempoTag().isEmpty());

        rig.runUntil(at("23:59:51"));
        QCOMPARE(rig.schedule.tempoTag(), QStringLiteral("1"));
        QVERIFY(rig.window.blinking);
        rig.runUntil(at("00:00:10", 1));
        // Five beeps a second through the warning, and no power-off before its time.
        QVERIFY2(rig.bell.beeps >= 95 && rig.bell.beeps <= 100, qPrintable(QString::number(rig.bell.beeps)));
        QCOMPARE(rig.power.requests, 0);

        rig.runUntil(at("00:00:12", 1));
        QCOMPARE(rig.power.requests, 1);
        QCOMPARE(rig.window.unloads, 1);
        // The power-off comes within two tray ticks of its time, and the unload ends runUntil
        // there.
        QVERIFY(rig.clock <= at("00:00:10", 1).addMSecs(200));
        QCOMPARE(rig.dialogs.shown.size(), 1); // the question only
    }

    // Without holding, the refusal arrives at once: a failure box with the reason, the shutdown
    // disarmed, and over the next 29 s no beeps, no second request and no poll.
    void refusedPowerOffKeepsRunning()
    {
        Rig rig;
        rig.power.result = {false, QStringLiteral("Operation not permitted")};
        rig.clock = at("14:00:00");
        rig.armShutdown(QStringLiteral("14:00:30"));
        rig.runUntil(at("14:00:31"));
        QCOMPARE(rig.power.requests, 1);
        QCOMPARE(rig.window.unloads, 0);
        QCOMPARE(rig.dialogs.shown.last().text,
                 tray::shutdownFailedText(rig.catalogue, QStringLiteral("Operation not permitted")));
        QVERIFY(!rig.schedule.shutdownArmed());
        QVERIFY(!rig.window.checked(Item::Shutdown));
        QVERIFY(rig.schedule.tempoTag().isEmpty());
        const int beeps = rig.bell.beeps;
        rig.runUntil(at("14:01:00"));
        QCOMPARE(rig.bell.beeps, beeps);
        QCOMPARE(rig.power.requests, 1);
        QVERIFY(!rig.window.tmrTempo);
    }

    // warned tells whether the warning had started before the sleep began.
    void missedShutdownIsSkipped_data()
    {
        QTest::addColumn<QDateTime>("wakesAt");
        QTest::addColumn<bool>("warned");
        // Asleep from before the warning: wakes inside it, too late for a full warning.
        QTest::newRow("warning cut short") << at("14:00:20") << false;
        QTest::newRow("past the window") << at("14:00:40") << false;
        QTest::newRow("next day") << at("14:00:31", 1) << false;
        // Asleep during the warning: wakes after the time.
        QTest::newRow("during the warning") << at("14:00:36") << true;
    }
    // The run stops at 14:00:05 (25 s ahead, no warning yet) or at 14:00:15 (15 s ahead, warning
    // on). Every wake-up case must be skipped and announced, giving two boxes: the question and
    // the skip notice.
    void missedShutdownIsSkipped()
    {
        QFETCH(QDateTime, wakesAt);
        QFETCH(bool, warned);
        Rig rig;
        rig.clock = at("14:00:00");
        rig.armShutdown(QStringLiteral("14:00:30"));
        rig.runUntil(warned ? at("14:00:15") : at("14:00:05"));
        QCOMPARE(rig.schedule.tempoTag().isEmpty(), !warned);

        // One tray tick, then one poll, as the first timers after waking; neither may power off.
        rig.clock = wakesAt;
        rig.schedule.tmrTray_Timer();
        rig.schedule.tmrTempo_Timer();
        rig.runUntil(wakesAt.addSecs(60));
        QCOMPARE(rig.power.requests, 0);
        QCOMPARE(rig.window.unloads, 0);
        QVERIFY(!rig.schedule.shutdownArmed());
        QVERIFY(rig.schedule.tempoTag().isEmpty());
        QCOMPARE(rig.dialogs.shown.last().text,
                 tray::shutdownSkippedText(rig.catalogue, QStringLiteral("14:00:30")));
        QCOMPARE(rig.dialogs.shown.size(), 2);
    }

    // A click during the warning cancels it with message 38 and restores the plain caption; no
    // beeps or power-off follow.
    void cancellingTheWarningStopsTheBeeps()
    {
        Rig rig;
        rig.armShutdown(QStringLiteral("14:00:30"));
        rig.runUntil(at("14:00:20"));
        QVERIFY(rig.bell.beeps > 0);
        rig.schedule.mnuDesligar_Click();
        QCOMPARE(rig.dialogs.shown.last().text, rig.catalogue.GetMessageText(38));
        QVERIFY(rig.schedule.tempoTag().isEmpty());
        QCOMPARE(rig.window.caption(Item::Shutdown), QStringLiteral("Agendar Horário para Desligar o PC"));
        const int beeps = rig.bell.beeps;
        rig.runUntil(at("14:01:00"));
        QCOMPARE(rig.bell.beeps, beeps);
        QCOMPARE(rig.power.requests, 0);
    }

    // The alarm at 14:00:45 goes off inside the shutdown's warning, which starts about 14:00:40,
    // so a tick while the box is open beeps once for each signal.
    void bothSignalsBeepTwicePerTick()
    {
        Rig rig;
        rig.armShutdown(QStringLiteral("14:01:00"));
        rig.armAlarm(QStringLiteral("14:00:45"), QStringLiteral("x"));
        int beepsInBox = -1;
        rig.dialogs.onMessage = [&](const tmtest::ScriptedDialogs::Box &) {
            const int before = rig.bell.beeps;
            rig.schedule.tmrTray_Timer();
            beepsInBox = rig.bell.beeps - before;
        };
        rig.runUntil(at("14:00:46"));
        QCOMPARE(beepsInBox, 2);
        // Closing the alarm's box leaves the warning running: the shutdown goes on.
        QCOMPARE(rig.schedule.tempoTag(), QStringLiteral("1"));
        rig.runUntil(at("14:01:01"));
        QCOMPARE(rig.power.requests, 1);
    }
};

TALLYMOOR_TEST(TestSchedule)
#include "test_schedule.moc"
