#pragma once
// Opening a file, web page or mail link with the desktop's handler for it.
#include <QString>
#include <QUrl>
#include <functional>

namespace app
{

// Hands a URL to the desktop; true when the desktop accepted it. Injected so tests open nothing.
using DocumentOpener = std::function<bool(const QUrl &)>;

// The desktop's opener: QDesktopServices::openUrl, which starts the desktop's handler with an
// argument list, never through a shell.
DocumentOpener desktopOpener();

// The URL for a target: an existing file as its file URL; otherwise a text with a scheme ("https:",
// "mailto:", "file:") as it is, anything else as a local file path (made absolute). An empty URL
// for an empty target.
QUrl documentUrl(const QString &target);

// OpenDocument: true only when the desktop accepted the request. A missing local file, an empty
// target or a refusal by the desktop give false; callers show their own message then.
bool OpenDocument(const QString &target, const DocumentOpener &opener = desktopOpener());

} // namespace app
