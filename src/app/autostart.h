#pragma once
// The autostart value as an XDG autostart entry. The value keeps the form the program has always
// written, the program path in double quotes followed by its arguments ("\"/usr/bin/tallymoor\" systray");
// the entry's Exec line is built from it with every character quoted, so that no path can change
// what runs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace app::autostart
{

// The program and its arguments of a command text: the program is the part in double quotes
// (up to the last quote, so a quote inside a path stays in it) or, without quotes, the part before
// the first blank; the arguments are the blank-separated words after it. Nothing for a blank text.
std::optional<QStringList> splitCommandText(const QString &commandText);
// The command text of a program and its arguments: the program in double quotes, then each
// argument after a blank (in double quotes when it holds a blank).
QString joinCommandText(const QStringList &command);

// The Exec value (before the string escaping of the file) for a program and its arguments:
// each word in double quotes with ", `, $ and \ escaped by a backslash, "%" doubled. A program
// whose path holds a "%" is started through /usr/bin/nice -n 0, which changes nothing.
QString execValue(const QStringList &command);
// The words of an Exec value, the inverse of execValue (without the starter); nothing when the
// quoting is broken.
std::optional<QStringList> parseExecValue(const QString &exec);

// The backslash escaping of string values in desktop entries (\\, \n, \t, \r, and \s for a leading blank).
QString escapeStringValue(const QString &value);
QString unescapeStringValue(const QString &value);

// The whole entry for a command text; nothing for a blank command text.
std::optional<QByteArray> entryText(const QString &commandText);
// The command text an entry starts; nothing when it has no usable Exec line.
std::optional<QString> commandTextOfEntry(const QByteArray &entry);

} // namespace app::autostart
