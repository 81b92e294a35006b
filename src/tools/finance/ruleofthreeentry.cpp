#include "tools/finance/ruleofthreeentry.h"

#include "platform/pastednumber.h"

#include <algorithm>

namespace tools::finance
{

int regraValueKeyPress(const QString &text, int keyAscii, const QString &decimalSeparator)
{
    const bool separator = keyAscii == '.' || keyAscii == ',';
    if (separator && text.contains(decimalSeparator))
        return 0;
    if (separator)
        return decimalSeparator == QLatin1String(",") ? ',' : '.';
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8)
        return keyAscii;
    return 0;
}

QString regraValuePaste(const QString &text, qsizetype at, qsizetype removed, const QString &pasted,
                        const platform::Locale &loc)
{
    const auto typed = [&] {
        const QString rest = QString(text).remove(at, removed);
        QString kept;
        // What passes beyond the box's length is cut anyway: a long text is not walked to its end.
        for (qsizetype i = 0; i < pasted.size() && rest.size() + kept.size() < RegraValueLimit; ++i) {
            const int key = regraValueKeyPress(rest + kept, pasted[i].unicode(), loc.decimal);
            if (key >= 32)
                kept += QChar(key);
        }
        return std::optional(kept);
    };
    return platform::numberFieldPaste(text, at, removed, pasted, {.limit = RegraValueLimit}, loc, typed)
        .value_or(QString());
}

bool fitsTypingLimit(const QString &text, int selectedLength, int limit)
{
    return text.size() - selectedLength < limit;
}

QString clipInsertion(const QString &before, const QString &after, int limit)
{
    if (after.size() <= limit)
        return after;
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype kept = prefix + suffix;
    const qsizetype room = std::max<qsizetype>(0, limit - kept);
    const QString inserted = after.mid(prefix, after.size() - kept);
    return after.left(prefix) + inserted.left(room) + after.right(suffix);
}

} // namespace tools::finance
