/*
 * Relays the application clipboard's dataChanged as changed; without a clipboard object nothing is
 * connected.
 */
#include "platform/clipboardwatch.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform
{

ClipboardWatch::ClipboardWatch(QObject *parent) : QObject(parent)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &ClipboardWatch::changed);
}

} // namespace platform
