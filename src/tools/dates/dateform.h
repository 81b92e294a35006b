#pragma once
// The date calculator `frmData` as a model with no widgets: two masked date boxes with overwrite
// entry, four period boxes, five buttons that run the calculation, the weekday and leap-day
// labels, the focus and the period block written to the tape on closing. The window shows this
// state, forwards keys, pastes, focus changes and clicks, and performs what the hooks ask for.
#include "calculator/entrybox.h"
#include "calculator/textitem.h"
#include "platform/locale.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace app
{
class Dialogs;
class MessageCatalogue;
} // namespace app

namespace dates
{

// The controls that take the focus, in the window's tab order.
enum class Field {
    txtData0,
    txtData1,
    cmdCalcula4,
    txtAnos,
    txtMeses,
    txtSemanas,
    txtDias,
    cmdCalcula0,
    cmdCalcula1,
    cmdCalcula2,
    cmdCalcula3,
    None
};

// Key codes of the key-down handlers (virtual-key numbering).
enum KeyCode : int {
    KeyBack = 8,
    KeyReturn = 13,
    KeyEscape = 27,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyDelete = 46
};

class DateForm
{
public:
    DateForm(const platform::Locale &locale, app::Dialogs &dialogs, const app::MessageCatalogue &messages,
             int uiLanguage);
    DateForm(const DateForm &) = delete;
    DateForm &operator=(const DateForm &) = delete;

    // What the window plugs in.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    std::function<void()> unloadRequested; // Esc: the window closes and runs Form_Unload

    // Texts, date boxes, buttons and focus of a freshly loaded window.
    void Form_Load();
    // The closing work: the leaving rule on the initial date, then the period block, each piece
    // to be appended to the tape in one assignment; empty when there is nothing to report.
    std::vector<QString> Form_Unload();

    // A key on the focused control: key down, the window's key filter, the control's key press
    // and the text box's own editing. `ascii` is 0 for keys that type nothing. (The key's release,
    // with EnsureNumLockOn, is the window's.)
    void pressKey(int keyCode, int ascii);
    // Pasted or dropped text into a date box goes through the same filters as typed keys, one
    // character at a time. A period box takes a pasted count whole, as its digits
    // (platform::judgeNumberPaste), and refuses anything else whole: a text that is no number, a
    // fraction, a sign, a count past its length.
    void paste(const QString &text);
    // The focus moves: the old control's leaving handler, then the new control's entering handler.
    void setFocus(Field field);
    Field focus() const { return m_focus; }
    // The caret and selection set by the mouse in a date or period box.
    void select(Field field, int start, int length);

    void cmdCalcula_Click(int Index);
    void ClearPeriodFields();

    // The model state that the window shows.
    calculator::EntryBox txtData[2];
    calculator::EntryBox txtAnos, txtMeses, txtSemanas, txtDias;
    QString lblData[2];
    calculator::TextItem lblBissextos;
    bool leapLabelsVisible = false; // lblBis and lblBissextos
    std::array<bool, 5> cmdEnabled{true, true, true, true, false};

    QString Caption, lblHoje, lblBis, DateToolTip;
    std::array<QString, 2> lblDat;
    std::array<QString, 5> cmdCaption;
    QString DateSeparator;
    QString emptyMask() const;

    calculator::EntryBox *box(Field field);
    bool fieldEnabled(Field field) const;
    Field nextInTabOrder(Field field) const;

private:
    struct Snapshot {
        QString dates[2];
        QString period[4];
        bool operator==(const Snapshot &) const = default;
    };
    enum class Outcome { Done, Earlier, Failed };

    void txtData_Change(int Index);
    void txtData_KeyDown(int Index, int KeyCode);
    void txtData_KeyPress(int Index, int &KeyAscii);
    void txtData_GotFocus(int Index);
    void txtData_LostFocus(int Index);
    void ValidateDateField(int Index);
    void periodBox_KeyPress(int KeyAscii);
    void lblBissextos_Change();
    bool Form_KeyPress(int &KeyAscii); // true: a Tab is queued
    void gotFocus(Field field);
    void lostFocus(Field field);
    void editText(Field field, int keyCode, int ascii);

    Outcome calculate(int index);
    std::optional<QDate> dateIn(int Index) const;
    QString shortDate(const QDate &date) const;
    QString todayText() const;
    Snapshot snapshot() const;
    void warn(int messageId);

    const platform::Locale &m_locale;
    app::Dialogs &m_dialogs;
    const app::MessageCatalogue &m_messages;
    int m_uiLanguage;
    Field m_focus = Field::None;
    Field m_focusWanted = Field::None;
    bool m_movingFocus = false;
    // What the last successful calculation left in the boxes; nothing after a failed one.
    std::optional<Snapshot> m_result;
};

int dateIndex(Field field); // 0 or 1 for a date box, -1 otherwise
bool isPeriodBox(Field field);

} // namespace dates
