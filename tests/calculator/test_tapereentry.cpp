/*
 * Tests re-entering values from the tape and editing it as free text. wordAt finds the word around
 * a caret position. planReentry decides what a double-clicked word puts into the entry and whether
 * it switches time mode, and txtFita_DblClick carries that into the calculation. TapeEditor
 * unlocks the tape for notes on the first menu use, filters typed keys and pasted text, and locks
 * it again on the second use or when focus leaves. FakeView and typeOnTape stand in for the
 * window: one moves focus like the window does, the other applies the keys the filter let through.
 */
#include "calculator/tapeedit.h"
#include "calculator/tapereentry.h"
#include "support/testregistry.h"
#include "tapecmdfixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using calculator::TapeEditor;
using tapetest::Fixture;

namespace
{

class FakeView : public calculator::TapeEditView
{
public:
    // Moving the focus away from the tape runs its lost-focus handler, as the window does.
    void focusEntry() override
    {
        ++entryFocused;
        // The flag is cleared before the handler runs, so a focusEntry made from inside the
        // handler does not run it a second time.
        if (editor && tapeFocused) {
            tapeFocused = false;
            editor->txtFita_LostFocus();
        }
    }
    void focusTapeAtEnd() override { tapeFocused = true; }
    void tapeCaretToEnd() override {}
    TapeEditor *editor = nullptr;
    bool tapeFocused = false;
    int entryFocused = 0;
};

// Keys typed on the tape: a key that passes the filter lands at the end of the text.
void typeOnTape(Fixture &f, TapeEditor &editor, const QString &keys)
{
    // The filter may rewrite k: 0 drops the key, 8 removes the tape's last character, and any
    // other value is appended.
    for (const QChar ch : keys) {
        int k = ch.unicode();
        editor.txtFita_KeyPress(k);
        if (k == 8)
            f.tape().replaceEnd(1, QString());
        else if (k != 0)
            f.tape().append(QString(QChar(k)));
    }
}

// Double-clicks the n-th occurrence of `text` on the tape.
void doubleClick(Fixture &f, const QString &text, int occurrence = 0)
{
    // Each search starts one past the previous hit, so occurrence 0 finds the first one.
    qsizetype at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = f.tape().text().indexOf(text, at + 1);
    QVERIFY(at >= 0);
    // wordAt gets a caret just after the word's first character; the word found there is what the
    // window would pass on a double-click.
    const calculator::TapeWord word = calculator::wordAt(f.tape().text(), at + 1);
    calculator::txtFita_DblClick(*f.calc, word.start, f.tape().text().mid(word.start, word.length));
}

// Line of equals signs that closes each block of the tape.
const QString Separator = u" =========================\r\n"_s;

} // namespace

class TestTapeReentry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordAt_data();
    void wordAt();
    void planReentry_data();
    void planReentry();
    void reselectPosIs16Bit();
    void doubleClickAddsNumber_data();
    void doubleClickAddsNumber();
    void doubleClickTimeSwitchesTimeMode();
    void doubleClickIgnoredWhileEditing();
    void editRefusedInOpenBlock();
    void editWithoutTyping();
    void editNotes_data();
    void editNotes();
    void editKeepsTypedEntry();
    void typingLimit();
    void pastedTextFiltered_data();
    void pastedTextFiltered();
    void keyOnLockedTape_data();
    void keyOnLockedTape();
};

void TestTapeReentry::wordAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("word");
    const QString l = u"                   -5.00 +\r\n"_s;
    // pos is a caret offset: anywhere from the word's first character to just after its last
    // selects it. A blank gives nothing, and a CRLF ends a word, so pos 4 in "12\r\n34" gives
    // "34".
    QTest::newRow("negative number") << l << 21 << u"-5.00"_s;
    QTest::newRow("first character") << l << 19 << u"-5.00"_s;
    QTest::newRow("just after the word") << l << 24 << u"-5.00"_s;
    QTest::newRow("blank") << l << 5 << QString();
    QTest::newRow("operator") << l << 25 << u"+"_s;
    QTest::newRow("time") << u"   01:30:45 +"_s << 6 << u"01:30:45"_s;
    QTest::newRow("grouped") << u" 1.234,50 +"_s << 2 << u"1.234,50"_s;
    QTest::newRow("line end stops the word") << u"12\r\n34"_s << 4 << u"34"_s;
    QTest::newRow("end of text") << u"ab"_s << 2 << u"ab"_s;
    QTest::newRow("empty") << QString() << 0 << QString();
}

