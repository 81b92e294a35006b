#pragma once
// The clipboard as text: read, set, clear. Another program's text is read off the window's thread:
// until it arrives it is pending, and whoever needs it takes it when it comes, so that an owner that
// is slow or never answers never holds up the window. The program's own text is known at once.
// The clipboard also knows whose its text is: the program's own (copied in one of its windows, or
// pasted into one of its fields) or another program's that the program has not used yet.
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace platform
{

class Clipboard
{
public:
    // The clipboard (CLIPBOARD), or the text last selected in any program (the X selection pasted
    // with the middle button), which is read afresh for every use.
    enum class Source { Clipboard, Selection };
    using Use = std::function<void(const QString &text)>;

    virtual ~Clipboard() = default;
    // The clipboard's text when it is known; nothing while another program's text is on its way.
    virtual std::optional<QString> knownText() const = 0;
    // Counts the times the clipboard changed hands: a text that arrives under another count than
    // the one a caller noted is a newer copy than the one it asked about.
    virtual quint64 changeCount() const { return 0; }
    // Whether the clipboard's text is the program's own: one of its windows put it there (a copy in
    // any of its fields, a total), or it was pasted into one of the program's fields since it was
    // copied. The clipboard monitor enters none of these: it is there for what the user copied in
    // another program for the tape.
    virtual bool isOwnText() const { return false; }
    // The text of `source` went into one of the program's fields: the clipboard's text is the
    // program's own until the clipboard changes hands again.
    virtual void markPasted(Source source) const { Q_UNUSED(source); }
    virtual void setText(const QString &text) = 0;
    virtual void clear() = 0;
    // Hands `use` the text of `source` on the window's thread: at once when it is known, else when it
    // arrives (an owner that never answers gives an empty text; a change meanwhile, the newer text).
    // The use is dropped when `receiver` is gone by then. The selection is empty where the desktop
    // has none.
    virtual void whenText(Source source, const QObject &receiver, Use use) const
    {
        Q_UNUSED(receiver);
        use(source == Source::Clipboard ? knownText().value_or(QString()) : QString());
    }
};

} // namespace platform
