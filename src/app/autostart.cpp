/*
 * Turns the command text that the program keeps into a desktop entry and back. On the way out,
 * splitCommandText breaks the text into words, execValue quotes each one for the Exec key,
 * escapeStringValue applies the file's string escaping, and entryText wraps the result in the
 * entry. On the way back, commandTextOfEntry undoes these steps in the reverse order:
 * unescapeStringValue, then parseExecValue, then joinCommandText. The percent starter is shared by
 * both directions, so its words are added in one place and removed in the other.
 */
#include "app/autostart.h"

#include <QList>

namespace app::autostart
{

namespace
{
// Only spaces and tabs separate words; other whitespace stays inside a word.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Runs of blanks count as one separator, and leading or trailing blanks give no empty words.
QStringList words(const QString &text)
{
    QStringList out;
    QString current;
    for (QChar c : text) {
        if (isBlank(c)) {
            if (!current.isEmpty())
                out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        out << current;
    return out;
}
} // namespace

std::optional<QStringList> splitCommandText(const QString &commandText)
{
    // The program part is taken first, from the left; whatever follows it is split into plain
    // words, which cannot themselves be quoted.
    const QString text = commandText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QStringList command;
    QString rest;
    if (text.startsWith(QLatin1Char('"'))) {
        // The last quote is the one that closes, so "\"/a\"b\" x" gives the program /a"b and the
        // argument x.
        const qsizetype close = text.lastIndexOf(QLatin1Char('"'));
        if (close == 0) // an opening quote that is never closed: the rest is the program
            return QStringList{text.mid(1)};
        command << text.mid(1, close - 1);
        rest = text.mid(close + 1);
    } else {
        qsizetype end = 0;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        command << text.left(end);
        rest = text.mid(end);
    }
    // A text such as "\"\" x" closes its quotes at once and leaves an empty program, so the text
    // is refused.
    if (command.first().isEmpty())
        return std::nullopt;
    command << words(rest);
    return command;
}

QString joinCommandText(const QStringList &command)
{
    QString text;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QString &word = command[i];
        if (i > 0)
            text += QLatin1Char(' ');
        // The program is always quoted, which keeps splitCommandText's rule of reading it up to
        // the last quote.
        const bool quote = i == 0 || word.contains(QLatin1Char(' ')) || word.contains(QLatin1Char('\t'));
        text += quote ? QLatin1Char('"') + word + QLatin1Char('"') : word;
    }
    return text;
}

namespace
{
// Readers check that an entry's program exists before they expand its "%%" to "%", so they drop an
// entry whose program path holds a "%". Such a program is started through a starter that runs its
// arguments exactly as given (env would take a path with "=" for a variable).
const QStringList &percentStarter()
{
    static const QStringList starter{QStringLiteral("/usr/bin/nice"), QStringLiteral("-n"),
                                     QStringLiteral("0"), QStringLiteral("--")};
    return starter;
}
} // namespace

QString execValue(const QStringList &command)
{
    QStringList quoted;
    // The starter words are added unquoted and carry no percent sign, so parseExecValue can
    // recognise them as plain words.
    if (!command.isEmpty() && command.first().contains(QLatin1Char('%')))
        quoted = percentStarter();
    for (const QString &word : command) {
        QString q = QStringLiteral("\"");
        for (QChar c : word) {
            // These four characters are the ones that keep a special meaning inside double quotes
            // in an Exec value. For example, the word a%b$ is written as "a%%b\$".
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                q += QLatin1Char('\\');
            if (c == QLatin1Char('%'))
                q += QLatin1Char('%'); // a lone % would start a field code
            q += c;
        }
        q += QLatin1Char('"');
        quoted << q;
    }
    return quoted.join(QLatin1Char(' '));
}

// Spaces separate words outside quotes. Inside quotes, a backslash makes the next character
// literal. A trailing backslash or an unclosed quote makes the whole value unreadable.
std::optional<QStringList> parseExecValue(const QString &exec)
{
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = exec.size();
    while (i < n) {
        if (exec[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        QString word;
        if (exec[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = exec[i];
                if (c == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == QLatin1Char('\\')) {
                    if (i + 1 >= n)
                        return std::nullopt;
                    word += exec[i + 1];
                    i += 2;
                    continue;
                }
                word += c;
                ++i;
            }
            if (!closed)
                return std::nullopt;
        } else {
            while (i < n && exec[i] != QLatin1Char(' '))
                word += exec[i++];
        }
        // The doubled percent signs are undone only after the quoting has been read, the reverse
        // of execValue's order.
        word.replace(QStringLiteral("%%"), QStringLiteral("%"));
        out << word;
    }
    // The starter is removed only when a program follows it, so an Exec value made of the starter
    // words alone is returned as it stands.
    if (out.size() > percentStarter().size() && out.mid(0, percentStarter().size()) == percentStarter())
        out.remove(0, percentStarter().size());
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

QString escapeStringValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

QString unescapeStringValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is; an escape that
        // is not known keeps both of its characters.
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar e = value[++i];
        if (e == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (e == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (e == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (e == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            out += QLatin1Char('\\') + QString(e);
    }
    return out;
}

std::optional<QByteArray> entryText(const QString &commandText)
{
    const std::optional<QStringList> command = splitCommandText(commandText);
    if (!command)
        return std::nullopt;
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Tallymoor\n"
                                  "Exec=");
    // The quoting for Exec comes first and the string escaping second, so a backslash in a path is
    // written as four backslashes in the file.
    text += escapeStringValue(execValue(*command));
    text += QStringLiteral("\nTerminal=false\n"
                           "X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

std::optional<QString> commandTextOfEntry(const QByteArray &entry)
{
    bool inMainGroup = false;
    // Only keys in the [Desktop Entry] group count; a key with the same name in any other group is
    // skipped.
    for (const QByteArray &rawLine : entry.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed() != QLatin1String("Exec"))
            continue;
        const std::optional<QStringList> command =
            parseExecValue(unescapeStringValue(line.mid(eq + 1).trimmed()));
        // Only the first Exec line of the group is read: if it cannot be parsed, the entry gives
        // no command, even when a later Exec line could be read.
        if (!command)
            return std::nullopt;
        return joinCommandText(*command);
    }
    return std::nullopt;
}

} // namespace app::autostart
