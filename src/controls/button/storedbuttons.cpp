/*
 * Builds the property bags that windows pass to XPButton::fromProperties. Every variant goes
 * through storedBag, which fixes a white face and hover face, effect 1, the focus frame, mask
 * colour use, no soft bevel, picture position 0 and an initial value of false. The variants differ
 * only in caption, caption colour, mask colour, boldness, enabled state and toggle behaviour. The
 * caption's hover colour is always the same as its normal colour.
 */
#include "controls/button/storedbuttons.h"

namespace controls
{

namespace
{

platform::PropertyBag storedBag(const QString &caption, qint32 fore, qint32 mask, bool bold, bool enabled,
                                bool toggle)
{
    // Colours are stored as &HBBGGRR integers, and "fcolo" repeats "fcol", so the caption does not
    // change colour on hover.
    return {{QStringLiteral("tx"), caption},
            {QStringLiteral("enab"), enabled},
            {QStringLiteral("font"), storedCaptionFont(bold)},
            {QStringLiteral("focusr"), true},
            {QStringLiteral("bcol"), 0xFFFFFF},
            {QStringLiteral("bcolo"), 0xFFFFFF},
            {QStringLiteral("fcol"), fore},
            {QStringLiteral("fcolo"), fore},
            {QStringLiteral("mcol"), mask},
            {QStringLiteral("umcol"), true},
            {QStringLiteral("soft"), false},
            {QStringLiteral("picpos"), 0},
            {QStringLiteral("fx"), 1},
            {QStringLiteral("hand"), false},
            {QStringLiteral("check"), toggle},
            {QStringLiteral("value"), false}};
}

} // namespace

QFont storedCaptionFont(bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    // QFont::Bold is weight 700.
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

platform::PropertyBag keypadKeyBag(const QString &caption, bool toggle)
{
    // 0xFF0000 is blue in the &HBBGGRR layout, and the operator key's 0x0000FF is red.
    return storedBag(caption, 0xFF0000, 0xE0E0E0, false, true, toggle);
}

platform::PropertyBag operatorKeyBag(const QString &caption)
{
    return storedBag(caption, 0x0000FF, 0xE0E0E0, false, true, false);
}

platform::PropertyBag commandButtonBag(const QString &caption, bool bold, bool enabled)
{
    return storedBag(caption, 0, 0xC0C0C0, bold, enabled, false);
}

} // namespace controls
