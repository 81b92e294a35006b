#pragma once
// Turning the machine off through systemd-logind on the system bus. Only the program itself links
// this library, and it refuses on the system bus while TALLYMOOR_NO_POWER is set, so that nothing a
// test starts can turn the machine off.
#include "tray/traywindow.h"

#include <QObject>

namespace tray
{

class LogindPowerOff final : public QObject, public PowerOff
{
public:
    // On the machine's system bus unless given the address of a bus of the caller's own, where a
    // stand-in for the session manager answers.
    explicit LogindPowerOff(QString privateBus = QString());
    ~LogindPowerOff() override;

    // CanPowerOff: "yes" and "challenge" (the user will be asked to authenticate) allow it.
    void canPowerOff(Reply reply) override;
    // PowerOff, interactive: the session manager may ask for authentication. A shutdown that
    // another program blocks is refused, never overridden. A request still pending when this
    // object goes is never answered.
    void powerOff(Reply reply) override;

private:
    bool forbidden() const;
    QString m_privateBus;
};

} // namespace tray
