#include "mainwindow/tapefile.h"

#include "calculator/tapeformat.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mainwindow
{

QString tapeFilePath(const QString &dataFolder, const QString &instance)
{
    return dataFolder + QStringLiteral("calc") + instance + QStringLiteral(".fita");
}

QString backupFilePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("calcula.txt");
}

std::optional<TapeFile> readTapeFile(const QString &path)
{
    // Only a plain file: opening a FIFO would wait for a writer, and a device never ends. The
    // type is checked on the opened file, so nothing can be swapped in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {
    };
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const QString text = tapeFileText(bytes);
    TapeFile read{readTapeFields(text), QByteArray()};
    if (!bytes.isEmpty() && !isWholeRecord(text, read.fields))
        read.unread = std::move(bytes);
    return read;
}

namespace
{
// The data folder is made on first use.
void makeFolderOf(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
}
} // namespace

QByteArray tapeRecordBytes(const TapeRecord &record)
{
    const QString *fields[] = {&record.date,  &record.tape,    &record.total,  &record.pending,
                               &record.entry, &record.display, &record.counter};
    qsizetype most = 2;
    for (const QString *field : fields)
        most += 3 + field->size() * 3; // a UTF-16 unit is three bytes at most, a doubled quote two
    // Pages of the buffer that are never written are never taken from the system.
    QByteArray bytes(most, Qt::Uninitialized);
    char *out = bytes.data();
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (const QString *field : fields) {
        if (field != fields[0])
            *out++ = ',';
        *out++ = '"';
        const QStringView text(*field);
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype quote = text.indexOf(u'"', i);
            const qsizetype end = quote < 0 ? text.size() : quote;
            out = utf8.appendToBuffer(out, text.sliced(i, end - i));
            i = end;
            if (quote >= 0) {
                *out++ = '"';
                *out++ = '"';
                ++i;
            }
        }
        *out++ = '"';
    }
    *out++ = '\r';
    *out++ = '\n';
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool writeTapeFile(const QString &path, const TapeRecord &record)
{
    // Whatever else carries the name (a folder, a FIFO, a device) is not the program's to replace.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return false;
    makeFolderOf(path);
    return platform::saveWholeFile(path, tapeRecordBytes(record));
}

QString backupRecord(const QString &tape, const QTime &time, const platform::Locale &loc)
{
    using calculator::CrLf;
    using calculator::SeparatorLine;
    return tape + SeparatorLine + CrLf + QStringLiteral("        BKP = ") +
           platform::formatTime(time, QStringLiteral("hh:mm:ss"), loc) + QStringLiteral(" hs.") + CrLf +
           CrLf + SeparatorLine;
}

QString keepUnreadTape(const QString &tapePath, const QString &backupPath, const QByteArray &bytes,
                       const QDateTime &now, const platform::Locale &loc)
{
    if (const std::optional<QString> text = backupText(bytes);
        text && appendToFile(backupPath, backupRecord(*text, now.time(), loc)))
        return backupPath;
    return platform::keepCopyBeside(tapePath, bytes, now);
}

bool appendToFile(const QString &path, const QString &text)
{
    makeFolderOf(path);
    return platform::appendWhole(path, text.toUtf8());
}

} // namespace mainwindow
