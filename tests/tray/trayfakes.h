#pragma once
// Recording stand-ins for what the tray utilities act on: the tray window, the bell, the session
// manager's power-off, a registry that fails on request and the desktop's own lock.
#include "app/registry.h"
#include "support/fakes.h"
#include "tray/lockdown.h"
#include "tray/traywindow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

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
    bool isChecked(Item item) const override { return checks[int(item)]; }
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

// Answers at once, or, while `holding`, keeps the replies until the test answers them.
class ScriptedPower final : public tray::PowerOff
{
public:
    void canPowerOff(Reply reply) override
    {
        ++asked;
        answer(std::move(reply), can);
    }
    void powerOff(Reply reply) override
    {
        ++requests;
        answer(std::move(reply), result);
    }
    // Gives a reply kept, the oldest by default, its scripted answer.
    void answerHeld(qsizetype index = 0)
    {
        const auto [reply, answer] = held.takeAt(index);
        reply(answer);
    }
    Answer can{true, QString()};
    Answer result{true, QString()};
    bool holding = false;
    QList<std::pair<Reply, Answer>> held;
    int asked = 0;
    int requests = 0;

private:
    void answer(Reply reply, const Answer &scripted)
    {
        if (holding)
            held.append({std::move(reply), scripted});
        else
            reply(scripted);
    }
};

// A registry in memory whose n-th write or n-th removal (counting from 1; 0 never) fails.
class FailingRegistry final : public app::RegistryBackend
{
public:
    bool write(app::RegistryRoot root, const QString &keyPath, const QString &name,
               const app::RegistryValue &value) override
    {
        if (++m_writes == failAtWrite)
            return false;
        return inner.write(root, keyPath, name, value);
    }
    std::optional<app::RegistryValue> read(app::RegistryRoot root, const QString &keyPath,
                                           const QString &name) const override
    {
        return inner.read(root, keyPath, name);
    }
    bool remove(app::RegistryRoot root, const QString &keyPath, const QString &name) override
    {
        if (++m_removes == failAtRemove)
            return false;
        return inner.remove(root, keyPath, name);
    }

    tmtest::RecordingRegistry inner;
    int failAtWrite = 0;
    int failAtRemove = 0;

private:
    int m_writes = 0;
    int m_removes = 0;
};

class FakeDesktopLock final : public tray::DesktopLock
{
public:
    bool available() const override { return present; }
    bool isSet() const override { return value; }
    void set(Stored stored) override
    {
        ++sets;
        if (!failSet)
            value = true;
        stored(!failSet);
    }
    void reset(Stored stored) override
    {
        ++resets;
        value = false;
        stored(true);
    }
    bool present = true;
    bool value = false;
    bool failSet = false;
    int sets = 0;
    int resets = 0;
};

} // namespace traytest
