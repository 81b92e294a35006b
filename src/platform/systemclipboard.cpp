#include "platform/systemclipboard.h"

#include "platform/x11selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <X11/Xlib.h>
#endif

namespace platform
{

namespace
{

// A reader of the selection on the display the program runs on; none away from X11.
std::unique_ptr<X11SelectionReader> x11Reader(const char *selection)
{
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    return std::make_unique<X11SelectionReader>(display ? QByteArray(DisplayString(display)) : QByteArray(),
                                                selection);
#else
    Q_UNUSED(selection);
    return nullptr;
#endif
}

} // namespace

SystemClipboard::SystemClipboard(QObject *parent)
    : QObject(parent), m_clipboard(QGuiApplication::clipboard()), m_reader(x11Reader("CLIPBOARD")),
      m_selectionReader(x11Reader("PRIMARY"))
{
    connect(m_clipboard, &QClipboard::dataChanged, this, [this] { m_known = false; });
}

SystemClipboard::~SystemClipboard() = default;

QString SystemClipboard::text() const
{
    if (!m_known) {
        // The program's own text is at hand; asking the X server for it would wait on this very thread.
        if (m_reader && !m_clipboard->ownsClipboard())
            m_text = m_reader->readText(ReadBound).value_or(QString());
        else
            m_text = m_clipboard->text(QClipboard::Clipboard);
        m_known = true;
    }
    return m_text;
}

void SystemClipboard::setText(const QString &text)
{
    m_clipboard->setText(text, QClipboard::Clipboard);
    // Our own change signal may come later (or never, offscreen); the text is known now.
    m_text = text;
    m_known = true;
}

void SystemClipboard::clear()
{
    m_clipboard->clear(QClipboard::Clipboard);
    m_text.clear();
    m_known = true;
}

QString SystemClipboard::selectionText() const
{
    if (!m_clipboard->supportsSelection())
        return QString();
    if (m_selectionReader && !m_clipboard->ownsSelection())
        return m_selectionReader->readText(ReadBound).value_or(QString());
    return m_clipboard->text(QClipboard::Selection);
}

} // namespace platform
