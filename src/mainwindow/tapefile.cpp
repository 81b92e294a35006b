#include "mainwindow/tapefile.h"

#include "calculator/tapeformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

std::optional<QStringList> readTapeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return readTapeFields(QString::fromUtf8(bytes));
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = tapeRecordText(record).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString backupRecord(const QString &tape, const QTime &time, const platform::Locale &loc)
{
    using calculator::CrLf;
    using calculator::SeparatorLine;
    return tape + SeparatorLine + CrLf + QStringLiteral("        BKP = ") +
           platform::formatTime(time, QStringLiteral("hh:mm:ss"), loc) + QStringLiteral(" hs.") + CrLf +
           CrLf + SeparatorLine;
}

bool appendToFile(const QString &path, const QString &text)
{
    makeFolderOf(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = text.toUtf8();
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace mainwindow
