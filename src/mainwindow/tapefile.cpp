#include "mainwindow/tapefile.h"

#include "calculator/tapeformat.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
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

bool writeTapeFile(const QString &path, const TapeRecord &record)
{
    makeFolderOf(path);
    return platform::saveWholeFile(path, tapeRecordText(record).toUtf8());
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
