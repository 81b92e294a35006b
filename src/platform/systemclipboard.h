#pragma once
// The desktop's clipboard behind platform::Clipboard. On X11 another program's text is read by
// X11SelectionReader on its own thread: the clipboard's as soon as it changes hands (or when first
// needed), kept until the next change; the selection's afresh for every use. The window's thread
// never waits for it: the text is known or pending, and a use asked meanwhile runs when it arrives.
// The program's own text is read so too (its own event loop answers), and the window it came from
// tells whose it is. Away from X11, QClipboard answers at once.
#include "platform/clipboard.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

class QClipboard;

namespace platform
{

class X11SelectionReader;

class SystemClipboard final : public QObject, public Clipboard
{
    Q_OBJECT
public:
    // How long the reader's thread waits for each answer of another program (its forms, its text, each
    // of its pieces); the read as a whole has no bound, so a program that keeps answering is read
    // however long it takes, and a newer copy replaces a read on its way.
    static constexpr std::chrono::milliseconds AnswerBound{10000};

    explicit SystemClipboard(std::chrono::milliseconds answerBound = AnswerBound, QObject *parent = nullptr);
    ~SystemClipboard() override;

    std::optional<QString> knownText() const override;
    quint64 changeCount() const override { return m_change; }
    bool isOwnText() const override;
    void markPasted(Source source) const override;
    void setText(const QString &text) override;
    void clear() override;
    void whenText(Source source, const QObject &receiver, Use use) const override;

private:
    struct Waiting {
        QPointer<const QObject> receiver;
        Use use;
    };

    void changed();
    // Starts reading the clipboard's text unless a read of this change runs; false when the desktop
    // has no reader, and QClipboard answers at once.
    bool startRead() const;
    // The text is known, and whose it is: the uses waiting for it take it.
    void settle(const QString &text, bool own) const;
    static void run(const Waiting &waiting, const QString &text);

    std::chrono::milliseconds m_answerBound;
    QClipboard *m_clipboard;
    std::unique_ptr<X11SelectionReader> m_reader;
    std::unique_ptr<X11SelectionReader> m_selectionReader;
    mutable QString m_text;
    mutable bool m_known = false;
    mutable bool m_reading = false; // a read of the current change was asked
    // The known text is the program's own: one of its windows put it there, or it was pasted into
    // one of its fields.
    mutable bool m_own = false;
    quint64 m_change = 0;
    mutable std::vector<Waiting> m_waiting;
};

} // namespace platform
