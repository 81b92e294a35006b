#pragma once
// The tape file of each running copy (calc1.fita, calc2.fita in the data folder) and the tape
// backup file calcula.txt: names, reading, writing, and the backup record. UTF-8, CR LF.
#include "mainwindow/tapefields.h"
#include "platform/savefile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace mainwindow
{

// folder (with its trailing "/") + "calc" + instance + ".fita".
QString tapeFilePath(const QString &dataFolder, const QString &instance);
QString backupFilePath(const QString &dataFolder);

struct TapeFile {
    QStringList fields;
    // The file's exact bytes when they are not one whole record as the program writes it (damaged,
    // edited, not text): the record read from them has lost something, so they must be kept
    // before the file is replaced. Empty for a whole record.
    QByteArray unread;
    // Larger than TapeFileSizeLimit: nothing of it was read.
    bool tooLarge = false;
};

// The tape offers clearing at 21,000 characters, and a tape kept past every offer for a long day
// stays a few MB. A larger file is no tape to restore (its text alone would take several times its
// size in memory, and the view more); the program never writes one (writeTapeBytes).
inline constexpr qint64 TapeFileSizeLimit = qint64(16) << 20;

// The file's fields; nothing when the file is missing or unreadable.
std::optional<TapeFile> readTapeFile(const QString &path);
// Keeps the bytes of a tape file that did not read as a whole record, whatever the backup option
// says: text is appended to the backup file as a backup record; other bytes, or text when that
// append fails, are written to a new file beside the tape file ("calc1.fita.yyyyMMdd-HHmmss").
// Where they went; empty when nothing could be written.
QString keepUnreadTape(const QString &tapePath, const QString &backupPath, const QByteArray &bytes,
                       const QDateTime &now, const platform::Locale &loc);
// Moves a tape file too large to be read out of the way, unread and uncopied, to a new name beside
// it (as keepUnreadTape names its copies). The new path; empty when it could not be moved.
QString keepOversizedTape(const QString &tapePath, const QDateTime &now);
// Replaces the file atomically with the encoded record; when it could not be written, the old file
// stays. Anything but a plain file under that name is left alone, and a record larger than
// TapeFileSizeLimit is refused (SizeLimit), so that every tape file written reads back. Safe on
// any thread.
platform::SaveOutcome writeTapeBytes(const QString &path, const QByteArray &bytes);
bool writeTapeFile(const QString &path, const TapeRecord &record);

// A backup record: the tape as it stands, a separator, an empty line, the time line
// ("        BKP = hh:mm:ss hs."), an empty line and a separator, every line ending in CR LF.
QString backupRecord(const QString &tape, const QTime &time, const platform::Locale &loc);
// Appends to the file (created when missing); false unless every byte was written.
bool appendToFile(const QString &path, const QString &text);

// How long after its first unsaved change the running copy writes the calculation to its tape
// file, however steadily the typing goes on: a second, and for a tape file (`bytes`) of more than
// half a megabyte two seconds per megabyte, so that a long tape is not rewritten every second.
int tapeSaveDelayMs(qint64 bytes);
inline constexpr int TapeSaveDelayMs = 1000;
inline constexpr int TapeSaveLongestDelayMs = 30000;
// A save that failed is tried again this long after it, at the latest.
inline constexpr int TapeSaveRetryMs = 5000;

// A backup file larger than this draws the size warning after a record.
inline constexpr qint64 BackupWarnSize = 3200000;

} // namespace mainwindow
