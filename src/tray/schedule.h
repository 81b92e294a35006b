#pragma once
// The alarm and the scheduled shutdown: the two Tools commands, the 500 ms poll `tmrTempo` and
// the signal step of the 200 ms tray tick (beeps and the shutdown itself; the blinking belongs to
// the tray icon). Each armed item is kept as a due moment, so that its windows cross midnight.
#include "tray/traywindow.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <memory>
#include <optional>

namespace app
{
class Dialogs;
class MessageCatalogue;
} // namespace app

namespace platform
{
struct Locale;
}

namespace tray
{

struct ScheduleServices {
    app::Dialogs &dialogs;
    const app::MessageCatalogue &catalogue;
    const platform::Locale &locale;
    TrayWindow &window;
    Bell &bell;
    PowerOff &power;
    std::function<QDateTime()> now;
};

class Schedule
{
public:
    // An alarm goes off within this long after its time; a shutdown is carried out only within it.
    static constexpr qint64 kLateMs = 5000;
    // The shutdown's warning runs this long before the shutdown.
    static constexpr qint64 kWarningMs = 20000;
    // A warning that starts later than this after its window opened is no full warning.
    static constexpr qint64 kWarningSlackMs = 1000;

    explicit Schedule(ScheduleServices services);

    void mnuAlarme_Click();
    void mnuDesligar_Click();
    // The poll; a tick that falls due while the previous one still runs (its alarm box is open) is dropped.
    void tmrTempo_Timer();
    // The tray tick's steps before the blinking: beeps while a signal is due, and the due shutdown.
    void tmrTray_Timer();

    bool alarmArmed() const { return m_alarmArmed; }
    bool shutdownArmed() const { return m_shutdownArmed; }
    QDateTime alarmDue() const { return m_alarmDue; }
    QDateTime shutdownDue() const { return m_shutdownDue; }
    const QString &alarmReason() const { return m_alarmReason; }
    // tmrTempo's tag: "1" while the alarm box is open and during the shutdown warning.
    const QString &tempoTag() const { return m_tempoTag; }
    bool signalling() const { return m_tempoTag == QLatin1String("1"); }

    // The plain captions of the two items (also fTraduzir's).
    QString alarmCaption() const;
    QString shutdownCaption() const;

private:
    // A time of day typed alone; nothing for a date, a date with a time, or no time at all.
    std::optional<QTime> typedTime(const QString &text) const;
    void refuse(const QString &text);
    void disarmAlarm();
    void disarmShutdown();
    void skipShutdown();
    // The steps after the session manager's answer to the shutdown command's time.
    void confirmShutdown(const QString &typed, const QTime &time, const PowerOff::Answer &can);
    void powerOffNow();
    void powerOffAnswered(int arming, const PowerOff::Answer &answer);
    // `step` for the session manager's answer, dropped when it comes after the schedule is gone.
    PowerOff::Reply whenAnswered(std::function<void(const PowerOff::Answer &)> step);

    ScheduleServices m_s;
    bool m_alarmArmed = false;
    bool m_shutdownArmed = false;
    QTime m_alarmTime;
    QString m_alarmReason;
    QDateTime m_alarmDue;
    QTime m_shutdownTime;
    QDateTime m_shutdownDue;
    QDateTime m_warningStart; // invalid until the warning begins
    QString m_tempoTag;
    bool m_inTempo = false;
    // The session manager has not answered yet: the shutdown command's question, the power-off.
    bool m_askingCanPowerOff = false;
    bool m_poweringOff = false;
    // Counts the armings, so that the answer to a request of a shutdown cancelled meanwhile is
    // not taken for the shutdown armed after it.
    int m_arming = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tray
