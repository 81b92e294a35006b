#include "platform/systemclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform
{

SystemClipboard::SystemClipboard(QObject *parent) : QObject(parent), m_clipboard(QGuiApplication::clipboard())
{
    connect(m_clipboard, &QClipboard::dataChanged, this, &SystemClipboard::refresh);
    refresh();
}

void SystemClipboard::setText(const QString &text)
{
    m_clipboard->setText(text, QClipboard::Clipboard);
    // Our own change signal may come later (or never, offscreen); the text is known now.
    m_text = text;
}

void SystemClipboard::clear()
{
    m_clipboard->clear(QClipboard::Clipboard);
    m_text.clear();
}

void SystemClipboard::refresh()
{
    m_text = m_clipboard->text(QClipboard::Clipboard);
}

} // namespace platform
