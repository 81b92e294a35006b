#pragma once
// A calculator with fake clipboard and scripted boxes, driven by key sequences such as
// "12+3=", "{ENTER}", "{DEL}", "{UNDO}", "{REDO}", "{ESC}", "{BS}", "{NUMLOCK}", "{TIME}".
// Expected numbers are written the en_US way; forLocale() turns them into the locale's symbols.
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "support/fakes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace calctest
{

using FakeClipboard = tmtest::MemoryClipboard;
// Answers boxes from a script; a box nobody scripted is counted and answered No.
using ScriptedDialogs = tmtest::ScriptedDialogs;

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
