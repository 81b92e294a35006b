/*
 * Builds the names of a running copy's tape file and of the backup file, reads a tape file into
 * its fields, writes encoded records, and keeps tape bytes that did not read back whole. Reading
 * checks the size bound first, then tries the bytes as the record the program writes, and
 * otherwise reads them as text. Bytes that were not a whole record come back in `unread`, so the
 * caller can keep them with keepUnreadTape before a write replaces the file. The same
 * TapeFileSizeLimit bounds both reading and writing.
 */
#include "mainwindow/tapefile.h"

#include "calculator/tapeformat.h"
#include "platform/plainfile.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace mainwindow
{

QString tapeFilePath(const QString &dataFolder, const QString &instance)
{
    // Nothing is inserted between the parts, so the folder must end in its separator: "/d/" with
    // instance "1" gives "/d/calc1.fita".
    return dataFolder + QStringLiteral("calc") + instance + QStringLiteral(".fita");
}

QString backupFilePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("calcula.txt");
}

std::optional<TapeFile> readTapeFile(const QString &path)
{
    platform::PlainFileRead file = platform::readPlainFile(path, TapeFileSizeLimit);
    // A file over the bound gives an empty TapeFile with tooLarge set rather than nothing, so the
    // caller moves it aside instead of treating it as missing.
    if (file.status == platform::PlainFileStatus::TooLarge)
        return TapeFile{{}, {}, true};
    if (file.status != platform::PlainFileStatus::Ok)
        return std::nullopt;
    // The record the program writes, read straight from its bytes; anything else as text.
    if (std::optional<QStringList> fields = wholeRecordFields(file.bytes))
        return TapeFile{std::move(*fields), QByteArray()};
    const QString text = tapeFileText(file.bytes);
    TapeFile read{readTapeFields(text), QByteArray()};
    // An empty file is an empty tape with nothing to keep. Otherwise the bytes are kept whenever
    // isWholeRecord rejects the text against the fields read from it.
    if (!file.bytes.isEmpty() && !isWholeRecord(text, read.fields))
        read.unread = std::move(file.bytes);
    return read;
}

QString keepOversizedTape(const QString &tapePath, const QDateTime &now)
{
    return platform::moveAside(tapePath, now);
}

namespace
{
// The data folder is made on first use.
void makeFolderOf(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
}
} // namespace

platform::SaveOutcome writeTapeBytes(const QString &path, const QByteArray &bytes)
{
    // A file the next start would set aside unread is never written: the last record that fits
    // stays, and the failure is told like any other.
    if (bytes.size() > TapeFileSizeLimit)
        return {platform::SaveFailure::SizeLimit, EFBIG};
    // The save itself fails when the folder does not exist, so the folder is made first.
    makeFolderOf(path);
    return platform::saveWholeFileOutcome(path, bytes);
}

bool writeTapeFile(const QString &path, const TapeRecord &record)
{
    return writeTapeBytes(path, tapeRecordBytes(record)).saved();
}

int tapeSaveDelayMs(qint64 bytes)
{
    // Multiplying before dividing keeps small sizes from rounding to zero. For example, 256 KB
    // gives 500 ms and is raised to 1000, 4 MB gives 8000 ms, and 20 MB gives 40000 ms, which is
    // cut to 30000.
    return int(std::clamp<qint64>(bytes * 2000 / (1 << 20), TapeSaveDelayMs, TapeSaveLongestDelayMs));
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
    // The backup path is returned only when the bytes are text and the whole record was appended.
    // Either failure falls through to a raw copy beside the tape file.
    if (const std::optional<QString> text = backupText(bytes);
        text && appendToFile(backupPath, backupRecord(*text, now.time(), loc)))
        return backupPath;
    return platform::keepCopyBeside(tapePath, bytes, now);
}

bool appendToFile(const QString &path, const QString &text)
{
    makeFolderOf(path);
    // The text is stored as UTF-8.
    return platform::appendWhole(path, text.toUtf8());
}

} // namespace mainwindow
