/*
 * Helpers behind the property pages: a key generator that avoids keys the list already has, a
 * lenient reader of colour component text, the index arithmetic of an insert, and rebuilding a
 * list at a new icon size. The rebuild saves the list to bytes in memory, loads them into a trial
 * list of the new shape, and only when the trial holds every image and key does it clear and
 * reload the real list.
 */
#include "controls/imagelist/pagelogic.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace controls
{

QString MakeUniqueKey(rkonImageList &list, const QString &baseKey, qint32 &counter)
{
    // Example: base "img" with counter 0 tries "img", then "img:1", "img:2" until one is free; at
    // the qint32 maximum the search stops and that key is returned even if the list has it.
    const auto candidate = [&] { return counter == 0 ? baseKey : baseKey + u':' + QString::number(counter); };
    QString key = candidate();
    while (list.KeyExists(key) && counter < std::numeric_limits<qint32>::max()) {
        ++counter;
        key = candidate();
    }
    return key;
}

qint32 ParseColourComponent(const QString &text)
{
    // Blanks, tabs and line ends count for nothing anywhere in the number.
    QString compact;
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact += c;
    // The longest start that reads as a number: sign, digits, one ".", an exponent.
    qsizetype end = 0;
    const auto digits = [&] {
        const qsizetype from = end;
        while (end < compact.size() && compact[end].isDigit() && compact[end].unicode() < 128)
            ++end;
        return end > from;
    };
    if (end < compact.size() && (compact[end] == u'+' || compact[end] == u'-'))
        ++end;
    bool any = digits();
    if (end < compact.size() && compact[end] == u'.') {
        ++end;
        any = digits() || any;
    }
    if (!any)
        return 0;
    // An exponent mark without digits after it is not part of the number: "12e" and "12e+" read as
    // 12.
    if (end < compact.size() && (compact[end].toUpper() == u'E' || compact[end].toUpper() == u'D')) {
        qsizetype mark = end++;
        if (end < compact.size() && (compact[end] == u'+' || compact[end] == u'-'))
            ++end;
        if (!digits())
            end = mark;
    }
    QString number = compact.first(end);
    number.replace(u'd', u'e').replace(u'D', u'e');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // In the default rounding mode a half goes to the even neighbour. Example: 254.5 gives 254,
    // 300 is held to 255, -3 to 0, and 3e9, outside the 32-bit range, gives 0.
    const double rounded = std::nearbyint(value);
    if (rounded < double(std::numeric_limits<qint32>::min()) ||
        rounded > double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(std::clamp(rounded, 0.0, 255.0));
}

// Example: 5 images before and position 2 give 3, right after image 2; position 0 or an empty list
// gives 6, or 1 for an empty list.
qint32 firstAddedIndex(qint32 countBefore, qint32 insertPosition)
{
    return countBefore == 0 || insertPosition == 0 ? countBefore + 1 : insertPosition + 1;
}

namespace
{

QStringList keysOf(rkonImageList &list)
{
    QStringList keys;
    for (qint32 n = 1; n <= list.ImageCount(); ++n)
        keys << list.ItemKey(n);
    return keys;
}

} // namespace

bool rebuildAtSize(rkonImageList &list, qint32 width, qint32 height, qint32 depth)
{
    const qint32 count = list.ImageCount();
    const auto setShape = [&](rkonImageList &target) {
        target.IconSizeX(width);
        target.IconSizeY(height);
        target.ColourDepth(depth);
    };
    // An empty list only takes the new shape; the result is whether Clear, which makes the list
    // again, got a handle.
    if (count == 0) {
        setShape(list);
        list.Clear();
        return list.hIml() != 0;
    }

    QByteArray stored;
    if (!list.SaveToBytes(stored).ok)
        return false;
    // A trial list first: the real one is replaced only when the trial holds everything.
    rkonImageList trial;
    setShape(trial);
    const QStringList keys = keysOf(list);
    // Both the image count and every key, in order, must match the original list.
    if (!trial.Create() || !trial.LoadFromBytes(stored).ok || trial.ImageCount() != count ||
        keysOf(trial) != keys)
        return false;

    // The real list is cleared, which makes it again at the new shape, and reloaded from the same
    // bytes the trial accepted.
    setShape(list);
    list.Clear();
    list.LoadFromBytes(stored);
    return true;
}

} // namespace controls
