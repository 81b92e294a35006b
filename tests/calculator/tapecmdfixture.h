#pragma once
// A calculator for the tape commands' tests: fake clipboard, boxes that record what they show
// and answer from a script (Ok and empty input when nothing is scripted), key sequences.
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "rig.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace tapetest
{

// The clipboard as text; counts what the program does to it.
class Clipboard : public platform::Clipboard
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

class Boxes : public app::Dialogs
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
        return answers.isEmpty() ? app::MsgResult::Ok : answers.takeFirst();
    }
    QString input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        asked.append({prompt, title, defaultText});
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }

    QList<Box> shown;
    QList<app::MsgResult> answers;
    QList<Input> asked;
    QStringList inputs;
    std::function<void(const Box &)> onMessage;
};

struct Fixture {
    explicit Fixture(const QString &localeName, int uiLanguage = app::English)
        : locale(platform::Locale::fromName(localeName)), messages(uiLanguage)
    {
        calc = std::make_unique<calculator::Calculator>(locale, clipboard, boxes, messages);
        calc->hooks.today = [] { return QDate(2024, 3, 15); };
        calc->mnuLimpar_Click();
        header = tape().text();
    }

    calculator::CalculatorState &s() { return calc->state(); }
    calculator::Tape &tape() { return calc->state().tape; }
    QString display() const { return calc->state().display.shown(); }
    QString tapeBody() const { return calc->state().tape.text().mid(header.size()); }

    // Digits, operators and "\r" (Enter) typed as keys.
    void keys(const QString &sequence)
    {
        for (const QChar ch : sequence) {
            calc->typeKey(ch.unicode());
            calc->Form_KeyUp(0);
        }
    }
    // The en_US text in the locale's symbols.
    QString loc(const QString &enUs) const { return calctest::forLocale(enUs, locale); }
    QString lines(const QStringList &enUs) const { return calctest::tapeOf(enUs, locale); }

    platform::Locale locale;
    Clipboard clipboard;
    Boxes boxes;
    app::MessageCatalogue messages;
    std::unique_ptr<calculator::Calculator> calc;
    QString header;
};

} // namespace tapetest
