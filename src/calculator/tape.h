#pragma once
// The tape `txtFita` as model state. Every change runs the adding machine before it returns.
// Views get only what changed at the end of the text (`endEdited`), or `reset` after a whole
// new text, so that a line costs the same on a long tape as on a short one. A view must not keep
// a copy of text(): a shared copy would make the next append copy the whole tape.
#include "calculator/notify.h"
#include "calculator/textitem.h"

#include <QString>
#include <QStringView>
#include <functional>

namespace calculator
{

class Tape
{
public:
    const QString &text() const { return m_text; }
    qsizetype length() const { return m_text.size(); }
    // The last n characters (fewer on a shorter tape).
    QStringView tail(qsizetype n) const;

    // Taken by value: a text handed over (the tape read at start-up) is kept without a copy.
    void setText(QString text);
    void append(const QString &text);
    // Replaces the last `removed` characters with `added`; nothing happens when the tape is
    // shorter than `removed` or the text would stay the same.
    void replaceEnd(qsizetype removed, const QString &added);

    // Locked: the normal read-only tape, to which the adding machine reacts. Unlocked while the
    // user edits it.
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

    qsizetype selStart() const { return m_selStart; }
    qsizetype selLength() const { return m_selLength; }
    void setSelection(qsizetype start, qsizetype length);

    ColourItem foreColour{ColourBlue};

    void setChangeHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    Notifier<> reset;
    Notifier<qsizetype, const QString &> endEdited; // characters removed at the end, text added
    Notifier<qsizetype, qsizetype> selectionChanged;

private:
    void changedNow();

    QString m_text;
    bool m_locked = true;
    qsizetype m_selStart = 0;
    qsizetype m_selLength = 0;
    std::function<void()> m_handler;
};

} // namespace calculator
