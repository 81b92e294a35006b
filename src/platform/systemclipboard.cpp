#include "platform/systemclipboard.h"

#include "platform/x11display.h"
#include "platform/x11selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <utility>

#if QT_CONFIG(xcb)
#include <X11/Xlib.h>
#endif

namespace platform
{

namespace
{

// A reader of the selection on the display the program runs on; none away from X11.
std::unique_ptr<X11SelectionReader> x11Reader(const char *selection, X11SelectionReader::Newer newer)
{
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    Display *display = x11Display();
    return std::make_unique<X11SelectionReader>(display ? QByteArray(DisplayString(display)) : QByteArray(),
                                                selection, newer);
#else
    Q_UNUSED(selection);
    Q_UNUSED(newer);
    return nullptr;
#endif
}

} // namespace

SystemClipboard::SystemClipboard(std::chrono::milliseconds answerBound, QObject *parent)
    : QObject(parent), m_answerBound(answerBound), m_clipboard(QGuiApplication::clipboard()),
      m_reader(x11Reader("CLIPBOARD", X11SelectionReader::Newer::StopsOlder)),
      m_selectionReader(x11Reader("PRIMARY", X11SelectionReader::Newer::Waits))
{
    connect(m_clipboard, &QClipboard::dataChanged, this, &SystemClipboard::changed);
}

SystemClipboard::~SystemClipboard()
{
    // Their threads hand answers to this object: they end first.
    m_reader.reset();
    m_selectionReader.reset();
}

void SystemClipboard::changed()
{
    ++m_change;
    m_known = false;
    m_reading = false;
    m_own = false;
    // A use still waiting takes the newest text: the desktop may tell of a change after a paste
    // that was asked for it.
    if (!startRead() && !m_waiting.empty())
        knownText();
}

// The program's own text is read the same way: the toolkit may still believe it owns a clipboard
// that another program took in the same millisecond of the X server, and would then read that
// program's text on the window's thread. The reader asks the X server whose the clipboard is.
bool SystemClipboard::startRead() const
{
    if (!m_reader)
        return false;
    if (!m_reading) {
        m_reading = true;
        auto *self = const_cast<SystemClipboard *>(this);
        m_reader->read(m_answerBound, [self, change = m_change](const X11SelectionReader::Answer &answer) {
            QMetaObject::invokeMethod(
                self,
                [self, change, text = answer.text.value_or(QString()), owner = answer.owner] {
                    if (change == self->m_change)
                        self->settle(text, isProgramX11Window(owner));
                },
                Qt::QueuedConnection);
        });
    }
    return true;
}

void SystemClipboard::settle(const QString &text, bool own) const
{
    m_text = text;
    m_own = own;
    m_known = true;
    for (const Waiting &waiting : std::exchange(m_waiting, {}))
        run(waiting, text);
}

void SystemClipboard::run(const Waiting &waiting, const QString &text)
{
    if (waiting.receiver)
        waiting.use(text);
}

std::optional<QString> SystemClipboard::knownText() const
{
    if (m_known)
        return m_text;
    if (startRead())
        return std::nullopt;
    // No X server: the toolkit's clipboard answers at once.
    settle(m_clipboard->text(QClipboard::Clipboard), m_clipboard->ownsClipboard());
    return m_text;
}

bool SystemClipboard::isOwnText() const
{
    return m_known && m_own;
}

// A paste takes the known text: it is the program's own until the clipboard changes hands.
void SystemClipboard::markPasted(Source source) const
{
    if (source == Source::Clipboard)
        m_own = true;
}

void SystemClipboard::setText(const QString &text)
{
    m_clipboard->setText(text, QClipboard::Clipboard);
    // Our own change signal may come later (or never, offscreen); the text is known now.
    settle(text, true);
}

void SystemClipboard::clear()
{
    m_clipboard->clear(QClipboard::Clipboard);
    settle(QString(), false);
}

void SystemClipboard::whenText(Source source, const QObject &receiver, Use use) const
{
    if (source == Source::Clipboard) {
        if (const std::optional<QString> text = knownText())
            use(*text);
        else
            m_waiting.push_back({&receiver, std::move(use)});
        return;
    }
    if (!m_clipboard->supportsSelection()) {
        use(QString());
        return;
    }
    if (!m_selectionReader) {
        use(m_clipboard->text(QClipboard::Selection));
        return;
    }
    // The program's own selection too, for the reason the clipboard's own text is read so.
    auto *self = const_cast<SystemClipboard *>(this);
    m_selectionReader->read(m_answerBound, [self, waiting = Waiting{&receiver, std::move(use)}](
                                               const X11SelectionReader::Answer &answer) {
        QMetaObject::invokeMethod(
            self, [waiting, text = answer.text.value_or(QString())] { run(waiting, text); },
            Qt::QueuedConnection);
    });
}

} // namespace platform
