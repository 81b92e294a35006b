/*
 * Holds the date window's state and runs the handlers the window forwards to it. A key reaches a
 * box through pressKey, which runs a date box's key-down step, the window-wide filter, the box's
 * key press and then the editing. A date box's text change re-masks it and refreshes its weekday
 * and the enabled buttons. Focus moves go through setFocus, which runs the date boxes' leaving and
 * entering handlers and lets a rejected date keep the focus. Form_Load sets the separator the
 * masks are built from.
 */
#include "tools/dates/dateform.h"

#include "app/dialogs.h"
#include "app/messages.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/pastednumber.h"
#include "tools/dates/periodblock.h"

#include <algorithm>

namespace dates
{

namespace
{
// Length of dd/mm/yyyy with a one-character separator: the mask, the date boxes' maximum length
// and the selection made on entering one.
constexpr int kDateLength = 10;

bool isDigit(int ascii)
{
    return ascii >= '0' && ascii <= '9';
}
} // namespace

int dateIndex(Field field)
{
    if (field == Field::txtData0)
        return 0;
    if (field == Field::txtData1)
        return 1;
    return -1;
}

bool isPeriodBox(Field field)
{
    return field == Field::txtAnos || field == Field::txtMeses || field == Field::txtSemanas ||
           field == Field::txtDias;
}

DateForm::DateForm(const platform::Locale &locale, app::Dialogs &dialogs,
                   const app::MessageCatalogue &messages, int uiLanguage)
    : m_locale(locale), m_dialogs(dialogs), m_messages(messages), m_uiLanguage(uiLanguage)
{
    // Each date box hands its text changes to txtData_Change with its own index.
    for (int i = 0; i < 2; ++i) {
        txtData[i].setMaxLength(kDateLength);
        txtData[i].setChangeHandler([this, i] { txtData_Change(i); });
    }
    // These lengths also limit a pasted count, since paste takes the box's maxLength.
    txtAnos.setMaxLength(3);
    txtMeses.setMaxLength(4);
    txtSemanas.setMaxLength(5);
    txtDias.setMaxLength(7);
    lblBissextos.setChangeHandler([this] { lblBissextos_Change(); });
}

// Ten characters once DateSeparator holds one character; each underscore is a place still to be
// typed.
QString DateForm::emptyMask() const
{
    return QStringLiteral("__") + DateSeparator + QStringLiteral("__") + DateSeparator +
           QStringLiteral("____");
}

QString DateForm::shortDate(const QDate &date) const
{
    return platform::shortDateText(date, m_locale);
}

QString DateForm::todayText() const
{
    return shortDate(today());
}

std::optional<QDate> DateForm::dateIn(int Index) const
{
    return platform::toDate(txtData[Index].text(), m_locale, today());
}

void DateForm::warn(int messageId)
{
    m_dialogs.message(m_messages.GetMessageText(messageId), app::MsgButtons::Ok, app::MsgIcon::Exclamation,
                      Caption);
}

// The separator is the third character of a date formatted day first, so it is read before
// anything builds a mask. The focus goes to the initial date last, which selects its text.
void DateForm::Form_Load()
{
    // The separator first: the mask that the date boxes fall back to is made of it.
    DateSeparator =
        platform::formatDate(QDate(2003, 12, 15), QStringLiteral("dd/mm/yyyy"), m_locale).mid(2, 1);
    const QString now = todayText();
    txtData[0].setText(now);
    txtData[1].setText(now);
    DateToolTip = m_locale.shortDateFormat;
    lblHoje =
        m_messages.GetMessageText(54) + txtData[0].text() + u'\r' + platform::longDateText(today(), m_locale);
    lblDat = {m_messages.GetMessageText(129), m_messages.GetMessageText(130)};
    for (int i = 0; i < 4; ++i)
        cmdCaption[i] = m_messages.GetMessageText(131 + i);
    cmdCaption[4] = m_messages.GetMessageText(209);
    lblBis = m_messages.GetMessageText(135);
    Caption = m_messages.GetMessageText(136);
    setFocus(Field::txtData0);
}

// txtData_LostFocus(0) first gives an invalid initial date today's date. Invalid or equal date
// texts report nothing.
std::vector<QString> DateForm::Form_Unload()
{
    txtData_LostFocus(0);
    if (!dateIn(0) || !dateIn(1) || txtData[0].text() == txtData[1].text())
        return {};
    // A block is a report of a calculation: any later change of a date or of the period makes it stale.
    if (!m_result || *m_result != snapshot())
        return {};
    std::vector<QString> block =
        periodBlock(txtData[1].text(), txtData[0].text(),
                    {txtAnos.text(), txtMeses.text(), txtSemanas.text(), txtDias.text()}, m_uiLanguage);
    if (!block.empty())
        txtData[1].setText(QString());
    return block;
}

DateForm::Snapshot DateForm::snapshot() const
{
    return {{txtData[0].text(), txtData[1].text()},
            {txtAnos.text(), txtMeses.text(), txtSemanas.text(), txtDias.text()}};
}

void DateForm::ClearPeriodFields()
{
    txtAnos.setText(QString());
    txtMeses.setText(QString());
    txtSemanas.setText(QString());
    txtDias.setText(QString());
    lblBissextos.setText(QString());
}

// The leap-day caption and count show only while the count is non-zero.
void DateForm::lblBissextos_Change()
{
    leapLabelsVisible = platform::val(lblBissextos.text()) != 0;
}

// ---- date boxes

void DateForm::txtData_Change(int Index)
{
    // With overwrite entry, typing over a selected digit keeps the length at 10, so only a
    // separator is skipped. Any other length keeps the text before the caret and refills the rest
    // from the mask. Example: erasing the '2' of '12/03/2024' leaves '1/03/2024' with the caret at
    // 1, which becomes '1_/__/____'.
    calculator::EntryBox &b = txtData[Index];
    const QString text = b.text();
    if (text.size() != kDateLength) {
        const int p = std::min(b.selStart(), kDateLength);
        b.setText(text.left(p) + emptyMask().right(kDateLength - p));
        b.setSelStart(p);
    } else if (b.selStart() < kDateLength && QStringView(text).mid(b.selStart(), 1) == DateSeparator) {
        b.setSelStart(b.selStart() + 1);
    }
    // Only this box's date sets the buttons: the four period buttons need it valid, and
    // cmdCalcula(4) is enabled only while it is not.
    const auto date = dateIn(Index);
    lblData[Index] = date ? platform::formatDate(*date, QStringLiteral("dddd"), m_locale) : QString();
    for (int i = 0; i < 4; ++i)
        cmdEnabled[i] = date.has_value();
    cmdEnabled[4] = !date.has_value();
}

void DateForm::txtData_KeyDown(int Index, int KeyCode)
{
    calculator::EntryBox &b = txtData[Index];
    const QString &text = b.text();
    // Arrows keep their own movement. Backspace right after a separator first steps back over it:
    // with the caret at 3 in '12/03/2024', the '2' is erased.
    if (KeyCode >= KeyLeft && KeyCode <= KeyDown)
        return;
    if (KeyCode == KeyBack) {
        if (b.selStart() > 1 && QStringView(text).mid(b.selStart() - 1, 1) == DateSeparator)
            b.setSelStart(b.selStart() - 1);
        return;
    }
    if (text.isEmpty())
        return;
    // The caret skips a separator and one character is selected, so a typed digit replaces it
    // instead of being inserted.
    if (QStringView(text).mid(b.selStart(), 1) == DateSeparator)
        b.setSelStart(b.selStart() + 1);
    b.setSelLength(1);
}

void DateForm::txtData_KeyPress(int, int &KeyAscii)
{
    if (KeyAscii == KeyBack || KeyAscii == KeyReturn)
        return;
    // Every other key empties the period boxes, even a non-digit that is then dropped.
    ClearPeriodFields();
    if (!isDigit(KeyAscii))
        KeyAscii = 0;
}

void DateForm::txtData_GotFocus(int Index)
{
    // Entering the final date box fills it with today when it holds no valid date and the initial
    // date is not today.
    if (Index == 1 && txtData[0].text() != todayText() && !dateIn(1))
        txtData[1].setText(todayText());
    txtData[Index].setSelStart(0);
    txtData[Index].setSelLength(kDateLength);
}

void DateForm::txtData_LostFocus(int Index)
{
    // Only the box being left is validated, but an invalid initial date becomes today's whichever
    // box is left.
    ValidateDateField(Index);
    if (!dateIn(0))
        txtData[0].setText(todayText());
}

// A partly typed date is cut at its first underscore and padded with spaces to 10: '12/03/____' is
// tried as '12/03/' plus four spaces. A text with no underscore, or one at the start, is parsed as
// it stands. Anything that is not a date and not the bare mask warns, turns into the mask and asks
// for the focus back, which setFocus grants by leaving it on this box.
void DateForm::ValidateDateField(int Index)
{
    QString s = txtData[Index].text();
    const qsizetype p = s.indexOf(u'_') + 1;
    if (p > 1)
        s = s.left(p - 1).leftJustified(kDateLength, u' ');
    if (const auto date = platform::toDate(s, m_locale, today())) {
        s = shortDate(*date);
    } else if (s != emptyMask()) {
        warn(32);
        s = emptyMask();
        setFocus(Index == 0 ? Field::txtData0 : Field::txtData1);
    }
    txtData[Index].setText(s);
}

// ---- period boxes and keys

void DateForm::periodBox_KeyPress(int KeyAscii)
{
    // Typing in a period box empties the final date, which calculate then sets from the period;
    // Return only moves on.
    if (KeyAscii != KeyReturn)
        txtData[1].setText(QString());
}

// Digits and Backspace go on. Return goes on and also asks for a Tab. Anything else is dropped by
// zeroing it.
bool DateForm::Form_KeyPress(int &KeyAscii)
{
    if (isDigit(KeyAscii) || KeyAscii == KeyBack)
        return false;
    if (KeyAscii == KeyReturn)
        return true;
    KeyAscii = 0;
    return false;
}

calculator::EntryBox *DateForm::box(Field field)
{
    switch (field) {
    case Field::txtData0:
        return &txtData[0];
    case Field::txtData1:
        return &txtData[1];
    case Field::txtAnos:
        return &txtAnos;
    case Field::txtMeses:
        return &txtMeses;
    case Field::txtSemanas:
        return &txtSemanas;
    case Field::txtDias:
        return &txtDias;
    default:
        return nullptr;
    }
}

// Backspace and printable characters go to the box; other keys act by key code. Left or Right with
// a selection collapses it to its start or end, otherwise moves one place.
void DateForm::editText(Field field, int keyCode, int ascii)
{
    calculator::EntryBox *b = box(field);
    if (!b)
        return;
    if (ascii == KeyBack) {
        b->backspace();
        return;
    }
    if (ascii >= ' ') {
        b->typeChar(QChar(ascii));
        return;
    }
    const int start = b->selStart();
    const int end = start + b->selLength();
    switch (keyCode) {
    case KeyLeft:
        b->setSelStart(b->selLength() > 0 ? start : start - 1);
        break;
    case KeyRight:
        b->setSelStart(b->selLength() > 0 ? end : start + 1);
        break;
    case KeyHome:
        b->setSelStart(0);
        break;
    case KeyEnd:
        b->setSelStart(int(b->text().size()));
        break;
    case KeyDelete:
        // Delete is Backspace over the selection, or over the character after the caret.
        if (b->selLength() == 0) {
            if (start >= b->text().size())
                return;
            b->setSelStart(start + 1);
        }
        b->backspace();
        break;
    default:
        break;
    }
}

// The date box's key-down step runs first, even for keys that type nothing, and Escape then only
// asks the window to close. A character zeroed by any filter is never typed. The Tab that Return
// asks for is taken after the editing.
void DateForm::pressKey(int keyCode, int ascii)
{
    const Field field = m_focus;
    const int date = dateIndex(field);
    if (date >= 0)
        txtData_KeyDown(date, keyCode);
    bool tab = false;
    if (ascii != 0) {
        if (ascii == KeyEscape) {
            if (unloadRequested)
                unloadRequested();
            return;
        }
        int k = ascii;
        tab = Form_KeyPress(k);
        if (k != 0 && date >= 0)
            txtData_KeyPress(date, k);
        if (k != 0 && isPeriodBox(field))
            periodBox_KeyPress(k);
        if (k != 0)
            editText(field, keyCode, k);
    } else {
        editText(field, keyCode, 0);
    }
    if (tab)
        setFocus(nextInTabOrder(m_focus));
}

void DateForm::paste(const QString &text)
{
    if (isPeriodBox(m_focus)) {
        calculator::EntryBox &b = *box(m_focus);
        const platform::NumberField count{
            .limit = b.maxLength(), .wholeOnly = true, .takesSign = false, .grouped = false};
        const auto taken =
            platform::judgeNumberPaste(b.text(), b.selStart(), b.selLength(), text, count, m_locale);
        if (!taken)
            return;
        // The count's digits, typed in place of what they replace, as their keys would type them.
        b.setSelStart(int(taken->at));
        b.setSelLength(int(taken->removed));
        for (const QChar c : taken->text)
            pressKey(c.unicode(), c.unicode());
        return;
    }
    for (const QChar c : text) {
        if (c.unicode() < ' ')
            continue;
        // Only a digit gets its character as key code. Any other gets 0, so a character such as
        // '%' (37) cannot pass for the Left key that txtData_KeyDown leaves alone.
        pressKey(isDigit(c.unicode()) ? c.unicode() : 0, c.unicode());
    }
}

void DateForm::select(Field field, int start, int length)
{
    if (calculator::EntryBox *b = box(field)) {
        b->setSelStart(start);
        b->setSelLength(length);
    }
}

// ---- focus

bool DateForm::fieldEnabled(Field field) const
{
    // cmdCalcula0 to 3 are consecutive in the enum, so their offset indexes cmdEnabled. Every box
    // is always enabled.
    if (field >= Field::cmdCalcula0 && field <= Field::cmdCalcula3)
        return cmdEnabled[int(field) - int(Field::cmdCalcula0)];
    if (field == Field::cmdCalcula4)
        return cmdEnabled[4];
    return field != Field::None;
}

// Walks the enum, which is in tab order, from the control after `field`, wrapping round and
// skipping disabled buttons; None starts at txtData0. While cmdCalcula4 is disabled, txtData1
// leads to txtAnos. It returns `field` when nothing else is enabled.
Field DateForm::nextInTabOrder(Field field) const
{
    constexpr int count = int(Field::None);
    int i = field == Field::None ? -1 : int(field);
    for (int step = 0; step < count; ++step) {
        i = (i + 1) % count;
        if (fieldEnabled(Field(i)))
            return Field(i);
    }
    return field;
}

// A call made during the loop only changes the target. So a leaving handler that asks for its own
// box back, as ValidateDateField does, stops the move. lostFocus on None does nothing, so the
// first move only enters.
void DateForm::setFocus(Field field)
{
    m_focusWanted = field;
    if (m_movingFocus)
        return;
    m_movingFocus = true;
    while (m_focus != m_focusWanted) {
        const Field left = m_focus;
        lostFocus(left);
        // The control being left may keep the focus (an invalid date).
        if (m_focusWanted == left)
            break;
        m_focus = m_focusWanted;
        gotFocus(m_focus);
    }
    m_movingFocus = false;
}

// Buttons get nothing. A period box gets its whole text selected, and 10 covers the longest, which
// holds 7 digits.
void DateForm::gotFocus(Field field)
{
    if (const int date = dateIndex(field); date >= 0) {
        txtData_GotFocus(date);
    } else if (calculator::EntryBox *b = box(field)) {
        b->setSelStart(0);
        b->setSelLength(10);
    }
}

void DateForm::lostFocus(Field field)
{
    if (const int date = dateIndex(field); date >= 0)
        txtData_LostFocus(date);
}

} // namespace dates
