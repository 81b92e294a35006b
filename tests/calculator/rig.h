#pragma once
// A calculator with fake clipboard and scripted boxes, driven by key sequences such as
// "12+3=", "{ENTER}", "{DEL}", "{UNDO}", "{REDO}", "{ESC}", "{BS}", "{NUMLOCK}", "{TIME}".
// Expected numbers are written the en_US way; forLocale() turns them into the locale's symbols.
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "platform/clipboard.h"
#include "platform/locale.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace calctest
{

class FakeClipboard : public platform::Clipboard
{
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override
    {
        m_text = text;
        ++writes;
    }
    void clear() override { m_text.clear(); }
    int writes = 0;

private:
    QString m_text;
};

// Answers boxes from a script; a box nobody scripted is recorded and answered No.
class ScriptedDialogs : public app::Dialogs
{
public:
    struct Box {
        QString text;
        app::MsgButtons buttons;
        app::MsgIcon icon;
        QString title;
    };
    app::MsgResult message(const QString &text, app::MsgButtons buttons, app::MsgIcon icon,
                           const QString &title, int) override
    {
        shown.append({text, buttons, icon, title});
        if (answers.isEmpty()) {
            ++unscripted;
            return app::MsgResult::No;
        }
        return answers.takeFirst();
    }
    QString input(const QString &, const QString &, const QString &) override
    {
        ++unscripted;
        return QString();
    }
    QList<app::MsgResult> answers;
    QList<Box> shown;
    int unscripted = 0;
};

struct Rig {
    explicit Rig(const QString &localeName, int uiLanguage = app::English);

    // Runs a key sequence; keys go down, through the engine and up again like typed keys.
    void keys(const QString &sequence);

    calculator::CalculatorState &s() { return calc->state(); }
    // The tape without its dated header line.
    QString tapeBody() const;
    QString display() const { return calc->state().display.shown(); }

    platform::Locale locale;
    FakeClipboard clipboard;
    ScriptedDialogs dialogs;
    app::MessageCatalogue messages;
    std::unique_ptr<calculator::Calculator> calc;
    QString header;
};

// "1,234.50" as the locale writes it ("1.234,50" in pt_BR).
QString forLocale(const QString &enUs, const platform::Locale &loc);
// Lines of 26 characters, each closed with CR LF, the numbers in the locale's symbols.
QString tapeOf(const QStringList &lines, const platform::Locale &loc);

inline const QStringList Locales{QStringLiteral("pt_BR"), QStringLiteral("en_US")};

} // namespace calctest
