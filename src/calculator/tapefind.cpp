/*
 * Finds text on the tape and adds up its interest blocks. findOnTape and groupSums work on the
 * tape text alone. The menu handlers read the state, ask through the dialogs, and then either move
 * the tape's selection or press '=', clear, and append the Group block. Sums are 64-bit
 * ten-thousandths, so adding many amounts stays exact.
 */
#include "calculator/tapefind.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "app/money.h"
#include "calculator/calculator.h"
#include "calculator/tapeformat.h"
#include "platform/numbers.h"
#include "platform/texts.h"

#include <cmath>

namespace calculator
{

namespace
{

// The amount line that starts at `pos` (26 characters) added to `sum` as a currency amount.
bool addAmount(const QString &tape, qsizetype pos, qint64 &sum, const platform::Locale &loc)
{
    // The 26 characters after the label are read as a number; a line that does not parse fails the
    // whole Group.
    const auto value = platform::toNumber(tape.mid(pos, 26), loc);
    if (!value)
        return false;
    const auto amount = platform::toCurrency(*value);
    if (!amount)
        return false;
    // Converting a double of 2^63 or more to 64 bits is undefined: such a line fails.
    const double scaled = std::round(*amount * 10000.0);
    if (!(std::fabs(scaled) < 0x1p63))
        return false;
    // An add past the 64-bit range fails the line.
    return !__builtin_add_overflow(sum, qint64(scaled), &sum);
}

// Adds the amount below the first `label` + CR LF at or after `from`.
bool addBelow(const QString &tape, const QString &label, qsizetype from, qint64 &sum,
              const platform::Locale &loc)
{
    const QString key = label + CrLf;
    // The search starts at the initial label, so an interest or final label before it is never
    // counted.
    const qsizetype p = tape.indexOf(key, from);
    return p >= 0 && addAmount(tape, p + key.size(), sum, loc);
}

QString amountLine(qint64 sum, const platform::Locale &loc)
{
    const QString money = app::FormatMoney(double(sum) / 10000.0, loc);
    // Right-aligned in 25 columns, plus a blank, the line has the 26 characters of a tape line
    // before CR LF.
    return money.rightJustified(25, u' ') + u' ' + CrLf;
}

} // namespace

std::optional<qsizetype> findOnTape(const QString &tape, const QString &needle, qsizetype selStart)
{
    const qsizetype from = selStart + 1;
    // Searching begins one past the current hit; e.g. selStart 4 searches from 5. A start or a hit
    // at MaxTapePosition or later gives no hit.
    if (needle.isEmpty() || from > MaxTapePosition - 1)
        return std::nullopt;
    const qsizetype hit = tape.indexOf(needle, from, Qt::CaseInsensitive);
    if (hit < 0 || hit >= MaxTapePosition)
        return std::nullopt;
    return hit;
}

std::optional<GroupSums> groupSums(const QString &tape, const GroupLabels &labels,
                                   const platform::Locale &loc)
{
    if (tape.size() > MaxTapePosition)
        return std::nullopt;
    GroupSums sums;
    const QString initialKey = labels.initial + CrLf;
    // Each pass jumps i to the next initial label, and the loop's ++i then moves past it, so the
    // same label is not found twice.
    for (qsizetype i = 0; i < tape.size(); ++i) {
        i = tape.indexOf(initialKey, i);
        if (i < 0)
            break;
        // One unreadable block makes the whole result empty rather than leaving partial sums.
        if (!addAmount(tape, i + initialKey.size(), sums.initial, loc) ||
            !addBelow(tape, labels.interest, i, sums.interest, loc) ||
            !addBelow(tape, labels.final, i, sums.final, loc))
            return std::nullopt;
    }
    return sums;
}

QString groupBlock(const GroupSums &sums, const app::MessageCatalogue &messages, const platform::Locale &loc)
{
    return messages.GetMessageText(210) + CrLf + u' ' + QString(25, u'-') + CrLf + QString(12, u' ') +
           messages.GetMessageText(213) + CrLf + amountLine(sums.initial, loc) + QString(11, u' ') +
           messages.GetMessageText(211) + CrLf + amountLine(sums.interest, loc) + QString(13, u' ') +
           messages.GetMessageText(212) + CrLf + amountLine(sums.final, loc) + SeparatorLine;
}

void TapeFind::mnuLocalizar_Click()
{
    WindowVars &v = c.state().vars;
    Tape &tape = c.state().tape;
    const app::MessageCatalogue &msg = c.messages();
    const QString previous = v.LastSearchText;
    if (m_view)
        m_view->focusTape();
    v.LastSearchText =
        platform::trimBlanks(c.dialogs().input(msg.GetMessageText(55), msg.GetMessageText(56), previous));
    if (v.LastSearchText.isEmpty())
        return;
    // A changed search text moves the selection back to 1 so the search starts over near the
    // tape's start; repeating the same text continues after the current hit.
    if (v.LastSearchText != previous)
        tape.setSelection(1, 0);
    if (const auto hit = findOnTape(tape.text(), v.LastSearchText, tape.selStart()))
        tape.setSelection(*hit, v.LastSearchText.size());
    else
        c.dialogs().message(msg.GetMessageText(18), app::MsgButtons::Ok, app::MsgIcon::Information);
}

void TapeFind::mnuAgrupar_Click()
{
    const app::MessageCatalogue &msg = c.messages();
    const GroupLabels labels{msg.GetMessageText(154), msg.GetMessageText(158), msg.GetMessageText(159)};
    const auto sums = groupSums(c.state().tape.text(), labels, c.locale());
    if (!sums) {
        c.dialogs().message(msg.GetMessageText(30), app::MsgButtons::Ok, app::MsgIcon::Critical);
        return;
    }
    // The pending calculation is closed with '=' and everything is cleared before the block is
    // appended, so the block follows a finished total; the '=' key is then shown released.
    c.pressKey('=');
    c.state().keypad.setValue(PadKey::Igual, false);
    c.LimpaTudo();
    c.state().tape.append(groupBlock(*sums, msg, c.locale()));
}

} // namespace calculator
