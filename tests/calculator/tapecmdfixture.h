#pragma once
// A calculator for the tape commands' tests: fake clipboard, boxes that record what they show
// and answer from a script (Ok and empty input when nothing is scripted), key sequences.
#include "app/dialogs.h"
#include "app/messages.h"
#include "calculator/calculator.h"
#include "rig.h"
#include "support/fakes.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace tapetest
{

using Clipboard = tmtest::MemoryClipboard;
// Boxes answer Ok, and input boxes the empty text, when nothing is scripted.
using Boxes = tmtest::ScriptedDialogs;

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
