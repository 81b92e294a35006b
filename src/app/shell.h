#pragma once
// Opening a file, web page or mail link with the desktop's handler for it.
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace app
{

// What becomes of a request: true when the desktop took it. Runs later, on the thread that asked.
using OpenAnswer = std::function<void(bool opened)>;

// Hands a URL to the desktop and answers whether it was taken. Injected so tests open nothing.
using DocumentOpener = std::function<void(const QUrl &, OpenAnswer)>;

// The desktop's opener. A local file goes to the desktop only when the desktop names a program for
// its type (xdg-mime, started with an argument list and never waited for): the desktop's opener
// itself only reports that it started, and would end with no word when no program takes the file.
// The rest goes to QDesktopServices::openUrl.
DocumentOpener desktopOpener();

// How long the desktop has to name a program before it counts as not asked.
inline constexpr std::chrono::milliseconds DefaultHandlerPatience{10000};

// Asks the desktop which program opens files of `mimeType` and answers whether it names one, on
// the calling thread once the answer is there. A desktop that cannot be asked (no xdg-mime, or no
// answer within `patience`, when the query is ended) answers nothing: `answer` gets std::nullopt.
void askDefaultHandler(const QString &mimeType, std::function<void(std::optional<bool>)> answer,
                       std::chrono::milliseconds patience = DefaultHandlerPatience);

// The URL for a target: an existing file as its file URL; otherwise a text with a scheme ("https:",
// "mailto:", "file:") as it is, anything else as a local file path (made absolute). An empty URL
// for an empty target.
QUrl documentUrl(const QString &target);

// OpenDocument: `answer` gets true only when the desktop took the request. A missing local file, an
// empty target or a refusal by the desktop give false; callers show their own message then.
void OpenDocument(const QString &target, const DocumentOpener &opener, OpenAnswer answer);

} // namespace app