void TestTapeReentry::wordAt()
{
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(QString, word);
    const calculator::TapeWord w = calculator::wordAt(text, pos);
    QCOMPARE(text.mid(w.start, w.length), word);
}

void TestTapeReentry::planReentry_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("timeMode");
    QTest::addColumn<bool>("switchTimeMode");
    QTest::addColumn<QString>("number");
    // Zero, the total mark and the separator enter nothing. Outside time mode, a time switches
    // time mode and enters its digits without colons ("1:30:00" becomes "13000"), and a date
    // switches it and enters nothing. In time mode, a plain number enters nothing.
    QTest::newRow("number") << u"12.50"_s << false << false << u"12.50"_s;
    QTest::newRow("negative") << u"-5.00"_s << false << false << u"-5.00"_s;
    QTest::newRow("zero") << u"0.00"_s << false << false << QString();
    QTest::newRow("total mark") << u"T"_s << false << false << QString();
    QTest::newRow("separator") << u"========================="_s << false << false << QString();
    QTest::newRow("time switches time mode") << u"1:30:00"_s << false << true << u"13000"_s;
    QTest::newRow("date switches, enters nothing") << u"03/15/2024"_s << false << true << QString();
    QTest::newRow("number in time mode") << u"12.50"_s << true << false << QString();
    QTest::newRow("time in time mode") << u"01:30:45"_s << true << false << u"013045"_s;
}

void TestTapeReentry::planReentry()
{
    QFETCH(QString, word);
    QFETCH(bool, timeMode);
    QFETCH(bool, switchTimeMode);
    QFETCH(QString, number);
    const auto r =
        calculator::planReentry(word, timeMode, platform::Locale::fromName(u"en_US"_s), QDate(2024, 3, 15));
    QCOMPARE(r.switchTimeMode, switchTimeMode);
    QCOMPARE(r.number, number);
}

void TestTapeReentry::reselectPosIs16Bit()
{
    // Values up to 32767 pass unchanged, and 32768 comes back as 0.
    QCOMPARE(calculator::reselectPos(120), 120);
    QCOMPARE(calculator::reselectPos(32767), 32767);
    QCOMPARE(calculator::reselectPos(32768), 0);
}

void TestTapeReentry::doubleClickAddsNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("enterAdds");
    // Each test locale is run once with + and once with Enter acting as add.
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"plus "_s + loc)) << loc << false;
        QTest::newRow(qPrintable(u"enter adds "_s + loc)) << loc << true;
    }
}

void TestTapeReentry::doubleClickAddsNumber()
{
    QFETCH(QString, locale);
    QFETCH(bool, enterAdds);
    Fixture f(locale);
    f.s().options.enterAdds = enterAdds;
    // With enterAdds on, the CR key adds like '+'.
    f.keys(enterAdds ? u"7\r12\r"_s : u"7+12+"_s);
    const qsizetype at = f.tape().text().indexOf(f.loc(u"12.00"_s));

    // The double-click adds 12.00 again: a third tape line, and a total of 7 + 12 + 12 = 31.00.
    doubleClick(f, f.loc(u"12.00"_s));
    QCOMPARE(f.tapeBody(), f.lines({u"                    7.00 +"_s, u"                   12.00 +"_s,
                                    u"                   12.00 +"_s}));
    QCOMPARE(f.display(), f.loc(u"31.00"_s));
    // The double-clicked line stays selected.
    QCOMPARE(f.tape().selStart(), at);
    QCOMPARE(f.tape().selLength(), 8); // the number to its line end
    // After the double-click, ReselectPos is back at 0 and the + key is not left held down.
    QCOMPARE(f.s().vars.ReselectPos, 0);
    QVERIFY(!f.s().keypad.value(calculator::PadKey::Mais));
}

