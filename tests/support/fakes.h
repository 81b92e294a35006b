#pragma once
// Stand-ins for the clipboard and the message boxes, shared by the tests, benchmarks and fuzz
// targets: a clipboard kept in memory that counts what the program does to it, and boxes that
// record what they show and answer from a script.
#include "app/dialogs.h"
#include "platform/clipboard.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tmtest
{

class MemoryClipboard : public platform::Clipboard
{
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override
    {
        m_text = text;
        ++writes;
    }
    void clear() override
    {
        m_text.clear();
        ++clears;
    }
    // Another program copies a text.
    void copied(const QString &text) { m_text = text; }

    int writes = 0;
    int clears = 0;

private:
    QString m_text;
};

class ScriptedDialogs : public app::Dialogs
{
public:
    struct Box {
        QString text;
        app::MsgButtons buttons;
        app::MsgIcon icon;
        QString title;
    };
    struct Input {
        QString prompt;
        QString title;
        QString defaultText;
    };

    app::MsgResult message(const QString &text, app::MsgButtons buttons, app::MsgIcon icon,
                           const QString &title, int) override
    {
        shown.append({text, buttons, icon, title});
        if (onMessage)
            onMessage(shown.last());
        if (answers.isEmpty()) {
            ++unscripted;
            return unscriptedAnswer;
        }
        return answers.takeFirst();
    }
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        asked.append({prompt, title, defaultText});
        if (inputs.isEmpty()) {
            ++unscripted;
            return QString();
        }
        return inputs.takeFirst();
    }

    QList<Box> shown;
    QList<app::MsgResult> answers;
    QList<Input> asked;
    QStringList inputs; // typed answers of the input boxes, in order
    std::function<void(const Box &)> onMessage;
    int unscripted = 0; // boxes nobody scripted
    app::MsgResult unscriptedAnswer = app::MsgResult::Ok;
};

} // namespace tmtest
