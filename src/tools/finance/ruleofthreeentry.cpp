/*
 * Pure checks on typing and pasting into the rule-of-three boxes; each answers from the box's
 * current text and the edit alone, keeping no state between calls.
 */
#include "tools/finance/ruleofthreeentry.h"

#include "tools/common/decimalkey.h"

#include <algorithm>

namespace tools::finance
{

int regraValueKeyPress(const QString &text, int keyAscii, const platform::Locale &loc)
{
    const bool separator = isDecimalKey(keyAscii, loc);
    // A second separator is refused even when the one already present lies in the selection the
    // key would replace.
    if (separator && text.contains(loc.decimal))
        return 0;
    if (separator)
        return decimalKeyTyped(loc);
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8)
        return keyAscii;
    return 0;
}

std::optional<platform::NumberPaste> regraValuePaste(const QString &text, qsizetype at, qsizetype removed,
                                                     const QString &pasted, const platform::Locale &loc)
{
    return platform::judgeNumberPaste(text, at, removed, pasted, {.limit = RegraValueLimit}, loc);
}

bool fitsTypingLimit(const QString &text, int selectedLength, int limit)
{
    // With limit 10 and ten characters, a key fits only over a selection: 10 - 0 < 10 fails, 10 -
    // 1 < 10 passes.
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
    // The suffix scan stops at shorter - prefix, so prefix and suffix never overlap; before
    // "12345", after "12abc345" and limit 6 give prefix 2, suffix 3, room 1 and "12a345".
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype kept = prefix + suffix;
    const qsizetype room = std::max<qsizetype>(0, limit - kept);
    const QString inserted = after.mid(prefix, after.size() - kept);
    return after.left(prefix) + inserted.left(room) + after.right(suffix);
}

} // namespace tools::finance
