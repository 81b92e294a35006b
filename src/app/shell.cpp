#include "app/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace app
{

void askDefaultHandler(const QString &mimeType, std::function<void(std::optional<bool>)> answer,
                       std::chrono::milliseconds patience)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty()) {
        answer(std::nullopt);
        return;
    }
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({QStringLiteral("query"), QStringLiteral("default"), mimeType});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Answered once: at its end, or when it could not start.
    auto once = std::make_shared<std::function<void(std::optional<bool>)>>(std::move(answer));
    const auto finish = [process, once](std::optional<bool> known) {
        process->deleteLater();
        if (auto a = std::exchange(*once, nullptr))
            a(known);
    };
    // A desktop that does not answer in time could not be asked; its query ends there.
    auto *patienceTimer = new QTimer(process);
    patienceTimer->setSingleShot(true);
    QObject::connect(patienceTimer, &QTimer::timeout, process, [process] { process->kill(); });
    QObject::connect(process, &QProcess::finished, process,
                     [process, patienceTimer, finish](int code, QProcess::ExitStatus status) {
                         if (!patienceTimer->isActive()) {
                             finish(std::nullopt);
                             return;
                         }
                         const bool named = status == QProcess::NormalExit && code == 0 &&
                                            !process->readAllStandardOutput().trimmed().isEmpty();
                         finish(named);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(std::nullopt);
    });
    patienceTimer->start(patience);
    process->start();
}

DocumentOpener desktopOpener()
{
    return [](const QUrl &url, OpenAnswer answer) {
        if (!url.isLocalFile()) {
            answer(QDesktopServices::openUrl(url));
            return;
        }
        const QString type = QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
        askDefaultHandler(type, [url, answer](std::optional<bool> named) {
            // Where the desktop could not be asked, its opener's own answer is all there is.
            answer(named.value_or(true) && QDesktopServices::openUrl(url));
        });
    };
}

QUrl documentUrl(const QString &target)
{
    if (target.trimmed().isEmpty())
        return QUrl();
    // An existing file wins over a name that merely looks like "scheme:..."; a one-letter scheme
    // would be a drive letter.
    if (!QFileInfo::exists(target)) {
        const QUrl url(target, QUrl::TolerantMode);
        if (url.isValid() && url.scheme().size() > 1)
            return url;
    }
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

void OpenDocument(const QString &target, const DocumentOpener &opener, OpenAnswer answer)
{
    const QUrl url = documentUrl(target);
    // The desktop would accept a missing file and fail later, out of our sight.
    if (url.isEmpty() || !opener || (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))) {
        answer(false);
        return;
    }
    opener(url, std::move(answer));
}

} // namespace app
