#include "platform/regedit4.h"

#include "platform/cp1252.h"
#include "platform/plainfile.h"
#include "platform/texts.h"

#include <QStringList>
#include <variant>

namespace platform
{

namespace
{
const QString Signature = QStringLiteral("REGEDIT4");

// A quoted text from `at` (on its opening quote): the unescaped text and the position after its
// closing quote; nothing when it does not close.
std::optional<std::pair<QString, qsizetype>> quoted(const QString &line, qsizetype at)
{
    if (at >= line.size() || line.at(at) != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (qsizetype i = at + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            return std::pair{text, i + 1};
        if (c == QLatin1Char('\\') && i + 1 < line.size())
            text += line.at(++i);
        else
            text += c;
    }
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> valueLine(const QString &line)
{
    const auto name = quoted(line, 0);
    if (!name || name->second >= line.size() || line.at(name->second) != QLatin1Char('='))
        return std::nullopt;
    const auto value = quoted(line, name->second + 1);
    if (!value || value->second != line.size())
        return std::nullopt;
    return std::pair{name->first, value->first};
}

// The file's bytes, or why they cannot be had.
std::variant<QByteArray, Regedit4Refusal> readWhole(const QString &path, qint64 limit)
{
    PlainFileRead read = readPlainFile(path, limit);
    switch (read.status) {
    case PlainFileStatus::Ok:
        return std::move(read.bytes);
    case PlainFileStatus::Missing:
        return Regedit4Refusal::Missing;
    case PlainFileStatus::TooLarge:
        return Regedit4Refusal::TooLarge;
    case PlainFileStatus::NotPlain:
    case PlainFileStatus::Unreadable:
        break;
    }
    return Regedit4Refusal::Unreadable;
}
} // namespace

std::optional<QList<RegistryKeyValues>> readRegedit4(QByteArrayView bytes, int *skippedLines)
{
    int skipped = 0;
    if (bytes.size() > Regedit4SizeLimit)
        return std::nullopt;
    // A file edited by hand may end its lines in any way.
    const QString text = withCrLfLineEnds(fromCp1252(bytes));
    if (firstLine(text) != Signature)
        return std::nullopt;
    QList<RegistryKeyValues> keys;
    // Values under a header that does not close belong to no key: they must not land in the key
    // before it.
    bool inKey = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inKey = line.endsWith(QLatin1Char(']'));
            if (inKey)
                keys.append({line.mid(1, line.size() - 2), {}});
            else
                ++skipped;
        } else if (const auto value = inKey ? valueLine(line) : std::nullopt) {
            keys.last().values.append(*value);
        } else {
            ++skipped;
        }
    }
    if (skippedLines)
        *skippedLines = skipped;
    return keys;
}

bool isRegedit4File(const QString &path)
{
    const PlainFileRead head = readPlainFileHead(path, Signature.size() + 2);
    return head.status == PlainFileStatus::Ok && firstLine(fromCp1252(head.bytes)) == Signature;
}

Regedit4File readRegedit4File(const QString &path)
{
    const auto bytes = readWhole(path, Regedit4SizeLimit);
    if (const auto *refusal = std::get_if<Regedit4Refusal>(&bytes))
        return {{}, *refusal};
    int skipped = 0;
    auto keys = readRegedit4(std::get<QByteArray>(bytes), &skipped);
    if (!keys)
        return {{}, Regedit4Refusal::NotRegedit4};
    return {std::move(*keys), std::nullopt, skipped};
}

} // namespace platform
