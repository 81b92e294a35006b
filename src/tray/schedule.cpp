#include "tray/schedule.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "platform/dates.h"
#include "tray/traytexts.h"

namespace tray
{

namespace
{
const QString kSignal = QStringLiteral("1");

// The first moment at `time` of day that is not before `earliest`.
QDateTime nextAt(const QTime &time, const QDateTime &earliest)
{
    QDateTime due(earliest.date(), time, earliest.timeSpec());
    while (due < earliest)
        due = due.addDays(1);
    return due;
}
} // namespace

Schedule::Schedule(ScheduleServices services) : m_s(std::move(services)) {}

QString Schedule::alarmCaption() const
{
    return m_s.catalogue.GetMessageText(67).trimmed();
}

QString Schedule::shutdownCaption() const
{
    return m_s.catalogue.GetMessageText(70).trimmed();
}

std::optional<QTime> Schedule::typedTime(const QString &text) const
{
    // A date never matches a time of day: it is refused at once instead of staying armed for ever.
    const std::optional<platform::DateTimeValue> value =
        platform::toDateTime(text, m_s.locale, m_s.now().date());
    if (!value || value->date || !value->time)
        return std::nullopt;
    return value->time;
}

void Schedule::refuse(const QString &text)
{
    m_s.dialogs.message(text, app::MsgButtons::Ok, app::MsgIcon::Critical);
}

void Schedule::disarmAlarm()
{
    m_alarmArmed = false;
    m_s.window.setItem(TrayWindow::Item::Alarm, alarmCaption(), false);
}

void Schedule::disarmShutdown()
{
    m_shutdownArmed = false;
    m_warningStart = QDateTime();
    m_s.window.setItem(TrayWindow::Item::Shutdown, shutdownCaption(), false);
}

void Schedule::mnuAlarme_Click()
{
    if (m_alarmArmed) {
        disarmAlarm();
        refuse(m_s.catalogue.GetMessageText(38));
        return;
    }
    const QString title = m_s.catalogue.GetMessageText(67);
    const QString typed = m_s.dialogs.input(m_s.catalogue.GetMessageText(66), title,
                                            platform::timeText(m_s.now().time(), m_s.locale));
    const std::optional<QTime> time = typedTime(typed);
    if (!time) {
        refuse(m_s.catalogue.GetMessageText(38));
        return;
    }
    // Blanks alone count as a reason.
    const QString reason = m_s.dialogs.input(m_s.catalogue.GetMessageText(68), title).toUpper();
    if (reason.isEmpty()) {
        refuse(m_s.catalogue.GetMessageText(38));
        return;
    }
    m_alarmTime = *time;
    m_alarmReason = reason;
    // Today's time while its 5 seconds have not passed (the proposed current time goes off at once),
    // otherwise tomorrow's.
    m_alarmDue = nextAt(*time, m_s.now().addMSecs(-kLateMs + 1));
    m_alarmArmed = true;
    m_s.window.setItem(
        TrayWindow::Item::Alarm,
        m_s.catalogue.GetMessageText(45, platform::formatTime(*time, QStringLiteral("hh:mm:ss"), m_s.locale)),
        true);
    m_s.window.enableTmrTempo(true);
}

void Schedule::mnuDesligar_Click()
{
    if (m_shutdownArmed) {
        disarmShutdown();
        m_tempoTag.clear();
        refuse(m_s.catalogue.GetMessageText(38));
        return;
    }
    // The time typed before is still with the session manager; its answer brings the question.
    if (m_askingCanPowerOff)
        return;
    const QString typed =
        m_s.dialogs.input(m_s.catalogue.GetMessageText(69), m_s.catalogue.GetMessageText(70),
                          platform::timeText(m_s.now().time(), m_s.locale));
    const std::optional<QTime> time = typedTime(typed);
    if (!time) {
        refuse(m_s.catalogue.GetMessageText(38));
        return;
    }
    m_askingCanPowerOff = true;
    m_s.power.canPowerOff(whenAnswered([this, typed, time = *time](const PowerOff::Answer &can) {
        confirmShutdown(typed, time, can);
        m_askingCanPowerOff = false;
    }));
}

void Schedule::confirmShutdown(const QString &typed, const QTime &time, const PowerOff::Answer &can)
{
    if (!can.ok) {
        refuse(shutdownUnavailableText(m_s.catalogue, can.reason));
        return;
    }
    if (m_s.dialogs.message(m_s.catalogue.GetMessageText(39, typed), app::MsgButtons::YesNo,
                            app::MsgIcon::Question, app::defaultBoxTitle(), 2) != app::MsgResult::Yes)
        return;
    m_shutdownTime = time;
    // Never sooner than a full warning from now: the proposed current time means tomorrow.
    m_shutdownDue = nextAt(time, m_s.now().addMSecs(kWarningMs));
    m_warningStart = QDateTime();
    m_shutdownArmed = true;
    ++m_arming;
    m_s.window.setItem(
        TrayWindow::Item::Shutdown,
        m_s.catalogue.GetMessageText(80, platform::formatTime(time, QStringLiteral("hh:mm:ss"), m_s.locale)),
        true);
    m_s.window.enableTmrTempo(true);
}

void Schedule::tmrTempo_Timer()
{
    if (m_inTempo)
        return;
    m_inTempo = true;
    const QDateTime now = m_s.now();
    // A late alarm (the machine slept through its 5 seconds) still shows its message.
    if (m_alarmArmed && now > m_alarmDue) {
        m_s.window.startBlinking();
        m_tempoTag = kSignal;
        m_s.dialogs.message(
            m_s.catalogue.GetMessageText(
                43, platform::formatTime(m_alarmTime, QStringLiteral("hh:mm:ss"), m_s.locale), m_alarmReason),
            app::MsgButtons::Ok, app::MsgIcon::Information);
        m_tempoTag.clear();
        disarmAlarm();
    }
    // A shutdown whose power-off was asked for waits for the session manager's answer, however late.
    if (m_shutdownArmed && !m_poweringOff) {
        const QDateTime now2 = m_s.now(); // the alarm box may have stayed open a long time
        const QDateTime windowOpens = m_shutdownDue.addMSecs(-kWarningMs);
        if (now2 >= m_shutdownDue.addMSecs(kLateMs)) {
            skipShutdown();
        } else if (now2 > windowOpens) {
            if (!m_warningStart.isValid()) {
                if (now2 > windowOpens.addMSecs(kWarningSlackMs)) {
                    skipShutdown();
                    m_inTempo = false;
                    return;
                }
                m_warningStart = now2;
            }
            m_s.window.startBlinking();
            m_tempoTag = kSignal;
        }
    }
    if (!m_alarmArmed && !m_shutdownArmed)
        m_s.window.enableTmrTempo(false);
    m_inTempo = false;
}

void Schedule::skipShutdown()
{
    const QString time = platform::formatTime(m_shutdownTime, QStringLiteral("hh:mm:ss"), m_s.locale);
    disarmShutdown();
    m_tempoTag.clear();
    if (!m_alarmArmed)
        m_s.window.enableTmrTempo(false);
    m_s.dialogs.message(shutdownSkippedText(m_s.catalogue, time), app::MsgButtons::Ok,
                        app::MsgIcon::Exclamation);
}

void Schedule::tmrTray_Timer()
{
    if (m_shutdownArmed && signalling()) {
        m_s.bell.beep();
        const QDateTime now = m_s.now();
        // Only after the warning began in time, and never late.
        if (m_warningStart.isValid() && now > m_shutdownDue && now < m_shutdownDue.addMSecs(kLateMs) &&
            !m_poweringOff)
            powerOffNow();
    }
    if (m_alarmArmed && signalling())
        m_s.bell.beep();
}

PowerOff::Reply Schedule::whenAnswered(std::function<void(const PowerOff::Answer &)> step)
{
    return [alive = std::weak_ptr<bool>(m_alive), step = std::move(step)](const PowerOff::Answer &answer) {
        if (alive.lock())
            step(answer);
    };
}

void Schedule::powerOffNow()
{
    // Kept until the answer: the tray tick goes on meanwhile and must not ask a second time.
    m_poweringOff = true;
    m_s.power.powerOff(whenAnswered(
        [this, arming = m_arming](const PowerOff::Answer &answer) { powerOffAnswered(arming, answer); }));
}

void Schedule::powerOffAnswered(int arming, const PowerOff::Answer &answer)
{
    m_poweringOff = false;
    if (answer.ok) {
        m_s.window.unload();
        return;
    }
    // The user cancelled the shutdown while the request was pending: nothing more to say about it.
    if (!m_shutdownArmed || arming != m_arming)
        return;
    disarmShutdown();
    m_tempoTag.clear();
    if (!m_alarmArmed)
        m_s.window.enableTmrTempo(false);
    m_s.dialogs.message(shutdownFailedText(m_s.catalogue, answer.reason), app::MsgButtons::Ok,
                        app::MsgIcon::Critical);
}

} // namespace tray
