#pragma once
// Recording stand-ins for what the tray utilities act on: the tray window, the bell and the
// session manager's power-off.
#include "tray/traywindow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace traytest
{

class RecordingWindow final : public tray::TrayWindow
{
public:
    void setItem(Item item, const QString &caption, bool checked) override
    {
        captions[int(item)] = caption;
        checks[int(item)] = checked;
    }
    void setChecked(Item item, bool checked) override { checks[int(item)] = checked; }
    void startBlinking() override { blinking = true; }
    void enableTmrTempo(bool enabled) override { tmrTempo = enabled; }
    void unload() override { ++unloads; }

    QString caption(Item item) const { return captions[int(item)]; }
    bool checked(Item item) const { return checks[int(item)]; }

    QString captions[3];
    bool checks[3] = {false, false, false};
    bool blinking = false;
    bool tmrTempo = false;
    int unloads = 0;
};

class CountingBell final : public tray::Bell
{
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

class ScriptedPower final : public tray::PowerOff
{
public:
    Answer canPowerOff() override
    {
        ++asked;
        return can;
    }
    Answer powerOff() override
    {
        ++requests;
        return result;
    }
    Answer can{true, QString()};
    Answer result{true, QString()};
    int asked = 0;
    int requests = 0;
};

} // namespace traytest
