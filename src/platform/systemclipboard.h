#pragma once
// The desktop's clipboard behind platform::Clipboard. A change of the clipboard only marks the
// text as unknown; it is asked for when someone needs it (the monitor's tick, a paste) and then
// kept until the next change. On X11 another program's text is read by X11SelectionReader within
// a bound: an owner that never answers gives an empty text for that change and never holds up the
// window. Elsewhere (and for the program's own text) QClipboard answers.
#include "platform/clipboard.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class QClipboard;

namespace platform
{

class X11SelectionReader;

class SystemClipboard final : public QObject, public Clipboard
{
    Q_OBJECT
public:
    // How long a read waits for another program's answer.
    static constexpr std::chrono::milliseconds ReadBound{200};

    explicit SystemClipboard(QObject *parent = nullptr);
    ~SystemClipboard() override;

    QString text() const override;
    void setText(const QString &text) override;
    void clear() override;
    QString selectionText() const override;

private:
    QClipboard *m_clipboard;
    std::unique_ptr<X11SelectionReader> m_reader;
    std::unique_ptr<X11SelectionReader> m_selectionReader;
    mutable QString m_text;
    mutable bool m_known = false;
};

} // namespace platform
