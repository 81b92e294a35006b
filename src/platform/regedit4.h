#pragma once
// Registry import files of the "REGEDIT4" kind, as the layout export writes them: Windows-1252
// text, "[key]" headers and "\"name\"=\"value\"" lines with "\\" and "\"" escaped. Only string
// values are read; every other line is skipped.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace platform
{

// At most this much of a file is read; a longer file is refused whole.
inline constexpr qint64 Regedit4SizeLimit = qint64(1) << 20;

struct RegistryKeyValues {
    QString key; // the header without its brackets
    QList<std::pair<QString, QString>> values;
};

// The keys of the text, in file order; nothing when its first line is not "REGEDIT4". A header
// line that does not end with "]" is skipped with the values under it. `skippedLines`, when given,
// counts the lines that were not read (blank lines and ";" comments aside).
std::optional<QList<RegistryKeyValues>> readRegedit4(QByteArrayView bytes, int *skippedLines = nullptr);

// Whether the path is a plain file whose first line is "REGEDIT4".
bool isRegedit4File(const QString &path);

enum class Regedit4Refusal {
    Missing,     // no file of that name
    Unreadable,  // not a plain file, or a read failed
    TooLarge,    // over Regedit4SizeLimit
    NotRegedit4, // its first line is not "REGEDIT4"
};

struct Regedit4File {
    QList<RegistryKeyValues> keys;
    std::optional<Regedit4Refusal> refusal; // set when the file was not read
    int skippedLines = 0;                   // lines of the file that were not read
};

// The file read as above, or why it was not.
Regedit4File readRegedit4File(const QString &path);

} // namespace platform
