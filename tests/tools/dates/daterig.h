#pragma once
// A date window model with scripted boxes and a fixed today (15/03/2024), driven by key sequences
// such as "12{BS}", "{LEFT}", "{HOME}", "{DEL}", "{ENTER}", "{ESC}"; any other character is typed.
// Dates in tests are written day first; inLocale() turns them into the locale's order.
#include "app/messages.h"
#include "support/fakes.h"
#include "tools/dates/dateform.h"

#include <QDate>
#include <QString>
#include <memory>

namespace datetest
{

inline const QDate kToday(2024, 3, 15);

struct Rig {
    explicit Rig(const QString &localeName, int uiLanguage = app::English);

    void keys(const QString &sequence);
    // Focus on the field, then the keys.
    void keysInto(dates::Field field, const QString &sequence);
    // "dd/mm/yyyy" in the locale's order and separator; any other text unchanged.
    QString inLocale(const QString &dayFirst) const;
    // The texts of the boxes, "final|initial|years|months|weeks|days|leap".
    QString fields() const;
    QStringList messagesShown() const;

    platform::Locale locale;
    tmtest::ScriptedDialogs dialogs;
    app::MessageCatalogue messages;
    std::unique_ptr<dates::DateForm> form;
    int unloads = 0;
};

} // namespace datetest