void TestTapeReentry::doubleClickTimeSwitchesTimeMode()
{
    Fixture f(u"en_US"_s);
    // In time mode 13000 is taken as 01:30:00; time mode is then switched off again.
    f.calc->mnuTempo_Click();
    f.keys(u"13000+="_s);
    f.calc->mnuTempo_Click();
    QVERIFY(!f.s().options.timeMode);
    const QString before = f.tape().text();

    doubleClick(f, u"01:30:00"_s);
    QVERIFY(f.s().options.timeMode);
    // What is added is a separator closing the finished block, then the re-entered time.
    QCOMPARE(f.tape().text().mid(before.size()), Separator + u"                01:30:00 +\r\n"_s);

    // The date of the header switches time mode on and enters nothing.
    f.calc->mnuTempo_Click();
    const QString beforeDate = f.tape().text();
    doubleClick(f, u"03/15/2024"_s);
    QVERIFY(f.s().options.timeMode);
    QVERIFY(!f.tape().text().mid(beforeDate.size()).contains(u'+'));
}

void TestTapeReentry::doubleClickIgnoredWhileEditing()
{
    Fixture f(u"en_US"_s);
    f.keys(u"12+="_s);
    TapeEditor editor(*f.calc);
    editor.mnuEditar_Click();
    const QString tape = f.tape().text();
    // While the tape is being edited, a double-click changes nothing.
    doubleClick(f, u"12.00"_s);
    QCOMPARE(f.tape().text(), tape);
}

void TestTapeReentry::editRefusedInOpenBlock()
{
    Fixture f(u"en_US"_s);
    TapeEditor editor(*f.calc);
    // "5+" leaves a calculation open, so the edit below is refused with the tape still locked.
    f.keys(u"5+"_s);
    const QString tape = f.tape().text();
    editor.mnuEditar_Click();
    QVERIFY(!editor.editing());
    QVERIFY(f.tape().locked());
    QCOMPARE(f.tape().text(), tape);
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].text,
             u"You can only edit or change calculation list after finishing the current calculation."_s);
    QCOMPARE(f.boxes.shown[0].icon, app::MsgIcon::Exclamation);
}

void TestTapeReentry::editWithoutTyping()
{
    Fixture f(u"en_US"_s);
    FakeView view;
    TapeEditor editor(*f.calc, &view);
    view.editor = &editor;
    QList<bool> changes;
    editor.editingChanged.connect([&](bool on) { changes.append(on); });
    // Clipboard text from before the edit must still be recorded in LastClipText once the edit
    // ends.
    f.clipboard.copied(u"copied from the tape"_s);

    editor.mnuEditar_Click();
    QVERIFY(editor.editing());
    QVERIFY(!f.tape().locked());
    QCOMPARE(f.tape().foreColour.value(), calculator::ColourBlack);
    // There is room for 24 characters beyond the current text.
    QCOMPARE(editor.maxLength(), f.tape().length() + 24);

    editor.mnuEditar_Click(); // the second use ends the edit
    QVERIFY(!editor.editing());
    QVERIFY(f.tape().locked());
    QCOMPARE(f.tape().foreColour.value(), calculator::ColourBlue);
    // An edit with nothing typed leaves only the separator.
    QCOMPARE(f.tapeBody(), Separator);
    QCOMPARE(f.s().vars.LastClipText, u"copied from the tape"_s);
    QCOMPARE(changes, (QList<bool>{true, false}));
    // Ending the edit moves focus to the entry exactly once.
    QCOMPARE(view.entryFocused, 1);
}

void TestTapeReentry::editNotes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("body");
    // Digits and double quotes are dropped. Each note line gets a leading and a trailing blank,
    // and CR starts a new note line. A blank typed last is not doubled. A backspace right after CR
    // leaves the separator without its leading blank.
    QTest::newRow("digits dropped") << u"Rent 12"_s << u" Rent \r\n"_s + Separator;
    QTest::newRow("double quote dropped") << u"say \"hi\""_s << u" say hi \r\n"_s + Separator;
    QTest::newRow("two lines") << u"Rent\rPower"_s << u" Rent \r\n Power \r\n"_s + Separator;
    QTest::newRow("blank typed last") << u"Rent "_s << u" Rent \r\n"_s + Separator;
    QTest::newRow("line start deleted") << u"Rent\r\b"_s << u" Rent \r\n=========================\r\n"_s;
}

void TestTapeReentry::editNotes()
{
    QFETCH(QString, typed);
    QFETCH(QString, body);
    Fixture f(u"en_US"_s);
    TapeEditor editor(*f.calc);
    editor.mnuEditar_Click();
    typeOnTape(f, editor, typed);
    // Losing focus ends the edit just as a second menu use does.
    editor.txtFita_LostFocus();
    QCOMPARE(f.tapeBody(), body);
    QVERIFY(f.tape().locked());

    // The next block starts on its own line.
    f.keys(u"2+"_s);
    QVERIFY(f.tapeBody().endsWith(u"=========================\r\n                    2.00 +\r\n"_s));
}

void TestTapeReentry::editKeepsTypedEntry()
{
    Fixture f(u"en_US"_s);
    TapeEditor editor(*f.calc);
    f.keys(u"34"_s);
    editor.mnuEditar_Click();
    editor.txtFita_LostFocus();
    // Digits typed into the entry before the edit survive it, and the total stays at zero.
    QCOMPARE(f.s().entry.text(), u"34"_s);
    QCOMPARE(f.s().total.text(), u"0.00"_s);
}

void TestTapeReentry::typingLimit()
{
    Fixture f(u"en_US"_s);
    TapeEditor editor(*f.calc);
    editor.mnuEditar_Click();
    // Of 30 characters only 24 land, one line's worth after the leading blank.
    typeOnTape(f, editor, QString(30, u'x'));
    QCOMPARE(f.tapeBody(), u" "_s + QString(24, u'x'));
    int backspace = 8;
    editor.txtFita_KeyPress(backspace);
    // Backspace passes the filter unchanged; it is not applied to the tape here.
    QCOMPARE(backspace, 8);
    typeOnTape(f, editor, u"\ryy"_s);
    // CR closes the full line with a blank and CRLF, and the new line starts with a blank.
    QCOMPARE(f.tapeBody(), u" "_s + QString(24, u'x') + u" \r\n yy"_s);
}

void TestTapeReentry::pastedTextFiltered_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("inserted");
    // Pasting drops digits (Arabic-Indic ones too), double quotes, line breaks and tabs, and cuts
    // to 24 characters.
    QTest::newRow("digits and quotes") << u"Rent \"12\" paid"_s << u"Rent  paid"_s;
    QTest::newRow("line breaks and tabs") << u"a\r\nb\tc"_s << u"abc"_s;
    QTest::newRow("cut to the line") << QString(30, u'x') << QString(24, u'x');
    QTest::newRow("other digits") << u"x\u0663y"_s << u"xy"_s;
}

void TestTapeReentry::pastedTextFiltered()
{
    QFETCH(QString, pasted);
    QFETCH(QString, inserted);
    Fixture f(u"en_US"_s);
    TapeEditor editor(*f.calc);
    // While the tape is locked, a paste inserts nothing.
    QCOMPARE(editor.filterInsertedText(pasted), QString()); // the locked tape takes nothing
    editor.mnuEditar_Click();
    QCOMPARE(editor.filterInsertedText(pasted), inserted);
}

void TestTapeReentry::keyOnLockedTape_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("entry");
    // On the locked tape, a key goes to the entry instead. A comma becomes the en_US decimal point
    // after 0, a letter is ignored, and ar_EG's own decimal key is accepted.
    QTest::newRow("digit") << u"en_US"_s << int('7') << u"7"_s;
    QTest::newRow("comma") << u"en_US"_s << int(',') << u"0."_s;
    QTest::newRow("letter") << u"en_US"_s << int('a') << u"0"_s;
    QTest::newRow("ar_EG own decimal key") << u"ar_EG"_s << 0x066B << u"0\u066B"_s;
}

void TestTapeReentry::keyOnLockedTape()
{
    QFETCH(QString, locale);
    QFETCH(int, key);
    QFETCH(QString, entry);
    Fixture f(locale);
    FakeView view;
    TapeEditor editor(*f.calc, &view);
    int k = key;
    editor.txtFita_KeyPress(k);
    // The key moves focus to the entry once and leaves the tape as just its header.
    QCOMPARE(view.entryFocused, 1);
    QCOMPARE(f.s().entry.text(), entry);
    QCOMPARE(f.tape().text(), f.header);
}

TALLYMOOR_TEST(TestTapeReentry)
#include "test_tapereentry.moc"
